/*
 * Checks two small picture widgets on their own: the square face and the two skins of
 * QtSvgPushButton, and the click and enter signals of QMyLabel. The geometry and click cases are
 * tables, and each row builds a fresh widget, so no press or skin carries over to the next. Events
 * go straight to a widget that is never shown, and pictures come from grab().
 */
#include "ui/base/qmylabel.h"
#include "ui/base/qtsvgpushbutton.h"

#include <QSignalSpy>
#include <QTest>

class TestPictureWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void svgButtonFace_data();
    void svgButtonFace();
    void svgButtonSkins();
    void labelClicks_data();
    void labelClicks();
    void labelEnteredEveryTime();
};

void TestPictureWidgets::init()
{
    // The pattern holds for one test function only, so it is set here before each one.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
}

void TestPictureWidgets::svgButtonFace_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("face");

    // The side is the shorter of width and height, here 24, which leaves (100 - 24) / 2 = 38
    // pixels to the left.
    QTest::newRow("100 x 24 centres a square") << QSize(100, 24) << QRect(38, 0, 24, 24);
    // Spare height is not split as spare width is: the side is 20, and all 40 spare pixels stay
    // below the face.
    QTest::newRow("20 x 60 square at the top") << QSize(20, 60) << QRect(0, 0, 20, 20);
    QTest::newRow("square fills") << QSize(40, 40) << QRect(0, 0, 40, 40);
}

void TestPictureWidgets::svgButtonFace()
{
    QFETCH(QSize, size);
    QFETCH(QRect, face);
    QtSvgPushButton button;
    QCOMPARE(button.sizeHint(), QSize(100, 24));
    button.resize(size);
    QCOMPARE(button.buttonRect(), face);
}

void TestPictureWidgets::svgButtonSkins()
{
    QtSvgPushButton button;
    button.resize(40, 40);
    const QImage normal = button.grab().toImage();
    button.setSkin(true);
    QVERIFY(button.isPressedSkin());
    const QImage pressed = button.grab().toImage();
    button.setSkin(false);
    const QImage normalAgain = button.grab().toImage();

    // Both faces were drawn from the compiled-in pictures: each paints
    // something, they differ, and switching back gives the first again.
    QCOMPARE(normal.pixelColor(20, 20).alpha(), 255);
    QCOMPARE(pressed.pixelColor(20, 20).alpha(), 255);
    QVERIFY(normal != pressed);
    QCOMPARE(normalAgain, normal);
}

void TestPictureWidgets::labelClicks_data()
{
    QTest::addColumn<bool>("press");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");

    QTest::newRow("press and release on the label") << true << QPoint(5, 5) << 1;
    QTest::newRow("release far away still counts") << true << QPoint(500, 500) << 1;
    QTest::newRow("release without press") << false << QPoint(5, 5) << 0;
}

void TestPictureWidgets::labelClicks()
{
    QFETCH(bool, press);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);

    QMyLabel label;
    label.resize(50, 20);
    QSignalSpy clicked(&label, &QMyLabel::clicked);
    // What counts is a press before the release, not the button or the place: the right button
    // clicks too.
    if (press)
        QTest::mousePress(&label, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::RightButton, {}, releaseAt);
    QCOMPARE(clicked.count(), clicks);
    // A second release on its own adds nothing.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), clicks);
}

void TestPictureWidgets::labelEnteredEveryTime()
{
    QMyLabel label;
    QSignalSpy entered(&label, &QMyLabel::entered);
    // No leave event comes between the enter events, so the label must signal each one without
    // waiting for a leave.
    for (int i = 0; i < 3; ++i) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&label, &enter);
    }
    QCOMPARE(entered.count(), 3);
}

QTEST_MAIN(TestPictureWidgets)
#include "test_picturewidgets.moc"
