#include "ui/base/pageescape.h"

#include <QDialog>
#include <QKeyEvent>

PageEscape::PageEscape(QDialog* dialog, const QList<QWidget*>& pages) : QObject(dialog), owner(dialog)
{
    for (QWidget* page : pages)
        if (page)
            page->installEventFilter(this);
}

bool PageEscape::eventFilter(QObject* watched, QEvent* event)
{
    // A key the page's own widgets did not take reaches the page too.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        owner->reject();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
