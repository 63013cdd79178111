/*
 * Tests a fan-shaped dial and a scrolling curve chart, both as real widgets and through the plain
 * functions that work out their numbers and texts. Many checks are table driven: a function ending
 * in _data adds rows, and the slot of the same name runs once per row and fetches its columns.
 * Drawing checks grab a widget into an image and look at its pixels or compare it with another
 * picture. The chart paints the time from a clock shared by the program, so comparisons between
 * pictures pin that clock first, and cleanup lets it go again.
 */
#include "core/clock.h"
#include "ui/datachart.h"
#include "ui/dynamicchart.h"

#include "curvetestutil.h"

#include <QTest>

#include <limits>

using namespace CurveTest;

namespace {
// NaN compares unequal to itself, so a plain "same value as before" check does not recognise it;
// the second NaN in dialSameValueNoPaint covers that case.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    // Put back to 0 between the steps of a test, so that each wait counts only the paints since
    // then.
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the watched widget still paints.
        return false;
    }
};

// Whether a column of the image holds `colour` within `rows` of y.
bool columnHas(const QImage& image, int x, double y, const QColor& colour, int rows = 1)
{
    // Rounding may put a line one row off: with rows = 1 and y = 150.4 the rows 149, 150 and 151
    // are tried. Rows outside the image are skipped, but x is not checked and has to lie inside
    // it. The colour must match exactly.
    for (int dy = -rows; dy <= rows; ++dy) {
        const int row = qRound(y) + dy;
        if (row >= 0 && row < image.height() && image.pixelColor(x, row) == colour)
            return true;
    }
    return false;
}
} // namespace

// A failed check returns from its slot at once and leaves the rest of that row unrun, so state
// shared between tests is put back in cleanup and not at the end of a slot.
class TestCurveWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialZones_data();
    void dialZones();
    void dialFan_data();
    void dialFan();
    void dialStartStepStopsAtTarget();
    void dialLabels_data();
    void dialLabels();
    void dialValueText_data();
    void dialValueText();
    void dialRadius_data();
    void dialRadius();
    void dialSameValueNoPaint();
    void dialWithoutValue();

    void chartKeepsWhatItsBoxHolds();
    void chartFirstValues();
    void chartValueLabels_data();
    void chartValueLabels();
    void chartSkipsNonFinite_data();
    void chartSkipsNonFinite();
    void chartInitValueClearsAll();
    void chartCurveThreeOnTop();
    void chartClockLabels_data();
    void chartClockLabels();
    void chartPaintsThePinnedClock();
    void chartBottomValueClearOfClock_data();
    void chartBottomValueClearOfClock();
};

void TestCurveWidgets::init()
{
    // Turns a warning from Qt's connection by slot name into a failure; otherwise it would only be
    // printed. The setting ends with the test function, which is why it is made anew here each
    // time.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QMetaObject::connectSlotsByName")));
}

void TestCurveWidgets::cleanup()
{
    // Runs after each row, even when a check failed halfway, so a pinned time cannot leak into the
    // next test.
    AppClock::release();
}

// ------------------------------------------------------------------ dial

void TestCurveWidgets::dialZones_data()
{
    QTest::addColumn<QList<int>>("colors");
    QTest::addColumn<QList<int>>("limits");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("code");

    // The middle zone includes both of its ends: 200.0 already belongs to it and 250.0 still does.
    const QList<int> three{0, 1, 2}, limits{200, 250};
    QTest::newRow("three zones, below the first limit") << three << limits << 199.9 << 0;
    QTest::newRow("three zones, on the first limit") << three << limits << 200.0 << 1;
    QTest::newRow("three zones, on the second limit") << three << limits << 250.0 << 1;
    QTest::newRow("three zones, above the second limit") << three << limits << 250.1 << 2;
    // With two codes only the first limit counts: 100.0 gives the second code, 2, although it lies
    // below the other limit, 120.
    QTest::newRow("two zones, below the limit") << QList<int>{0, 2} << QList<int>{100, 120} << 99.9 << 0;
    QTest::newRow("two zones, on the limit") << QList<int>{0, 2} << QList<int>{100, 120} << 100.0 << 2;
    QTest::newRow("two zones, far above") << QList<int>{0, 2} << QList<int>{100, 120} << 500.0 << 2;
    // The first two limits are both 1, so 100 is past the second one and gets the last code.
    QTest::newRow("initial zones, inside the range") << three << QList<int>{1, 1, 1} << 100.0 << 2;
    // One code is too few to choose from, and the answer is -1.
    QTest::newRow("too few codes") << QList<int>{0} << QList<int>{1} << 5.0 << -1;
}

void TestCurveWidgets::dialZones()
{
    QFETCH(QList<int>, colors);
    QFETCH(QList<int>, limits);
    QFETCH(double, value);
    QFETCH(int, code);
    QCOMPARE(DialMath::zoneCode(value, colors, limits), code);
}

void TestCurveWidgets::dialFan_data()
{
    QTest::addColumn<bool>("configure"); // false: the dial as constructed (60-300, zones 1, 1, 1)
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("box");

    // Rows with configure false leave min and max unused; their zeros only fill the columns.
    QTest::newRow("initial zones are red") << false << 0.0 << 0.0 << 100.0 << 2 << "100";
    QTest::newRow("initial range, no value set") << false << 0.0 << 0.0 << 0.0 << CoverCode << "0";
    // Limiting works at the top only: on 60-300 a value of 30 stays 30 with the fan covered, while
    // 400 is cut to 300.
    QTest::newRow("below the minimum shows itself") << false << 0.0 << 0.0 << 30.0 << CoverCode << "30";
    QTest::newRow("above the maximum shows the maximum") << false << 0.0 << 0.0 << 400.0 << 2 << "300";
    QTest::newRow("zero on a range from zero") << true << 0.0 << 100.0 << 0.0 << CoverCode << "0";
    // A range of no width, or one turned round, gives no share of the fan to uncover; the dial
    // stays covered and still keeps the value it was given.
    QTest::newRow("maximum equals minimum") << true << 50.0 << 50.0 << 50.0 << CoverCode << "50";
    QTest::newRow("maximum below minimum") << true << 80.0 << 20.0 << 10.0 << CoverCode << "10";
    // Values that are not finite are kept as they are. Even plus infinity is not limited to the
    // maximum of 100.
    QTest::newRow("not a number") << true << 0.0 << 100.0 << NaN << CoverCode << "nan";
    QTest::newRow("infinite") << true << 0.0 << 100.0 << Inf << CoverCode << "inf";
    QTest::newRow("minus infinite") << true << 0.0 << 100.0 << -Inf << CoverCode << "-inf";
}

void TestCurveWidgets::dialFan()
{
    QFETCH(bool, configure);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(int, code);
    QFETCH(QString, box);

    DataChart dial;
    dial.resize(150, 120);
    if (configure) {
        dial.setMinValue(min);
        dial.setMaxValue(max);
        dial.setRadioValue({0, 1, 2}, {100, 120});
    }
    dial.setValue(value);
    // Compared as text, which lets a row expect "nan" where an ordinary equality of numbers would
    // fail.
    QCOMPARE(DialMath::valueText(dial.value()), box);
    const QColor sample = fanSample(&dial);
    QVERIFY2(near(sample, expected(code)), qPrintable(sample.name()));
}

void TestCurveWidgets::dialStartStepStopsAtTarget()
{
    // A dial at 0 with a minimum of 0 is fully covered, also after its
    // one-off start step (which used to leave it at 0.5).
    DataChart dial;
    dial.resize(150, 120);
    dial.setMinValue(0);
    dial.setMaxValue(100);
    // Gives the start step time to run; without the wait the check could pass before the step had
    // touched the value.
    QTest::qWait(50);
    QCOMPARE(dial.displayedValue(), 0.0);
    QVERIFY(near(fanSample(&dial), Cover));
    // The cover shrinks in proportion to the value: 0.5 of 100 leaves 2560 * 0.995 = 2547.2, cut
    // to 2547. A displayed value left at 0.5 would thus uncover a sliver of the fan.
    QCOMPARE(DialMath::coverSpan(0, 0, 100), 2560);
    QCOMPARE(DialMath::coverSpan(0.5, 0, 100), 2547);
}

void TestCurveWidgets::dialWithoutValue()
{
    // A reading the UPS did not give: no zone colour, the fan covered, and
    // the same value as before shown again once the reading is back.
    DataChart dial;
    dial.resize(150, 120);
    dial.setMinValue(0);
    dial.setMaxValue(100);
    dial.setRadioValue({0, 1, 2}, {100, 120});
    dial.setValue(90);
    QVERIFY(dial.hasValue());
    QVERIFY(near(fanSample(&dial), expected(0)));
    dial.setNoValue();
    QVERIFY(!dial.hasValue());
    QVERIFY(near(fanSample(&dial), Cover));
    // The same 90 as before the gap. If the dial skipped it as unchanged, the fan would stay
    // covered.
    dial.setValue(90);
    QVERIFY(dial.hasValue());
    QVERIFY(near(fanSample(&dial), expected(0)));
}

void TestCurveWidgets::dialLabels_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QStringList>("labels");

    // Six labels stand at five equal steps: 60-300 gives (300 - 60) / 5 = 48, hence 60, 108, 156
    // and so on.
    QTest::newRow("0-100") << 0.0 << 100.0 << QStringList{"0", "20", "40", "60", "80", "100"};
    QTest::newRow("60-300") << 60.0 << 300.0 << QStringList{"60", "108", "156", "204", "252", "300"};
    // The step 2 / 5 = 0.4 is cut to 0 before it is added up, so even the last label is 0 and not
    // 2.
    QTest::newRow("0-2 truncates every step") << 0.0 << 2.0 << QStringList{"0", "0", "0", "0", "0", "0"};
    QTest::newRow("0-710") << 0.0 << 710.0 << QStringList{"0", "142", "284", "426", "568", "710"};
}

void TestCurveWidgets::dialLabels()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QStringList, labels);
    QCOMPARE(DialMath::labelTexts(min, max), labels);
}

void TestCurveWidgets::dialValueText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("integer") << 150.0 << "150";
    QTest::newRow("one decimal") << 37.5 << "37.5";
    QTest::newRow("zero") << 0.0 << "0";
    // Texts have up to six significant digits, which sends 1234567 into exponent form.
    QTest::newRow("seven digits") << 1234567.0 << "1.23457e+06";
    // 13.65 as a float is about 13.6499996 once widened to double; six digits round it back to
    // 13.65.
    QTest::newRow("float reading") << double(13.65f) << "13.65";
}

void TestCurveWidgets::dialValueText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(DialMath::valueText(value), text);
}

void TestCurveWidgets::dialRadius_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("radius");

    // The radius is the smaller of half the width and the full height: min(150, 100) = 100 here,
    // min(50, 300) = 50 in the next row, and a width of 151 gives 75.5, cut to 75.
    QTest::newRow("300 x 100") << QSize(300, 100) << 100;
    QTest::newRow("100 x 300") << QSize(100, 300) << 50;
    QTest::newRow("odd width truncates") << QSize(151, 200) << 75;
}

void TestCurveWidgets::dialRadius()
{
    QFETCH(QSize, size);
    QFETCH(int, radius);
    QCOMPARE(DialMath::radius(size.width(), size.height()), radius);
    DataChart dial;
    dial.resize(size);
    // The fan takes 0.7 of that radius, so the 151 x 200 dial draws it at 52.5.
    QCOMPARE(dial.fanRadius(), 0.7 * radius);
}

void TestCurveWidgets::dialSameValueNoPaint()
{
    DataChart dial;
    dial.resize(150, 120);
    dial.show();
    // The window has to be up and its first paint done before counting begins, or that paint would
    // be counted as well.
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    QTest::qWait(50); // the start step is over
    PaintCounter counter;
    dial.installEventFilter(&counter);

    dial.setValue(70);
    // A paint arrives later through the event loop, so the check polls until it is there.
    QTRY_COMPARE(counter.paints, 1);
    counter.paints = 0;
    dial.setValue(70);
    dial.setValue(400); // limited to the maximum, 300
    QTRY_COMPARE(counter.paints, 1);
    counter.paints = 0;
    // The dial already stands at 300 after limiting 400, so this changes nothing and the one paint
    // expected belongs to the NaN.
    dial.setValue(300);
    dial.setValue(NaN);
    QTRY_COMPARE(counter.paints, 1);
    counter.paints = 0;
    dial.setValue(NaN);
    // Waiting for a count of 0 would succeed at once, so pending events are run by hand: a first
    // round may post an update that the second delivers.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
}

// ----------------------------------------------------------------- chart

void TestCurveWidgets::chartKeepsWhatItsBoxHolds()
{
    // Never shown nor painted: the limit comes from the size alone.
    DynamicChart chart;
    chart.resize(538, 300);
    // One value takes 5 pixels, so a plot box of 455 holds 455 / 5 = 91 values.
    QCOMPARE(int(chart.plotBox().width()), 455);
    for (int i = 1; i <= 100; ++i)
        chart.addData(0, i);
    // The newest value comes first: after adding 1 to 100, the 91 that are kept run from 100 down
    // to 10.
    const QVector<double> values = chart.curveValues(0);
    QCOMPARE(values.size(), 91);
    QCOMPARE(values.first(), 100.0);
    QCOMPARE(values.last(), 10.0);

    // A narrower box keeps the length: each new value drops the one at
    // the new limit.
    chart.resize(300, 300);
    chart.addData(0, 101);
    QCOMPARE(chart.curveValues(0).size(), 91);
    QCOMPARE(chart.curveValues(0).first(), 101.0);
}

void TestCurveWidgets::chartFirstValues()
{
    DynamicChart chart;
    chart.resize(538, 300);
    const QRectF box = chart.plotBox();
    // Maps a value to its height on a scale of 400. Since y grows downwards, 0 lies on the bottom
    // edge and larger values have a smaller y.
    auto y = [&](double v) { return box.bottom() - v * box.height() / 400; };

    chart.addData(1, 100);
    // The first value is stored twice, so there is already a pair to draw a line between. That
    // line has no length, as both points lie on the right edge.
    QCOMPARE(chart.curveValues(1), (QVector<double>{100, 100}));
    QVector<QLineF> lines = ChartMath::segments(chart.curveValues(1), box, 400);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].p1(), QPointF(box.right(), y(100)));
    QCOMPARE(lines[0].p2(), QPointF(box.right(), y(100)));

    chart.addData(1, 300);
    // The list is now 300, 100, 100. The two newest points share the right edge, which makes a
    // vertical line, and the third lies 5 pixels to the left.
    lines = ChartMath::segments(chart.curveValues(1), box, 400);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QLineF(box.right(), y(300), box.right(), y(100)));
    QCOMPARE(lines[1], QLineF(box.right(), y(100), box.right() - 5, y(100)));

    // The top of the scale lies on the top edge of the box.
    chart.addData(1, 400);
    lines = ChartMath::segments(chart.curveValues(1), box, 400);
    QCOMPARE(lines[0].p1().y(), box.top());
    QVERIFY(chart.curveValues(0).isEmpty());
}

void TestCurveWidgets::chartValueLabels_data()
{
    QTest::addColumn<int>("yMax");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("400") << 400 << QStringList{"400", "360", "320", "280", "240", "200", "160", "120", "80", "40", "0"};
    // Steps are whole numbers counted down from the top: 255 / 10 is cut to 25, so ten steps end
    // at 5 rather than 0.
    QTest::newRow("255") << 255 << QStringList{"255", "230", "205", "180", "155", "130", "105", "80", "55", "30", "5"};
}

void TestCurveWidgets::chartValueLabels()
{
    QFETCH(int, yMax);
    QFETCH(QStringList, labels);
    QCOMPARE(ChartMath::valueLabels(yMax), labels);
}

void TestCurveWidgets::chartSkipsNonFinite_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("lines");

    QTest::newRow("all finite") << QVector<double>{1, 2, 3, 4} << 3;
    // A line needs two finite ends, so a bad value in the middle costs both lines that touch it:
    // of 1-NaN, NaN-3 and 3-4 only the last is left. At the end of the list, as in the next row,
    // it costs one.
    QTest::newRow("not a number in the middle") << QVector<double>{1, NaN, 3, 4} << 1;
    QTest::newRow("newest infinite") << QVector<double>{Inf, 2, 3, 4} << 2;
    QTest::newRow("infinite twice") << QVector<double>{Inf, Inf, 3} << 0;
    QTest::newRow("only not a number") << QVector<double>{NaN, NaN} << 0;
}

void TestCurveWidgets::chartSkipsNonFinite()
{
    QFETCH(QVector<double>, values);
    QFETCH(int, lines);
    const QVector<QLineF> segments = ChartMath::segments(values, QRectF(10, 10, 455, 200), 400);
    QCOMPARE(segments.size(), lines);
    for (const QLineF& l : segments)
        QVERIFY(qIsFinite(l.x1()) && qIsFinite(l.y1()) && qIsFinite(l.x2()) && qIsFinite(l.y2()));
    // A scale of 0 gives no coordinate either.
    QVERIFY(ChartMath::segments({1, 2}, QRectF(10, 10, 455, 200), 0).isEmpty());

    // And the chart paints such a curve without trouble.
    DynamicChart chart;
    chart.resize(538, 300);
    // The chart puts the newest value first, so it holds the row in reverse; the bad values are in
    // the curve when grab makes it paint.
    for (double v : values)
        chart.addData(0, v);
    QVERIFY(!chart.grab().isNull());
}

void TestCurveWidgets::chartInitValueClearsAll()
{
    // Both pictures carry clock labels. At a fixed time these come out the same, and a difference
    // has to come from the curves.
    AppClock::pin(QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0)));
    DynamicChart empty;
    empty.resize(538, 300);
    const QImage blank = empty.grab().toImage();

    DynamicChart chart;
    chart.resize(538, 300);
    // The curves stay apart and below 400: they start at 50, 130, 210 and 290, and each rises by
    // 19, to 309 at most.
    for (int i = 0; i < 20; ++i)
        for (int curve = 0; curve < 4; ++curve)
            chart.addData(curve, 50 + 80 * curve + i);
    QVERIFY(chart.grab().toImage() != blank);

    chart.initValue();
    for (int curve = 0; curve < 4; ++curve)
        QVERIFY(chart.curveValues(curve).isEmpty());
    QCOMPARE(chart.grab().toImage(), blank);
}

void TestCurveWidgets::chartCurveThreeOnTop()
{
    DynamicChart chart;
    // Without smoothing the lines keep their exact colours, which columnHas needs.
    chart.setUseAntialiasing(false);
    chart.resize(538, 300);
    for (int i = 0; i < 10; ++i) {
        chart.addData(2, 200);
        chart.addData(3, 200);
        chart.addData(0, 100);
    }
    const QImage image = chart.grab().toImage();
    const QRectF box = chart.plotBox();
    // Ten values, the first stored twice, reach 45 pixels left of the right edge, so a column 20
    // pixels in crosses each curve that has data.
    const int x = int(box.right()) - 20;
    const double y = box.bottom() - 200 * box.height() / 400;
    // Curves 2 and 3 run at the same height. Blue is found there and dark red is not, so curve 3
    // hides curve 2.
    QVERIFY(columnHas(image, x, y, QColor(0, 0, 255)));
    QVERIFY(!columnHas(image, x, y, QColor(170, 0, 0)));
    QVERIFY(columnHas(image, x, box.bottom() - 100 * box.height() / 400, QColor(227, 122, 8)));
    // Curve 1 was never given a value and is not drawn anywhere.
    for (int row = 0; row < image.height(); ++row)
        QVERIFY(image.pixelColor(x, row) != QColor(0, 170, 0));
}

void TestCurveWidgets::chartClockLabels_data()
{
    QTest::addColumn<double>("boxWidth");
    QTest::addColumn<QStringList>("labels");

    // The right edge is now; each label is the time of the value under it.
    QTest::newRow("500 px, 100 s") << 500.0 << QStringList{"58:20", "58:30", "58:40", "58:50", "59:00", "59:10",
                                                           "59:20", "59:30", "59:40", "59:50", "00:00"};
    // 91 s in ten steps makes 9.1 s. The labels start at 11:58:29, and fractions are dropped:
    // 59:14.5 becomes 59:14 and 59:50.9 becomes 59:50.
    QTest::newRow("455 px, 91 s") << 455.0 << QStringList{"58:29", "58:38", "58:47", "58:56", "59:05", "59:14",
                                                          "59:23", "59:32", "59:41", "59:50", "00:00"};
}

void TestCurveWidgets::chartClockLabels()
{
    QFETCH(double, boxWidth);
    QFETCH(QStringList, labels);
    const QDateTime now(QDate(2024, 5, 1), QTime(12, 0, 0));
    QCOMPARE(ChartMath::clockLabels(now, boxWidth), labels);
}

void TestCurveWidgets::chartPaintsThePinnedClock()
{
    // The paint reads the program's clock: pinned, it draws the same
    // labels every time; a second later, different ones.
    AppClock::pin(QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0)));
    DynamicChart chart;
    chart.resize(538, 300);
    const QImage first = chart.grab().toImage();
    QCOMPARE(chart.grab().toImage(), first);
    // The step is in milliseconds: 12:00:00 becomes 12:00:01.
    AppClock::advance(1000);
    QVERIFY(chart.grab().toImage() != first);
    AppClock::pin(QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0)));
    QCOMPARE(chart.grab().toImage(), first);
}

namespace {

// The pixels that differ between two pictures of one size, within `area`,
// as their bounding rectangle (null when none do).
QRect changed(const QImage& a, const QImage& b, const QRect& area)
{
    // Starts as a null rectangle, which uniting ignores, so the result grows from the first
    // differing pixel.
    QRect ink;
    // The area is cut to the picture here, which lets callers pass one that reaches past its edge.
    // Only the size of a is looked at, so b has to be as large.
    for (int y = qMax(area.top(), 0); y <= qMin(area.bottom(), a.height() - 1); ++y) {
        for (int x = qMax(area.left(), 0); x <= qMin(area.right(), a.width() - 1); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace

void TestCurveWidgets::chartBottomValueClearOfClock_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pointSize");
    // The sizes the curve views give their charts, over a status bar of
    // one row and of two.
    QTest::newRow("curve view") << QSize(660, 300) << 9;
    QTest::newRow("low chart") << QSize(660, 180) << 9;
    QTest::newRow("larger type") << QSize(660, 300) << 12;
}

// Bug: the bottom value "0", set half a line low, sat on the first clock
// label. What each label draws is found by changing it alone: the values by
// another scale, the clock labels by another time.
void TestCurveWidgets::chartBottomValueClearOfClock()
{
    QFETCH(QSize, size);
    QFETCH(int, pointSize);
    const QDateTime start(QDate(2024, 5, 1), QTime(12, 0, 0));
    AppClock::pin(start);
    DynamicChart chart;
    QFont font = chart.font();
    font.setPointSize(pointSize);
    chart.setFont(font);
    chart.resize(size);
    const QRectF box = chart.plotBox();
    const QImage zero = chart.grab().toImage();

    // The bottom value: below the grid line above the bottom one.
    const QRect bottomValue(0, int(box.bottom() - box.height() / 20), int(box.left()), size.height());
    // Collects the differences over several scales, since two texts may have pixels in common. By
    // the rule in chartValueLabels, 401, 408 and 404 step down by 40 and end in 1, 8 and 4 in
    // place of the 0.
    QRect value;
    for (int yMax : {401, 408, 404}) {
        chart.setYMaxValue(yMax);
        value |= changed(zero, chart.grab().toImage(), bottomValue);
    }
    // Back to the scale of the first picture, so that from here on only the clock labels differ
    // from it.
    chart.setYMaxValue(400);

    // The first clock label: left of the second tick.
    const QRect firstClock(0, int(box.bottom()), int(box.left() + box.width() / 20), size.height());
    // Several times are needed as well: one second later may change no more than the last digit,
    // and the rest of the label would go unseen.
    QRect clock;
    for (qint64 later : {1, 11, 111, 671, 3333}) {
        AppClock::pin(start.addSecs(later));
        clock |= changed(zero, chart.grab().toImage(), firstClock);
    }
    AppClock::release();

    // A null rectangle intersects nothing, so without this check a label that was not drawn at all
    // would pass the next one.
    QVERIFY2(!value.isNull() && !clock.isNull(), "a label drew nothing where it belongs");
    QCOMPARE(chart.grab().toImage().size(), zero.size());
    // One blank line of pixels at least between them.
    QVERIFY2(!value.adjusted(0, 0, 0, 1).intersects(clock),
             qPrintable(QStringLiteral("the \"0\" at %1,%2 %3x%4 touches the clock label at %5,%6 %7x%8")
                            .arg(value.x())
                            .arg(value.y())
                            .arg(value.width())
                            .arg(value.height())
                            .arg(clock.x())
                            .arg(clock.y())
                            .arg(clock.width())
                            .arg(clock.height())));
}

// Makes a main with a QApplication, which widgets need. The moc output is included because the
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestCurveWidgets)
#include "test_curvewidgets.moc"
