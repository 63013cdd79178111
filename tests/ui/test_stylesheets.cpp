// The application style sheets as start-up installs them, one per language:
// the live readings keep their colour, a switched-off widget looks switched
// off, and the Chinese sheet carries the English rules. With the widgets'
// own sheets, every tool tip of every screen can be read.
#include "core/startup.h"

#include "screens.h"
#include "tooltipcheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The colour a polished widget draws its text in, by colour group.
QColor textColour(QWidget* w, QPalette::ColorGroup group)
{
    w->ensurePolished();
    const QPalette::ColorRole role = qobject_cast<QLineEdit*>(w) || qobject_cast<QSpinBox*>(w) ? QPalette::Text
                                     : qobject_cast<QLabel*>(w)                                ? QPalette::WindowText
                                                                                               : QPalette::ButtonText;
    return w->palette().color(group, role);
}

QString rules(const QString& resource)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    return text.simplified();
}

} // namespace

class TestStyleSheets : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void readingsKeepTheirColour_data();
    void readingsKeepTheirColour();
    void switchedOffLooksSwitchedOff_data();
    void switchedOffLooksSwitchedOff();
    void chineseSheetHoldsTheEnglishRules();
    void everyTooltipIsLegible_data();
    void everyTooltipIsLegible();
    void cleanupTestCase();

private:
    std::unique_ptr<Screens::Session> session;
};

void TestStyleSheets::cleanup()
{
    qApp->setStyleSheet(QString());
    installLanguage(QStringLiteral("en"));
}

void TestStyleSheets::readingsKeepTheirColour_data()
{
    QTest::addColumn<QString>("language");
    // The Chinese languages once ran without a style sheet and drew every
    // reading in the disabled grey.
    for (const char* language : {"en", "zh", "tw", "ja"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestStyleSheets::readingsKeepTheirColour()
{
    QFETCH(QString, language);
    qApp->setStyleSheet(installLanguage(language));
    // A value field of the data views: switched off, so that it cannot be
    // edited, and drawn in the reading colour all the same.
    QLineEdit reading(QStringLiteral("230.0 V"));
    reading.setProperty("line", false);
    reading.setEnabled(false);
    QCOMPARE(textColour(&reading, QPalette::Disabled), QColor(0x00, 0x66, 0x99));
    QLineEdit countdown(QStringLiteral("00:08:55"));
    countdown.setProperty("value", true);
    countdown.setEnabled(false);
    QCOMPARE(textColour(&countdown, QPalette::Disabled), QColor(0x00, 0x66, 0x99));
}

void TestStyleSheets::switchedOffLooksSwitchedOff_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("kind");
    // The rule for every widget once gave its colour in every state: Save As
    // switched off looked as if it could be pressed.
    for (const char* language : {"en", "zh", "tw", "ja"}) {
        for (const char* kind : {"button", "check box", "label", "combo box", "line edit", "spin box"})
            QTest::addRow("%s %s", language, kind) << QString::fromLatin1(language) << QString::fromLatin1(kind);
    }
}

void TestStyleSheets::switchedOffLooksSwitchedOff()
{
    QFETCH(QString, language);
    QFETCH(QString, kind);
    qApp->setStyleSheet(installLanguage(language));
    const std::function<QWidget*()> make = [&]() -> QWidget* {
        if (kind == QLatin1String("button"))
            return new QPushButton(QStringLiteral("Save As"));
        if (kind == QLatin1String("check box"))
            return new QCheckBox(QStringLiteral("Shutdown UPS Output"));
        if (kind == QLatin1String("label"))
            return new QLabel(QStringLiteral("Max Running Time:"));
        if (kind == QLatin1String("combo box")) {
            auto* combo = new QComboBox;
            combo->addItem(QStringLiteral("2"));
            return combo;
        }
        if (kind == QLatin1String("line edit"))
            return new QLineEdit(QStringLiteral("/usr/local/bin/save-work"));
        return new QSpinBox;
    };
    std::unique_ptr<QWidget> on(make());
    std::unique_ptr<QWidget> off(make());
    off->setEnabled(false);
    const QColor enabled = textColour(on.get(), QPalette::Active);
    const QColor disabled = textColour(off.get(), QPalette::Disabled);
    QVERIFY2(enabled != disabled, qPrintable(enabled.name()));
    // Lighter, as a switched-off widget is drawn everywhere else.
    QVERIFY2(disabled.lightness() > enabled.lightness() + 40,
             qPrintable(QStringLiteral("%1 against %2").arg(disabled.name(), enabled.name())));
}

void TestStyleSheets::chineseSheetHoldsTheEnglishRules()
{
    const QString english = rules(QStringLiteral(":/qss/style_en.css"));
    QVERIFY(english.contains(QLatin1String("QLineEdit[value=\"true\"]")));
    for (const QString& code : {QStringLiteral("zh"), QStringLiteral("tw")})
        QCOMPARE(rules(languageResources(code).styleSheet), english);
}

void TestStyleSheets::everyTooltipIsLegible_data()
{
    QTest::addColumn<QString>("screen");
    for (const Screens::Screen& screen : Screens::all())
        QTest::newRow(qPrintable(screen.name)) << screen.name;
}

// A widget's own style sheet reaches the tool tips it shows: a rule without
// a selector colours the tip too (the status bar's white port name on the
// pale tip). Each widget of each screen shows its own tip, or one for the
// test where it has none, as hovering it does, and the tip's text must read
// against its background. Colours do not change with the language: English
// alone.
void TestStyleSheets::everyTooltipIsLegible()
{
    QFETCH(QString, screen);
    if (!session)
        session = std::make_unique<Screens::Session>(QStringLiteral("en"), Screens::longPort());
    // The sheet start-up installs, which cleanup() took away after the last row.
    qApp->setStyleSheet(installLanguage(QStringLiteral("en")));
    const Screens::Screen* s = Screens::find(screen);
    QVERIFY(s);
    bool shown = false;
    QStringList faults;
    s->open(*session, [&](QWidget* window, const QString& form) {
        shown = true;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* w : widgets) {
            if (!w->isVisible() || w->window() != window || w->width() < 2 || w->height() < 2)
                continue;
            const QString text =
                w->toolTip().isEmpty() ? QStringLiteral("/dev/serial/by-id/usb-Example-if00") : w->toolTip();
            const TooltipCheck::Drawn tip = TooltipCheck::show(w, text);
            if (!tip.shown)
                faults << QStringLiteral("%1: %2 \"%3\" showed no tip")
                              .arg(form, QLatin1String(w->metaObject()->className()), w->objectName());
            else if (tip.ratio < TooltipCheck::Legible)
                faults << QStringLiteral("%1: the tip of %2 \"%3\" is %4 on %5 (contrast %6)")
                              .arg(form, QLatin1String(w->metaObject()->className()), w->objectName(), tip.text.name(),
                                   tip.background.name())
                              .arg(tip.ratio, 0, 'f', 2);
        }
    });
    QVERIFY2(shown, "the window did not come up");
    // Each one said, the list longer than a failure message holds.
    for (const QString& fault : faults)
        qInfo().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 tips cannot be read").arg(faults.size())));
}

void TestStyleSheets::cleanupTestCase()
{
    session.reset();
}

QTEST_MAIN(TestStyleSheets)
#include "test_stylesheets.moc"
