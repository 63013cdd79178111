#include "core/globalvar.h"
#include "core/startup.h"

#include "testsupport.h"

#include <QFile>
#include <QTest>
#include <QTranslator>
#include <QWriteLocker>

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

QTEST_GUILESS_MAIN(TestStartupLanguage)
#include "test_startuplanguage.moc"
