#ifndef QTSVGPUSHBUTTON_H
#define QTSVGPUSHBUTTON_H

#include <QAbstractButton>
#include <QPicture>
#include <QSize>

// A push button whose face is one of two vector pictures (":/svg/btn/
// normal.svg" and "pressed.svg"), recorded once into unit-square pictures at
// construction and scaled to the button when painted. The owner chooses the
// face with setSkin(); nothing is painted besides the face.
class QtSvgPushButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit QtSvgPushButton(QWidget* parent = nullptr);
    ~QtSvgPushButton() override;

    void setSkin(bool pressed);
    bool isPressedSkin() const { return skin; }

    QSize sizeHint() const override;
    // Where the face is drawn: the picture's size fitted into the widget,
    // at the top and centred horizontally.
    QRect buttonRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pictureSize{-1, -1};
    QPicture pressedPicture;
    QPicture normalPicture;
    bool skin = false;
    bool unused = true;
};

#endif // QTSVGPUSHBUTTON_H
