// Killing the program with SIGKILL while it logs: tools/logwriter runs
// logging passes back to back and is killed mid-run; every file it left must
// then open in the sqlite3 shell, pass its integrity check and hold every
// row of the passes it reported as done (and at most the one pass after).

#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTest>

namespace {

// Drives an external writer process until it has reported enough passes, kills it, and compares
// the files on disk with a computed model of its output. The model is built twice, for the passes
// reported and for one more. Each file's rows must extend the first and be a prefix of the second.
// Files are read only through the sqlite3 command, whose success comes back separately from its
// text, so callers check both.
QString sqlite3(const QString& file, const QString& sql, bool* ok)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
    *ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QStringList lines(const QString& text)
{
    // Splitting an empty string gives one empty element, which would count as a row.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The cells of `column` in row order. A file made by the pass that was
// killed may hold no table at all: that reads as no rows.
QStringList columnOf(const QString& file, const QString& column, bool* ok)
{
    // A failed command yields no "0" here and falls through to the check of ok below.
    if (sqlite3(file, QStringLiteral("select count(*) from sqlite_master where name='data';"), ok) ==
        QLatin1String("0"))
        return QStringList();
    if (!*ok)
        return QStringList();
    return lines(sqlite3(file, QStringLiteral("select %1 from data order by rowid;").arg(column), ok));
}

// QMap keeps its keys in ascending order, so keys() can be compared directly with a directory
// listing sorted by name.
struct Expected
{
    QMap<QString, QStringList> analogTimes; // file name -> Time of each row
    QMap<QString, QList<int>> eventCodes;   // file name -> AlarmString of each row
};

// What the first `passes` passes of logwriter write.
Expected expectedAfter(qint64 passes, const QDateTime& start, qint64 step, int eventsPerPass)
{
    Expected e;
    for (qint64 n = 1; n <= passes; ++n) {
        const QDateTime at = start.addSecs(n * step);
        // Odd passes go to one family and even ones to the other. With step 600, pass 1 is 20:10
        // on 30 December in SphUPSAnalog20261230.db, and pass 24 falls on midnight and opens
        // TphUPSAnalog20261231.db.
        const QString family = n % 2 ? QStringLiteral("SphUPSAnalog") : QStringLiteral("TphUPSAnalog");
        e.analogTimes[family + at.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".db")].append(
            at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        QList<int>& codes =
            e.eventCodes[QStringLiteral("SphUPSAlarm") + at.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".db")];
        // Codes run on from pass to pass and wrap at 79: with three events, pass 1 gives 3, 4, 5
        // and pass 26 gives 78, 0, 1.
        for (int k = 0; k < eventsPerPass; ++k)
            codes.append(int((n * eventsPerPass + k) % 79));
    }
    return e;
}

bool isPrefix(const QStringList& part, const QStringList& whole)
{
    return part.size() <= whole.size() && whole.mid(0, part.size()) == part;
}

QStringList dbFiles(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
}

} // namespace

class TestLogKill : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileLogging_data()
    {
        QTest::addColumn<qint64>("step");
        QTest::addColumn<int>("eventsPerPass");
        QTest::addColumn<int>("passes");
        // 400 passes of ten minutes reach 2 January, so this row crosses midnight and the turn of
        // the year, and fills two monthly event files.
        QTest::newRow("ten minutes a pass, both families") << qint64(600) << 3 << 400;
        QTest::newRow("a new day at every pass") << qint64(86400) << 1 << 150;
        QTest::newRow("many events a pass") << qint64(60) << 25 << 200;
    }
    void killedWhileLogging()
    {
        QFETCH(qint64, step);
        QFETCH(int, eventsPerPass);
        QFETCH(int, passes);
        TestAppDir app;
        const QDateTime start(QDate(2026, 12, 30), QTime(20, 0, 0));
        const QString writer = qEnvironmentVariable("VANTREL_TOOLS_DIR") + QStringLiteral("/logwriter/logwriter");
        QVERIFY2(QFileInfo(writer).isExecutable(), qPrintable(writer));

        // Declared after app, so on an early return the process object goes first, and its
        // destructor kills a writer still running.
        QProcess p;
        // The pass count is not handed over: the writer has to be still running when it is killed.
        p.start(writer, {app.root(), QString::number(start.toSecsSinceEpoch()), QString::number(step),
                         QString::number(eventsPerPass)});
        QVERIFY(p.waitForStarted(10000));
        QByteArray out;
        qint64 reported = 0;
        QElapsedTimer waited;
        waited.start();
        // Running out of the 120 seconds does not fail the test by itself; it goes on with the
        // passes reported so far.
        while (reported < passes && waited.elapsed() < 120000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(1000);
            out += p.readAllStandardOutput();
            // Only text before the last newline counts: a read ending in "12\n13" may have cut 130
            // short, so it reports 12.
            const int lastEnd = out.lastIndexOf('\n');
            if (lastEnd > 0)
                reported = out.left(lastEnd).split('\n').last().toLongLong();
        }
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        QVERIFY(p.waitForFinished(10000));
        // A writer that ended by itself before the signal would give NormalExit.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        // Passes reported between the last read and the kill are still in the pipe, so done can
        // exceed reported.
        out += p.readAllStandardOutput();
        const QList<QByteArray> lines = out.left(out.lastIndexOf('\n')).split('\n');
        const qint64 done = lines.last().toLongLong();
        // Unreadable output converts to 0, which would leave next to nothing to compare.
        QVERIFY(done > 0);

        const Expected least = expectedAfter(done, start, step, eventsPerPass);
        const Expected most = expectedAfter(done + 1, start, step, eventsPerPass);

        const QString analogDir = app.file(QStringLiteral("analogLogdb"));
        QStringList analogFiles = dbFiles(analogDir);
        QStringList expectedFiles = least.analogTimes.keys();
        // The unreported pass may have created a file of its own, as it does when every pass is a
        // new day; then the longer list must match exactly.
        if (analogFiles.size() > expectedFiles.size())
            expectedFiles = most.analogTimes.keys();
        QCOMPARE(analogFiles, expectedFiles);
        for (const QString& name : analogFiles) {
            const QString file = analogDir + QLatin1Char('/') + name;
            bool ok = false;
            QCOMPARE(sqlite3(file, QStringLiteral("pragma integrity_check;"), &ok), QStringLiteral("ok"));
            QVERIFY2(ok, qPrintable(name));
            const QStringList times = columnOf(file, QStringLiteral("Time"), &ok);
            QVERIFY2(ok, qPrintable(name));
            // For a file only the unreported pass made, the least list is empty and this holds
            // even with no table.
            QVERIFY2(isPrefix(least.analogTimes.value(name), times), qPrintable(name));
            QVERIFY2(isPrefix(times, most.analogTimes.value(name)), qPrintable(name));
        }

        const QString alarmDir = app.file(QStringLiteral("alarmLogdb"));
        const QStringList alarmFiles = dbFiles(alarmDir);
        QVERIFY(!alarmFiles.isEmpty());
        for (const QString& name : alarmFiles) {
            const QString file = alarmDir + QLatin1Char('/') + name;
            bool ok = false;
            QCOMPARE(sqlite3(file, QStringLiteral("pragma integrity_check;"), &ok), QStringLiteral("ok"));
            QVERIFY2(ok, qPrintable(name));
            const QStringList codes = columnOf(file, QStringLiteral("AlarmString"), &ok);
            QVERIFY2(ok, qPrintable(name));
            QStringList leastCodes, mostCodes;
            for (int c : least.eventCodes.value(name))
                leastCodes.append(QString::number(c));
            for (int c : most.eventCodes.value(name))
                mostCodes.append(QString::number(c));
            // Rows in a file neither model names fail the second check, since its most list is
            // empty.
            QVERIFY2(isPrefix(leastCodes, codes), qPrintable(name));
            QVERIFY2(isPrefix(codes, mostCodes), qPrintable(name));
        }
        // The loop above sees only files that exist; this catches a missing month.
        for (const QString& name : least.eventCodes.keys())
            QVERIFY2(alarmFiles.contains(name), qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TestLogKill)
#include "test_logkill.moc"
