#ifndef MESSAGEBOX_H
#define MESSAGEBOX_H

// Every modal message box of the program runs through here, so that a test
// can answer the next box instead of a user and a GUI test never blocks.

#include <QLocale>
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace MessageBox {

// Runs the box modally and returns what exec() returns. With an answerer
// installed, the answerer gets the box (fully built, not shown) in place
// of the user, and its result is returned instead.
int exec(QMessageBox& box);

// Shows the box without waiting for it (a notice that comes from a worker
// and must hold nothing up) and deletes it when it closes; the box must be
// made with new. With an answerer installed, the answerer gets the box in
// place of the user and the box is deleted at once.
void show(QMessageBox* box);

// Shows the box, made with new, as a child of `asker`'s window, on top of
// it and modal to it alone, without waiting, and deletes it when it closes:
// an answer to what the user asked in a dialog, which a box of its own
// would leave behind that dialog. With `asker` gone or hidden, the box goes
// over the modal dialog open now, if any, so that no modal dialog hides or
// blocks it. With an answerer installed, the answerer gets the box (already
// given its parent) in place of the user and the box is deleted at once.
void showOver(QWidget* asker, QMessageBox* box);

// The answerer of every following box until cleared with a null function.
using Answerer = std::function<int(QMessageBox& box)>;
void setAnswerer(Answerer answerer);

// Presses the button of `role` on the box, as a user would, and returns
// the result that exec() would then return (for an answerer).
int press(QMessageBox& box, QMessageBox::ButtonRole role);

// File choosers. Each runs the platform's file dialog, or, with a chooser
// installed, asks the chooser instead; an empty text means cancelled. Each
// opens at chooserStart(dir), which the chooser gets as its `dir`.
enum class FileDialog
{
    Open,
    Save,
    Directory
};
using FileChooser =
    std::function<QString(FileDialog kind, const QString& caption, const QString& dir, const QString& filter)>;
// Installing or clearing a chooser also forgets the folder last chosen, so
// that each test starts as a fresh run does.
void setFileChooser(FileChooser chooser);
// Where a chooser opens for `dir`: an absolute path as it is; a file name
// alone (the name an export proposes) in the folder last chosen in any
// chooser of this run, else in the home folder; nothing at all, that
// folder itself.
QString chooserStart(const QString& dir);
// The short date and time format of `locale` as Qt's choosers and fields
// can write it.
QString shortDateTimeFormat(const QLocale& locale);
QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir = QString(),
                        const QString& filter = QString());
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir = QString(),
                        const QString& filter = QString());
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir = QString());

// Printing of an HTML document: the print dialog and the printer, or, with
// a printer hook installed, the hook gets the document instead (a test
// prints to PDF or reads the HTML). True when the document was printed;
// false when the user cancelled the print dialog.
using PrintHook = std::function<bool(const QString& html)>;
void setPrintHook(PrintHook hook);
bool printHtml(QWidget* parent, const QString& html);

} // namespace MessageBox

#endif // MESSAGEBOX_H
