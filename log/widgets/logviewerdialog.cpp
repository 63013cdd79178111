/*
 * Drives one log table from the date editor to the rows on screen. dateChanged() picks the file
 * and load() shows its first rows; a zero timer then calls readSlice() until the reader has
 * finished. The refresh timer compares the file's stamp with the one remembered and either adds
 * the new rows through readAdded() or starts again through dateChanged(). Export and print first
 * complete the reading and hold the refresh timer still. A derived class must call start() after
 * setting up its form, because the widget pointers are null until then.
 */
#include "log/widgets/logviewerdialog.h"

#include "core/clock.h"
#include "log/widgets/cleardialog.h"
#include "log/widgets/tablewidget.h"
#include "ui/base/messagebox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {
// Enough rows for the first pages; the slices after it each take about
// this long on the GUI thread.
constexpr int FirstSliceRows = 200;
// The clock is looked at only between batches of this many rows, so a batch begun at 14 ms is
// still completed and the slice ends later than SliceMs.
constexpr int SliceRows = 256;
constexpr qint64 SliceMs = 15;
} // namespace

LogViewerDialog::LogViewerDialog(LogView::Kind kind, QWidget* parent)
    : QDialog(parent), viewKind(kind), refreshTimer(new QTimer(this)), sliceTimer(new QTimer(this)), reader(kind)
{
    // With an interval of 0 the slice runs when the event loop has dealt with what is waiting.
    // Being single-shot, it goes on only because readSlice() starts it again while rows remain.
    sliceTimer->setSingleShot(true);
    sliceTimer->setInterval(0);
    connect(sliceTimer, &QTimer::timeout, this, &LogViewerDialog::readSlice);
}

LogViewerDialog::~LogViewerDialog() = default;

QString LogViewerDialog::text(const char* source) const
{
    // The translation context comes from the kind of log, where tr() would look the text up under
    // LogViewerDialog.
    return QCoreApplication::translate(LogView::table(viewKind).context, source);
}

void LogViewerDialog::start(const Parts& parts)
{
    ui = parts;
    ui.damaged->setText(tr("The file is damaged; unreadable rows are not shown."));
    setDamaged(false);
    setButtons(false);
    setupContents();
    refreshTimer->start(refreshInterval());
    const QDate today = AppClock::now().date();
    // setDate() signals only a real change. If the editor already stands on today, no signal would
    // come and nothing would be loaded, hence the direct call; otherwise the signal reaches
    // dateChanged() through the derived class's slot. Either way the file is read once.
    if (ui.date->date() == today)
        dateChanged(today);
    else
        ui.date->setDate(today);
    ui.ok->setFocus(Qt::OtherFocusReason);
}

int LogViewerDialog::refreshInterval() const
{
    return LogView::refreshMs(viewKind);
}

bool LogViewerDialog::refreshing() const
{
    return refreshTimer->isActive();
}

bool LogViewerDialog::showsDamage() const
{
    // isVisible() would be false whenever the page itself is not on screen, for example behind
    // another tab; isHidden() tells only what setDamaged() has set.
    return !ui.damaged->isHidden();
}

void LogViewerDialog::setDamaged(bool on)
{
    ui.damaged->setVisible(on);
}

void LogViewerDialog::note(const LogView::Reader& read)
{
    if (read.damaged())
        setDamaged(true);
    // This must run after shownStamp was set for the file, as in load(), or the blank stamp would
    // be overwritten and the next refresh would take the file as unchanged.
    if (read.incomplete())
        shownStamp = LogView::Stamp();
}

void LogViewerDialog::stopLoading()
{
    sliceTimer->stop();
    reader.finish();
}

void LogViewerDialog::setupContents()
{
    const LogView::Table& t = LogView::table(viewKind);
    ui.table->set_title(LogView::screenHeaders(viewKind));
    ui.table->set_record_page(10);
    if (t.daily) {
        const int width = viewKind == LogView::Kind::ThreePhaseReadings ? 150 : 160;
        for (int j = 0; j < t.cells; ++j)
            ui.table->set_columnWidth(j, width);
    } else {
        ui.table->set_columnWidth(0, 180);
    }
    if (viewKind == LogView::Kind::SentSms) {
        // A recipient's number in full: an international number has at
        // most 15 digits, after a "+".
        ui.table->fitColumnTo(1, QStringLiteral("+") + QString(15, QLatin1Char('8')));
    }
}

void LogViewerDialog::setButtons(bool on)
{
    ui.print->setEnabled(on);
    ui.clear->setEnabled(on);
    ui.save->setEnabled(on);
}

void LogViewerDialog::dateChanged(const QDate& date)
{
    // Whatever was being read belongs to the date before: left running, its
    // rows would go on filling the table under this one.
    stopLoading();
    setDamaged(false);
    // A missing directory holds no file for this date either.
    const QString file = LogView::fileName(viewKind, date);
    if (QFileInfo(file).isFile())
        load(LogView::dateText(viewKind, date));
    else {
        // The name is kept with a blank stamp, so that refresh() notices when the file appears.
        shownFile = file;
        shownStamp = LogView::Stamp();
        showNothing();
    }
}

void LogViewerDialog::load(const QString& dateText)
{
    Q_UNUSED(dateText);
    stopLoading();
    setDamaged(false);
    // The date editor chooses the file, not the argument, so the editor must already stand on the
    // wanted date.
    const QString file = LogView::fileName(viewKind, ui.date->date());
    shownFile = file;
    // Taken before the read: a row written meanwhile makes the next
    // refresh look again.
    shownStamp = LogView::stamp(file);
    lastRowId = 0;
    ++reads;
    LogRows rows;
    if (!reader.start(file)) {
        note(reader);
        showNothing();
        return;
    }
    // After a restart of the reader the rows gathered so far no longer count: they are dropped and
    // the first page is read again.
    if (reader.next(FirstSliceRows, &rows) && reader.restarted()) {
        rows.clear();
        reader.next(FirstSliceRows, &rows);
    }
    lastRowId = reader.lastRowId();
    note(reader);
    ui.table->updata_data(rows);
    if (reader.active())
        sliceTimer->start();
    // An empty first page with the reader still active is not yet an empty log. The buttons stay
    // off and readSlice() turns them on when rows arrive.
    if (rows.isEmpty() && !reader.active())
        showNothing();
    else
        setButtons(!rows.isEmpty());
}

void LogViewerDialog::readSlice()
{
    QElapsedTimer spent;
    spent.start();
    // A reference to the widget's own list: the reader appends straight to the rows already shown.
    LogRows& rows = ui.table->table_data;
    const bool wasEmpty = rows.isEmpty();
    bool more = true;
    while (more && spent.elapsed() < SliceMs) {
        more = reader.next(SliceRows, &rows);
        if (reader.restarted())
            rows.clear();
    }
    // The highest id seen is kept, so a later slice cannot lower the point from which readAdded()
    // continues.
    lastRowId = qMax(lastRowId, reader.lastRowId());
    note(reader);
    // Handing the widget its own rows shares them: nothing is copied.
    ui.table->updata_data(rows);
    if (reader.active())
        sliceTimer->start();
    else if (ui.table->table_data.isEmpty())
        showNothing();
    else if (wasEmpty)
        setButtons(true);
}

void LogViewerDialog::finishLoading()
{
    if (!reader.active())
        return;
    // The rest is read here in one go, without a time limit, so the slice that is due must not run
    // afterwards. The window does not respond until the loop ends.
    sliceTimer->stop();
    LogRows& rows = ui.table->table_data;
    bool more = true;
    while (more) {
        more = reader.next(4096, &rows);
        if (reader.restarted())
            rows.clear();
    }
    lastRowId = qMax(lastRowId, reader.lastRowId());
    note(reader);
    ui.table->updata_data(rows);
    if (ui.table->table_data.isEmpty())
        showNothing();
    else
        setButtons(true);
}

void LogViewerDialog::showNothing()
{
    ui.table->table_data.clear();
    ui.table->updata_data(ui.table->table_data);
    setButtons(false);
}

bool LogViewerDialog::readAdded(const LogView::Stamp& now)
{
    // Another file under the same name, or one that shrank: read it anew.
    if (!shownStamp.exists || now.inode != shownStamp.inode || now.size < shownStamp.size)
        return false;
    // A reader of its own leaves the member reader alone; it starts after lastRowId, so rows
    // already shown are not read twice.
    LogView::Reader added(viewKind);
    ++reads;
    if (!added.start(shownFile, lastRowId))
        return false;
    LogRows rows;
    bool more = true;
    while (more) {
        more = added.next(4096, &rows);
        if (added.restarted())
            rows.clear();
    }
    // A lower last id means that the numbering no longer continues from the rows shown, and an
    // incomplete reading could leave a gap. Both return before the table is touched, and refresh()
    // then reads the whole file.
    if (added.lastRowId() < lastRowId || added.incomplete())
        return false;
    note(added);
    LogRows& shown = ui.table->table_data;
    if (!rows.isEmpty()) {
        // The added rows go on top only while they are the newest; a clock
        // set back writes older times, and the order is the file's to decide.
        if (!shown.isEmpty() && rows.last().value(0) < shown.first().value(0))
            return false;
        rows += shown;
        ui.table->updata_data(rows);
        setButtons(true);
    }
    lastRowId = added.lastRowId();
    // The stamp is the one taken before this reading, so a row written meanwhile still shows as a
    // change next time. It is stored even when no rows were added, which spares the next refresh
    // another reading.
    shownStamp = now;
    return true;
}

void LogViewerDialog::refresh()
{
    // A file still being read is current already.
    if (reader.active())
        return;
    const QDate date = ui.date->date();
    const QString file = LogView::fileName(viewKind, date);
    if (file == shownFile) {
        const LogView::Stamp now = LogView::stamp(file);
        if (now == shownStamp)
            return;
        if (now.exists && QDir(LogView::directory(viewKind)).exists() && readAdded(now))
            return;
    }
    // Reached when the name differs or the added rows could not simply be put on top: everything
    // is read anew.
    dateChanged(date);
}

void LogViewerDialog::restartTimer()
{
    refreshTimer->start(refreshInterval());
}

void LogViewerDialog::saveAs()
{
    // The rows must not change while the file dialog is open: the refresh timer is stopped and the
    // remaining slices are read first. A cancelled dialog also goes on to restartTimer().
    refreshTimer->stop();
    finishLoading();
    const QString proposed = LogView::exportFileName(viewKind, ui.date->date());
    const QString name = MessageBox::getSaveFileName(this, text("Save As"), proposed);
    if (!name.isEmpty()) {
        QString error;
        if (!LogView::exportRows(name, LogView::exportHeaders(viewKind), ui.table->table_data, &error)) {
            QMessageBox box(QMessageBox::Information, text("file open failed"), error, QMessageBox::NoButton, this);
            box.addButton(text("OK"), QMessageBox::AcceptRole);
            MessageBox::exec(box);
        }
    }
    restartTimer();
}

void LogViewerDialog::print()
{
    refreshTimer->stop();
    finishLoading();
    const LogView::Table& t = LogView::table(viewKind);
    const QString heading =
        text("Date/Time") + QLatin1Char(':') +
        ui.date->date().toString(t.daily ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM"));
    PrintHtml(LogView::printHtml(heading, LogView::exportHeaders(viewKind), LogView::printWidths(viewKind),
                                 ui.table->table_data));
    restartTimer();
}

void LogViewerDialog::PrintHtml(const QString& html)
{
    MessageBox::printHtml(this, html);
}

void LogViewerDialog::clear()
{
    refreshTimer->stop();
    clearDialog dialog(nullptr);
    if (dialog.exec() == QDialog::Accepted) {
        if (viewKind == LogView::Kind::SentSms)
            showNothing();
        else
            setButtons(false);
        // Reading ends before any file is deleted, so no slice is left to run on a file that is
        // gone.
        stopLoading();
        LogView::clearFiles(viewKind, dialog.clearType, AppClock::now());
        // Whatever went, the file shown is read again.
        shownFile.clear();
        dateChanged(ui.date->date());
    }
    restartTimer();
}
