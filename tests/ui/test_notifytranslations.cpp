#include "core/globalvar.h"
#include "core/startup.h"
#include "notify/widgets/authdialog.h"
#include "notify/widgets/emaildialog.h"
#include "notify/widgets/emailuserdlg.h"
#include "notify/widgets/eventsetdlg.h"
#include "notify/widgets/smsdialog.h"
#include "notify/widgets/smsphonedlg.h"
#include "notify/widgets/smssetdlg.h"

#include "testsupport.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <functional>

namespace {

// The window title and every caption, button and group title of a page.
QStringList texts(QWidget& page)
{
    QStringList out{page.windowTitle()};
    for (QLabel* l : page.findChildren<QLabel*>())
        out << l->text();
    for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
        out << b->text();
    for (QGroupBox* g : page.findChildren<QGroupBox*>())
        out << g->title();
    out.removeAll(QString());
    return out;
}

using Build = std::function<QStringList()>;

template <typename T> Build build()
{
    return [] {
        T page(nullptr);
        return texts(page);
    };
}

} // namespace

class TestNotifyTranslations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestNotifyTranslations::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    Comset_tmp.DeviceComMode = 0;
}

void TestNotifyTranslations::cleanup()
{
    installLanguage(QStringLiteral("en"));
    app.reset();
}

void TestNotifyTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("page");

    const struct
    {
        const char* name;
    } pages[] = {{"SMSDialog"},   {"SMSSetDlg"},    {"SmsPhoneDlg"}, {"EventSetDlg"},
                 {"EmailDialog"}, {"EmailUserDlg"}, {"authDialog"}};
    for (const char* code : {"zh", "tw", "ja"})
        for (const auto& p : pages)
            QTest::addRow("%s %s", p.name, code) << QString::fromLatin1(code) << QString::fromLatin1(p.name);
}

void TestNotifyTranslations::everyTextIsTranslated()
{
    QFETCH(QString, code);
    QFETCH(QString, page);

    const QMap<QString, Build> builders{{"SMSDialog", build<SMSDialog>()},     {"SMSSetDlg", build<SMSSetDlg>()},
                                        {"SmsPhoneDlg", build<SmsPhoneDlg>()}, {"EventSetDlg", build<EventSetDlg>()},
                                        {"EmailDialog", build<EmailDialog>()}, {"EmailUserDlg", build<EmailUserDlg>()},
                                        {"authDialog", build<authDialog>()}};
    installLanguage(QStringLiteral("en"));
    const QStringList english = builders[page]();
    installLanguage(code);
    const QStringList translated = builders[page]();
    QCOMPARE(translated.size(), english.size());
    // "OK" is Japanese as it is.
    const QStringList same{"OK"};
    for (int i = 0; i < english.size(); ++i)
        if (!same.contains(english.at(i)))
            QVERIFY2(translated.at(i) != english.at(i), qPrintable(english.at(i)));
}

QTEST_MAIN(TestNotifyTranslations)
#include "test_notifytranslations.moc"
