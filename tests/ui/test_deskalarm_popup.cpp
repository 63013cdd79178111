// The alarm pop-up on its own: texts, slide-in, buttons, dragging.

#include "core/startup.h"
#include "ui/smarthomemsg_1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

namespace {

// Delivers the event straight to w, so the result does not depend on where the real pointer is.
// The local position is worked out from the global one at the moment of the call: once the window
// has moved, the same global point gives another local point.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    // sendEvent() runs the handlers before it returns and takes no ownership, so an event on the
    // stack is enough and the effect can be checked on the next line.
    QCoreApplication::sendEvent(w, &event);
}

// A move with no button held. A drag uses sendMouse() instead, with the left button in the set of
// held buttons.
void hover(QWidget* w, const QPoint& global)
{
    sendMouse(w, QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
}

} // namespace

// Each test builds its own pop-up on the stack, so rows share no window. What does outlast a test
// is the installed language: the two tests that switch it put English back at their end, because
// the other tests compare English texts.
class TestDeskAlarmPopup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void messageTexts_data();
    void messageTexts();
    void countdownBreaksBetweenWords_data();
    void countdownBreaksBetweenWords();
    void failureBreaksBetweenWords_data();
    void failureBreaksBetweenWords();
    void unchangedTextIsNotLaidOutAgain_data();
    void unchangedTextIsNotLaidOutAgain();
    void titleAndWindow();
    void slidesIntoBottomRightCorner();
    void everyCloseEmitsOnce_data();
    void everyCloseEmitsOnce();
    void dragMovesWithPointer();
    void edgeZones_data();
    void edgeZones();
    void edgeDragKeepsSize_data();
    void edgeDragKeepsSize();
};

// Qt runs init() before each test function and each data row. failOnWarning() lasts for the
// current one only, so it has to be set here and not once for the whole run.
void TestDeskAlarmPopup::init()
{
    // A renamed form widget would silently lose its slot.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
}

void TestDeskAlarmPopup::messageTexts_data()
{
    QTest::addColumn<bool>("withCountdown");
    QTest::addColumn<QTime>("countdown");
    QTest::addColumn<QString>("expected");

    // QTime(0, 0, 0) is a valid time, unlike the QTime() of the last row, so a countdown that has
    // run out must still be shown.
    QTest::newRow("countdown at zero") << true << QTime(0, 0, 0)
                                       << QStringLiteral("Utility supply fault\nShutdown the OS Countdown:00:00:00");
    QTest::newRow("hours minutes seconds padded")
        << true << QTime(1, 2, 3) << QStringLiteral("Utility supply fault\nShutdown the OS Countdown:01:02:03");
    QTest::newRow("five minutes") << true << QTime(0, 5, 0)
                                  << QStringLiteral("Utility supply fault\nShutdown the OS Countdown:00:05:00");
    // The empty QTime only fills the column: this row goes through showNoShutdown(), which takes
    // no countdown.
    QTest::newRow("text alone") << false << QTime() << QStringLiteral("Utility supply fault");
}

void TestDeskAlarmPopup::messageTexts()
{
    QFETCH(bool, withCountdown);
    QFETCH(QTime, countdown);
    QFETCH(QString, expected);

    SmartHomeMsg msg(QStringLiteral("Alarm Prompt Dialog"), QString());
    // Another text comes first, so the comparison also shows that a new text replaces the old one
    // instead of being added to it.
    msg.showNoShutdown(QStringLiteral("something else first"));
    if (withCountdown)
        msg.showAlarmStr(QStringLiteral("Utility supply fault"), countdown);
    else
        msg.showNoShutdown(QStringLiteral("Utility supply fault"));
    auto* label = msg.findChild<QLabel*>(QStringLiteral("textBrowser"));
    QVERIFY(label);
    // messageText() is compared as plain text, while the label holds markup for the same message.
    // Both have to agree with the one expected string.
    QCOMPARE(msg.messageText(), expected);
    // A document turns the label's markup back into plain text. toPlainText() gives a line break
    // as a line feed, so the two-line texts can be compared as they are.
    QTextDocument shown;
    shown.setHtml(label->text());
    // Less the word joiners that hold each word together.
    QCOMPARE(shown.toPlainText().remove(QChar(0x2060)), expected);
    // Without word wrap a QLabel would lay out a long message as one line, however narrow the
    // window.
    QVERIFY(label->wordWrap());
}

void TestDeskAlarmPopup::countdownBreaksBetweenWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Simplified Chinese") << "zh";
    QTest::newRow("Traditional Chinese") << "tw";
    // Broke "...カウントダウ" / "ン:00:00:52".
    QTest::newRow("Japanese") << "ja";
}

// The message keeps off both edges of the window, and its countdown line
// wraps only where it has a space: no word, and no clock, is cut in two.
void TestDeskAlarmPopup::countdownBreaksBetweenWords()
{
    QFETCH(QString, language);
    // Installed before the pop-up is built and before the event text is looked up, so that both
    // come out in the language of the row.
    installLanguage(language);
    SmartHomeMsg msg(QStringLiteral("Alarm Prompt Dialog"), QString());
    // Two events in one text, as the desk alarms join them; the Japanese one
    // once broke as "商用電源供給異" / "常".
    const QString event = QCoreApplication::translate("MainWindow", "Utility supply fault");
    msg.showAlarmStr(event + QLatin1Char(' ') + event, QTime(0, 0, 52));
    msg.show();
    auto* label = msg.findChild<QLabel*>(QStringLiteral("textBrowser"));
    // contentsRect() is in the label's own coordinates. It is shifted into those of the window,
    // because the margin is measured from the window's edge.
    const QRect text = label->contentsRect().translated(label->mapTo(&msg, QPoint(0, 0)));
    // right() is the last pixel inside the rectangle, hence the 1 taken off. In a window 280 wide,
    // a text ending at pixel 271 leaves 280 - 1 - 271 = 8 pixels, which just passes.
    QVERIFY2(text.left() >= 8 && msg.width() - 1 - text.right() >= 8, "the message touches an edge");

    // QLabel does not show where it broke its lines, so the same markup is laid out again in a
    // document with the label's font and width. The margin is set to 0 because a QTextDocument has
    // one of its own, which would narrow the lines.
    QTextDocument doc;
    doc.setDefaultFont(label->font());
    doc.setDocumentMargin(0);
    doc.setHtml(label->text());
    doc.setTextWidth(text.width());
    // The clock must be the end of the message; otherwise the line checks below could pass on a
    // text without a countdown.
    QVERIFY2(doc.toPlainText().remove(QChar(0x2060)).endsWith(QStringLiteral("00:00:52")), qPrintable(doc.toPlainText()));
    // A "<br>" ends a line inside its block with a line separator.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine l = layout->lineAt(i);
            // A word too long for the line would stick out instead of breaking, so the width is
            // checked as well. The half pixel allows for fractional text widths.
            QVERIFY2(l.naturalTextWidth() <= text.width() + 0.5, qPrintable(line.mid(l.textStart(), l.textLength())));
            // The character before a line's start tells where the break fell: a line starting at 6
            // needs a space or separator at 5. The first line of a block has nothing before it, so
            // a separator stands in and the check passes.
            const QChar before = i > 0 ? line.at(l.textStart() - 1) : QChar(QChar::LineSeparator);
            QVERIFY2(before.isSpace() || before == QChar(QChar::LineSeparator),
                     qPrintable(line.left(l.textStart()) + QLatin1Char('|') + line.mid(l.textStart())));
        }
    }
    installLanguage(QStringLiteral("en"));
}

void TestDeskAlarmPopup::failureBreaksBetweenWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("whole"); // words that must come on one line

    QTest::newRow("English") << "en" << QStringList{"could", "minutes"};
    // Broke "3" / "分钟后" and "3" / "分鐘後".
    QTest::newRow("Simplified Chinese") << "zh" << QStringList{"3 分钟后", "无法关闭", "操作系统"};
    QTest::newRow("Traditional Chinese") << "tw" << QStringList{"3 分鐘後", "無法關閉", "作業系統"};
    // Broke "できませんで" / "した".
    QTest::newRow("Japanese") << "ja" << QStringList{"できませんでした", "3 分", "シャットダウン", "コンピューター"};
}

// The pop-up of a shutdown that left the computer up, with its reason: its
// lines part between words, a number stays with its unit, and every line
// fits the window.
void TestDeskAlarmPopup::failureBreaksBetweenWords()
{
    QFETCH(QString, language);
    QFETCH(QStringList, whole);
    installLanguage(language);
    // translate() returns the source text itself when it finds no translation, so these strings
    // must match the program's sources letter by letter; otherwise the row would test English.
    const auto text = [](const char* source) { return QCoreApplication::translate("MainWindow", source); };
    // The number goes into the reason first, and the whole reason then fills the %1 of the outer
    // message. That gives one long text, which needs several lines.
    const QString why =
        text("the computer was still running %1 minutes after the shutdown command had succeeded").arg(3);
    SmartHomeMsg msg(QStringLiteral("Alarm Prompt Dialog"), QString());
    msg.showNoShutdown(text("The OS could not be shut down: %1").arg(why));
    msg.show();
    auto* label = msg.findChild<QLabel*>(QStringLiteral("textBrowser"));
    QTextDocument doc;
    doc.setDefaultFont(label->font());
    doc.setDocumentMargin(0);
    doc.setHtml(label->text());
    const int width = label->contentsRect().width();
    doc.setTextWidth(width);
    // Laid out when it is measured.
    QVERIFY(doc.size().height() > 0);
    // Lines of all blocks go into one list, since a word may turn up on whichever line the
    // translation puts it.
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine l = layout->lineAt(i);
            // Word joiners are dropped and non-breaking spaces become plain ones, so that a line
            // can be searched for entries such as "3 分钟后", which are written with an ordinary
            // space.
            const QString shown = block.text()
                                      .mid(l.textStart(), l.textLength())
                                      .remove(QChar(0x2060))
                                      .replace(QChar(QChar::Nbsp), QLatin1Char(' '));
            QVERIFY2(l.naturalTextWidth() <= width + 0.5, qPrintable(shown));
            lines << shown;
        }
    }
    // A word cut in two is on neither line: "minu" and "tes" both fail to contain "minutes".
    // Finding it inside a single line therefore proves it whole.
    for (const QString& word : whole) {
        bool found = false;
        for (const QString& line : lines)
            found = found || line.contains(word);
        QVERIFY2(found, qPrintable(word + QLatin1String(" is cut: ") + lines.join(QLatin1Char('|'))));
    }
    installLanguage(QStringLiteral("en"));
}

void TestDeskAlarmPopup::unchangedTextIsNotLaidOutAgain_data()
{
    QTest::addColumn<bool>("withCountdown");
    QTest::newRow("text alone, as for a low battery on mains") << false;
    QTest::newRow("countdown held at 00:00:00") << true;
}

// The desk alarms give the pop-up its text every second: the same text was
// measured word by word and laid out again each time.
void TestDeskAlarmPopup::unchangedTextIsNotLaidOutAgain()
{
    QFETCH(bool, withCountdown);

    SmartHomeMsg msg(QStringLiteral("Alarm Prompt Dialog"), QString());
    const QString text = QStringLiteral("The OS could not be shut down: the shutdown command exited with status 1");
    // Sends the text by the path of the row. Without a countdown the time is dropped, so both rows
    // can share the calls below.
    const auto give = [&](const QString& t, const QTime& countdown) {
        if (withCountdown)
            msg.showAlarmStr(t, countdown);
        else
            msg.showNoShutdown(t);
    };
    give(text, QTime(0, 0, 0));
    msg.show();
    // Showing the window causes layout work of its own. Waiting until it is on screen keeps that
    // out of the count, which starts later.
    QVERIFY(QTest::qWaitForWindowExposed(&msg));
    auto* label = msg.findChild<QLabel*>(QStringLiteral("textBrowser"));
    const QString html = label->text();

    // Each text change asks the label's parent for a new layout.
    struct LayoutRequests : QObject
    {
        int count = 0;
        // Returning false passes the event on, so the parent still lays itself out as usual while
        // requests are counted.
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::LayoutRequest ? 1 : 0;
            return false;
        }
    } requests;
    label->parentWidget()->installEventFilter(&requests);
    for (int second = 0; second < 5; ++second) {
        give(text, QTime(0, 0, 0));
        // Layout requests are posted, not sent, so they reach the filter only when the event loop
        // runs. Without this call the count would stay 0 even if the text had been laid out again.
        QCoreApplication::processEvents();
    }
    QCOMPARE(requests.count, 0);
    QCOMPARE(label->text(), html);

    // A new text is shown, and laid out, at once.
    give(QStringLiteral("Battery voltage low"), QTime(0, 0, 0));
    QCoreApplication::processEvents();
    QVERIFY(requests.count > 0);
    // Only the beginning is compared, because in the countdown row a second line follows the text.
    QVERIFY(msg.messageText().startsWith(QLatin1String("Battery voltage low")));
    // Back to zero, so that the next check sees requests from the countdown change alone.
    requests.count = 0;
    // The text stays the same and the clock goes from 00:00:00 to 00:00:01. That must count as a
    // change, or the countdown would stand still on screen.
    if (withCountdown) {
        give(QStringLiteral("Battery voltage low"), QTime(0, 0, 1));
        QCoreApplication::processEvents();
        QVERIFY(requests.count > 0);
        QCOMPARE(msg.messageText(), QStringLiteral("Battery voltage low\nShutdown the OS Countdown:00:00:01"));
    }
}

void TestDeskAlarmPopup::titleAndWindow()
{
    SmartHomeMsg msg(QStringLiteral("Alarm Prompt Dialog"), QStringLiteral("unused"));
    QCOMPARE(msg.findChild<QLabel*>(QStringLiteral("label_title"))->text(), QStringLiteral("Alarm Prompt Dialog"));
    // The second constructor argument does not reach the message: the label stays empty until a
    // show call gives it a text.
    QCOMPARE(msg.findChild<QLabel*>(QStringLiteral("textBrowser"))->text(), QString());
    QCOMPARE(msg.objectName(), QStringLiteral("BaseFrame"));
    // Was the form's "Widget" in the window manager's lists.
    QCOMPARE(msg.windowTitle(), QStringLiteral("Alarm Prompt Dialog"));
    // The drag, edge and slide-in tests have 280 and 180 written into their numbers, so a new form
    // size means changing those too.
    QCOMPARE(msg.size(), QSize(280, 180));
    const Qt::WindowFlags flags = msg.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // The window type is a value spread over several bits, not a single flag. Qt::SplashScreen
    // contains all the bits of Qt::Tool, so testFlag() could not tell them apart; the masked value
    // can.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!msg.parentWidget());
}

void TestDeskAlarmPopup::slidesIntoBottomRightCorner()
{
    // The available area leaves out task bars and docks. right() and bottom() are its last pixels,
    // hence the + 1: for an area of 1920 x 1040 at the origin, the pop-up starts at (1640, 1040)
    // and comes to rest at (1640, 860).
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    SmartHomeMsg msg(QStringLiteral("Alarm Prompt Dialog"), QString());
    // Built just below the bottom edge, flush with the right one.
    QCOMPARE(msg.pos(), QPoint(area.right() + 1 - 280, area.bottom() + 1));
    msg.show();
    // The slide takes time, so the position is polled for up to ten seconds while events keep
    // running.
    QTRY_COMPARE_WITH_TIMEOUT(msg.pos(), QPoint(area.right() + 1 - 280, area.bottom() + 1 - 180), 10000);
    QCOMPARE(msg.mapToGlobal(QPoint(msg.width() - 1, msg.height() - 1)), area.bottomRight());
}

// The two buttons only report the click and leave the pop-up on screen for its owner to deal with.
// A window close and Escape hide it as well as reporting.
void TestDeskAlarmPopup::everyCloseEmitsOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("staysVisible");

    QTest::newRow("Close button") << QStringLiteral("tb_ignore") << true;
    QTest::newRow("title-bar button") << QStringLiteral("m_pButtonClose") << true;
    // An empty name means there is no button to look up, and the test calls close() itself.
    QTest::newRow("window close") << QString() << false;
    // Escape hid the pop-up without a word, so its owner never knew it was gone.
    QTest::newRow("Escape") << QStringLiteral("Escape") << false;
}

void TestDeskAlarmPopup::everyCloseEmitsOnce()
{
    QFETCH(QString, how);
    QFETCH(bool, staysVisible);

    SmartHomeMsg msg(QStringLiteral("Alarm Prompt Dialog"), QString());
    msg.show();
    // The spy is connected before the action, so an emission during it is counted. Exactly one is
    // expected: an owner acting on the signal must not be told twice about one close.
    QSignalSpy closed(&msg, &SmartHomeMsg::CloseBtn_clicked);
    if (how.isEmpty()) {
        msg.close();
    } else if (how == QLatin1String("Escape")) {
        QTest::keyClick(&msg, Qt::Key_Escape);
    } else {
        auto* button = msg.findChild<QToolButton*>(how);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(closed.count(), 1);
    QCOMPARE(msg.isVisible(), staysVisible);
}

void TestDeskAlarmPopup::dragMovesWithPointer()
{
    SmartHomeMsg msg(QStringLiteral("Alarm Prompt Dialog"), QString());
    msg.show();
    const QPoint rest = msg.restingPosition();
    // The slide-in moves the window too, so the drag starts after it has come to rest.
    QTRY_COMPARE_WITH_TIMEOUT(msg.pos(), rest, 10000);

    const QPoint grab = rest + QPoint(100, 60); // well inside every edge
    hover(&msg, grab);
    // Hovering first sets the zone. In an edge zone the press would begin a resize instead of a
    // move.
    QCOMPARE(msg.edgeZone(), int(SmartHomeMsg::NoEdge));
    sendMouse(&msg, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&msg, QEvent::MouseMove, grab - QPoint(150, 200), Qt::NoButton, Qt::LeftButton);
    // The window shifts by as much as the pointer did, here 150 left and 200 up, so the grabbed
    // point stays under the pointer.
    QCOMPARE(msg.pos(), rest - QPoint(150, 200));
    sendMouse(&msg, QEvent::MouseButtonRelease, grab - QPoint(150, 200), Qt::LeftButton, Qt::NoButton);
    // Released: moving on no longer drags.
    hover(&msg, grab);
    QCOMPARE(msg.pos(), rest - QPoint(150, 200));
    QCOMPARE(msg.size(), QSize(280, 180));
}

// The border zone is three pixels deep: offset 2 still belongs to an edge and offset 3 does not.
// On the far side, 277 of 280 across and 177 of 180 down are the first pixels tested within it. A
// corner wins where two edges meet.
void TestDeskAlarmPopup::edgeZones_data()
{
    QTest::addColumn<QPoint>("offset"); // from the top-left pixel
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("cursor");

    QTest::newRow("top-left corner") << QPoint(0, 0) << int(SmartHomeMsg::TopLeft) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right corner") << QPoint(279, 179) << int(SmartHomeMsg::BottomRight)
                                         << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left corner") << QPoint(2, 177) << int(SmartHomeMsg::BottomLeft) << int(Qt::SizeBDiagCursor);
    QTest::newRow("top-right corner") << QPoint(277, 2) << int(SmartHomeMsg::TopRight) << int(Qt::SizeBDiagCursor);
    QTest::newRow("left edge, 2 px in") << QPoint(2, 90) << int(SmartHomeMsg::Left) << int(Qt::SizeHorCursor);
    QTest::newRow("right edge") << QPoint(279, 90) << int(SmartHomeMsg::Right) << int(Qt::SizeHorCursor);
    QTest::newRow("top edge") << QPoint(140, 1) << int(SmartHomeMsg::Top) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom edge") << QPoint(140, 179) << int(SmartHomeMsg::Bottom) << int(Qt::SizeVerCursor);
    QTest::newRow("3 px in is inside") << QPoint(3, 3) << int(SmartHomeMsg::NoEdge) << int(Qt::ArrowCursor);
    QTest::newRow("middle") << QPoint(140, 90) << int(SmartHomeMsg::NoEdge) << int(Qt::ArrowCursor);
}

void TestDeskAlarmPopup::edgeZones()
{
    QFETCH(QPoint, offset);
    QFETCH(int, zone);
    QFETCH(int, cursor);

    SmartHomeMsg msg(QStringLiteral("Alarm Prompt Dialog"), QString());
    msg.show();
    QTRY_COMPARE_WITH_TIMEOUT(msg.pos(), msg.restingPosition(), 10000);
    // One move without a button updates both the zone and the cursor, and the two must agree,
    // since the cursor tells the user what a press would do.
    hover(&msg, msg.mapToGlobal(offset));
    QCOMPARE(msg.edgeZone(), zone);
    QCOMPARE(int(msg.cursor().shape()), cursor);
}

void TestDeskAlarmPopup::edgeDragKeepsSize_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QPoint>("pull");
    QTest::addColumn<bool>("staysPut");

    // The size is fixed: setting the new rectangle only moves the window to
    // its top-left, so dragging a right or bottom edge moves nothing.
    QTest::newRow("right edge") << QPoint(279, 90) << QPoint(40, 0) << true;
    QTest::newRow("bottom edge") << QPoint(140, 179) << QPoint(0, 40) << true;
    QTest::newRow("bottom-right corner") << QPoint(279, 179) << QPoint(-30, -30) << true;
    // A top edge does move the window. Offset (278, 1) in a window at (100, 100) is y 101; pulled
    // up by 20 it is 81, and the window's top lands on the pointer's 81, not on 80.
    QTest::newRow("top-right corner") << QPoint(278, 1) << QPoint(0, -20) << false;
}

void TestDeskAlarmPopup::edgeDragKeepsSize()
{
    QFETCH(QPoint, offset);
    QFETCH(QPoint, pull);
    QFETCH(bool, staysPut);

    SmartHomeMsg msg(QStringLiteral("Alarm Prompt Dialog"), QString());
    msg.show();
    QTRY_COMPARE_WITH_TIMEOUT(msg.pos(), msg.restingPosition(), 10000);
    // A fixed place away from the screen corner gives the expected positions plain numbers and
    // leaves room for the pull in both directions.
    msg.move(100, 100);
    const QPoint start = msg.mapToGlobal(offset);
    hover(&msg, start);
    QVERIFY(msg.edgeZone() != SmartHomeMsg::NoEdge);
    sendMouse(&msg, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&msg, QEvent::MouseMove, start + pull, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(msg.size(), QSize(280, 180));
    if (staysPut)
        QCOMPARE(msg.pos(), QPoint(100, 100));
    else
        QCOMPARE(msg.pos().y(), (start + pull).y());
    sendMouse(&msg, QEvent::MouseButtonRelease, start + pull, Qt::LeftButton, Qt::NoButton);
    // Releasing the button brings the arrow back, so no resize cursor is left over from the drag.
    QCOMPARE(int(msg.cursor().shape()), int(Qt::ArrowCursor));
}

// QTEST_MAIN supplies main() with a QApplication, which widgets need. The moc file is included
// after it because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestDeskAlarmPopup)
#include "test_deskalarm_popup.moc"
