// The main window's status bar and toolbar, each built alone on a bare
// window of the main window's size, judged by the metrics of layoutcheck.h
// in one language with the style sheet that language gets at start-up. The
// language comes from VANTREL_LAYOUT_LANGUAGE (en, zh, tw, ja; CTest runs
// one entry per language); without it, all four.

#include "core/StructOrClassDefine.h"
#include "core/startup.h"
#include "ui/mainstatusbar.h"
#include "ui/maintoolbar.h"
#include "ui/rtoolbutton.h"
#include "ui/windowtexts.h"

#include "layoutcheck.h"
#include "testsupport.h"
#include "tooltipcheck.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusBar>
#include <QTest>

#include <memory>

namespace {

QStringList languages()
{
    const QString chosen = qEnvironmentVariable("VANTREL_LAYOUT_LANGUAGE");
    if (!chosen.isEmpty())
        return {chosen};
    return {QStringLiteral("en"), QStringLiteral("zh"), QStringLiteral("tw"), QStringLiteral("ja")};
}

// The window's own texts in the language installed.
struct WindowTextSet
{
    QString keys[MainToolbar::ButtonCount];
    QString captions[MainToolbar::ButtonCount];
    QString states[5];
    QString caption;

    WindowTextSet()
    {
        WindowTexts::fill(keys, captions, states);
        caption = QCoreApplication::translate("MainWindow", "Communicate State");
    }
};

QImage pictureOf(const QString& key, int face)
{
    return QPixmap(QStringLiteral(":/image/%1/%2.png").arg(key).arg(face)).toImage();
}

} // namespace

class TestMainBars : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void statusBarAlone_data();
    void statusBarAlone();
    void statusBarTooltipsAreLegible_data();
    void statusBarTooltipsAreLegible();
    void toolbarAlone_data();
    void toolbarAlone();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestMainBars::init()
{
    app = std::make_unique<TestAppDir>();
}

void TestMainBars::cleanup()
{
    qApp->setStyleSheet(installLanguage(QStringLiteral("en")));
    app.reset();
}

void TestMainBars::statusBarAlone_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("smsOn");

    const QString byId = QStringLiteral("/dev/serial/by-id/usb-Vantrel_UPS_Serial_Adapter_A1B2C-if00-port0");
    const char* const stateNames[5] = {"no link", "connecting", "communicating", "lost", "open failed"};
    for (const QString& language : languages()) {
        for (int state = 0; state < 5; ++state) {
            QTest::addRow("%s, long port, %s", qPrintable(language), stateNames[state])
                << language << int(ModeSinglePhaseSerial) << byId << state << false;
            QTest::addRow("%s, long port, %s, modem", qPrintable(language), stateNames[state])
                << language << int(ModeThreePhaseSerial) << byId << state << true;
        }
        QTest::addRow("%s, USB, lost, modem", qPrintable(language))
            << language << int(ModeSinglePhaseHid) << QString() << int(ComLost) << true;
    }
}

// The port, the link state and the run time whole and in order in the bar,
// the port cut in its middle where it has no room, with its whole name in
// the tool tip; the modem's state beside them or in a row of its own.
void TestMainBars::statusBarAlone()
{
    QFETCH(QString, language);
    QFETCH(int, mode);
    QFETCH(QString, port);
    QFETCH(int, state);
    QFETCH(bool, smsOn);

    qApp->setStyleSheet(installLanguage(language));
    const WindowTextSet texts;
    QMainWindow window;
    window.setFixedSize(700, 520);
    // Ten days up: the longest run time a test of the window reaches.
    MainStatusBar fields(window.statusBar(), &window, texts.caption, texts.states, 10 * 86400 - 1);
    fields.showPortKind(mode);
    fields.showFirstState(ComConnecting, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fields.showPort(mode, port);
    fields.showRunTime(10 * 86400 - 1);
    fields.showLinkState(state, 0);
    fields.showModem(smsOn, 2);
    // The window calls this when its bar changes size.
    fields.fitPortLabel();
    QCoreApplication::processEvents();

    QStatusBar* bar = window.statusBar();
    auto* portLabel = window.findChild<QLabel*>(QStringLiteral("portLabel"));
    auto* commLabel = window.findChild<QLabel*>(QStringLiteral("commLabel"));
    auto* runTime = window.findChild<QLabel*>(QStringLiteral("runTimeLabel"));
    auto* sms = window.findChild<QLabel*>(QStringLiteral("smsLabel"));
    QVERIFY(portLabel && commLabel && runTime && sms);

    const QStringList faults = LayoutCheck::check(&window, QStringLiteral("MainStatusBar"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    QCOMPARE(commLabel->text(), texts.caption + QStringLiteral(": ") + texts.states[state]);
    QVERIFY(runTime->text().startsWith(QCoreApplication::translate("MainWindow", "Run time:")));
    QVERIFY(runTime->text().endsWith(QStringLiteral("09-23:59:59")));
    QRect previous;
    for (QLabel* field : {portLabel, commLabel, runTime}) {
        const QRect at(field->mapTo(bar, QPoint(0, 0)), field->size());
        QVERIFY2(field->isVisible() && bar->rect().contains(at), qPrintable(field->text()));
        QVERIFY2(field->width() >= field->sizeHint().width(), qPrintable(field->text()));
        QVERIFY2(previous.isNull() || at.x() > previous.right(), qPrintable(field->text()));
        previous = at;
    }
    QCOMPARE(sms->isVisible(), smsOn);
    if (smsOn) {
        const QRect at(sms->mapTo(bar, QPoint(0, 0)), sms->size());
        QVERIFY2(bar->rect().contains(at), qPrintable(sms->text()));
        QVERIFY(sms->text().startsWith(QCoreApplication::translate("MainWindow", "SMS:")));
    }

    const QString prefix = QCoreApplication::translate("MainWindow", "Port:");
    QVERIFY(portLabel->text().startsWith(prefix));
    const QString shown = portLabel->text().mid(prefix.size());
    if (port.isEmpty()) {
        QCOMPARE(shown, QStringLiteral("USB"));
    } else if (shown != port) {
        // Cut in its middle: where it begins and how it ends are both seen.
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        QVERIFY2(cut > 0 && port.startsWith(shown.left(cut)) && port.endsWith(shown.mid(cut + 1)), qPrintable(shown));
        QCOMPARE(portLabel->toolTip(), port);
    } else {
        QCOMPARE(portLabel->toolTip(), QString());
    }
}

void TestMainBars::statusBarTooltipsAreLegible_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("field");
    for (const QString& language : languages()) {
        // The whole port name came up white, the replies' note yellow, on
        // the pale tip: the labels' style sheets reached their tips.
        QTest::addRow("%s, port", qPrintable(language)) << language << "portLabel";
        QTest::addRow("%s, replies the UPS leaves unanswered", qPrintable(language)) << language << "repliesLabel";
    }
}

// A field too long for the bar holds its whole text in its tool tip, which
// is drawn as every tip of the desktop is: dark text on a light tip, or the
// reverse, whatever the field's own colours.
void TestMainBars::statusBarTooltipsAreLegible()
{
    QFETCH(QString, language);
    QFETCH(QString, field);

    qApp->setStyleSheet(installLanguage(language));
    const WindowTextSet texts;
    QMainWindow window;
    window.setFixedSize(700, 520);
    MainStatusBar fields(window.statusBar(), &window, texts.caption, texts.states, 3600);
    fields.showPortKind(ModeSinglePhaseSerial);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fields.showPort(ModeSinglePhaseSerial,
                    QStringLiteral("/dev/serial/by-id/usb-Vantrel_UPS_Serial_Adapter_A1B2C-if00-port0-and-more"));
    // Every reply unanswered: a note longer than the bar.
    fields.showLinkState(ComOk, ~0u);
    fields.fitPortLabel();
    QCoreApplication::processEvents();

    auto* label = window.findChild<QLabel*>(field);
    QVERIFY(label);
    QVERIFY2(label->isVisible() && label->text().contains(QChar(0x2026)), qPrintable(label->text()));
    QVERIFY(!label->toolTip().isEmpty());
    const TooltipCheck::Drawn tip = TooltipCheck::show(label, label->toolTip());
    QVERIFY(tip.shown);
    QVERIFY2(tip.ratio >= TooltipCheck::Legible, qPrintable(QStringLiteral("%1 on %2, contrast %3")
                                                                .arg(tip.text.name(), tip.background.name())
                                                                .arg(tip.ratio, 0, 'f', 2)));
}

void TestMainBars::toolbarAlone_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : languages())
        QTest::newRow(qPrintable(language)) << language;
}

// Six buttons in a row with their captions under them, each caption whole,
// clear of the next and right of the logo, each button over the middle of
// its caption;
// the picture follows the pointer and the left button.
void TestMainBars::toolbarAlone()
{
    QFETCH(QString, language);

    qApp->setStyleSheet(installLanguage(language));
    const WindowTextSet texts;
    QWidget window;
    window.setFixedSize(700, 520);
    // The main window's places.
    MainToolbar::Layout layout{};
    layout.btnX = 210;
    layout.btnY = -7;
    layout.btnWidth = 64;
    layout.btnHeight = 64;
    layout.labelX = 195;
    layout.labelY = 49;
    layout.labelWidth = 100;
    layout.labelHeight = 20;
    layout.labelStep = 80;
    MainToolbar toolbar(&window, texts.keys, texts.captions, layout);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QStringList faults = LayoutCheck::check(&window, QStringLiteral("MainToolbar"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    QRect previous;
    int firstOffset = 0;
    for (int i = 0; i < MainToolbar::ButtonCount; ++i) {
        const QString key = MainToolbar::buttonKey(i);
        QVERIFY(!key.isEmpty());
        RToolButton* button = toolbar.button(i);
        auto* caption = window.findChild<QLabel*>(QStringLiteral("toolCaption_%1").arg(key));
        QVERIFY(button && caption);
        QCOMPARE(button->objectName(), QStringLiteral("toolButton_%1").arg(key));
        QCOMPARE(button->index, i);
        QCOMPARE(caption->text(), texts.captions[i]);
        QVERIFY2(caption->width() >= caption->sizeHint().width(), qPrintable(caption->text()));
        QVERIFY2(caption->x() >= MainToolbar::LeftEdge && caption->geometry().right() < window.width(),
                 qPrintable(caption->text()));
        QVERIFY2(previous.isNull() || caption->x() > previous.right(), qPrintable(caption->text()));
        // Each button stands where the first stands over its caption, however
        // wide a caption grew.
        const int offset = button->geometry().center().x() - caption->geometry().center().x();
        if (i == 0)
            firstOffset = offset;
        QVERIFY2(qAbs(offset) <= 4 && qAbs(offset - firstOffset) <= 1, qPrintable(caption->text()));
        previous = caption->geometry();

        // Pressed at start, then the pointer's pass: hover, pressed, hover, normal.
        QCOMPARE(button->icon().pixmap(button->iconSize()).toImage(), pictureOf(key, 3));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(button->icon().pixmap(button->iconSize()).toImage(), pictureOf(key, 2));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        QCOMPARE(button->icon().pixmap(button->iconSize()).toImage(), pictureOf(key, 3));
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &release);
        QCOMPARE(button->icon().pixmap(button->iconSize()).toImage(), pictureOf(key, 2));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QCOMPARE(button->icon().pixmap(button->iconSize()).toImage(), pictureOf(key, 1));
    }
    QVERIFY(MainToolbar::buttonKey(-1).isEmpty());
    QVERIFY(MainToolbar::buttonKey(MainToolbar::ButtonCount).isEmpty());
}

QTEST_MAIN(TestMainBars)
#include "test_mainbars.moc"
