#ifndef PAGEESCAPE_H
#define PAGEESCAPE_H

// For a dialog whose tab pages are dialogs themselves: Escape in a page
// would end that page alone, which hides it and leaves its tab empty, so
// the dialog that holds the pages ends instead, as Escape on it does.

#include <QList>
#include <QObject>

class QDialog;
class QWidget;

class PageEscape : public QObject
{
public:
    // Watches `pages` for `owner`, which owns the filter.
    PageEscape(QDialog* owner, const QList<QWidget*>& pages);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog* owner;
};

#endif // PAGEESCAPE_H
