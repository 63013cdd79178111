// The desktop autostart entry: where it goes, how its Exec line quotes the
// program's path, and writing and removing it.
#include "core/autostart.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads one Exec argument back as a desktop reads it: first the escapes of
// a string value, then the quotes, then %%.
QString readArgument(const QString& value)
{
    // The order of the two passes matters. The file text "/opt/a\\"b/x" first becomes
    // "/opt/a\"b/x", as the string escape turns two backslashes into one. The second pass then
    // drops the outer quotes and the remaining backslash, which leaves /opt/a"b/x.
    QString s;
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            s += next == QLatin1Char('n')   ? QChar('\n')
                 : next == QLatin1Char('t') ? QChar('\t')
                 : next == QLatin1Char('r') ? QChar('\r')
                 : next == QLatin1Char('s') ? QChar(' ')
                                            : next;
        } else {
            s += value.at(i);
        }
    }
    QString arg;
    // The size check keeps a single quote character from counting as both the opening and the
    // closing one. Without quotes around it, the text gets no second round of unescaping.
    if (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')) && s.size() >= 2) {
        s = s.mid(1, s.size() - 2);
        for (int i = 0; i < s.size(); ++i) {
            if (s.at(i) == QLatin1Char('\\') && i + 1 < s.size())
                ++i;
            arg += s.at(i);
        }
    } else {
        arg = s;
    }
    return arg.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Sets an environment variable for one scope; unset when `value` is null.
class ScopedEnv
{
public:
    // The old state is taken before anything changes. had is needed beside old, because qgetenv
    // returns an empty value both for an unset variable and for an empty one. The name is kept as
    // a pointer, so it must outlive the object, as a literal does.
    ScopedEnv(const char* name, const QByteArray& value) : name(name), had(qEnvironmentVariableIsSet(name))
    {
        old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }

private:
    const char* name;
    bool had;
    QByteArray old;
};

} // namespace

// Qt Test runs each private slot as a test, once for each row that the slot of the same name with
// _data adds.
class TestAutostartEntry : public QObject
{
    Q_OBJECT

private slots:
    void folderFollowsXdgConfigHome_data();
    void folderFollowsXdgConfigHome();
    void execArgument_data();
    void execArgument();
    void entryText_data();
    void entryText();
    void applyWritesAndRemoves_data();
    void applyWritesAndRemoves();
    void applyFailures_data();
    void applyFailures();
};

void TestAutostartEntry::folderFollowsXdgConfigHome_data()
{
    QTest::addColumn<QByteArray>("config"); // XDG_CONFIG_HOME; null: unset
    QTest::addColumn<QString>("expected");  // below the test's home ("~") or its config folder ("@")

    QTest::newRow("set") << QByteArray("@") << QStringLiteral("@/autostart");
    QTest::newRow("unset") << QByteArray() << QStringLiteral("~/.config/autostart");
    // Not the same as the row above: QByteArray("") is empty but not null, so ScopedEnv sets the
    // variable to nothing instead of removing it. Both must lead to the default folder.
    QTest::newRow("empty") << QByteArray("") << QStringLiteral("~/.config/autostart");
    QTest::newRow("relative, which is invalid") << QByteArray("conf") << QStringLiteral("~/.config/autostart");
}

void TestAutostartEntry::folderFollowsXdgConfigHome()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, expected);

    QTemporaryDir home;
    QTemporaryDir configHome;
    QVERIFY(home.isValid() && configHome.isValid());
    // HOME is replaced too, so that the fallback to ~/.config can be predicted and does not depend
    // on who runs the test.
    const ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
    // The temporary paths are known only at run time, so the rows hold "@" and "~" as marks. Other
    // values, null included, go to ScopedEnv unchanged.
    const ScopedEnv configEnv("XDG_CONFIG_HOME", config == "@" ? QFile::encodeName(configHome.path()) : config);
    expected.replace(QLatin1Char('~'), home.path()).replace(QLatin1Char('@'), configHome.path());
    QCOMPARE(Autostart::folder(), expected);
    QCOMPARE(Autostart::entryFile(), expected + QStringLiteral("/Vantrel-II.desktop"));
}

void TestAutostartEntry::execArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("value"); // as it stands in the file

    QTest::newRow("plain path") << "/home/ann/.local/share/Vantrel-II/Vantrel-II"
                                << "/home/ann/.local/share/Vantrel-II/Vantrel-II";
    QTest::newRow("blank") << "/opt/UPS tools/Vantrel-II"
                           << "\"/opt/UPS tools/Vantrel-II\"";
    // Two layers of escaping: quoting puts one backslash before the character, and the string
    // value then doubles that backslash. The file holds two backslashes and the quote.
    QTest::newRow("double quote") << "/opt/a\"b/x"
                                  << "\"/opt/a\\\\\"b/x\"";
    // Quoting turns one backslash into two, and the string value turns those two into four.
    QTest::newRow("backslash: four of them") << "/opt/a\\b/x"
                                             << "\"/opt/a\\\\\\\\b/x\"";
    QTest::newRow("dollar") << "/opt/$HOME/x"
                            << "\"/opt/\\\\$HOME/x\"";
    QTest::newRow("backtick") << "/opt/`id`/x"
                              << "\"/opt/\\\\`id\\\\`/x\"";
    // A single quote or a tilde makes the outer quotes necessary, but takes no backslash inside
    // them.
    QTest::newRow("single quote") << "/opt/ann's/x"
                                  << "\"/opt/ann's/x\"";
    QTest::newRow("tilde") << "/opt/~x/y"
                           << "\"/opt/~x/y\"";
    QTest::newRow("percent, a field code otherwise") << "/opt/100%d/x"
                                                     << "/opt/100%%d/x";
    QTest::newRow("percent inside quotes") << "/opt/a b%f/x"
                                           << "\"/opt/a b%%f/x\"";
    // The tab calls for quotes, yet only the string layer escapes it, so the file has one
    // backslash and a t.
    QTest::newRow("tab") << "/opt/a\tb/x"
                         << "\"/opt/a\\tb/x\"";
    QTest::newRow("non-ASCII") << "/home/\u6797/Vantrel-II"
                               << "/home/\u6797/Vantrel-II";
    QTest::newRow("tray argument") << "--tray"
                                   << "--tray";
}

void TestAutostartEntry::execArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, value);

    // The first comparison fixes the exact text in the file. The second reads the expected text
    // back with the test's own reader, so a wrong expectation in a row shows up as well.
    QCOMPARE(Autostart::execArgument(argument), value);
    QCOMPARE(readArgument(value), argument);
}

void TestAutostartEntry::entryText_data()
{
    QTest::addColumn<bool>("inTray");
    QTest::addColumn<QString>("exec");

    QTest::newRow("shown") << false << "Exec=\"/opt/UPS tools/Vantrel-II\"";
    // The option stays outside the quotes; inside them it would be part of the program's name.
    QTest::newRow("in the tray") << true << "Exec=\"/opt/UPS tools/Vantrel-II\" --tray";
}

void TestAutostartEntry::entryText()
{
    QFETCH(bool, inTray);
    QFETCH(QString, exec);

    const QStringList lines =
        Autostart::entryText(QStringLiteral("/opt/UPS tools/Vantrel-II"), inTray).split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
    QVERIFY(lines.contains(QStringLiteral("Type=Application")));
    QVERIFY(lines.contains(QStringLiteral("Name=Vantrel-II")));
    // Comparing the whole filtered list also proves that there is just one Exec line. The anchor
    // keeps a key such as TryExec from matching.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Exec="))), QStringList{exec});
}

void TestAutostartEntry::applyWritesAndRemoves_data()
{
    QTest::addColumn<bool>("before"); // an entry is there already
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("inTray");

    QTest::newRow("on, no folder yet") << false << true << false;
    QTest::newRow("on, in the tray, over an old entry") << true << true << true;
    QTest::newRow("off removes the entry") << true << false << false;
    QTest::newRow("off without an entry") << false << false << true;
}

void TestAutostartEntry::applyWritesAndRemoves()
{
    QFETCH(bool, before);
    QFETCH(bool, enabled);
    QFETCH(bool, inTray);

    QTemporaryDir config;
    QVERIFY(config.isValid());
    // The folder cfg is not created here, so in the first row apply() has to make it as well as
    // the autostart folder in it.
    const ScopedEnv env("XDG_CONFIG_HOME", QFile::encodeName(config.filePath(QStringLiteral("cfg"))));
    const QString exe = QStringLiteral("/opt/UPS tools/Vantrel-II");
    if (before) {
        QVERIFY(QDir().mkpath(Autostart::folder()));
        QFile old(Autostart::entryFile());
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The text differs from a new entry, so an old file left in place fails the comparison
        // below.
        old.write("[Desktop Entry]\nExec=/old/place/Vantrel-II\n");
    }

    // A marker instead of an empty string shows whether apply() writes to file on success, which
    // it must not do.
    QString file = QStringLiteral("untouched");
    QString error = QStringLiteral("untouched");
    QVERIFY(Autostart::apply(enabled, inTray, exe, &file, &error));
    QCOMPARE(file, QStringLiteral("untouched"));
    if (enabled) {
        QCOMPARE(readFile(Autostart::entryFile()), Autostart::entryText(exe, inTray));
        // Nothing else is left in the folder (no temporary file).
        QCOMPARE(QDir(Autostart::folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Vantrel-II.desktop")});
    } else {
        QVERIFY(!QFile::exists(Autostart::entryFile()));
    }
}

void TestAutostartEntry::applyFailures_data()
{
    QTest::addColumn<QString>("blocked"); // "folder": a file where the folder goes; "entry": a folder for the entry
    QTest::addColumn<bool>("enabled");

    QTest::newRow("on, the folder is a file") << "folder" << true;
    QTest::newRow("on, a folder in the entry's place") << "entry" << true;
    QTest::newRow("off, a folder in the entry's place") << "entry" << false;
}

void TestAutostartEntry::applyFailures()
{
    QFETCH(QString, blocked);
    QFETCH(bool, enabled);

    QTemporaryDir config;
    QVERIFY(config.isValid());
    const ScopedEnv env("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (blocked == QLatin1String("folder")) {
        // A plain file takes the folder's name. Unlike a folder without write permission, this
        // also stops a test run by root.
        QFile f(Autostart::folder());
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        // The folder inside keeps the entry's place from being an empty folder, which could be
        // removed or replaced more easily.
        QVERIFY(QDir().mkpath(Autostart::entryFile() + QStringLiteral("/inside")));
    }

    QString file;
    QString error;
    // Both strings start empty, so the checks below pass only if apply() fills them. The path
    // reported is the entry's, even when its folder is what stands in the way.
    QVERIFY(!Autostart::apply(enabled, true, QStringLiteral("/usr/bin/x"), &file, &error));
    QCOMPARE(file, Autostart::entryFile());
    QVERIFY(!error.isEmpty());
}

// The guiless main creates no GUI application, so this test runs without a display.
QTEST_GUILESS_MAIN(TestAutostartEntry)
#include "test_autostartentry.moc"
