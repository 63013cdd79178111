#ifndef QMYLABEL_H
#define QMYLABEL_H

#include <QLabel>

// A label that works as a link: clicked() for a press on it followed by a
// release (anywhere), entered() each time the pointer moves onto it.
class QMyLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QMyLabel(QWidget* parent = nullptr);
    ~QMyLabel() override;

signals:
    void clicked();
    void entered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    bool pressed = false;
};

#endif // QMYLABEL_H
