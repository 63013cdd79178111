// A plan made in the schedule editor is carried out: the logging thread's
// tick queues it at its minute, the link thread's tick sends it to the UPS
// simulator on a pseudo-terminal, once.

#include "schedulefixtures.h"
#include "schedulerun.h"
#include "testsupport.h"
#include "upssimclient.h"

#include "comm/serial.h"
#include "core/debugstore.h"
#include "linkprobe.h"
#include "log/data_thread.h"
#include "power/widgets/nextsheduledialog.h"
#include "ui/base/messagebox.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <functional>

namespace {

// Runs `step` on the next modal dialog that shows.
void onNextModal(const std::function<void(QDialog*)>& step)
{
    // Polls because a modal dialog blocks its opener in a nested event loop, so this must be armed
    // before the action that opens the dialog.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before `step` runs, since clicks in there can spin the event loop and a further
        // timeout would run `step` twice. Deletion is deferred because this lambda and its
        // captured `step` belong to the timer's connection.
        timer->stop();
        timer->deleteLater();
        step(dialog);
    });
    timer->start();
}

} // namespace

// Qt Test calls init() before each data row, then the test body once per row.
class TestScheduleEditorUps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editedPlanReachesTheUpsAtItsMinute_data();
    void editedPlanReachesTheUpsAtItsMinute();
};

void TestScheduleEditorUps::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
}

void TestScheduleEditorUps::editedPlanReachesTheUpsAtItsMinute_data()
{
    QTest::addColumn<bool>("weeklyCell"); // else a dated self-test
    QTest::addColumn<QString>("frame");
    // The digits of T02 are the 2 minutes set in the spin box below.
    QTest::newRow("self-test of 2 minutes entered for the next minute") << false << "T02";
    QTest::newRow("weekly shutdown cell, UPS output off") << true << "S01";
}

void TestScheduleEditorUps::editedPlanReachesTheUpsAtItsMinute()
{
    QFETCH(bool, weeklyCell);
    QFETCH(QString, frame);

    TestAppDir app;
    resetScheduleStep();
    clearShutdownStandInCalls();
    UpsSimClient sim;
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    watchSimulator(sim.portName(), true, false);
    QVERIFY(DebugStore::create());

    // Planned at 10:00:50 on Wednesday for 10:01.
    AppClock::pin(moment("2026-12-16 10:00", 50));
    {
        NextSheduleDialog editor(nullptr);
        editor.show();
        if (weeklyCell) {
            auto* table = editor.findChild<QTableWidget*>(QStringLiteral("timeShedTableWidget"));
            onNextModal([](QDialog* d) {
                d->findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->setTime(QTime(10, 1));
                d->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            });
            // Row 3 has to be Wednesday's, as the check below expects 16 December. The signal is
            // emitted by hand, with the modal step already armed.
            emit table->itemClicked(table->item(3, 0));
        } else {
            onNextModal([](QDialog* d) {
                d->findChild<QDateTimeEdit*>(QStringLiteral("dateTimeEdit"))->setDateTime(moment("2026-12-16 10:01"));
                d->findChild<QRadioButton*>(QStringLiteral("Tast_4"))->click();
                d->findChild<QSpinBox*>(QStringLiteral("Tast_4_Time"))->setValue(2);
                d->findChild<QPushButton*>(QStringLiteral("TaskOK"))->click();
            });
            QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("SpecialShedAdd")), Qt::LeftButton);
        }
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        QVERIFY(!editor.isVisible());
    }
    const Schedule planned = scheduleInForce();
    // Only the field for this row's kind of plan is compared.
    QCOMPARE(weeklyCell ? planned.NextSD_Time : planned.NextST_Time, at("2026-12-16 10:01"));

    data_thread logger;
    logger.creat_path();
    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));

    // The logging thread ticks every second, the link every other second.
    int linkTicks = 0;
    int linkTicksBefore = 0;
    // Second 60 is 10:01:00 and 80 is 10:01:20. The even seconds give 16 link ticks, five of them
    // (50 to 58) before the minute turns.
    for (int second = 50; second <= 80; ++second) {
        // Runs ahead of the link within a second, so a plan queued at second 60 can go out on that
        // same second's link tick.
        logger.threadTimer();
        if (second % 2 == 0) {
            ++linkTicks;
            if (second < 60)
                ++linkTicksBefore;
            link.threadTimer();
        }
        AppClock::advance(1000);
    }

    // Frames arrive asynchronously, hence the wait. One frame per link tick is what lets a frame's
    // index stand for its tick.
    QTRY_COMPARE_WITH_TIMEOUT(sim.frames().size(), linkTicks, 10000);
    const QStringList frames = sim.frames();
    // The logger ticks 21 times within 10:01, and the plan must still be sent just once.
    QCOMPARE(frames.count(frame), 1);
    // Sent by the first link tick of 10:01.
    QCOMPARE(frames.indexOf(frame), linkTicksBefore);
    QCOMPARE(shutdownStandInCalls(), 0);

    // A weekly plan moves on seven days, from the 16th to the 23rd, while a dated one is used up
    // and leaves an empty time.
    const Schedule after = scheduleInForce();
    if (weeklyCell)
        QCOMPARE(after.NextSD_Time, at("2026-12-23 10:01"));
    else
        QCOMPARE(after.NextST_Time, QString());

    DebugStore::remove();
    sim.stop();
    AppClock::release();
}

QTEST_MAIN(TestScheduleEditorUps)
#include "test_scheduleeditor_ups.moc"
