/*
 * Runs the log viewers, the debug page and the dialog that holds them on real log databases which
 * a fixture writes into a folder of the test's own. The usual path is to write the files, pin the
 * clock, build a viewer, let it finish loading, and then read its rows or click its buttons.
 * Message boxes, file choosers and printing go through hooks that record what they were given and
 * answer for the user. The clock, the log paths, the hooks and the language are shared by the
 * whole program, so they are set before a viewer is built and put back afterwards.
 */
#include "core/api.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/startup.h"
#include "log/logviews.h"
#include "log/widgets/dasdialog.h"
#include "log/widgets/qdebugform.h"
#include "log/widgets/sphanalogdialog.h"
#include "log/widgets/spheventdialog.h"
#include "log/widgets/sphsmsdialog.h"
#include "log/widgets/tablewidget.h"
#include "log/widgets/tphanalogdialog.h"
#include "ui/base/messagebox.h"
#include "ui/base/printlayout.h"

#include "logviewertestutil.h"
#include "testsupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QTreeView>
#include <QWriteLocker>

#include <functional>
#include <memory>

namespace {

// Expected times and file names below spell this day out, as in TphAnalogLog20261214.txt, so a
// change here has to be carried through them. It lies inside a month, so that the day before
// belongs to the same month file.
const QDateTime Now(QDate(2026, 12, 14), QTime(10, 0));

// HOME and the working folder for one test, each a folder of its own, put
// back when it ends: the working folder is where ./run.sh leaves the program
// (the source tree), where no chooser may open.
struct Places
{
    // The old values are taken by member initialisers, which run before the constructor's body
    // changes anything. The destructor's body runs before the members go, so the process has
    // already left the working folder when that folder is deleted.
    QTemporaryDir home;
    QTemporaryDir work;
    QByteArray oldHome = qgetenv("HOME");
    QString oldWork = QDir::currentPath();

    Places()
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        QDir::setCurrent(work.path());
    }
    ~Places()
    {
        QDir::setCurrent(oldWork);
        qputenv("HOME", oldHome);
    }
    QString inHome(const QString& name) const { return QDir(home.path()).filePath(name); }
};

// The switch has no default label, so a compiler can warn when a kind is added. SentSms leaves the
// switch for the return at the end, which also gives the function a value for a number outside the
// enumeration.
std::unique_ptr<LogViewerDialog> viewer(LogView::Kind kind)
{
    switch (kind) {
    case LogView::Kind::ThreePhaseReadings:
        return std::make_unique<TphAnalogDialog>(nullptr);
    case LogView::Kind::SinglePhaseReadings:
        return std::make_unique<SphAnalogDialog>(nullptr);
    case LogView::Kind::Events:
        return std::make_unique<SpheventDialog>(nullptr);
    case LogView::Kind::SentSms:
        break;
    }
    return std::make_unique<SPhSMSDialog>(nullptr);
}

// Serves the four log viewers, which name their paged table "widget". The debug page is not one of
// them: its table has another name and its rows come from rows().
TableWidget* tableOf(QWidget* w)
{
    return w->findChild<TableWidget*>(QStringLiteral("widget"));
}

// Goes by the end of the object name, so one helper serves viewers whose button names begin
// differently. The first match wins, so an ending must belong to one button of the window; without
// a match the result is null.
QPushButton* buttonOf(QWidget* w, const char* suffix)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->objectName().endsWith(QLatin1String(suffix)))
            return b;
    return nullptr;
}

// Clear, Print and Save must be on or off together, and the common state is the result. So a
// caller that expects them off also learns of one that was left on.
bool buttonsOn(QWidget* w)
{
    const bool clear = buttonOf(w, "ClearBtn")->isEnabled();
    const bool print = buttonOf(w, "PrintBtn")->isEnabled();
    const bool save = buttonOf(w, "SaveBtn")->isEnabled();
    // QCOMPARE returns without a value when it fails, which a function with a bool result cannot
    // do. Inside the lambda that return is allowed; the failure is still recorded, and the
    // function goes on to its result.
    [&] {
        QCOMPARE(clear, print);
        QCOMPARE(print, save);
    }();
    return save;
}

// Goes through the date field, so the viewer turns to the other day as it does for a user. Reading
// that day's file may take several slices: call finishLoading() before counting on its rows.
void setDate(QWidget* w, const QDate& date)
{
    w->findChild<QDateTimeEdit*>()->setDate(date);
}

// Reads the rows the table holds for its pages together, not the ten cells in view, so it does not
// depend on the current page. A row without cells gives an empty text.
QStringList column0(QWidget* w)
{
    QStringList out;
    for (const QVector<QString>& row : tableOf(w)->table_data)
        out.append(row.value(0));
    return out;
}

// The empty piece after a closing line feed is dropped, so "a\nb\n" gives two lines. A file that
// cannot be opened gives none. Quotes are not looked at: a quoted cell with a line break in it
// counts as several lines.
QStringList lines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Answers the next modal dialog from inside its loop.
void whenModal(const std::function<void(QWidget*)>& act)
{
    // Arm this before the click that opens the dialog, since the click does not return while the
    // dialog is open. The timer goes on firing inside the dialog's loop and looks every 5 ms for a
    // modal widget.
    auto* probe = new QTimer;
    probe->setInterval(5);
    QObject::connect(probe, &QTimer::timeout, [probe, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped before act runs, because act may open a box or dialog with a loop of its own, in
        // which a running timer would call act once more. deleteLater() is needed as the timer is
        // still sending its signal.
        probe->stop();
        probe->deleteLater();
        act(modal);
    });
    probe->start();
}

void clearWith(QWidget* w, int age)
{
    // This replaces the answerer of init(), so message boxes are no longer recorded in boxes after
    // a clear. cleanup() takes it out again.
    MessageBox::setAnswerer([](QMessageBox&) { return int(QMessageBox::Yes); });
    whenModal([age](QWidget* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("clearComboBox"))->setCurrentIndex(age);
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    });
    buttonOf(w, "ClearBtn")->click();
}

// The files of a directory, but for `except`.
QStringList filesBeside(const QString& file)
{
    // Hidden and system files count too, so that a side file cannot slip past. The tests that
    // expect an empty list rely on the log being alone in its folder.
    QFileInfo info(file);
    QStringList names = QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(info.fileName());
    return names;
}

// The context and the source text have to match those of the viewer letter for letter, as the
// translation is looked up by both.
QString damageText()
{
    return QCoreApplication::translate("LogViewerDialog", "The file is damaged; unreadable rows are not shown.");
}

// A single-phase day of 86,400 readings, one a second, written once for
// the whole run and copied where a test needs it.
QString fullDayFile()
{
    // The folder is static and so outlives the application folder, which is made anew for each
    // test. The file in it can therefore be copied by later data rows without being written again.
    static QTemporaryDir store;
    static QString file;
    if (file.isEmpty()) {
        // Both the writing and fileName() go by the global log folder, so it points at the store
        // for these steps and is put back afterwards. Left changed, the viewers would look for
        // their logs in the store.
        const QString saved = path.analogLogDir;
        path.analogLogDir = store.path();
        LogFixture::bulkReadings(SPhUPSAnalog, QDateTime(QDate(2026, 12, 14), QTime(0, 0)), 86400);
        file = LogView::fileName(LogView::Kind::SinglePhaseReadings, QDate(2026, 12, 14));
        path.analogLogDir = saved;
    }
    return file;
}

} // namespace

class TestLogViewers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readingsByDay_data();
    void readingsByDay();
    void exportAllRows();
    void exportOpensWhereTheUserKeepsFiles_data();
    void exportOpensWhereTheUserKeepsFiles();
    void chooserShowsTheLanguagesFormats_data();
    void chooserShowsTheLanguagesFormats();
    void failedExportKeepsTarget_data();
    void failedExportKeepsTarget();
    void exportIsCsv_data();
    void exportIsCsv();
    void debugExportQuotesModemReplies();
    void printEscapesCells();
    void smsNumbersShowWhole_data();
    void smsNumbersShowWhole();
    void printedLogKeepsWordsDatesAndRows_data();
    void printedLogKeepsWordsDatesAndRows();
    void headerBrokenInsideAWordIsAFault_data();
    void headerBrokenInsideAWordIsAFault();
    void clearByAge_data();
    void clearByAge();
    void eventAndSmsRows();
    void refreshReadsOnlyChanges();
    void clockSetBackKeepsTimeOrder();
    void debugPage();
    void logDialogByMode_data();
    void logDialogByMode();
    void anyOkCloses_data();
    void anyOkCloses();
    void dateChangesStopTheLoading_data();
    void dateChangesStopTheLoading();
    void damagedFileShowsWhatReads_data();
    void damagedFileShowsWhatReads();
    void readingLeavesNoFilesBeside_data();
    void readingLeavesNoFilesBeside();
    void loggingGoesOnWhileAFileLoads();
    void escapeInAPageEndsTheDialog_data();
    void escapeInAPageEndsTheDialog();
    void damagedLogShowsAlikeOnEveryOpening();

private:
    // The folder of one test. The three members after it are how the hooks set in init() and the
    // test talk: the hooks fill boxes and chooserDir, and the test sets chooserAnswer for them to
    // return.
    std::unique_ptr<TestAppDir> app;
    QStringList boxes;
    QString chooserDir;
    QString chooserAnswer;
};

void TestLogViewers::initTestCase()
{
    // Windows open and close within a test. By default Qt asks the application to quit when the
    // last one closes, which could end an event loop that a test is still waiting in.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestLogViewers::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    LogFixture::eventTexts();
    {
        QWriteLocker l(&SysParam.lock);
        // A record interval of 10 s, which readingsByDay() expects back as a refresh every 10000
        // ms.
        SysParam.PInterval = 10;
    }
    boxes.clear();
    chooserDir.clear();
    chooserAnswer.clear();
    // Boxes are kept as "title|text" and answered with OK. A test can then check that none came
    // up, or which one did and with what reason.
    MessageBox::setAnswerer([this](QMessageBox& box) {
        boxes.append(box.windowTitle() + QLatin1Char('|') + box.text());
        return int(QMessageBox::Ok);
    });
    // An empty chooserAnswer stands for a cancelled chooser, and that is the state a test starts
    // in. The dir recorded is the folder together with the file name proposed in it.
    MessageBox::setFileChooser([this](MessageBox::FileDialog, const QString&, const QString& dir, const QString&) {
        chooserDir = dir;
        return chooserAnswer;
    });
    QDir().mkpath(path.analogLogDir);
    QDir().mkpath(path.alarmLogDir);
    AppClock::pin(Now);
}

void TestLogViewers::cleanup()
{
    // The hooks capture this object or locals of the test that set them, so they go first. The
    // application folder goes last, after the trace store and the clock.
    MessageBox::setAnswerer(nullptr);
    MessageBox::setFileChooser(nullptr);
    MessageBox::setPrintHook(nullptr);
    DebugStore::remove();
    AppClock::release();
    app.reset();
}

void TestLogViewers::readingsByDay_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dbKind");
    QTest::addColumn<int>("cells");
    // The cell counts include the date and time. A three-phase row of 21 cells therefore has 20
    // commas when exported, the number exportAllRows() counts.
    QTest::newRow("three-phase") << int(LogView::Kind::ThreePhaseReadings) << int(TPhUPSAnalog) << 21;
    QTest::newRow("single-phase") << int(LogView::Kind::SinglePhaseReadings) << int(SPhUPSAnalog) << 10;
}

// No file today: an empty table and no buttons; an earlier day with a file
// shows its rows newest first.
void TestLogViewers::readingsByDay()
{
    QFETCH(int, kind);
    QFETCH(int, dbKind);
    QFETCH(int, cells);
    const QDate yesterday = Now.date().addDays(-1);
    LogFixture::readings(DataBaseType(dbKind), QDateTime(yesterday, QTime(8, 0)), 3);
    AppClock::pin(Now);

    auto v = viewer(LogView::Kind(kind));
    QVERIFY(tableOf(v.get())->table_data.isEmpty());
    QVERIFY(!buttonsOn(v.get()));
    QCOMPARE(v->findChild<QDateTimeEdit*>()->date(), Now.date());
    QCOMPARE(v->refreshInterval(), 10000);

    setDate(v.get(), yesterday);
    v->finishLoading();
    QVERIFY(buttonsOn(v.get()));
    // The fixture puts readings 30 s apart and raises the first voltage by one from 200.0. The
    // third of them is thus 08:01:00 with 202.0, and it must head the list.
    QCOMPARE(column0(v.get()), (QStringList{"2026-12-13 08:01:00", "2026-12-13 08:00:30", "2026-12-13 08:00:00"}));
    const QVector<QString> newest = tableOf(v.get())->table_data.first();
    QCOMPARE(newest.size(), cells);
    QCOMPARE(newest.at(1), QStringLiteral("202.0"));
    QCOMPARE(newest.at(2), QStringLiteral("11.0"));
    auto* table = v->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("2026-12-13 08:00:00"));
    QCOMPARE(table->columnCount(), cells);

    // A record interval edited below 1 s still waits a second.
    {
        // The lock ends with the block, so that refreshInterval() can read the setting afterwards.
        // Without the lower limit an interval of 0 would make a timer that fires without a pause.
        QWriteLocker l(&SysParam.lock);
        SysParam.PInterval = 0;
    }
    QCOMPARE(v->refreshInterval(), 1000);
}

// 25 rows shown on their last page export as 26 lines; a cancelled file
// dialog writes nothing; the timer runs again either way.
void TestLogViewers::exportAllRows()
{
    LogFixture::readings(TPhUPSAnalog, QDateTime(Now.date(), QTime(0, 0)), 25);
    AppClock::pin(Now);
    TphAnalogDialog v(nullptr);
    v.finishLoading();
    // With the last page in view only five rows are on the screen, so a file of 26 lines shows
    // that the export takes the rows of the other pages too.
    tableOf(&v)->lastpage();

    const QString out = app->file(QStringLiteral("out.txt"));
    chooserAnswer.clear();
    buttonOf(&v, "SaveBtn")->click();
    // The chooser was called with a proposal even though it was then cancelled: the home folder,
    // and a name made from the viewer and the day it shows.
    QCOMPARE(chooserDir, QDir::home().filePath(QStringLiteral("TphAnalogLog20261214.txt")));
    QVERIFY(!QFile::exists(out));
    QVERIFY(v.refreshing());

    chooserAnswer = out;
    buttonOf(&v, "SaveBtn")->click();
    QVERIFY(boxes.isEmpty());
    QVERIFY(v.refreshing());
    const QStringList written = lines(out);
    QCOMPARE(written.size(), 26);
    QCOMPARE(written.at(0), QStringLiteral("Date/Time,InputVoltR,InputVoltS,InputVoltT,BypassVoltR,BypassVoltS,"
                                           "BypassVoltT,OutputVoltR,OutputVoltS,OutputVoltT,LoadR,LoadS,LoadT,"
                                           "BatteryVolt,BatteryCapacity,BatRemainTime,BatDisChargeCur,Temperature,"
                                           "InputFreq,BypassFreq,OutputFreq"));
    QVERIFY(written.at(1).startsWith(QStringLiteral("2026-12-14 00:12:00,224.0,11.0,")));
    QVERIFY(written.at(25).startsWith(QStringLiteral("2026-12-14 00:00:00,200.0,")));
    QCOMPARE(written.at(1).count(QLatin1Char(',')), 20);
}

// The rule these rows pin down: a cell is quoted if it holds a comma, a quote or a line break, and
// a quote inside it is doubled. Others stand bare, so (230.0 50.0 keeps its form and three empty
// cells become ",,". Rows end in a single line feed, while line breaks inside a cell stay as they
// came. The headings follow the same rule.
void TestLogViewers::exportIsCsv_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QByteArray>("file");

    const QStringList h{"Date/Time", "State", "Command"};
    QTest::newRow("plain cells as they stand")
        << h << QStringList{"2026.12.17 18:27:58", "Send", "(230.0 50.0"}
        << QByteArray("Date/Time,State,Command\n2026.12.17 18:27:58,Send,(230.0 50.0\n");
    QTest::newRow("empty cells") << h << QStringList{"", "", ""} << QByteArray("Date/Time,State,Command\n,,\n");
    QTest::newRow("comma") << h << QStringList{"2026.12.17 18:27:58", "Send", "E-mail, try 1 of 4: refused"}
                           << QByteArray("Date/Time,State,Command\n2026.12.17 18:27:58,Send,"
                                         "\"E-mail, try 1 of 4: refused\"\n");
    QTest::newRow("line breaks") << h << QStringList{"t", "Receive", "+CSQ: 20,99\r\n\r\nOK"}
                                 << QByteArray("Date/Time,State,Command\nt,Receive,\"+CSQ: 20,99\r\n\r\nOK\"\n");
    QTest::newRow("line feed alone") << h << QStringList{"t", "Receive", "a\nb"}
                                     << QByteArray("Date/Time,State,Command\nt,Receive,\"a\nb\"\n");
    QTest::newRow("quotes doubled") << h << QStringList{"t", "Send", "AT+CMGS=\"+4915112345678\""}
                                    << QByteArray(
                                           "Date/Time,State,Command\nt,Send,\"AT+CMGS=\"\"+4915112345678\"\"\"\n");
    QTest::newRow("a header with a comma")
        << QStringList{"Date/Time", "Load, R"} << QStringList{"t", "5"} << QByteArray("Date/Time,\"Load, R\"\nt,5\n");
}

void TestLogViewers::exportIsCsv()
{
    QFETCH(QStringList, headers);
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, file);

    const QString out = app->file(QStringLiteral("out.csv"));
    QString error;
    // Writes one row and compares the raw bytes. lines() would not do here: it would split the row
    // at a quoted line break and hide which line ending was written.
    QVERIFY2(LogView::exportRows(out, headers, {QVector<QString>(cells.begin(), cells.end())}, &error),
             qPrintable(error));
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), file);
}

// The Debug Log's Save As split a modem's reply "+CSQ: 20,99" and the lines
// after it into rows and columns of their own.
void TestLogViewers::debugExportQuotesModemReplies()
{
    QVERIFY(DebugStore::create());
    DebugStore::write(QStringLiteral("sms"), true, QStringLiteral("+CSQ: 20,99\r\n\r\nOK\r\n"));
    AppClock::pin(QDateTime(QDate(2013, 12, 17), QTime(9, 0)));
    QDebugForm page(nullptr);
    // Index 2 of the type combo shows what was stored under "sms"; debugPage() uses 0 for the
    // serial trace and 1 for USB.
    page.findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentIndex(2);
    QCOMPARE(page.rows().size(), 1);
    chooserAnswer = app->file(QStringLiteral("trace.txt"));
    page.findChild<QPushButton*>(QStringLiteral("QdebugSaveBtn"))->click();
    QFile f(chooserAnswer);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The row begins with a time that is not checked here, so the heading and the end of the text
    // are compared apart. The reply loses the line break at its end but keeps the ones inside,
    // within quotes.
    QVERIFY2(text.startsWith("Date/Time,State,Command\n"), text.constData());
    QVERIFY2(text.endsWith(",Receive,\"+CSQ: 20,99\r\n\r\nOK\"\n"), text.constData());
}

void TestLogViewers::failedExportKeepsTarget_data()
{
    // The two targets fail at different moments: a directory cannot be opened as a file, while
    // /dev/full can be opened for writing and reports a lack of space once data is written.
    QTest::addColumn<QString>("target");
    QTest::newRow("a directory") << "dir";
    QTest::newRow("a device that is always full") << "/dev/full";
}

// The box says why, and what was there stays what it was.
void TestLogViewers::failedExportKeepsTarget()
{
    QFETCH(QString, target);
    // The folder of the application is made for each test, after the data rows are built, so the
    // data carries a word that is turned into a path here.
    if (target == QLatin1String("dir")) {
        target = app->file(QStringLiteral("dir"));
        QDir().mkpath(target);
    }
    if (!QFileInfo::exists(target))
        QSKIP("no such device here");
    LogFixture::readings(SPhUPSAnalog, QDateTime(Now.date(), QTime(1, 0)), 3);
    AppClock::pin(Now);
    SphAnalogDialog v(nullptr);
    v.finishLoading();
    chooserAnswer = target;
    buttonOf(&v, "SaveBtn")->click();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.at(0).startsWith(QStringLiteral("file open failed|")), qPrintable(boxes.at(0)));
    // The text must be longer than the title and the bar, so a box without a reason does not pass.
    QVERIFY(boxes.at(0).size() > int(qstrlen("file open failed|")));
    const QFileInfo after(target);
    QVERIFY(after.exists());
    // Neither target is a regular file. If the export wrote a file of its own and put it in the
    // target's place, this would turn true.
    QVERIFY(!after.isFile());
    QVERIFY(v.refreshing());
}

// Trace texts and recipients come from the modem and the UPS: printed as
// text, never as markup.
void TestLogViewers::printEscapesCells()
{
    QString printed;
    MessageBox::setPrintHook([&](const QString& html) {
        printed = html;
        return true;
    });
    // The recipient looks like markup on purpose. Printed as text it appears as &lt;b&gt;, and the
    // check that no <b> occurs holds for the whole page because the page's own markup does without
    // that tag.
    LogFixture::sms(Now, QStringLiteral("<b>13800</b>"), 75);
    AppClock::pin(Now);
    SPhSMSDialog v(nullptr);
    buttonOf(&v, "PrintBtn")->click();
    QVERIFY(printed.contains(QStringLiteral("&lt;b&gt;13800&lt;/b&gt;")));
    QVERIFY(!printed.contains(QStringLiteral("<b>")));
    QVERIFY(printed.contains(QStringLiteral("Date/Time:2026-12")));
    QVERIFY(printed.contains(QStringLiteral("<td width=\"10%\">User</td>")));
    QVERIFY(printed.contains(event_log.at(75).toHtmlEscaped()));
    QVERIFY(v.refreshing());

    QVERIFY(DebugStore::create());
    DebugStore::write(QStringLiteral("uart"), true, QStringLiteral("(<b>230.0 50.0</b>"));
    QDebugForm page(nullptr);
    // Emptied so that the checks on the debug page cannot be met by what the SMS viewer printed
    // before.
    printed.clear();
    page.findChild<QPushButton*>(QStringLiteral("QdebugPrintBtn"))->click();
    QVERIFY(printed.contains(QStringLiteral("(&lt;b&gt;230.0 50.0&lt;/b&gt;")));
    QVERIFY(!printed.contains(QStringLiteral("<b>")));
}

void TestLogViewers::smsNumbersShowWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("number");

    // Seen as "4915112345…" in every language.
    for (const char* language : {"en", "zh", "tw", "ja"}) {
        // Fifteen digits are the most an international number may have, and the plus sign makes
        // the text wider still, so shorter numbers fit where these do.
        QTest::addRow("%s, 15 digits", language) << language << "491511234567890";
        QTest::addRow("%s, 15 digits after +", language) << language << "+491511234567890";
    }
}

void TestLogViewers::smsNumbersShowWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, number);

    // The style sheet and the language hold for the whole application and decide the fonts,
    // captions and cell padding, so both are set before the dialog is built.
    const QString sheet = installLanguage(language);
    qApp->setStyleSheet(sheet);
    LogFixture::sms(Now, number, 75);
    AppClock::pin(Now);
    {
        SPhSMSDialog v(nullptr);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.finishLoading();
        auto* table = tableOf(&v)->findChild<QTableWidget*>();
        QVERIFY(table);
        QTableWidgetItem* item = table->item(0, 1);
        QVERIFY(item);
        // This checks the text the item holds, which is whole even when the cell shows it elided.
        // What is visible has to be measured, as the steps below do.
        QCOMPARE(item->text(), number);

        // Where the style draws the cell's text, less the margin the item
        // delegate keeps on each side of it: text wider than that is elided.
        QStyleOptionViewItem option;
        option.initFrom(table->viewport());
        option.font = table->font();
        option.fontMetrics = QFontMetrics(table->font());
        option.rect = table->visualItemRect(item);
        option.text = item->text();
        // Tells the style that the cell has text to place. Without this flag the text rectangle
        // asked for below would not be the one used for drawing the number.
        option.features |= QStyleOptionViewItem::HasDisplay;
        const QRect textRect = table->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, table);
        // The sum Qt's common style uses as the margin of a cell's text. A text rectangle of 100
        // px with a margin of 3 leaves 94 px, the width the number has to fit.
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        const int needed = option.fontMetrics.horizontalAdvance(number);
        QVERIFY2(needed <= textRect.width() - 2 * margin,
                 qPrintable(
                     QStringLiteral("%1 px of number, %2 px of cell").arg(needed).arg(textRect.width() - 2 * margin)));
        // The caption of the column is whole too.
        QHeaderView* header = table->horizontalHeader();
        // The size hint is the width the header asks for to show its caption, so a section at
        // least that wide does not cut it.
        QVERIFY(header->sectionSize(1) >= header->sectionSizeHint(1));
    }
    qApp->setStyleSheet(installLanguage(QStringLiteral("en")));
}

namespace {

// The long vowel mark needs a test of its own because Unicode counts it to no single script.
// Without it a break after that mark, inside a word such as "バッテリー電圧", would go unseen.
bool chineseOrJapanese(QChar c)
{
    return c.script() == QChar::Script_Han || c.script() == QChar::Script_Hiragana ||
           c.script() == QChar::Script_Katakana || c.unicode() == 0x30FC; // "ー"
}

// The lines of each header cell of the printed tables, as they are set,
// without the marks that only steer the breaks.
QList<QStringList> headerLines(const QTextDocument& document)
{
    // Takes row 0 of each table directly under the root frame as its header and returns one list
    // of lines per column. The document has to be laid out already, since lines exist only in a
    // finished layout.
    QList<QStringList> cells;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int column = 0; column < table->columns(); ++column) {
            QStringList lines;
            const QTextTableCell cell = table->cellAt(0, column);
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                const QTextBlock block = it.currentBlock();
                // The iterator also stops at frames nested in the cell, where the current block is
                // not valid; those have no lines of their own to read.
                if (!block.isValid() || !block.layout())
                    continue;
                for (int i = 0; i < block.layout()->lineCount(); ++i) {
                    const QTextLine line = block.layout()->lineAt(i);
                    // A line's start and length count the break marks too, so the marks are
                    // removed after the line is cut out. Removing them first would shift the lines
                    // that follow.
                    lines << block.text()
                                 .mid(line.textStart(), line.textLength())
                                 .remove(QChar(0x200B))
                                 .remove(QChar(0x2060))
                                 .trimmed();
                }
            }
            cells << lines;
        }
    }
    return cells;
}

} // namespace

void TestLogViewers::printedLogKeepsWordsDatesAndRows_data()
{
    QTest::addColumn<int>("kind"); // a viewer's kind, or -1 the trace
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("paper");

    const int a4 = int(QPageSize::A4);
    const int letter = int(QPageSize::Letter);
    const int three = int(LogView::Kind::ThreePhaseReadings);
    const int single = int(LogView::Kind::SinglePhaseReadings);
    // Printed as "InputUnnormalVo|lt", "Temper|ature", a date on two lines,
    // the headers on the first page only.
    QTest::newRow("single-phase, A4") << single << "en" << a4;
    QTest::newRow("single-phase, Letter") << single << "en" << letter;
    QTest::newRow("three-phase, A4") << three << "en" << a4;
    QTest::newRow("three-phase, Letter") << three << "en" << letter;
    QTest::newRow("three-phase, Simplified Chinese") << three << "zh" << a4;
    QTest::newRow("three-phase, Traditional Chinese") << three << "tw" << a4;
    QTest::newRow("three-phase, Japanese") << three << "ja" << a4;
    QTest::newRow("single-phase, Japanese") << single << "ja" << letter;
    QTest::newRow("events") << int(LogView::Kind::Events) << "en" << a4;
    // Rows of several lines each, which a page end could cut.
    QTest::newRow("trace of long rows") << -1 << "en" << a4;
}

void TestLogViewers::printedLogKeepsWordsDatesAndRows()
{
    QFETCH(int, kind);
    QFETCH(QString, language);
    QFETCH(int, paper);
    const int three = int(LogView::Kind::ThreePhaseReadings);

    installLanguage(language);
    QString printed;
    MessageBox::setPrintHook([&](const QString& html) {
        printed = html;
        return true;
    });
    if (kind < 0) {
        QVERIFY(DebugStore::create());
        // The rows repeat their text 12 to 16 times, by i % 5, so they take several lines and
        // differ in height. That puts the page ends at different places within them, where a row
        // could be split.
        for (int i = 0; i < 60; ++i)
            DebugStore::write(QStringLiteral("uart"), i % 2,
                              QStringLiteral("(%1 230.0 50.0 ").arg(i).repeated(12 + i % 5));
        QDebugForm page(nullptr);
        page.findChild<QPushButton*>(QStringLiteral("QdebugPrintBtn"))->click();
    } else {
        const auto k = LogView::Kind(kind);
        if (k == LogView::Kind::Events)
            LogFixture::events(SPhUPSAlarm, QDateTime(Now.date(), QTime(0, 0)), QList<int>(150, 12));
        else
            LogFixture::readings(k == LogView::Kind::ThreePhaseReadings ? TPhUPSAnalog : SPhUPSAnalog,
                                 QDateTime(Now.date(), QTime(0, 0)), 150);
        // Pinned after the fixture has written, so that the viewer opens on the day the 150 rows
        // belong to.
        AppClock::pin(Now);
        std::unique_ptr<LogViewerDialog> v = viewer(k);
        v->finishLoading();
        buttonOf(v.get(), "PrintBtn")->click();
    }
    // The page is already built as HTML in the language under test, and what follows works on that
    // text alone, so English can return before the checks.
    installLanguage(QStringLiteral("en"));
    QVERIFY(!printed.isEmpty());

    // The printer as the print dialog hands it over, printing to a file.
    QTemporaryDir out;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(QStringLiteral("log.pdf")));
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
    printer.setPageOrientation(QPageLayout::Landscape);
    QTextDocument document;
    // faults() judges the document as it stands, so the layout for this printer's page has to come
    // first; another paper size would give other breaks.
    PrintLayout::layOut(document, printed, &printer);
    const PrintLayout::Faults f = PrintLayout::faults(document);
    QVERIFY2(f.brokenHeaders.isEmpty(), qPrintable(f.brokenHeaders.join(QLatin1String(" | "))));
    // A Chinese or Japanese word is written without blanks: no line of a
    // header ends inside one ("輸出頻" over "率" in Traditional Chinese).
    for (const QStringList& lines : headerLines(document))
        for (qsizetype i = 1; i < lines.size(); ++i)
            QVERIFY2(lines.at(i - 1).isEmpty() || lines.at(i).isEmpty() || !chineseOrJapanese(lines.at(i - 1).back()) ||
                         !chineseOrJapanese(lines.at(i).front()),
                     qPrintable(lines.join(QLatin1String(" | "))));
    // value(0) gives a default for an empty list, so the message can be built whether or not there
    // is a fault.
    QVERIFY2(f.wrappedDates.isEmpty(), qPrintable(f.wrappedDates.value(0)));
    QVERIFY2(f.splitRows.isEmpty(), qPrintable(QString::number(f.splitRows.value(0))));
    QVERIFY(f.headersRepeated);
    QVERIFY2(f.pages >= 2, "a test of page ends needs more than one page");
    // The type stays readable: the single-phase log and the trace at the
    // full 8 points, the 21 columns of the three-phase log a little smaller.
    QVERIFY2(document.defaultFont().pointSizeF() >= (kind == three ? 6.0 : 8.0),
             qPrintable(QString::number(document.defaultFont().pointSizeF())));
    // Printing goes to the PDF file named above. A file with content shows that the laid-out
    // document also gets through the printer.
    document.print(&printer);
    QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);
}

void TestLogViewers::headerBrokenInsideAWordIsAFault_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("width"); // of the page, in pixels
    QTest::addColumn<bool>("broken");

    // A break beside Chinese script once counted as one between words.
    QTest::newRow("Traditional Chinese word over two lines") << "輸出頻率" << 30 << true;
    QTest::newRow("Japanese word over two lines") << "バッテリー電圧" << 40 << true;
    QTest::newRow("two English words, one a line") << "Output Frequency" << 100 << false;
    QTest::newRow("Chinese word, then its unit on the next line") << "輸出頻率(Hz)" << 60 << false;
}

void TestLogViewers::headerBrokenInsideAWordIsAFault()
{
    QFETCH(QString, header);
    QFETCH(int, width);
    QFETCH(bool, broken);

    // The page is made just narrow enough to force a break, with no help from the print layout.
    // This tries the judge itself: the log tests above rely on faults() to notice a bad break.
    QTextDocument document;
    document.setHtml(QStringLiteral("<table><tr><th>%1</th></tr><tr><td>1</td></tr></table>").arg(header));
    document.setTextWidth(width);
    document.documentLayout()->documentSize(); // laid out now
    const QList<QStringList> lines = headerLines(document);
    QCOMPARE(lines.size(), 1);
    // Makes sure that the header did wrap. On one line it would not be broken either, and the rows
    // that expect no fault would pass without having tried anything.
    QVERIFY2(lines.first().size() > 1, qPrintable(lines.first().join(QLatin1String(" | "))));
    const PrintLayout::Faults f = PrintLayout::faults(document);
    // A broken header is reported by its whole text, once, however many lines it takes.
    QCOMPARE(f.brokenHeaders, broken ? QStringList{header} : QStringList());
}

// The ages keep the last 1, 3, 6 or 12 calendar months, the current one included, and index 4
// keeps none. With the clock at 14 December 2026, three months keep files from 1 October on and
// one year keeps those from 1 January on. A .csv copy goes or stays by the date in its name.
void TestLogViewers::clearByAge_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("age");
    QTest::addColumn<QStringList>("kept");
    // A single-phase file from 2020 lies in the same folder. It is older than each limit, yet a
    // clear of the three-phase log has to leave it, even with the age that keeps none.
    const QStringList other{"SphUPSAnalog20200101.db"};
    const QStringList events{"SphUPSAlarm202601.db", "SphUPSAlarm202609.db", "SphUPSAlarm202610.db",
                             "SphUPSAlarm202612.db", "SphUPSAlarm202609.csv"};
    const QStringList sms{"sms_log_s202609.db", "sms_log_s202612.db"};
    const int three = int(LogView::Kind::ThreePhaseReadings);
    // TphUPSAnalog.db, which has no date in its name, is in none of the three-phase lists: it is
    // expected to go at each of the five ages.
    QTest::newRow("one month") << three << Now << 0
                               << QStringList{"TphUPSAnalog20261201.db", "TphUPSAnalog20261214.db"} + other;
    QTest::newRow("three months") << three << Now << 1
                                  << QStringList{"TphUPSAnalog20261001.db", "TphUPSAnalog20261130.csv",
                                                 "TphUPSAnalog20261130.db", "TphUPSAnalog20261201.db",
                                                 "TphUPSAnalog20261214.db"} +
                                         other;
    QTest::newRow("six months") << three << Now << 2
                                << QStringList{"TphUPSAnalog20260701.db", "TphUPSAnalog20260930.db",
                                               "TphUPSAnalog20261001.db", "TphUPSAnalog20261130.csv",
                                               "TphUPSAnalog20261130.db", "TphUPSAnalog20261201.db",
                                               "TphUPSAnalog20261214.db"} +
                                       other;
    QTest::newRow("one year") << three << Now << 3
                              << QStringList{"TphUPSAnalog20260101.db", "TphUPSAnalog20260630.db",
                                             "TphUPSAnalog20260701.db", "TphUPSAnalog20260930.db",
                                             "TphUPSAnalog20261001.db", "TphUPSAnalog20261130.csv",
                                             "TphUPSAnalog20261130.db", "TphUPSAnalog20261201.db",
                                             "TphUPSAnalog20261214.db"} +
                                     other;
    QTest::newRow("all, today's too") << three << Now << 4 << other;
    // The month rule: on the 1st, one month ago is every earlier month.
    QTest::newRow("one month on the 1st") << three << QDateTime(QDate(2026, 12, 1), QTime(9, 0)) << 0
                                          << QStringList{"TphUPSAnalog20261201.db", "TphUPSAnalog20261214.db"} + other;
    // Events and sent SMS share a folder, so clearing one must leave the other's files. The month
    // counts as a whole: September goes with its .csv copy, October stays.
    QTest::newRow("events, three months")
        << int(LogView::Kind::Events) << Now << 1 << QStringList{"SphUPSAlarm202610.db", "SphUPSAlarm202612.db"} + sms;
    QTest::newRow("sms, all") << int(LogView::Kind::SentSms) << Now << 4 << events;
}

void TestLogViewers::clearByAge()
{
    QFETCH(int, kind);
    QFETCH(QDateTime, now);
    QFETCH(int, age);
    QFETCH(QStringList, kept);

    // The days stand in pairs on both sides of the limits: 1 December and 30 November, 1 October
    // and 30 September, 1 July and 30 June, 1 January and 31 December. A limit that is off by one
    // day changes the list of files left.
    const QList<QDate> days{{2026, 12, 14}, {2026, 12, 1}, {2026, 11, 30}, {2026, 10, 1}, {2026, 9, 30},
                            {2026, 7, 1},   {2026, 6, 30}, {2026, 1, 1},   {2025, 12, 31}};
    for (const QDate& d : days)
        LogFixture::readings(TPhUPSAnalog, QDateTime(d, QTime(12, 0)), 1);
    LogFixture::readings(SPhUPSAnalog, QDateTime(QDate(2020, 1, 1), QTime(12, 0)), 1);
    for (const QDate& m : {QDate(2026, 12, 1), QDate(2026, 10, 1), QDate(2026, 9, 1), QDate(2026, 1, 1)})
        LogFixture::events(SPhUPSAlarm, QDateTime(m, QTime(12, 0)), {3});
    for (const QDate& m : {QDate(2026, 12, 1), QDate(2026, 9, 1)})
        LogFixture::sms(QDateTime(m, QTime(12, 0)), QStringLiteral("13800"), 3);
    // The report copies and a name without a date.
    for (const QString& name : {path.analogLogDir + "/TphUPSAnalog20261130.csv", path.analogLogDir + "/TphUPSAnalog.db",
                                path.alarmLogDir + "/SphUPSAlarm202609.csv"}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    AppClock::pin(now);

    auto v = viewer(LogView::Kind(kind));
    // The row that pins the clock to the 1st would open on that day; this puts the same day in
    // view for all rows. A file exists for it in each kind, so Clear is on.
    setDate(v.get(), Now.date());
    v->finishLoading();
    QVERIFY(buttonsOn(v.get()));
    clearWith(v.get(), age);
    QStringList left = QDir(path.analogLogDir).entryList(QDir::Files, QDir::Name) +
                       QDir(path.alarmLogDir).entryList(QDir::Files, QDir::Name);
    if (kind != int(LogView::Kind::ThreePhaseReadings))
        left = QDir(path.alarmLogDir).entryList(QDir::Files, QDir::Name);
    else
        left = QDir(path.analogLogDir).entryList(QDir::Files, QDir::Name);
    // The folder is listed by name, while the expected lists are put together by group, so they
    // are sorted before the comparison.
    kept.sort();
    QCOMPARE(left, kept);
    QVERIFY(v->refreshing());
    if (age == 4) {
        // The file in view was deleted as well. The viewer has to notice that after the clear,
        // without a change of date, and drop its rows.
        QVERIFY(tableOf(v.get())->table_data.isEmpty());
        QVERIFY(!buttonsOn(v.get()));
    }
}

// Events of both families in one month, codes without a text, and sent SMS.
void TestLogViewers::exportOpensWhereTheUserKeepsFiles_data()
{
    QTest::addColumn<QString>("before"); // what an earlier chooser of the run gave, in HOME
    QTest::addColumn<bool>("removed");   // its folder gone since
    QTest::addColumn<QString>("folder"); // where Save As opens, in HOME

    // Save As opened in the working folder, the source tree under ./run.sh,
    // and a Save pressed there wrote into it.
    QTest::newRow("first chooser of the run: home") << "nothing" << false << QString();
    QTest::newRow("a file saved before: its folder") << "Documents/ups/week.txt" << false << "Documents/ups";
    QTest::newRow("a file opened before: its folder") << "Tools/flush.sh" << false << "Tools";
    QTest::newRow("a folder chosen before: that folder") << "Reports/" << false << "Reports";
    QTest::newRow("a chooser cancelled before: home") << "cancelled" << false << QString();
    QTest::newRow("the folder chosen before is gone: home") << "Old/list.txt" << true << QString();
}

void TestLogViewers::exportOpensWhereTheUserKeepsFiles()
{
    QFETCH(QString, before);
    QFETCH(bool, removed);
    QFETCH(QString, folder);
    // Built before the first chooser call, so that the home folder the choosers fall back on is
    // the temporary one.
    const Places places;
    QVERIFY(places.home.isValid() && places.work.isValid());
    // A slash at the end of the text marks a chosen folder; otherwise the text names a file inside
    // one. The folder is created in either case, and the slash is cut off because the answer is a
    // folder path without it.
    if (before.contains(QLatin1Char('/'))) {
        const QString chosen = places.inHome(before);
        QVERIFY(QDir().mkpath(before.endsWith(QLatin1Char('/')) ? chosen : QFileInfo(chosen).absolutePath()));
        chooserAnswer = before.endsWith(QLatin1Char('/')) ? chosen.chopped(1) : chosen;
    }
    // The earlier choice goes through the real chooser functions, as that is where a folder can be
    // remembered. The form of the text picks one: a slash the folder chooser, .sh the open
    // chooser, the rest Save As. "cancelled" also takes Save As, with an empty answer, and
    // "nothing" calls none.
    if (before.endsWith(QLatin1Char('/')))
        QCOMPARE(MessageBox::getExistingDirectory(nullptr, QStringLiteral("Select the path to save")), chooserAnswer);
    else if (before.endsWith(QLatin1String(".sh")))
        QCOMPARE(MessageBox::getOpenFileName(nullptr, QStringLiteral("Open")), chooserAnswer);
    else if (before != QLatin1String("nothing"))
        QCOMPARE(MessageBox::getSaveFileName(nullptr, QStringLiteral("Save As"), QStringLiteral("x.txt")),
                 chooserAnswer);
    // Removed after it was chosen, so the next chooser has to find out by itself that the
    // remembered folder no longer exists.
    if (removed)
        QVERIFY(QDir(QFileInfo(chooserAnswer).absolutePath()).removeRecursively());

    LogFixture::readings(SPhUPSAnalog, QDateTime(Now.date(), QTime(0, 0)), 3);
    AppClock::pin(Now);
    SphAnalogDialog v(nullptr);
    v.finishLoading();
    // The Save below is cancelled: only the place it proposes matters, and chooserDir has that by
    // then.
    chooserAnswer.clear();
    buttonOf(&v, "SaveBtn")->click();
    const QString name = LogView::exportFileName(LogView::Kind::SinglePhaseReadings, Now.date());
    // An empty folder in the data leads to the home folder itself. The second check rules out the
    // working folder by name, which the comparison alone would report less plainly.
    QCOMPARE(chooserDir, QDir(places.inHome(folder)).filePath(name));
    QVERIFY(!chooserDir.startsWith(places.work.path()));
}

void TestLogViewers::chooserShowsTheLanguagesFormats_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("bytes"); // what the size column says of 644 bytes
    QTest::addColumn<QString>("date");  // what the date column says of 2026-12-18 04:28
    // Japanese chosen under an American desktop: "644 bytes" and
    // "12/18/26 4:28 AM" among Japanese words; Traditional Chinese wrote
    // its morning as a "B".
    QTest::newRow("en") << "en" << QString() << QString();
    QTest::newRow("zh") << "zh" << QString::fromUtf8("644 字节") << "2026/12/18 04:28";
    QTest::newRow("tw") << "tw" << QString::fromUtf8("644 byte") << QString::fromUtf8("2026/12/18 上午4:28");
    QTest::newRow("ja") << "ja" << QString::fromUtf8("644 バイト") << "2026/12/18 4:28";
}

// Qt's own chooser, as Save As opens it: in the home folder, its sizes and
// times in the language the program runs in.
void TestLogViewers::chooserShowsTheLanguagesFormats()
{
    QFETCH(QString, language);
    QFETCH(QString, bytes);
    QFETCH(QString, date);
    const Places places;
    QVERIFY(places.home.isValid() && places.work.isValid());
    const QDateTime modified(QDate(2026, 12, 18), QTime(4, 28));
    {
        QFile f(places.inHome(QStringLiteral("notes.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(QByteArray(644, 'x')), qint64(644));
        // Written out first: a write at the close would set the time again.
        QVERIFY(f.flush());
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    installLanguage(language);
    // The guard puts English back on whichever path the test ends, also when a check fails and
    // returns early.
    const auto english = qScopeGuard([] { installLanguage(QStringLiteral("en")); });
    // The English texts follow the locale in force on the machine, so they cannot be written into
    // the data. They are formed here, after the language is set.
    if (language == QLatin1String("en")) {
        bytes = QLocale().formattedDataSize(644);
        date = QLocale().toString(modified, MessageBox::shortDateTimeFormat(QLocale()));
    }
    // Takes out the hook of init(), so that Save opens Qt's own dialog. From here on the click
    // blocks until the poll below has closed that dialog.
    MessageBox::setFileChooser(nullptr);

    LogFixture::readings(SPhUPSAnalog, QDateTime(Now.date(), QTime(0, 0)), 3);
    AppClock::pin(Now);
    SphAnalogDialog v(nullptr);
    v.finishLoading();
    QString folder, size, time;
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the wait below, which runs an event loop in which the poll would
        // otherwise fire again on the same dialog.
        poll.stop();
        seen = true;
        folder = dialog->directory().path();
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QAbstractItemModel* model = details ? details->model() : nullptr;
        // The folder is listed, and the file's size and time filled in, by a
        // thread of the chooser's own; what it shows then is compared below.
        (void)QTest::qWaitFor(
            [&] {
                // Without the detail view there is nothing to wait for. Returning true ends the
                // wait at once, and the empty size and time then fail the comparisons.
                if (!model)
                    return true;
                for (int row = 0; row < model->rowCount(details->rootIndex()); ++row) {
                    const QModelIndex name = model->index(row, 0, details->rootIndex());
                    if (name.data().toString() != QLatin1String("notes.txt"))
                        continue;
                    // Columns 1 and 3 of Qt's file model are the size and the time of change. The
                    // last texts seen are kept even if they do not match, so that a wait that runs
                    // out still shows what the dialog said.
                    size = name.siblingAtColumn(1).data().toString();
                    time = name.siblingAtColumn(3).data().toString();
                    return size == bytes && time == date;
                }
                return false;
            },
            30000);
        dialog->reject();
    });
    poll.start();
    buttonOf(&v, "SaveBtn")->click();
    QVERIFY(seen);
    // The temporary folder may be reached through a symbolic link, so both paths are resolved
    // before they are compared.
    QCOMPARE(QDir(folder).canonicalPath(), QDir(places.home.path()).canonicalPath());
    QCOMPARE(size, bytes);
    QCOMPARE(time, date);
}

void TestLogViewers::eventAndSmsRows()
{
    // Events written in one call lie a second apart, so 79 falls on 08:00:01. Single-phase and
    // three-phase events go into one month file and must come out merged, newest first.
    LogFixture::events(SPhUPSAlarm, QDateTime(Now.date(), QTime(8, 0)), {3, 79});
    LogFixture::events(TPhUPSAlarm, QDateTime(Now.date(), QTime(9, 0)), {5, -1, 6});
    const QString file = LogView::fileName(LogView::Kind::Events, Now.date());
    // Puts a text that is no number where a code is expected. Such a text is shown as it stands,
    // while 79 and -1, codes without a text of their own, are shown as numbers.
    LogFixture::edit(file, QStringLiteral("update data set AlarmString='x' where Time='2026-12-14 09:00:02'"));
    AppClock::pin(Now);
    SpheventDialog events(nullptr);
    const LogRows rows = tableOf(&events)->table_data;
    const LogRows expected{{"2026-12-14 09:00:02", "x"},
                           {"2026-12-14 09:00:01", "-1"},
                           {"2026-12-14 09:00:00", event_log.at(5)},
                           {"2026-12-14 08:00:01", "79"},
                           {"2026-12-14 08:00:00", event_log.at(3)}};
    QCOMPARE(rows, expected);

    LogFixture::sms(QDateTime(Now.date(), QTime(7, 0)), QStringLiteral("13800000001"), 75);
    LogFixture::sms(QDateTime(Now.date(), QTime(7, 5)), QStringLiteral("13800000002"), 3);
    AppClock::pin(Now);
    SPhSMSDialog sms(nullptr);
    chooserAnswer = app->file(QStringLiteral("sms.txt"));
    buttonOf(&sms, "SaveBtn")->click();
    // Sent SMS are kept by month, so the proposed name ends with 202612, where the name for
    // readings carries the day as well.
    QCOMPARE(chooserDir, QDir::home().filePath(QStringLiteral("SPhSMSLog202612.txt")));
    QCOMPARE(lines(chooserAnswer),
             (QStringList{"Date/Time,User,Event", "2026-12-14 07:05:00,13800000002," + event_log.at(3),
                          "2026-12-14 07:00:00,13800000001," + event_log.at(75)}));
}

// An unchanged month is not read again; a new event is read on its own
// and shows on the page in view; another month or a Clear reads in full.
void TestLogViewers::refreshReadsOnlyChanges()
{
    QList<int> codes;
    for (int i = 0; i < 25; ++i)
        codes.append(i % 10);
    LogFixture::events(SPhUPSAlarm, QDateTime(Now.date(), QTime(6, 0)), codes);
    AppClock::pin(Now);
    SpheventDialog v(nullptr);
    // Moves off the first page, so that the check of currentPage() further down can tell whether a
    // new row throws the reader back to the start.
    tableOf(&v)->nextpage();
    const int reads = v.fileReads();
    // Calls the slot by name, as a tick of the refresh timer would, without waiting out the
    // interval. Two calls in a row must both leave the count of reads alone.
    QMetaObject::invokeMethod(&v, "RefreshSphEventInfo");
    QMetaObject::invokeMethod(&v, "RefreshSphEventInfo");
    QCOMPARE(v.fileReads(), reads);

    // One tick of the logging thread, then one refresh.
    LogFixture::setMode(ModeSinglePhaseSerial);
    {
        // The queue is shared with the logging thread, so the lock covers the append. It ends with
        // the block, before the writer works on the same queue.
        QWriteLocker l(&AlarmDbSavelock);
        AlarmInfo e(7, 0, -1);
        e.dateTime = Now;
        AlarmInfoDbSaveQueue.append(e);
    }
    // The thread is not started: its save routine runs right here, so the event is in the file by
    // the time the viewer refreshes.
    data_thread writer;
    writer.SaveAlarmData();
    QMetaObject::invokeMethod(&v, "RefreshSphEventInfo");
    QCOMPARE(v.fileReads(), reads + 1);
    QCOMPARE(tableOf(&v)->table_data.size(), 26);
    // The 25 earlier events run from 06:00:00 to 06:00:24, so the one at 10:00:00 comes first.
    // With 26 rows the second page still exists and stays in view.
    QCOMPARE(tableOf(&v)->table_data.first(), (QVector<QString>{"2026-12-14 10:00:00", event_log.at(7)}));
    QCOMPARE(tableOf(&v)->currentPage(), 1);
    QMetaObject::invokeMethod(&v, "RefreshSphEventInfo");
    QCOMPARE(v.fileReads(), reads + 1);

    // A file that goes shows nothing; one that comes back is read in full.
    const QString file = LogView::fileName(LogView::Kind::Events, Now.date());
    QVERIFY(QFile::remove(file));
    QMetaObject::invokeMethod(&v, "RefreshSphEventInfo");
    QVERIFY(tableOf(&v)->table_data.isEmpty());
    QVERIFY(!buttonsOn(&v));
    LogFixture::events(SPhUPSAlarm, QDateTime(Now.date(), QTime(10, 30)), {4});
    AppClock::pin(Now);
    QMetaObject::invokeMethod(&v, "RefreshSphEventInfo");
    // The new file holds a single event. Seeing it alone shows that the viewer forgot the 26 rows
    // and the place it had reached in the old file.
    QCOMPARE(column0(&v), QStringList{"2026-12-14 10:30:00"});
    QVERIFY(buttonsOn(&v));

    // Another month.
    setDate(&v, QDate(2026, 11, 14));
    QVERIFY(tableOf(&v)->table_data.isEmpty());
}

// The file is read in the order it was written while that is time order;
// rows written after the clock was set back still show by time.
void TestLogViewers::clockSetBackKeepsTimeOrder()
{
    // Thirty readings 30 s apart run from 08:00:00 to 08:14:30. The two written after them are an
    // hour earlier, so the order in the file is no longer the order in time.
    LogFixture::readings(SPhUPSAnalog, QDateTime(Now.date(), QTime(8, 0)), 30);
    LogFixture::readings(SPhUPSAnalog, QDateTime(Now.date(), QTime(7, 0)), 2);
    AppClock::pin(Now);
    SphAnalogDialog v(nullptr);
    v.finishLoading();
    const QStringList times = column0(&v);
    QCOMPARE(times.size(), 32);
    QCOMPARE(times.first(), QStringLiteral("2026-12-14 08:14:30"));
    QCOMPARE(times.last(), QStringLiteral("2026-12-14 07:00:00"));
    // The times have a fixed width with the year first, so sorting them as text sorts them by
    // time.
    QStringList sorted = times;
    std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
    QCOMPARE(times, sorted);

    // A row added later in time order goes on top of what is shown.
    LogFixture::readings(SPhUPSAnalog, QDateTime(Now.date(), QTime(11, 0)), 1);
    AppClock::pin(Now);
    // A single further read is allowed: the late row has to be fetched on its own and placed above
    // the 32 rows already held.
    const int reads = v.fileReads();
    QMetaObject::invokeMethod(&v, "RefreshSphAnalogInfo");
    QCOMPARE(v.fileReads(), reads + 1);
    QCOMPARE(column0(&v).size(), 33);
    QCOMPARE(column0(&v).first(), QStringLiteral("2026-12-14 11:00:00"));
}

void TestLogViewers::debugPage()
{
    QVERIFY(DebugStore::create());
    // More entries than the table has rows. The second argument is the direction: true is shown as
    // Receive and false as Send, so the two alternate.
    for (int i = 0; i < 150; ++i)
        DebugStore::write(QStringLiteral("uart"), i % 2, QStringLiteral("  (%1 50.0\r").arg(i));
    AppClock::pin(QDateTime(QDate(2013, 12, 17), QTime(9, 0)));
    QDebugForm page(nullptr);
    auto* table = page.findChild<QTableWidget*>(QStringLiteral("QdebugTableWidget"));
    auto* print = page.findChild<QPushButton*>(QStringLiteral("QdebugPrintBtn"));
    auto* save = page.findChild<QPushButton*>(QStringLiteral("QdebugSaveBtn"));
    auto* refresh = page.findChild<QPushButton*>(QStringLiteral("bt_update"));
    auto* type = page.findChild<QComboBox*>(QStringLiteral("comboBox"));
    auto* mode = page.findChild<QComboBox*>(QStringLiteral("comboBox_2"));
    QCOMPARE(page.rows().size(), 150);
    // The table stops at 100 rows, but rows() holds the 150 entries, and printing and saving go by
    // those: 151 table rows in print with the heading, and 151 lines in the file.
    QCOMPARE(table->rowCount(), 100);
    QVERIFY(table->item(99, 2));
    QCOMPARE(table->item(0, 2)->text().left(1), QStringLiteral("("));
    QVERIFY(print->isEnabled() && save->isEnabled());

    QString printed;
    MessageBox::setPrintHook([&](const QString& html) {
        printed = html;
        return true;
    });
    print->click();
    QCOMPARE(printed.count(QStringLiteral("<tr>")), 150 + 1);

    type->setCurrentIndex(1); // USB, proposed under the pinned clock
    chooserAnswer.clear();
    // Nothing was stored for USB, so the cells of the serial trace must be gone as well as the
    // rows; otherwise old entries would stand under the new type.
    QVERIFY(page.rows().isEmpty());
    QVERIFY(!print->isEnabled() && !save->isEnabled());
    QVERIFY(!table->item(0, 0));
    type->setCurrentIndex(0);
    chooserAnswer = app->file(QStringLiteral("trace.txt"));
    save->click();
    // The name carries the day of the pinned clock and the type chosen in the combo.
    QCOMPARE(chooserDir, QDir::home().filePath(QStringLiteral("DebugLog20131217_UART.txt")));
    const QStringList saved = lines(chooserAnswer);
    QCOMPARE(saved.size(), 151);
    QCOMPARE(saved.at(0), QStringLiteral("Date/Time,State,Command"));
    // Trimmed of the blanks and the carriage return around it.
    const QRegularExpression line(
        QStringLiteral("^\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d,(Send|Receive),\\(\\d+ 50\\.0$"));
    for (int i = 1; i < saved.size(); ++i)
        QVERIFY2(line.match(saved.at(i)).hasMatch(), qPrintable(saved.at(i)));
    type->setCurrentIndex(1);
    chooserAnswer.clear();
    QVERIFY(!save->isEnabled());

    mode->setCurrentIndex(1);
    QVERIFY(!refresh->isEnabled());
    mode->setCurrentIndex(0);
    QVERIFY(refresh->isEnabled());
}

void TestLogViewers::logDialogByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("dataPage");
    const QStringList four{"Event Log", "Data Log", "SMS Log", "Debug Log"};
    QTest::newRow("single-phase serial") << 1 << four << "SphAnalogDialog";
    QTest::newRow("three-phase USB") << 4 << four << "TphAnalogDialog";
    // Without a UPS the dialog keeps its two unnamed tabs and gets no log pages. The empty page
    // name makes the test stop after the tab texts.
    QTest::newRow("no UPS") << 0 << QStringList{"Tab 1", "Tab 2"} << QString();
}

void TestLogViewers::logDialogByMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, tabs);
    QFETCH(QString, dataPage);
    LogFixture::setMode(mode);
    DASDialog dialog(nullptr);
    auto* tabWidget = dialog.findChild<QTabWidget*>(QStringLiteral("DAStabWidget"));
    QStringList seen;
    for (int i = 0; i < tabWidget->count(); ++i)
        seen.append(tabWidget->tabText(i));
    QCOMPARE(seen, tabs);
    QCOMPARE(tabWidget->currentIndex(), 0);
    if (dataPage.isEmpty())
        return;
    QCOMPARE(QString::fromLatin1(tabWidget->widget(0)->metaObject()->className()), QStringLiteral("SpheventDialog"));
    QCOMPARE(QString::fromLatin1(tabWidget->widget(1)->metaObject()->className()), dataPage);
    QCOMPARE(QString::fromLatin1(tabWidget->widget(2)->metaObject()->className()), QStringLiteral("SPhSMSDialog"));
    QCOMPARE(QString::fromLatin1(tabWidget->widget(3)->metaObject()->className()), QStringLiteral("QDebugForm"));
}

void TestLogViewers::anyOkCloses_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("event log") << 0;
    QTest::newRow("data log") << 1;
    QTest::newRow("sms log") << 2;
    QTest::newRow("debug log") << 3;
}

void TestLogViewers::anyOkCloses()
{
    QFETCH(int, tab);
    LogFixture::setMode(ModeThreePhaseSerial);
    DASDialog dialog(nullptr);
    auto* tabWidget = dialog.findChild<QTabWidget*>(QStringLiteral("DAStabWidget"));
    QWidget* page = tabWidget->widget(tab);
    // Both timers belong to the dialog and fire inside exec(). The click on the page's own button
    // has to close the dialog around it.
    QTimer::singleShot(0, &dialog, [&] {
        tabWidget->setCurrentIndex(tab);
        page->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    });
    // If the button does not close the dialog, this ends it after 3 s with 42, a result used for
    // nothing else here, so the test fails instead of hanging.
    QTimer::singleShot(3000, &dialog, [&] { dialog.done(42); });
    QVERIFY(dialog.exec() != 42);
    QVERIFY(!dialog.isVisible());
}

void TestLogViewers::dateChangesStopTheLoading_data()
{
    // Rows a day before, two days and three days before the full day; 0 is
    // no file.
    QTest::addColumn<QList<int>>("daysBefore");
    QTest::newRow("onto a day without a file") << QList<int>{0, 0, 0};
    QTest::newRow("onto a day with a file") << QList<int>{0, 0, 25};
    QTest::newRow("over days with files onto one without") << QList<int>{30, 40, 0};
    QTest::newRow("over days with files onto one with a file") << QList<int>{30, 0, 5000};
}

// A day of 86,400 rows is still being read when the user presses Down on
// the day three times, 150 ms apart: the day shown is the last one chosen,
// with every row of its own and none of another (the rows still coming in
// from the full day used to fill the table of a day without a file).
void TestLogViewers::dateChangesStopTheLoading()
{
    // Entry 0 is the day before the full day and entry 2 the third day before, where the three key
    // presses end. A day with 0 gets no file.
    QFETCH(QList<int>, daysBefore);
    const QDate day = Now.date();
    QVERIFY(QFile::copy(fullDayFile(), LogView::fileName(LogView::Kind::SinglePhaseReadings, day)));
    for (int i = 0; i < 3; ++i)
        if (daysBefore[i] > 0)
            QVERIFY(
                LogFixture::bulkReadings(SPhUPSAnalog, QDateTime(day.addDays(-1 - i), QTime(6, 0)), daysBefore[i], 10));
    // The last second of the day, so that none of the 86,400 readings lies after the present.
    AppClock::pin(QDateTime(day, QTime(23, 59, 59)));

    SphAnalogDialog v(nullptr);
    v.resize(653, 400);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // The full day must still be loading at this point. If it were finished, the key presses would
    // interrupt nothing and the test would prove nothing.
    QVERIFY(v.loading());
    auto* edit = v.findChild<QDateTimeEdit*>();
    edit->setFocus();
    // The Down key changes the section that is current, so the day has to be selected or another
    // part of the date would move.
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(edit, Qt::Key_Down);
        // Waits with the event loop running, so that further slices of the day being read can come
        // in between two presses.
        QTest::qWait(150);
    }
    QCOMPARE(edit->date(), day.addDays(-3));
    QTRY_VERIFY_WITH_TIMEOUT(!v.loading(), 20000);
    // Any slice of the full day still queued would land now.
    QTest::qWait(50);

    const int rows = daysBefore.last();
    const QStringList times = column0(&v);
    QCOMPARE(times.size(), rows);
    QCOMPARE(buttonsOn(&v), rows > 0);
    if (rows > 0) {
        const QDateTime first(day.addDays(-3), QTime(6, 0));
        // The readings are 10 s apart: 25 of them end 240 s after 06:00, at 06:04:00, and 5000 of
        // them end at 19:53:10.
        QCOMPARE(times.first(), first.addSecs(qint64(rows - 1) * 10).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        QCOMPARE(times.last(), first.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }
    // The count alone could hide a mixture of days, so the date of each row is checked too.
    for (const QString& t : times)
        QVERIFY2(t.startsWith(day.addDays(-3).toString(QStringLiteral("yyyy-MM-dd"))), qPrintable(t));
    QVERIFY(!v.showsDamage());

    // And back onto the full day: all of it.
    edit->setDate(day);
    // After three interrupted loads the viewer must still be able to read a whole day from its
    // start.
    v.finishLoading();
    QCOMPARE(tableOf(&v)->table_data.size(), 86400);
    QVERIFY(buttonsOn(&v));
}

void TestLogViewers::damagedFileShowsWhatReads_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("rowsLost");    // -1: as many as the lookups say
    QTest::addColumn<bool>("movedAside"); // the logging thread's next row cannot go in
    const int events = int(LogView::Kind::Events);
    const int readings = int(LogView::Kind::SinglePhaseReadings);
    // One damaged time text used to make the whole month vanish.
    QTest::newRow("events, the newest row") << events << "row 499" << 1 << false;
    QTest::newRow("events, a row in the middle") << events << "row 250" << 1 << false;
    QTest::newRow("events, the oldest row") << events << "row 0" << 1 << false;
    QTest::newRow("events, two rows") << events << "row 100, row 300" << 2 << false;
    QTest::newRow("events, a page") << events << "leaf 1" << -1 << false;
    QTest::newRow("events, the first page and a later one") << events << "leaf 0, leaf 2" << -1 << false;
    QTest::newRow("events, a row and a clock set back") << events << "row 250, set back" << 1 << false;
    QTest::newRow("events, a row under the rowid of another") << events << "rowid 100 as 30" << 0 << false;
    QTest::newRow("events, the last page") << events << "leaf last" << -1 << true;
    QTest::newRow("events, not a database") << events << "header" << 500 << true;
    QTest::newRow("readings, a row in the middle") << readings << "row 250" << 1 << false;
    QTest::newRow("readings, three pages apart") << readings << "leaf 1, leaf 3, leaf 5" << -1 << false;
    QTest::newRow("readings, the first page and the last") << readings << "leaf 0, leaf last" << -1 << true;
    QTest::newRow("readings, intact") << readings << "" << 0 << false;
}

// A file with damaged rows shows every row that can be read, newest first,
// and says that it is damaged; the logging thread's rows written into it
// afterwards show on top of them.
void TestLogViewers::damagedFileShowsWhatReads()
{
    QFETCH(int, kind);
    QFETCH(QString, damage);
    QFETCH(int, rowsLost);
    const LogView::Kind k = LogView::Kind(kind);
    const bool events = k == LogView::Kind::Events;
    const QDateTime first(Now.date(), QTime(6, 0));
    // Enough rows for the tables to spread over several pages of the database, which the damage by
    // page depends on.
    const int count = 500;
    QVERIFY(events ? LogFixture::bulkEvents(first, count) : LogFixture::bulkReadings(SPhUPSAnalog, first, count));
    const QString file = LogView::fileName(k, Now.date());
    // Rows are a second apart, so a row's number names its time: row 250 is the one at 06:04:10.
    auto timeOf = [&](int n) { return first.addSecs(n).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); };
    // Adds three events from 05:00:00 to 05:00:02 after the others in the file, so the damaged
    // file is also one whose order is not the order in time.
    if (damage.contains(QLatin1String("set back"))) {
        // Events written after the clock was set back an hour.
        QVERIFY(LogFixture::bulk(SPhUPSAlarm, first, 3, [&](int n) {
            return data_thread::CreatSaveAlarmString(5, first.addSecs(-3600 + n));
        }));
    }
    // A row under another's rowid is read all the same: every row shows.
    const LogRows intact = LogFixture::readableRows(k, file, count + 10);
    const QList<QPair<qint64, int>> leaves = LogFixture::tableLeaves(file);
    QVERIFY(leaves.size() >= 4);
    // The damage is a list of steps parted by a comma and a blank: "row 250" hits one row, "leaf
    // 1" a page of the table, "rowid 100 as 30" moves a row to another rowid. The empty text of
    // the intact case gives no step, as empty parts are skipped.
    for (const QString& d : damage.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (d.startsWith(QLatin1String("rowid "))) {
            const QStringList w = d.split(QLatin1Char(' '));
            QVERIFY(LogFixture::moveRowId(file, timeOf(w.at(1).toInt()), events ? 2 : 10, w.at(3).toInt()));
        } else if (d.startsWith(QLatin1String("row ")))
            QVERIFY(LogFixture::damageRow(file, timeOf(d.mid(4).toInt()), events ? 2 : 10));
        else if (d == QLatin1String("leaf last"))
            QVERIFY(LogFixture::damagePage(file, leaves.last().second));
        else if (d.startsWith(QLatin1String("leaf "))) {
            // A number stands here, since "leaf last" was taken by the branch before. In this
            // branch toInt() would turn "last" into 0 and damage the first page instead.
            const int leaf = d.mid(5).toInt();
            QVERIFY2(leaf < leaves.size(), qPrintable(QStringLiteral("the file has %1 leaves").arg(leaves.size())));
            QVERIFY(LogFixture::damagePage(file, leaves.at(leaf).second));
        } else if (d == QLatin1String("header")) {
            QByteArray bytes = LogFixture::bytesOf(file);
            // The first 16 bytes of an SQLite file hold its fixed signature. Without it SQLite
            // refuses the file as not a database, so none of the rows can be read.
            bytes.replace(0, 16, QByteArray(16, 'x'));
            QVERIFY(LogFixture::writeBytes(file, bytes));
        }
    }
    const LogRows readable =
        damage.startsWith(QLatin1String("rowid")) ? intact : LogFixture::readableRows(k, file, count + 10);
    // For "row 250, set back" this is 500 + 3 - 1 = 502, and for the damaged header 500 - 500 = 0.
    // How many rows a page holds is not fixed, so page damage is held between bounds: fewer than
    // 500 rows, but more than 166.
    if (rowsLost >= 0)
        QCOMPARE(readable.size(), count + (damage.contains(QLatin1String("set back")) ? 3 : 0) - rowsLost);
    else
        QVERIFY(readable.size() < count && readable.size() > count / 3);
    AppClock::pin(Now);

    auto v = viewer(k);
    v->finishLoading();
    QCOMPARE(tableOf(v.get())->table_data, readable);
    // The notice belongs to damage alone: the intact file must not show it. The buttons go by the
    // rows instead, so a file with nothing readable leaves them off although it is damaged.
    QCOMPARE(v->showsDamage(), !damage.isEmpty());
    QCOMPARE(buttonsOn(v.get()), !readable.isEmpty());
    auto* notice = v->findChild<QLabel*>(QStringLiteral("damagedLabel"));
    QCOMPARE(notice->text(), damageText());

    // The logging thread goes on writing into the file; one whose last page
    // is damaged it moves aside, and starts a new one.
    QFETCH(bool, movedAside);
    LogFixture::setMode(ModeSinglePhaseSerial);
    // A minute after the time in view, so the row written now is the newest and has to appear on
    // top.
    const QDateTime later = Now.addSecs(60);
    AppClock::pin(later);
    data_thread writer;
    if (events) {
        {
            // Queues the event under its lock and releases it before SaveAlarmData() works through
            // the queue.
            QWriteLocker l(&AlarmDbSavelock);
            AlarmInfo e(7, 0, -1);
            e.dateTime = later;
            AlarmInfoDbSaveQueue.append(e);
        }
        writer.SaveAlarmData();
    } else {
        {
            // The logging thread writes readings only from a communicating record.
            QWriteLocker l(&SinglePhUPS.lock);
            SinglePhUPS.comState = ComOk;
        }
        // Readings do not pass through the queue: this call writes the current record into the
        // day's file, at the time the clock is pinned to.
        QVERIFY(writer.OpenAnalogDataBase(SPhUPSAnalog, QStringLiteral("fixture_analog")));
    }
    AppClock::pin(Now);
    QMetaObject::invokeMethod(v.get(), events ? "RefreshSphEventInfo" : "RefreshSphAnalogInfo");
    v->finishLoading();
    const LogRows shown = tableOf(v.get())->table_data;
    QCOMPARE(shown.first().value(0), later.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    if (movedAside) {
        // The damaged file was moved away, so the viewer has to notice that another file stands
        // under the same name. It drops the old rows and the notice and shows the one row of the
        // new file.
        QCOMPARE(shown.size(), 1);
        QVERIFY(!v->showsDamage());
        const QStringList beside = filesBeside(file);
        // The old file is kept beside the new one under a name that begins with its own, so its
        // rows are not thrown away.
        QCOMPARE(beside.size(), 1);
        QVERIFY2(beside.first().startsWith(QFileInfo(file).fileName() + QStringLiteral(".corrupt-")),
                 qPrintable(beside.first()));
        return;
    }
    QCOMPARE(shown.size(), readable.size() + 1);
    // The rows below the new one are the same as before and in the same order, so reading on after
    // damage neither loses a row nor brings one in twice.
    QCOMPARE(shown.mid(1), readable);
    QCOMPARE(v->showsDamage(), !damage.isEmpty());
    QCOMPARE(filesBeside(file), QStringList());
}

void TestLogViewers::readingLeavesNoFilesBeside_data()
{
    QTest::addColumn<QString>("journal");
    QTest::newRow("the logging thread's own file") << "delete";
    QTest::newRow("a file that says write-ahead") << "wal";
}

// A viewer reads a log without a file of its own beside it: no -journal,
// -wal or -shm, while it reads, after the logging thread wrote into the
// file, and once it is gone; and it sees the row written meanwhile.
void TestLogViewers::readingLeavesNoFilesBeside()
{
    QFETCH(QString, journal);
    LogFixture::events(SPhUPSAlarm, QDateTime(Now.date(), QTime(8, 0)), {3, 4, 5});
    const QString file = LogView::fileName(LogView::Kind::Events, Now.date());
    // SQLite stores the write-ahead mode in the file, so it still holds when the viewer and the
    // logging code open the file later.
    LogFixture::edit(file, QStringLiteral("pragma journal_mode=%1").arg(journal));
    QCOMPARE(filesBeside(file), QStringList());
    QCOMPARE(LogFixture::bytesOf(file).at(19), char(journal == QLatin1String("wal") ? 2 : 1));
    AppClock::pin(Now);
    {
        SpheventDialog v(nullptr);
        QCOMPARE(column0(&v).size(), 3);
        // Looked at while the viewer exists, again after a write and once more after it is gone,
        // since side files may come up at one of these moments and vanish at the next.
        QCOMPARE(filesBeside(file), QStringList());

        LogFixture::setMode(ModeSinglePhaseSerial);
        {
            QWriteLocker l(&AlarmDbSavelock);
            AlarmInfo e(7, 0, -1);
            e.dateTime = Now;
            AlarmInfoDbSaveQueue.append(e);
        }
        data_thread writer;
        writer.SaveAlarmData();
        QCOMPARE(filesBeside(file), QStringList());
        QMetaObject::invokeMethod(&v, "RefreshSphEventInfo");
        QCOMPARE(column0(&v), (QStringList{"2026-12-14 10:00:00", "2026-12-14 08:00:02", "2026-12-14 08:00:01",
                                           "2026-12-14 08:00:00"}));
        QVERIFY(!v.showsDamage());
    }
    QCOMPARE(filesBeside(file), QStringList());
}

// The real logging thread writes events into the month file while a viewer
// reads its 50,000 rows in slices: the events go in, the viewer shows them
// on top of every row, and nothing is left beside the file.
void TestLogViewers::loggingGoesOnWhileAFileLoads()
{
    // Events a second apart from midnight on: 50,000 of them take a little under 14 hours and stay
    // within that one day.
    const QDateTime first(Now.date().addDays(-5), QTime(0, 0));
    QVERIFY(LogFixture::bulkEvents(first, 50000));
    const QString file = LogView::fileName(LogView::Kind::Events, Now.date());
    LogFixture::setMode(ModeSinglePhaseSerial);
    AppClock::release();
    data_thread writer;
    writer.start();
    SpheventDialog v(nullptr);
    // The viewer must still be reading when the event is queued, or the write would not fall into
    // the loading at all.
    QVERIFY(v.loading());
    AlarmInfo e(7, 0, -1);
    e.dateTime = QDateTime::currentDateTime();
    enqueueEvents({e}, false);
    // The 50,000 rows and the new one. The condition cannot be met by half a load, and a row read
    // twice would carry the count past it.
    QTRY_VERIFY_WITH_TIMEOUT(tableOf(&v)->table_data.size() == 50001, 30000);
    // Stopped before the folder is looked at: while the thread writes, a journal may stand beside
    // the file for a moment.
    writer.stop();
    QCOMPARE(tableOf(&v)->table_data.first(),
             (QVector<QString>{e.dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), event_log.at(7)}));
    QCOMPARE(tableOf(&v)->table_data.last().value(0), first.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(filesBeside(file), QStringList());
    {
        // An empty queue shows that the event was written out, and that it was not kept back
        // because the file was being read.
        QReadLocker l(&AlarmDbSavelock);
        QVERIFY(AlarmInfoDbSaveQueue.isEmpty());
    }
}

void TestLogViewers::escapeInAPageEndsTheDialog_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("child"); // the widget with the focus, empty for the page
    QTest::newRow("event log") << 0 << QString();
    QTest::newRow("data log") << 1 << QString();
    QTest::newRow("data log, its table") << 1 << "tableWidget";
    QTest::newRow("sms log, its date") << 2 << "SphSMSDateTimeEdit";
    QTest::newRow("debug log") << 3 << QString();
}

// Escape in a page ends the Log File dialog, as it does on the dialog
// itself; it used to hide the page alone and leave its tab empty.
void TestLogViewers::escapeInAPageEndsTheDialog()
{
    QFETCH(int, tab);
    QFETCH(QString, child);
    LogFixture::setMode(ModeSinglePhaseSerial);
    DASDialog dialog(nullptr);
    auto* tabWidget = dialog.findChild<QTabWidget*>(QStringLiteral("DAStabWidget"));
    QWidget* page = tabWidget->widget(tab);
    QTimer::singleShot(0, &dialog, [&] {
        tabWidget->setCurrentIndex(tab);
        // The key goes to the child where one is named, since a table or a date field sees Escape
        // first and has to let it through to the page.
        QWidget* target = child.isEmpty() ? page : page->findChild<QWidget*>(child);
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key_Escape);
    });
    // Ends the dialog with 42 if Escape did not, and also if the child was not found, as the
    // failed check then leaves the lambda without sending a key.
    QTimer::singleShot(5000, &dialog, [&] { dialog.done(42); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    // isHidden() tells whether the page itself was hidden, not whether its parent was, so it still
    // answers that question after the dialog has closed.
    QVERIFY(!page->isHidden());
}

// The events viewer showed 250 rows of one damaged month, then 246, 246
// and 250, opened again and again in one program run.
void TestLogViewers::damagedLogShowsAlikeOnEveryOpening()
{
    const QString file = LogView::fileName(LogView::Kind::Events, Now.date());
    // The macro is a string from the build, joined to the file name as one literal. The copy keeps
    // the recorded file as it is whatever the test does.
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_LOG_FIXTURES "/damaged-event-log.db"), file));
    // QFile::copy() carries the permissions over, so a source that is read-only would give a copy
    // that cannot be written; this sets them to read and write.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    const LogRows readable = LogFixture::readableRows(LogView::Kind::Events, file, 300);
    // Fixes what the recorded file yields, so a change in the fixture's own reader does not
    // quietly move the expectation for the viewers along with it.
    QCOMPARE(readable.size(), 237);
    QString printed;
    MessageBox::setPrintHook([&](const QString& html) {
        printed = html;
        return true;
    });
    chooserAnswer = app->file(QStringLiteral("events.txt"));
    QString firstPrint;
    QStringList firstExport;
    // The viewers are opened in one process, one after the other, so a result that depends on what
    // an earlier opening left behind has a hundred chances to show.
    for (int n = 0; n < 100; ++n) {
        SpheventDialog v(nullptr);
        v.finishLoading();
        QVERIFY2(tableOf(&v)->table_data == readable,
                 qPrintable(QStringLiteral("opening %1: %2 rows").arg(n).arg(tableOf(&v)->table_data.size())));
        QVERIFY(v.showsDamage());
        printed.clear();
        buttonOf(&v, "PrintBtn")->click();
        // The export of the opening before is removed first, so that a Save that wrote nothing
        // cannot pass with the old file.
        QFile::remove(chooserAnswer);
        buttonOf(&v, "SaveBtn")->click();
        const QStringList exported = lines(chooserAnswer);
        if (n == 0) {
            QCOMPARE(exported.size(), 1 + readable.size());
            // Joining with commas gives the exported line as long as no cell of this row needs
            // quotes, which holds for the recorded file.
            QCOMPARE(exported.at(1), readable.first().join(QLatin1Char(',')));
            QVERIFY(printed.contains(readable.last().first()));
            firstPrint = printed;
            firstExport = exported;
        }
        // The first opening is compared with itself and the later ones with it, so table, print
        // and export all have to stay the same.
        QCOMPARE(printed, firstPrint);
        QCOMPARE(exported, firstExport);
    }
    // A failed export would have raised a box, and so would a complaint about the damage: the
    // notice in the window has to be enough.
    QVERIFY(boxes.isEmpty());
}

QTEST_MAIN(TestLogViewers)
#include "test_logviewers.moc"
