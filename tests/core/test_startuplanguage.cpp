#include "comm/upsprotocol.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/logfiles.h"
#include "core/startup.h"
#include "log/data_thread.h"
#include "log/logviews.h"
#include "notify/smtp.h"
#include "power/schedulemodel.h"
#include "settings/settingscommit.h"

#include "testsupport.h"

#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTranslator>
#include <QWriteLocker>

namespace {

// What the program writes to its files, the log, mail and the UPS, with the
// dates and numbers in them: none of it may follow the interface's locale.
QStringList writtenTexts()
{
    const QDateTime at(QDate(2026, 12, 18), QTime(16, 28, 5));
    float read = 0;
    const bool isNumber = UpsProtocol::readNumber("230.5", &read);
    return {
        logFileName(LogFile::SinglePhaseReadings, at),
        logFileName(LogFile::ThreePhaseReadings, at),
        logFileName(LogFile::Events, at, QStringLiteral(".csv")),
        logFileName(LogFile::SentSms, at),
        scheduleTimeText(at),
        Smtp::dateLine(at),
        data_thread::formatReading(1234.56f),
        data_thread::CreatSaveAlarmString(7, at).values.value(0).toString(),
        LogView::exportFileName(LogView::Kind::SinglePhaseReadings, at.date()),
        LogView::exportFileName(LogView::Kind::Events, at.date()),
        DebugView::exportFileName(at.date(), QStringLiteral("Q1")),
        QStringLiteral("%1 %2").arg(isNumber).arg(double(read)),
    };
}

} // namespace

class TestStartupLanguage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void systemLanguage_data();
    void systemLanguage();
    void savedLanguageWins_data();
    void savedLanguageWins();
    void installedResources_data();
    void installedResources();
    void compiledInResources_data();
    void compiledInResources();
    void defaultLocaleIsTheLanguage_data();
    void defaultLocaleIsTheLanguage();
    void writtenFormatsIgnoreTheLocale_data();
    void writtenFormatsIgnoreTheLocale();
    void writersRefuseInTheLanguage_data();
    void writersRefuseInTheLanguage();
};

void TestStartupLanguage::cleanup()
{
    installLanguage(QStringLiteral("en"));
}

void TestStartupLanguage::systemLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("code");

    QTest::newRow("zh_CN") << "zh_CN"
                           << ""
                           << "zh";
    QTest::newRow("zh_TW") << "zh_TW"
                           << ""
                           << "tw";
    QTest::newRow("zh_HK") << "zh_HK"
                           << ""
                           << "tw";
    QTest::newRow("zh_MO") << "zh_MO"
                           << ""
                           << "tw";
    QTest::newRow("traditional script") << "zh_Hant_TW"
                                        << ""
                                        << "tw";
    QTest::newRow("ja_JP") << "ja_JP"
                           << ""
                           << "ja";
    QTest::newRow("de_DE") << "de_DE"
                           << ""
                           << "de";
    QTest::newRow("locale wins over LANG") << "de_DE"
                                           << "zh_CN.UTF-8"
                                           << "de";
    QTest::newRow("C with LANG zh_CN.UTF-8") << "C"
                                             << "zh_CN.UTF-8"
                                             << "zh";
    QTest::newRow("C with LANG zh_TW.UTF-8") << "C"
                                             << "zh_TW.UTF-8"
                                             << "tw";
    QTest::newRow("C with LANG ja_JP.eucJP") << "C"
                                             << "ja_JP.eucJP"
                                             << "ja";
    QTest::newRow("C without LANG") << "C"
                                    << ""
                                    << "";
    QTest::newRow("C with LANG C") << "C"
                                   << "C"
                                   << "c";
    QTest::newRow("two-letter name") << "ja"
                                     << ""
                                     << "ja";
}

void TestStartupLanguage::systemLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, lang);
    QFETCH(QString, code);
    QCOMPARE(UserLanguage(locale, lang), code);
}

void TestStartupLanguage::savedLanguageWins_data()
{
    QTest::addColumn<bool>("langFlag");
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language");

    const QString system = UserLanguage();
    const int systemLanguage = languageResources(system).language;
    QTest::newRow("saved Simplified Chinese") << true << 1 << "zh" << 1;
    QTest::newRow("saved Traditional Chinese") << true << 2 << "tw" << 2;
    QTest::newRow("saved Japanese") << true << 3 << "ja" << 3;
    QTest::newRow("saved English") << true << 0 << "en" << 0;
    QTest::newRow("saved 9 is English") << true << 9 << "en" << 0;
    QTest::newRow("not saved follows the system") << false << 3 << system << systemLanguage;
}

void TestStartupLanguage::savedLanguageWins()
{
    QFETCH(bool, langFlag);
    QFETCH(int, saved);
    QFETCH(QString, code);
    QFETCH(int, language);

    TestAppDir app;
    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.LangFlag = langFlag;
        SysParam.Language = saved;
    }
    const QString chosen = chooseLanguageCode();
    QCOMPARE(chosen, code);
    installLanguage(chosen);
    QCOMPARE(::language, language);
}

void TestStartupLanguage::installedResources_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("eventText"); // "MainWindow" "UPS connected"
    QTest::addColumn<QString>("tip");       // "QObject" "The application is running!"
    QTest::addColumn<QString>("qtButton");  // Qt's own "&Yes"
    QTest::addColumn<bool>("styleSheet");

    QTest::newRow("Simplified Chinese") << "zh" << 1 << QString::fromUtf8("UPS已连接")
                                        << QString::fromUtf8("程序已经在运行!") << QString::fromUtf8("是(&Y)") << true;
    QTest::newRow("Traditional Chinese") << "tw" << 2 << QString::fromUtf8("UPS已連接")
                                         << QString::fromUtf8("程序已經在運行!") << QString::fromUtf8("是(&Y)") << true;
    QTest::newRow("Japanese") << "ja" << 3 << QString::fromUtf8("UPS接続")
                              << QString::fromUtf8("実行中のアプリケーション!") << QString::fromUtf8("はい(&Y)") << true;
    QTest::newRow("German is English") << "de" << 0 << "UPS connected"
                                       << "The application is running!"
                                       << "&Yes" << true;
}

void TestStartupLanguage::installedResources()
{
    QFETCH(QString, code);
    QFETCH(int, language);
    QFETCH(QString, eventText);
    QFETCH(QString, tip);
    QFETCH(QString, qtButton);
    QFETCH(bool, styleSheet);

    const QString sheet = installLanguage(code);
    QCOMPARE(::language, language);
    QCOMPARE(QCoreApplication::translate("MainWindow", "UPS connected"), eventText);
    QCOMPARE(QCoreApplication::translate("QObject", "The application is running!"), tip);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), qtButton);
    QCOMPARE(!sheet.isEmpty(), styleSheet);
    if (styleSheet)
        QVERIFY(sheet.contains(QStringLiteral("QLineEdit[value=\"true\"]")));
}

void TestStartupLanguage::compiledInResources_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("present");

    QTest::newRow("Simplified Chinese texts") << ":/zh.qm" << true;
    QTest::newRow("Traditional Chinese texts") << ":/zh_tw.qm" << true;
    QTest::newRow("Japanese texts") << ":/ja.qm" << true;
    QTest::newRow("Qt Simplified Chinese") << ":/qt_zh_CN.qm" << true;
    QTest::newRow("Qt Traditional Chinese") << ":/qt_zh_TW.qm" << true;
    QTest::newRow("English style sheet") << ":/qss/style_en.css" << true;
    QTest::newRow("background") << ":/image/bg.png" << true;
    // Both Chinese languages once ran without a style sheet: every reading
    // of the views was drawn in the disabled grey.
    QTest::newRow("Chinese style sheet") << languageResources(QStringLiteral("zh")).styleSheet << true;
    // Japanese once left the wizard's buttons and every message box and file
    // dialog of Qt's own in English.
    QTest::newRow("Qt Japanese") << ":/qt_ja.qm" << true;
}

void TestStartupLanguage::compiledInResources()
{
    QFETCH(QString, resource);
    QFETCH(bool, present);
    QCOMPARE(QFile::exists(resource), present);
    if (present && resource.endsWith(QLatin1String(".qm"))) {
        // Qt's catalogues only load when the catalogues they name are there too.
        QTranslator t;
        QVERIFY(t.load(resource));
    }
}

void TestStartupLanguage::defaultLocaleIsTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("locale");

    // Qt's file choosers wrote sizes and times in the desktop's locale
    // ("644 bytes", "12/18/26 4:28 AM") among Japanese words; they, the date
    // fields and the day names go by the default locale.
    const QLocale desktop = QLocale::system();
    const bool englishDesktop = desktop.language() == QLocale::English || desktop.language() == QLocale::C;
    QTest::newRow("Simplified Chinese") << "zh"
                                        << "zh_CN";
    QTest::newRow("Traditional Chinese") << "tw"
                                         << "zh_TW";
    QTest::newRow("Japanese") << "ja"
                              << "ja_JP";
    // An English desktop keeps its own (British day-month order); another
    // language's desktop gets American English with the English texts.
    QTest::newRow("English") << "en" << (englishDesktop ? desktop.name() : QStringLiteral("en_US"));
    QTest::newRow("German is English") << "de" << (englishDesktop ? desktop.name() : QStringLiteral("en_US"));
}

void TestStartupLanguage::defaultLocaleIsTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, locale);
    installLanguage(code);
    QCOMPARE(QLocale().name(), locale);
    // What a chooser's size column shows, in the language's own words.
    if (code == QLatin1String("ja"))
        QCOMPARE(QLocale().formattedDataSize(644), QString::fromUtf8("644 バイト"));
}

void TestStartupLanguage::writtenFormatsIgnoreTheLocale_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("English") << "en";
    QTest::newRow("Simplified Chinese") << "zh";
    QTest::newRow("Traditional Chinese") << "tw";
    QTest::newRow("Japanese") << "ja";
    // Digits, decimal sign and day names of their own: any use of the
    // default locale would show.
    QTest::newRow("Arabic digits, comma decimals") << "ar_EG";
}

// Day-file names, the schedule's stored times, the mail's Date line, the log
// rows, export names and the UPS's numbers read the same under the locale
// the chosen language sets as under the C locale.
void TestStartupLanguage::writtenFormatsIgnoreTheLocale()
{
    QFETCH(QString, code);
    TestAppDir app;
    QLocale::setDefault(QLocale::c());
    const QStringList reference = writtenTexts();
    QCOMPARE(reference.value(4), QStringLiteral("2026-12-18 16:28 Friday"));
    QCOMPARE(reference.value(6), QStringLiteral("1234.6"));
    if (code.contains(QLatin1Char('_')))
        QLocale::setDefault(QLocale(code));
    else
        installLanguage(code);
    if (code != QLatin1String("en"))
        QVERIFY(QLocale() != QLocale::c());
    QCOMPARE(writtenTexts(), reference);
}

void TestStartupLanguage::writersRefuseInTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // A Japanese box ended in "restored or imported settings wait for the
    // next start": the schedule's and the recipient lists' writers gave it
    // untranslated.
    QTest::newRow("English") << "en"
                             << "restored or imported settings wait for the next start";
    QTest::newRow("Simplified Chinese") << "zh" << QString::fromUtf8("已恢复或导入的设置将在下次启动时生效");
    QTest::newRow("Traditional Chinese") << "tw" << QString::fromUtf8("已還原或匯入的設定將在下次啟動時生效");
    QTest::newRow("Japanese") << "ja"
                              << QString::fromUtf8("復元またはインポートした設定は次回の起動時に有効になります");
}

// Every writer refused while a restore waits for the next start gives the
// one reason, in the language installed.
void TestStartupLanguage::writersRefuseInTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    TestAppDir app;
    installLanguage(code);
    setSettingsRestartPending();

    QString settings, schedule, recipients;
    QVERIFY(!writeSettingTexts({{QStringLiteral("RInterval"), QStringLiteral("60")}}, &settings));
    QVERIFY(!saveScheduleStore(Schedule(), QStringLiteral("refusal"), &schedule));
    QVERIFY(!saveRecipientList(app.file(QStringLiteral("db/sms.db")), SmsRecipients, {QStringLiteral("Anna")},
                               &recipients));
    SettingsCommitFailure commit;
    QVERIFY(!writeSettingsFiles(SettingsFileSet(), &commit));
    QCOMPARE(settings, text);
    QCOMPARE(schedule, text);
    QCOMPARE(recipients, text);
    QCOMPARE(commit.why, text);
}

QTEST_GUILESS_MAIN(TestStartupLanguage)
#include "test_startuplanguage.moc"
