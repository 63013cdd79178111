/*
 * A press places the calendar under the field and shows it; a click on a day hides it again and
 * sends that day on, leaving the field's own text unchanged.
 */
#include "battery/widgets/blobediter.h"

#include "core/clock.h"

#include <QCalendarWidget>
#include <QMouseEvent>

BlobEditer::BlobEditer(QWidget* parent) : QLineEdit(parent), calendar(new QCalendarWidget)
{
    setText(tr("Binary data"));
    setReadOnly(true);
    calendar->setWindowFlags(Qt::Popup);
    calendar->resize(300, 180);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar->setSelectedDate(AppClock::now().date());
    connect(calendar, &QCalendarWidget::clicked, this, &BlobEditer::on_clicked);
}

BlobEditer::~BlobEditer()
{
    // The calendar has no parent widget, so Qt's object tree would not free it.
    delete calendar;
}

void BlobEditer::mousePressEvent(QMouseEvent* event)
{
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    event->accept();
}

void BlobEditer::on_clicked(QDate date)
{
    calendar->hide();
    emit returnDate(date);
}
