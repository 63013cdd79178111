/*
 * Runs the three archive actions behind the settings page's buttons: back to defaults, import and
 * export. Restore and import ask first, then hand the db folder to the archive functions, whose
 * result says separately whether the call succeeded and whether it changed anything. Those two
 * values decide which boxes appear and what the caller is told. A true return makes the page set
 * input_flag, so that the dialog's OK does not write its working copies over the new files.
 */
#include "settings/widgets/archiveactions.h"

#include "core/clock.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/settingsfiles.h"
#include "settings/settingsarchive.h"
#include "ui/base/messagebox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

// Shared look of the boxes below. `parent` only lends its window flags, less the minimise and help
// buttons; with a null parent the box keeps its default flags.
void prepareBox(QMessageBox& box, QWidget* parent, const QString& text)
{
    box.setWindowTitle(QCoreApplication::translate("SysSetDialog", "Parameter Settings"));
    box.setText(text);
    box.setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    if (parent)
        box.setWindowFlags(parent->windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowContextHelpButtonHint);
}

// The page's question before an action that cannot be undone; the box has
// no parent, as the page's own boxes.
bool confirm(QWidget* parent, const QString& text)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    prepareBox(box, parent, text);
    QPushButton* ok = box.addButton(QCoreApplication::translate("SysSetDialog", "OK"), QMessageBox::AcceptRole);
    box.addButton(QCoreApplication::translate("SysSetDialog", "Cancel"), QMessageBox::RejectRole);
    MessageBox::exec(box);
    // Compares the button itself, so closing the box without pressing OK counts as a refusal.
    return box.clickedButton() == ok;
}

// True only when Yes was pressed; a box closed in another way answers no. The import questions
// return this value as their own answer.
bool askYesNo(QWidget* parent, const QString& text)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    prepareBox(box, parent, text);
    QPushButton* yes = box.addButton(QCoreApplication::translate("SysSetDialog", "Yes"), QMessageBox::YesRole);
    box.addButton(QCoreApplication::translate("SysSetDialog", "No"), QMessageBox::NoRole);
    MessageBox::exec(box);
    return box.clickedButton() == yes;
}

void report(QWidget* parent, const QString& error, QMessageBox::Icon icon = QMessageBox::Warning)
{
    QMessageBox box;
    box.setIcon(icon);
    prepareBox(box, parent, error);
    box.addButton(QCoreApplication::translate("SysSetDialog", "OK"), QMessageBox::AcceptRole);
    MessageBox::exec(box);
}

// What a restore or import changed is read at the next start only; every
// writer of this run leaves it alone until then (settingsRestartPending()).
void tellRestartNeeded(QWidget* parent, const char* text)
{
    // Set before the box opens: the box waits for the user, and a commit made meanwhile would
    // otherwise still write to the files.
    setSettingsRestartPending();
    report(parent, QCoreApplication::translate("SettingsArchive", text), QMessageBox::Information);
}

// Only marked for translation here and translated at each use, because a constant is initialised
// before a translator can be installed.
const char* const ArchiveFilter = QT_TRANSLATE_NOOP("SysSetDialog", "Configuration File(*.zip)");

QString archiveChooserStart(bool exporting)
{
    // The choosers open where every chooser does (MessageBox::chooserStart).
    // An export is named by its day, as the log exports are, so that a
    // second one beside it does not replace it unasked.
    if (!exporting)
        return QString();
    // The date gives eight digits, year first: 5 March 2031 ends the name in 20310305.zip, so
    // names sort by day.
    return QStringLiteral("Vantrel-II-settings-%1.zip")
        .arg(AppClock::now().date().toString(QStringLiteral("yyyyMMdd")));
}

} // namespace

bool archiveRestore(QWidget* parent)
{
    if (!confirm(parent, QCoreApplication::translate(
                             "SysSetDialog",
                             "The current configuration will be lost if restore default configuration,confirm to "
                             "continue?")))
        return false;
    // A restore can fail halfway. With ok false and changed true the user sees the error first and
    // then the restart notice, and the result is true; with both false there is only the error,
    // and later commits go on as usual.
    const ArchiveResult r = restoreDefaults(path.dbDir);
    if (!r.ok)
        report(parent, r.error);
    // Even with nothing to delete the user asked for the defaults: a later
    // commit of this run must not write the old settings back.
    const bool done = r.ok || r.changed;
    if (done)
        tellRestartNeeded(parent, QT_TRANSLATE_NOOP("SettingsArchive",
                                                    "The default settings take effect at the next start of the "
                                                    "program. Until then, no other change of the settings is saved."));
    return done;
}

bool archiveImport(QWidget* parent)
{
    if (!confirm(parent, QCoreApplication::translate(
                             "SysSetDialog",
                             "The current configuration will be lost  if use this configuration file,confirm to "
                             "continue?")))
        return false;
    const QString file = MessageBox::getOpenFileName(parent, QCoreApplication::translate("SysSetDialog", "Open"),
                                                     archiveChooserStart(false),
                                                     QCoreApplication::translate("SysSetDialog", ArchiveFilter));
    // An empty name means that the chooser was cancelled; nothing has been touched yet.
    if (file.isEmpty())
        return false;

    ImportQuestions questions;
    // The command is filled in after the translation, so the lookup text stays constant whatever
    // the archive holds.
    questions.keepExternalCommand = [parent](const QString& command) {
        return askYesNo(parent, QCoreApplication::translate(
                                    "SysSetDialog", "The imported settings run this command before the computer shuts "
                                                    "down:\n\n%1\n\nKeep the external program switched on?")
                                    .arg(command));
    };
    // An empty list still leads to the question, with a placeholder in place of the commands, so
    // the user decides even when they cannot be shown.
    questions.keepControlCommands = [parent](const QStringList& commands) {
        const QString list = commands.isEmpty()
                                 ? QCoreApplication::translate("SysSetDialog", "(the commands could not be read)")
                                 : commands.join(QLatin1Char('\n'));
        return askYesNo(parent,
                        QCoreApplication::translate(
                            "SysSetDialog", "The imported settings hold UPS commands that are sent to the UPS at every "
                                            "start:\n\n%1\n\nImport them?")
                            .arg(list));
    };
    // The sentence that nothing was imported is added only if changed is false and the error is no
    // lock refusal. After a partial import the bare error is shown, followed by the restart
    // notice.
    const ArchiveResult r = importSettings(file, path.dbDir, questions);
    // A folder without locks is told in its own words, which say already
    // that nothing changed.
    if (!r.ok)
        report(parent, r.changed || SettingsFiles::isLockRefusal(r.error)
                           ? r.error
                           : r.error + QStringLiteral("\n\n") +
                                 QCoreApplication::translate("SettingsArchive",
                                                             "Nothing was imported; the settings are as they were."));
    if (r.changed)
        tellRestartNeeded(parent, QT_TRANSLATE_NOOP("SettingsArchive",
                                                    "The imported settings take effect at the next start of the "
                                                    "program. Until then, no other change of the settings is saved."));
    // Returns changed rather than ok: files written before a failure must also be kept from the
    // dialog's OK.
    return r.changed;
}

// Returns nothing, as an export leaves the caller no state to update. Only a failure opens a box;
// cancelling the chooser or a successful export ends silently.
void archiveExport(QWidget* parent)
{
    const QString file = MessageBox::getSaveFileName(parent, QCoreApplication::translate("SysSetDialog", "Save As"),
                                                     archiveChooserStart(true),
                                                     QCoreApplication::translate("SysSetDialog", ArchiveFilter));
    if (file.isEmpty())
        return;
    const ArchiveResult r = exportSettings(path.dbDir, file);
    if (!r.ok)
        report(parent, r.error);
}
