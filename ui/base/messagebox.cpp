#include "ui/base/messagebox.h"

#include "ui/base/printlayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

namespace {
MessageBox::Answerer& answerer()
{
    static MessageBox::Answerer current;
    return current;
}

MessageBox::FileChooser& fileChooser()
{
    static MessageBox::FileChooser current;
    return current;
}

MessageBox::PrintHook& printHook()
{
    static MessageBox::PrintHook current;
    return current;
}
} // namespace

namespace MessageBox {

int exec(QMessageBox& box)
{
    if (answerer())
        return answerer()(box);
    return box.exec();
}

void show(QMessageBox* box)
{
    if (answerer()) {
        answerer()(*box);
        delete box;
        return;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void showOver(QWidget* asker, QMessageBox* box)
{
    QWidget* over = asker ? asker->window() : nullptr;
    if (!over || !over->isVisible())
        over = QApplication::activeModalWidget();
    if (over) {
        // Keeps the box a dialog: a parent alone would make it a widget
        // drawn inside the window.
        box->setParent(over, box->windowFlags() | Qt::Dialog);
        box->setWindowModality(Qt::WindowModal);
    } else {
        box->setModal(false);
    }
    if (answerer()) {
        answerer()(*box);
        delete box;
        return;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    box->raise();
    box->activateWindow();
}

void setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

int press(QMessageBox& box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) == role) {
            // A box built from custom buttons returns the button's position
            // from exec(); clickedButton() names the button itself.
            button->click();
            return box.buttons().indexOf(button);
        }
    }
    return -1;
}

void setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

namespace {

// Qt's own chooser, as its static functions run it, with its size, type and
// date columns as wide as what they show and the names in the rest, in a
// window wide enough for a dated file name beside them: at their fixed
// widths a date ("2026/12/17 20:55") and a Japanese file type lost their
// ends, and grown alone they pushed the date out of sight.
QString runFileDialog(QFileDialog& dialog)
{
    dialog.resize(dialog.size().expandedTo(QSize(800, 480)));
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (fileChooser())
        return fileChooser()(FileDialog::Open, caption, dir, filter);
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (fileChooser())
        return fileChooser()(FileDialog::Save, caption, dir, filter);
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return runFileDialog(dialog);
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    if (fileChooser())
        return fileChooser()(FileDialog::Directory, caption, dir, QString());
    // A folder chosen through a symbolic link (~/scripts to a folder
    // elsewhere) is kept as the user picked it, not as its target.
    QFileDialog dialog(parent, caption, dir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    return runFileDialog(dialog);
}

void setPrintHook(PrintHook hook)
{
    printHook() = std::move(hook);
}

bool printHtml(QWidget* parent, const QString& html)
{
    if (printHook())
        return printHook()(html);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString());
    // The logs are tables of up to 21 columns: across the page by default
    // (upright, a date broke into three lines even in a small type).
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, parent);
    // A title bar with the close button alone. The flag by itself would make
    // the dialog a child widget drawn inside its parent, so it stays a dialog
    // whose title hints are chosen.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The light blue behind Qt's own fields, which keep their look: given to
    // every field, the colour would redraw the lists narrower than their items.
    dialog.setStyleSheet(QStringLiteral("QPrintDialog { background-color: rgb(205, 240, 255); }"));
    // Qt's own lists, once the dialog has filled them, as wide as their
    // items: the printers' list cut its last characters in Traditional Chinese.
    QTimer::singleShot(0, &dialog, [&dialog] {
        for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            list->setMinimumWidth(list->sizeHint().width() + list->iconSize().width());
        }
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QTextDocument document;
    PrintLayout::layOut(document, html, &printer);
    document.print(&printer);
    return true;
}

} // namespace MessageBox
