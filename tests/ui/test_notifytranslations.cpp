/*
 * Checks the translations of the notification pages by building them under an installed language
 * and reading their texts back. One test builds a page in English and again in another language
 * and compares the texts position by position; the other looks for a widget's shown name, in
 * quotation marks, inside a sentence that refers to it. The installed language is shared by the
 * whole process, so it has to be set before a page is built, and cleanup() puts English back.
 */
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
#include <memory>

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
    // Captions without text have nothing to translate. A caption that is empty in only one
    // language makes the two lists differ in length, which the caller's size check reports.
    out.removeAll(QString());
    return out;
}

using Build = std::function<QStringList()>;

// Returns a function instead of a finished list, so the page is constructed at the moment of the
// call and picks up the language installed by then.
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
    void quotedNamesReadAsTheirWidgets_data();
    void quotedNamesReadAsTheirWidgets();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestNotifyTranslations::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    Comset_tmp.DeviceComMode = 0;
}

// A failed check leaves the test function early, possibly with a foreign language installed, so
// the reset is done here and not at the end of the tests.
void TestNotifyTranslations::cleanup()
{
    installLanguage(QStringLiteral("en"));
    app.reset();
}

void TestNotifyTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("page");

    // These names are the keys of the builders map in the test function and must match it exactly.
    // An unknown key yields an empty std::function there, and calling that throws. Seven pages in
    // three languages make 21 rows, such as "SMSDialog zh".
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

    // The map holds only functions, so a row constructs just its own page, once for each language.
    const QMap<QString, Build> builders{{"SMSDialog", build<SMSDialog>()},     {"SMSSetDlg", build<SMSSetDlg>()},
                                        {"SmsPhoneDlg", build<SmsPhoneDlg>()}, {"EventSetDlg", build<EventSetDlg>()},
                                        {"EmailDialog", build<EmailDialog>()}, {"EmailUserDlg", build<EmailUserDlg>()},
                                        {"authDialog", build<authDialog>()}};
    installLanguage(QStringLiteral("en"));
    const QStringList english = builders[page]();
    installLanguage(code);
    const QStringList translated = builders[page]();
    // The loop below pairs texts by index, so equal lengths are required first; otherwise at(i)
    // could run past the end or compare unrelated captions.
    QCOMPARE(translated.size(), english.size());
    // "OK" is Japanese as it is.
    const QStringList same{"OK"};
    // The exemption looks at the English text alone, so "OK" is skipped in all three languages.
    // Any other caption that reads the same in both, even a bare number or a product name, fails
    // the row.
    for (int i = 0; i < english.size(); ++i)
        if (!same.contains(english.at(i)))
            QVERIFY2(translated.at(i) != english.at(i), qPrintable(english.at(i)));
}

namespace {

// The text of a widget of a page, as the page shows it in the language in
// force: a button's or a check box's text, a group box's title, a label's.
QString shownText(const QString& page, const QString& widget)
{
    std::unique_ptr<QWidget> built;
    if (page == QLatin1String("EmailDialog"))
        built = std::make_unique<EmailDialog>(nullptr);
    else if (page == QLatin1String("SMSSetDlg"))
        built = std::make_unique<SMSSetDlg>(nullptr);
    else if (page == QLatin1String("authDialog"))
        built = std::make_unique<authDialog>(nullptr);
    // A null string means that nothing was found: an unknown page here, or below a missing widget
    // or one of another type. The caller relies on this to tell a widget's name from a source
    // text.
    if (!built)
        return QString();
    // A missing widget gives a null pointer, which qobject_cast passes through as null, so the
    // function falls to the final return without a separate check.
    QObject* w = built->findChild<QObject*>(widget);
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return QString();
}

} // namespace

void TestNotifyTranslations::quotedNamesReadAsTheirWidgets_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("textPage");   // where the text is: a page's widget, or a context
    QTest::addColumn<QString>("textSource"); // its widget's name, or its source text
    QTest::addColumn<QString>("namedPage");
    QTest::addColumn<QString>("namedWidget");

    // The texts that tell the user to use a widget by its name. The
    // Chinese and Japanese ones once quoted "Events Setting" and the
    // password check boxes in English, beside the translated widgets.
    const char* const carried =
        "The e-mail and SMS event choices were carried over to the new UPS family: a utility failure stays a utility "
        "failure, a low battery a low battery. A choice the new family has no event for is no longer ticked. Check "
        "them in the settings, under \"Events Setting\".";
    const char* const carriedHere =
        "The e-mail and SMS event choices were carried over to the new UPS family: a utility failure stays a utility "
        "failure, a low battery a low battery. A choice the new family has no event for is no longer ticked. Check "
        "them under \"Events Setting\".";
    // This text names two widgets on two different pages, so it appears in two rows below, one for
    // each name. Its %1 stays unfilled, which does not affect the search for the names.
    const char* const withheld =
        "The mail server %1 offers no encryption (STARTTLS), so the password was not sent and the mail was not sent. "
        "Tick \"Use a Secure Password Authentication\" and give the server's TLS port (often 465), or untick "
        "\"Server Requires Password Authentication\" if the server takes mail without a login.";
    const struct
    {
        const char* name;
        const char* textPage;
        const char* textSource;
        const char* namedPage;
        const char* namedWidget;
    } rows[] = {
        {"e-mail page's note", "EmailDialog", "noEventsNote", "EmailDialog", "EventSet"},
        {"SMS page's note", "SMSSetDlg", "noEventsNote", "SMSSetDlg", "EventSel"},
        {"wizard's carried choices", "Wizard", carried, "EmailDialog", "EventSet"},
        {"public page's carried choices", "SysSetDialog", carriedHere, "EmailDialog", "EventSet"},
        {"empty sender", "EmailDialog", "The \"Sender Set\" tab can't be empty!", "EmailDialog", "SendGroup"},
        {"no encryption, secure box", "email", withheld, "authDialog", "secureCheckBox"},
        {"no encryption, login box", "email", withheld, "EmailDialog", "authcheckBox"},
    };
    // English is included, so the source wording is held to the same rule as the translations.
    // Seven rows in four languages make 28 cases.
    for (const char* code : {"en", "zh", "tw", "ja"})
        for (const auto& r : rows)
            QTest::addRow("%s %s", r.name, code)
                << QString::fromLatin1(code) << QString::fromLatin1(r.textPage) << QString::fromUtf8(r.textSource)
                << QString::fromLatin1(r.namedPage) << QString::fromLatin1(r.namedWidget);
}

void TestNotifyTranslations::quotedNamesReadAsTheirWidgets()
{
    QFETCH(QString, code);
    QFETCH(QString, textPage);
    QFETCH(QString, textSource);
    QFETCH(QString, namedPage);
    QFETCH(QString, namedWidget);

    installLanguage(code);
    // The source is first tried as a widget name. For "noEventsNote" that gives the label's text;
    // for the "empty sender" row the page exists but has no widget of that name, so the null
    // result leads to a lookup with "EmailDialog" as the context. A source text that differs from
    // the catalogue's entry comes back untranslated.
    QString text = shownText(textPage, textSource);
    if (text.isNull())
        text = QCoreApplication::translate(textPage.toLatin1().constData(), textSource.toUtf8().constData());
    const QString name = shownText(namedPage, namedWidget);
    // With an empty name, the search below would look for a bare pair of quotation marks.
    QVERIFY2(!name.isEmpty(), qPrintable(namedWidget));
    // In the quotation marks of the language, or the plain ones.
    const QList<QPair<QString, QString>> marks = {{QStringLiteral("\""), QStringLiteral("\"")},
                                                  {QStringLiteral("\u201C"), QStringLiteral("\u201D")},
                                                  {QStringLiteral("\u300C"), QStringLiteral("\u300D")},
                                                  {QStringLiteral("\u300E"), QStringLiteral("\u300F")}};
    bool quoted = false;
    // The marks must enclose the complete shown name with nothing between. A mnemonic ampersand in
    // a button's text would count as part of the name.
    for (const auto& m : marks)
        quoted = quoted || text.contains(m.first + name + m.second);
    // The two-argument arg() replaces both places in one pass, so a %1 inside the quoted sentence
    // is printed as it stands.
    QVERIFY2(quoted, qPrintable(QStringLiteral("\"%1\" does not quote \"%2\"").arg(text, name)));
}

QTEST_MAIN(TestNotifyTranslations)
#include "test_notifytranslations.moc"
