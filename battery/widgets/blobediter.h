#ifndef BLOBEDITER_H
#define BLOBEDITER_H

// The battery page's date field: a read-only line edit that drops a calendar
// below itself when pressed and reports the picked day through returnDate().

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

class BlobEditer : public QLineEdit
{
    Q_OBJECT

public:
    explicit BlobEditer(QWidget* parent = nullptr);
    ~BlobEditer() override;

    // The pop-up, for tests and screenshots.
    QCalendarWidget* calendarWidget() const { return calendar; }

signals:
    void returnDate(QDate date);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void on_clicked(QDate date);

private:
    // A top-level pop-up without a parent, so it is not clipped by the page.
    QCalendarWidget* calendar;
};

#endif // BLOBEDITER_H
