#include "ui/base/messagebox.h"

#include "ui/base/printlayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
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

// The folder of the file or the folder the user last chose in any chooser
// of this run.
QString& lastChosenFolder()
{
    static QString folder;
    return folder;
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
    lastChosenFolder().clear();
}

QString chooserStart(const QString& dir)
{
    // Where the user keeps files: the program's working folder is wherever
    // it was started from (the source tree, under ./run.sh), and a Save
    // pressed there wrote into it.
    const QString last = lastChosenFolder();
    const QString folder = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
    if (dir.isEmpty())
        return folder;
    if (QDir::isAbsolutePath(dir))
        return dir;
    return QDir(folder).filePath(dir);
}

namespace {

// What was chosen, with where the next chooser opens.
QString chosen(FileDialog kind, const QString& file)
{
    if (!file.isEmpty())
        lastChosenFolder() = kind == FileDialog::Directory ? file : QFileInfo(file).absolutePath();
    return file;
}

// Qt's file model writes sizes and times in the desktop's locale
// (QLocale::system()) whatever the program's language: a Japanese chooser
// under an American desktop showed "644 bytes" and "12/18/26 4:28 AM"
// among its Japanese words. This writes both in the program's locale.
class LocaleFileModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != SizeColumn && index.column() != DateColumn))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale locale;
        if (index.column() == SizeColumn)
            return info.isDir() ? QIdentityProxyModel::data(index, role) : locale.formattedDataSize(info.size());
        return locale.toString(info.lastModified(), shortDateTimeFormat(locale));
    }

private:
    static constexpr int SizeColumn = 1;
    static constexpr int DateColumn = 3;
};

} // namespace

QString shortDateTimeFormat(const QLocale& locale)
{
    // The short formats of Qt's locale data keep CLDR's day period "B",
    // which Qt does not know and writes as a letter: "2026/12/18 B4:28" in
    // Traditional Chinese. Qt's own morning/afternoon ("AP", 上午/下午 there)
    // stands in for it; letters in quotes are text and stay.
    const QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('B'))
            out += QStringLiteral("AP");
        else
            out += c;
    }
    return out;
}

namespace {

// Qt's own chooser, as its static functions run it, with its size, type and
// date columns as wide as what they show and the names in the rest, in a
// window wide enough for a dated file name beside them: at their fixed
// widths a date ("2026/12/17 20:55") and a Japanese file type lost their
// ends, and grown alone they pushed the date out of sight.
QString runFileDialog(QFileDialog& dialog)
{
    dialog.setProxyModel(new LocaleFileModel(&dialog));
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
    const QString start = chooserStart(dir);
    if (fileChooser())
        return chosen(FileDialog::Open, fileChooser()(FileDialog::Open, caption, start, filter));
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen(FileDialog::Open, runFileDialog(dialog));
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    const QString start = chooserStart(dir);
    if (fileChooser())
        return chosen(FileDialog::Save, fileChooser()(FileDialog::Save, caption, start, filter));
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return chosen(FileDialog::Save, runFileDialog(dialog));
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    const QString start = chooserStart(dir);
    if (fileChooser())
        return chosen(FileDialog::Directory, fileChooser()(FileDialog::Directory, caption, start, QString()));
    // A folder chosen through a symbolic link (~/scripts to a folder
    // elsewhere) is kept as the user picked it, not as its target.
    QFileDialog dialog(parent, caption, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    return chosen(FileDialog::Directory, runFileDialog(dialog));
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
