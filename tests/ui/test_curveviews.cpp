#include "core/clock.h"
#include "core/curverecord.h"
#include "core/globalvar.h"
#include "ui/datachart.h"
#include "ui/dynamicchart.h"
#include "ui/mainwindow.h"
#include "ui/rtsinglegraphform.h"
#include "ui/rtthreegraphform.h"

#include "curvetestutil.h"
#include "mainwindowprobe.h"
#include "snapshots.h"
#include "viewhistory.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWriteLocker>

#include <cmath>
#include <limits>
#include <memory>

using namespace CurveTest;

namespace {
QString text(QWidget* view, const char* name)
{
    auto* label = view->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

template <typename T> T* child(QWidget* view, const char* name)
{
    T* w = view->findChild<T*>(QLatin1String(name));
    Q_ASSERT(w);
    return w;
}

bool fullyCovered(DataChart* dial)
{
    return near(fanSample(dial), Cover);
}

// The live record of the family of `mode`, communicating, with the input
// voltage (R for three phases) at `volts` and the other curves well apart.
void setLive(int mode, double volts)
{
    {
        QWriteLocker l(&Com_Set.lock);
        Com_Set.DeviceComMode = mode;
        Com_Set.ComName = QStringLiteral("None");
    }
    if (isSinglePhaseMode(mode)) {
        QWriteLocker l(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComOk;
        SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].SetValue(float(volts));
        SinglePhUPS.analog[SinglePhaseAnalog::OutputVoltage].SetValue(100);
        SinglePhUPS.analog[SinglePhaseAnalog::BatteryVoltage].SetValue(13);
    } else {
        QWriteLocker l(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComOk;
        ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].SetValue(float(volts));
        ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageS].SetValue(100);
        ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageT].SetValue(60);
        ThreePhUPS.analog[ThreePhaseAnalog::InputFrequency].SetValue(20);
    }
}

// What the link thread does after each tick.
void linkTick(int mode)
{
    CurveRecord::take(familyOf(mode));
}

// Every reading the curves of `mode`'s family draw, apart from each other and
// moving with `second`, and the link state.
void setMoving(int mode, int second, bool communicating)
{
    auto fill = [&](auto& record, const int* slotTable, int count) {
        QWriteLocker l(&record.lock);
        record.comState = communicating ? ComOk : ComLost;
        for (int i = 0; i < count; ++i)
            record.analog[slotTable[i]].SetValue(float(20 + 9 * i + second % 13));
    };
    if (isSinglePhaseMode(mode))
        fill(SinglePhUPS, CurveRecord::SinglePhaseSlots, CurveRecord::SinglePhaseSlotCount);
    else
        fill(ThreePhUPS, CurveRecord::ThreePhaseSlots, CurveRecord::ThreePhaseSlotCount);
}

// Every curve of the family's Curve View, chart by chart.
QVector<QVector<double>> allCurves(QWidget* window, int mode)
{
    QVector<QVector<double>> curves;
    auto* view =
        window->findChild<QWidget*>(QLatin1String(isSinglePhaseMode(mode) ? "singleCurveView" : "threeCurveView"));
    for (DynamicChart* chart : view->findChildren<DynamicChart*>())
        for (int c = 0; c < 4; ++c)
            curves << chart->curveValues(c);
    return curves;
}

// The chart of the input voltage and its curve: the single-phase curve 1,
// the three-phase Input page's curve 0.
DynamicChart* inputChart(QWidget* window, int mode, int* curve)
{
    *curve = isSinglePhaseMode(mode) ? 1 : 0;
    return child<DynamicChart>(window, isSinglePhaseMode(mode) ? "widget_single" : "widget_in");
}

QColor curveColour(int curve)
{
    return curve == 1 ? QColor(0, 170, 0) : QColor(227, 122, 8);
}

// Whether the curve's colour lies at (x, y), a pixel or two either way.
bool drawnAt(const QImage& image, double x, double y, const QColor& colour)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint p(qRound(x) + dx, qRound(y) + dy);
            if (image.rect().contains(p) && image.pixelColor(p) == colour)
                return true;
        }
    return false;
}

// Counts what a hidden view must not cost: paints, layouts, resizes.
class CostCounter : public QObject
{
public:
    explicit CostCounter(QWidget* root) : root(root) {}
    int events = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const auto t = e->type();
        if (t != QEvent::Paint && t != QEvent::LayoutRequest && t != QEvent::UpdateRequest && t != QEvent::Resize)
            return false;
        for (QObject* p = o; p; p = p->parent())
            if (p == root) {
                ++events;
                break;
            }
        return false;
    }

private:
    QObject* root;
};
} // namespace

class TestCurveViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void singleDials_data();
    void singleDials();
    void singleVoltageTexts_data();
    void singleVoltageTexts();
    void singleCaptions();
    void singleNoDataLook();

    void threeLoadDials_data();
    void threeLoadDials();
    void threeWideRangeStays();
    void threeValueTexts();
    void threeShowingAPageAddsAPoint();
    void threeLossLeavesNoValues();
    void threeNeverShownPageKeepsItsHistory();
    void threeCaptionsAndLimits();
    void tabFaces();
    void valueTextsShowTheLastSnapshot_data();
    void valueTextsShowTheLastSnapshot();

    void hiddenWindowKeepsTheCurves_data();
    void hiddenWindowKeepsTheCurves();
    void hiddenGapStaysAGap_data();
    void hiddenGapStaysAGap();
    void neverShownCurvesKeepTheirHistory_data();
    void neverShownCurvesKeepTheirHistory();
    void hiddenCurvesAreTheShownOnes_data();
    void hiddenCurvesAreTheShownOnes();
};

void TestCurveViews::initTestCase()
{
    MainWindowProbe::Info_init();
}

void TestCurveViews::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QMetaObject::connectSlotsByName")));
    UI_SinglePhTemp = SinglePhase_Temp();
    UI_ThreePhTemp = ThreePhase_Temp();
    CurveRecord::clear();
}

// ---------------------------------------------------------- single phase

void TestCurveViews::singleDials_data()
{
    QTest::addColumn<QString>("dial");
    QTest::addColumn<int>("reading");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("shown");

    const double NaN = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("load 99.9 green") << "widget_1" << int(SinglePhaseAnalog::LoadLevel) << 99.9 << 0 << 99.9;
    QTest::newRow("load 100 yellow") << "widget_1" << int(SinglePhaseAnalog::LoadLevel) << 100.0 << 1 << 100.0;
    QTest::newRow("load 120 yellow") << "widget_1" << int(SinglePhaseAnalog::LoadLevel) << 120.0 << 1 << 120.0;
    QTest::newRow("load 135 red") << "widget_1" << int(SinglePhaseAnalog::LoadLevel) << 135.0 << 2 << 135.0;
    QTest::newRow("load 160 shows 150 red") << "widget_1" << int(SinglePhaseAnalog::LoadLevel) << 160.0 << 2 << 150.0;
    QTest::newRow("load not a number covered")
        << "widget_1" << int(SinglePhaseAnalog::LoadLevel) << NaN << CoverCode << NaN;
    QTest::newRow("temperature 99.9 green") << "widget_2" << int(SinglePhaseAnalog::Temperature) << 99.9 << 0 << 99.9;
    QTest::newRow("temperature 100 red") << "widget_2" << int(SinglePhaseAnalog::Temperature) << 100.0 << 2 << 100.0;
    QTest::newRow("capacity 29 red") << "widget_3" << int(SinglePhaseAnalog::BatteryCapacity) << 29.0 << 2 << 29.0;
    QTest::newRow("capacity 30 yellow") << "widget_3" << int(SinglePhaseAnalog::BatteryCapacity) << 30.0 << 1 << 30.0;
    QTest::newRow("capacity 60 yellow") << "widget_3" << int(SinglePhaseAnalog::BatteryCapacity) << 60.0 << 1 << 60.0;
    QTest::newRow("capacity 60.5 green") << "widget_3" << int(SinglePhaseAnalog::BatteryCapacity) << 60.5 << 0 << 60.5;
    QTest::newRow("frequency 39.9 red") << "widget_4" << int(SinglePhaseAnalog::InputFrequency) << 39.9 << 2 << 39.9;
    QTest::newRow("frequency 40 green") << "widget_4" << int(SinglePhaseAnalog::InputFrequency) << 40.0 << 0 << 40.0;
    QTest::newRow("frequency 60 green") << "widget_4" << int(SinglePhaseAnalog::InputFrequency) << 60.0 << 0 << 60.0;
    QTest::newRow("frequency 60.1 red") << "widget_4" << int(SinglePhaseAnalog::InputFrequency) << 60.1 << 2 << 60.1;
    QTest::newRow("frequency 0, mains absent, covered")
        << "widget_4" << int(SinglePhaseAnalog::InputFrequency) << 0.0 << CoverCode << 0.0;
}

void TestCurveViews::singleDials()
{
    QFETCH(QString, dial);
    QFETCH(int, reading);
    QFETCH(double, value);
    QFETCH(int, code);
    QFETCH(double, shown);

    RTSingleGraphForm view;
    view.resize(810, 512);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* d = child<DataChart>(&view, dial.toLatin1().constData());
    // Away from 0 first, so that a value of 0 is a change too.
    UI_SinglePhTemp = Snapshots::singlePhase({{reading, 77}});
    view.RefreshRtSingleChartInfo();
    UI_SinglePhTemp = Snapshots::singlePhase({{reading, value}});
    view.RefreshRtSingleChartInfo();

    QCOMPARE(DialMath::valueText(d->value()), DialMath::valueText(float(shown)));
    const QColor sample = fanSample(d);
    QVERIFY2(near(sample, expected(code)), qPrintable(sample.name()));
}

void TestCurveViews::singleVoltageTexts_data()
{
    QTest::addColumn<int>("reading");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("input 229.5") << int(SinglePhaseAnalog::InputVoltage) << "label_input_vol" << 229.5 << "229.5V";
    QTest::newRow("output 230") << int(SinglePhaseAnalog::OutputVoltage) << "label_output_vol" << 230.0 << "230V";
    QTest::newRow("battery 13.65") << int(SinglePhaseAnalog::BatteryVoltage) << "label_batt_vol" << 13.65 << "13.65V";
    QTest::newRow("input 1234567") << int(SinglePhaseAnalog::InputVoltage) << "label_input_vol" << 1234567.0
                                   << "1.23457e+06V";
}

void TestCurveViews::singleVoltageTexts()
{
    QFETCH(int, reading);
    QFETCH(QString, label);
    QFETCH(double, value);
    QFETCH(QString, shown);

    RTSingleGraphForm view;
    UI_SinglePhTemp = Snapshots::singlePhase({{reading, value}});
    view.RefreshRtSingleChartInfo();
    QCOMPARE(text(&view, label.toLatin1().constData()), shown);

    // The curve of the reading got the value; curve 0 gets nothing.
    const int curve = reading == 0 ? 1 : reading == 2 ? 2 : 3;
    auto* chart = child<DynamicChart>(&view, "widget_single");
    QCOMPARE(chart->curveValues(curve).first(), double(float(value)));
    QVERIFY(chart->curveValues(0).isEmpty());
}

void TestCurveViews::singleCaptions()
{
    UI_SinglePhTemp = Snapshots::typicalSinglePhase();
    RTSingleGraphForm view;
    QCOMPARE(text(&view, "label_1"), QStringLiteral("Load Level(%)"));
    QCOMPARE(text(&view, "label_2"), QStringLiteral("Temperature(C)"));
    QCOMPARE(text(&view, "label_3"), QStringLiteral("Battery Capacity(%)"));
    QCOMPARE(text(&view, "label_4"), QStringLiteral("Input Frequency(Hz)"));
    QCOMPARE(text(&view, "label_in"), QStringLiteral("Input Voltage:"));
    QCOMPARE(text(&view, "label_out"), QStringLiteral("Output Voltage:"));
    QCOMPARE(text(&view, "label_by"), QStringLiteral("Battery Voltage:"));
    // The texts start from the snapshot as it is.
    QCOMPARE(text(&view, "label_input_vol"), QStringLiteral("229.5V"));
    QCOMPARE(child<DataChart>(&view, "widget_1")->getMaxValue(), 150.0);
    QCOMPARE(child<DynamicChart>(&view, "widget_single")->getYMaxValue(), 400);
}

void TestCurveViews::singleNoDataLook()
{
    RTSingleGraphForm view;
    view.resize(810, 512);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    UI_SinglePhTemp = Snapshots::typicalSinglePhase();
    view.RefreshRtSingleChartInfo();
    view.RefreshRtSingleChartInfo();
    auto* chart = child<DynamicChart>(&view, "widget_single");
    QCOMPARE(chart->curveValues(1).size(), 3);

    UI_SinglePhTemp.comState = ComLost;
    view.InitRtSingleChart();
    for (const char* name : {"widget_1", "widget_2", "widget_3", "widget_4"}) {
        auto* d = child<DataChart>(&view, name);
        QCOMPARE(d->value(), 0.0);
        QVERIFY2(fullyCovered(d), name);
    }
    QTest::qWait(50); // past every dial's start step: still covered
    QVERIFY(fullyCovered(child<DataChart>(&view, "widget_1")));
    for (int curve = 0; curve < 4; ++curve)
        QVERIFY(chart->curveValues(curve).isEmpty());
    for (const char* name : {"label_input_vol", "label_output_vol", "label_batt_vol"})
        QCOMPARE(text(&view, name), QStringLiteral("0V"));
}

// ----------------------------------------------------------- three phase

void TestCurveViews::threeLoadDials_data()
{
    QTest::addColumn<int>("dial");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("shown");

    QTest::newRow("R 105 widens to 710, yellow") << 1 << 105.0 << 710.0 << 1 << 105.0;
    QTest::newRow("R 99 green") << 1 << 99.0 << 100.0 << 0 << 99.0;
    QTest::newRow("R 100 yellow") << 1 << 100.0 << 100.0 << 1 << 100.0;
    QTest::newRow("S 105 shows 100 yellow") << 2 << 105.0 << 100.0 << 1 << 100.0;
    QTest::newRow("T 130 shows 100 yellow") << 3 << 130.0 << 100.0 << 1 << 100.0;
    QTest::newRow("T 99.5 green") << 3 << 99.5 << 100.0 << 0 << 99.5;
    QTest::newRow("temperature 100 red") << 0 << 100.0 << 120.0 << 2 << 100.0;
    QTest::newRow("temperature 130 shows 120 red") << 0 << 130.0 << 120.0 << 2 << 120.0;
    QTest::newRow("temperature 99.9 green") << 0 << 99.9 << 120.0 << 0 << 99.9;
}

void TestCurveViews::threeLoadDials()
{
    QFETCH(int, dial);
    QFETCH(double, value);
    QFETCH(double, max);
    QFETCH(int, code);
    QFETCH(double, shown);

    RTThreeGraphForm view;
    view.resize(700, 420);
    const int reading = dial == 0 ? 16 : 8 + dial;
    UI_ThreePhTemp = Snapshots::threePhase({{reading, value}});
    view.RefreshRtChartInfo();
    DataChart* d = view.dial(dial);
    QCOMPARE(d->getMaxValue(), max);
    QCOMPARE(DialMath::valueText(d->value()), DialMath::valueText(float(shown)));
    const QColor sample = fanSample(d);
    QVERIFY2(near(sample, expected(code)), qPrintable(sample.name()));
}

void TestCurveViews::threeWideRangeStays()
{
    RTThreeGraphForm view;
    UI_ThreePhTemp = Snapshots::threePhase({{ThreePhaseAnalog::LoadR, 105}, {ThreePhaseAnalog::LoadS, 105}});
    view.RefreshRtChartInfo();
    UI_ThreePhTemp = Snapshots::threePhase({{ThreePhaseAnalog::LoadR, 50}, {ThreePhaseAnalog::LoadS, 50}});
    view.RefreshRtChartInfo();
    view.initRTThreeChart();
    QCOMPARE(view.dial(1)->getMaxValue(), 710.0);
    QCOMPARE(view.dial(2)->getMaxValue(), 100.0);
    QCOMPARE(view.dial(3)->getMaxValue(), 100.0);
}

void TestCurveViews::threeValueTexts()
{
    RTThreeGraphForm view;
    // No reading yet: no value, not a 0 that looks measured.
    QCOMPARE(text(&view, "label_invol_r"), QStringLiteral("R(--)"));
    QCOMPARE(text(&view, "label_byfre"), QStringLiteral("F(--)"));
    QCOMPARE(text(&view, "label_load_t"), QStringLiteral("T(--)"));

    UI_ThreePhTemp = Snapshots::typicalThreePhase();
    view.RefreshRtChartInfo();
    const struct
    {
        const char* label;
        const char* shown;
    } rows[] = {{"label_invol_r", "R(229.5 V)"}, {"label_invol_s", "S(231 V)"},  {"label_invol_t", "T(228 V)"},
                {"label_infre", "F(50 Hz)"},     {"label_outvol_r", "R(220 V)"}, {"label_outvol_s", "S(220.5 V)"},
                {"label_outvol_t", "T(219 V)"},  {"label_outfre", "F(50 Hz)"},   {"label_byvol_r", "R(230 V)"},
                {"label_byvol_s", "S(230.5 V)"}, {"label_byvol_t", "T(229 V)"},  {"label_byfre", "F(50 Hz)"},
                {"label_load_r", "R(37.5 %)"},   {"label_load_s", "S(42 %)"},    {"label_load_t", "T(35 %)"}};
    for (const auto& row : rows)
        QCOMPARE(text(&view, row.label), QString::fromUtf8(row.shown));

    // Every chart got a point per curve; the Load page has no fourth curve.
    QCOMPARE(child<DynamicChart>(&view, "widget_in")->curveValues(3).first(), 50.0);
    QCOMPARE(child<DynamicChart>(&view, "widget_out")->curveValues(0).first(), 220.0);
    QCOMPARE(child<DynamicChart>(&view, "widget_bypass")->curveValues(2).first(), 229.0);
    QCOMPARE(child<DynamicChart>(&view, "widget_in_2")->curveValues(0).first(), 37.5);
    QVERIFY(child<DynamicChart>(&view, "widget_in_2")->curveValues(3).isEmpty());
}

void TestCurveViews::threeShowingAPageAddsAPoint()
{
    RTThreeGraphForm view;
    view.resize(700, 420);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    UI_ThreePhTemp = Snapshots::typicalThreePhase();
    view.RefreshRtChartInfo();
    view.RefreshRtChartInfo();
    auto* load = child<DynamicChart>(&view, "widget_in_2");
    auto* input = child<DynamicChart>(&view, "widget_in");
    for (int curve = 0; curve < 3; ++curve)
        QCOMPARE(load->curveValues(curve).size(), 3);

    // Shown without communication: still one more point, fresh texts.
    UI_ThreePhTemp = Snapshots::threePhase(
        {{ThreePhaseAnalog::LoadR, 60}, {ThreePhaseAnalog::LoadS, 61}, {ThreePhaseAnalog::LoadT, 62}}, {}, ComLost);
    child<QTabWidget>(&view, "tabWidget")->setCurrentIndex(3);
    for (int curve = 0; curve < 3; ++curve) {
        QCOMPARE(load->curveValues(curve).size(), 4);
        QCOMPARE(load->curveValues(curve).first(), 60.0 + curve);
    }
    QVERIFY(load->curveValues(3).isEmpty());
    QCOMPARE(input->curveValues(0).size(), 3);
    QCOMPARE(text(&view, "label_load_s"), QStringLiteral("S(61 %)"));
    QCOMPARE(text(&view, "label_invol_r"), QStringLiteral("R(229.5 V)"));
}

// Bug: the texts kept "R(230 V) ... F(49.3 Hz)" long after the link was lost.
void TestCurveViews::threeLossLeavesNoValues()
{
    RTThreeGraphForm view;
    view.resize(700, 420);
    UI_ThreePhTemp = Snapshots::typicalThreePhase();
    view.RefreshRtChartInfo();
    QCOMPARE(text(&view, "label_invol_r"), QStringLiteral("R(229.5 V)"));
    UI_ThreePhTemp.comState = ComLost;
    view.initRTThreeChart();

    for (const char* name : {"label_invol_r", "label_outvol_r", "label_byvol_r", "label_load_r"})
        QCOMPARE(text(&view, name), QStringLiteral("R(--)"));
    for (const char* name : {"label_invol_s", "label_outvol_s", "label_byvol_s", "label_load_s"})
        QCOMPARE(text(&view, name), QStringLiteral("S(--)"));
    for (const char* name : {"label_invol_t", "label_outvol_t", "label_byvol_t", "label_load_t"})
        QCOMPARE(text(&view, name), QStringLiteral("T(--)"));
    for (const char* name : {"label_infre", "label_outfre", "label_byfre"})
        QCOMPARE(text(&view, name), QStringLiteral("F(--)"));
    for (const char* name : {"widget_in", "widget_out", "widget_bypass", "widget_in_2"})
        for (int curve = 0; curve < 4; ++curve)
            QVERIFY(child<DynamicChart>(&view, name)->curveValues(curve).isEmpty());
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(view.dial(i)->value(), 0.0);
        QVERIFY(fullyCovered(view.dial(i)));
    }
}

void TestCurveViews::threeNeverShownPageKeepsItsHistory()
{
    // The Load page is never shown while 30 refreshes come in; when it is
    // shown, its chart draws all 30 of them (it used to keep only what its
    // never-laid-out size held).
    RTThreeGraphForm view;
    view.resize(700, 420);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* load = child<DynamicChart>(&view, "widget_in_2");
    load->setUseAntialiasing(false);
    UI_ThreePhTemp = Snapshots::threePhase(
        {{ThreePhaseAnalog::LoadR, 50}, {ThreePhaseAnalog::LoadS, 50}, {ThreePhaseAnalog::LoadT, 50}});
    for (int i = 0; i < 30; ++i)
        view.RefreshRtChartInfo();
    QCOMPARE(load->curveValues(0).size(), 31);

    child<QTabWidget>(&view, "tabWidget")->setCurrentIndex(3);
    QVERIFY(QTest::qWaitForWindowExposed(load));
    QCOMPARE(load->curveValues(0).size(), 32);
    QCOMPARE(load->size(), child<DynamicChart>(&view, "widget_in")->size());

    // The curve of R runs along y(50) from the right edge back to the
    // oldest value, 30 x 5 pixels to the left; curve 2 (T) lies on top.
    const QImage image = load->grab().toImage();
    const QRectF box = load->plotBox();
    const double y = box.bottom() - 50 * box.height() / 200;
    auto tAt = [&](int x) {
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(x, qRound(y) + dy) == QColor(170, 0, 0))
                return true;
        return false;
    };
    QVERIFY(tAt(int(box.right()) - 5 * 29));
    QVERIFY(!tAt(int(box.right()) - 5 * 32));
}

void TestCurveViews::threeCaptionsAndLimits()
{
    RTThreeGraphForm view;
    const char* captions[] = {"Temperature(C)", "Loading Of R(%)", "Loading Of S(%)", "Loading Of T(%)"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(view.dialCaption(i)->text(), QString::fromLatin1(captions[i]));
        QCOMPARE(view.dialCaption(i)->geometry(), QRect(160 * i, 85, 150, 20));
        QCOMPARE(view.dial(i)->geometry(), QRect(160 * i, -40, 150, 120));
        QCOMPARE(view.dial(i)->parentWidget(), child<QWidget>(&view, "widget"));
    }
    QCOMPARE(child<DynamicChart>(&view, "widget_in")->getYMaxValue(), 400);
    QCOMPARE(child<DynamicChart>(&view, "widget_in_2")->getYMaxValue(), 200);
    auto* tabs = child<QTabWidget>(&view, "tabWidget");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(3), QStringLiteral("Load"));
    QVERIFY(tabs->styleSheet().contains(QLatin1String("url(:/image/tab-sel.png)")));
}

void TestCurveViews::tabFaces()
{
    const QImage tab(QStringLiteral(":/image/tab.png"));
    const QImage selected(QStringLiteral(":/image/tab-sel.png"));
    QCOMPARE(tab.size(), QSize(100, 23));
    QCOMPARE(selected.size(), QSize(100, 23));
    // White text on the plain face, black on the selected one.
    QVERIFY(qGray(tab.pixel(50, 15)) < 110);
    QVERIFY(qGray(selected.pixel(50, 15)) > 180);
}

// ------------------------------------------------------- in the main window

void TestCurveViews::hiddenWindowKeepsTheCurves_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("single-phase") << int(ModeSinglePhaseSerial);
    QTest::newRow("three-phase") << int(ModeThreePhaseSerial);
}

// 70 s of Curve View at 230 V, then 50 s in the tray with the input at
// 180 V: back on the screen, the curve shows the 50 points at 180 V where
// the clock labels under it name the seconds they were measured, and 230 V
// before. The curves used to stand still while the window was hidden, so
// the axis named the last seconds for readings from before it was hidden.
// Hidden, the window runs no timer and costs no paint and no layout: the
// points come from the link's samples when it shows again.
void TestCurveViews::hiddenWindowKeepsTheCurves()
{
    QFETCH(int, mode);
    setLive(mode, 230);
    const QDateTime start(QDate(2026, 12, 14), QTime(10, 0, 0));
    AppClock::pin(start);
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    // The start-up set the link to connecting.
    setLive(mode, 230);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QTabWidget>(&w, isSinglePhaseMode(mode) ? "singleTabs" : "threeTabs")->setCurrentIndex(1);
    int curve = 0;
    DynamicChart* chart = inputChart(&w, mode, &curve);
    QVERIFY(chart->isVisible());
    for (int i = 1; i <= 70; ++i) {
        AppClock::advance(1000);
        if (i % 2 == 0)
            linkTick(mode);
        MainWindowProbe::mainTimer(w);
    }
    const QDateTime hidden = AppClock::now();

    w.hide();
    // The desk alarms' first step, which finds nothing to do.
    MainWindowProbe::sDeskAlarm_Parsing(w);
    for (QTimer* timer : w.findChildren<QTimer*>())
        QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
    setLive(mode, 180);
    QWidget* view = chart->window() == &w ? chart->parentWidget() : chart;
    CostCounter cost(view);
    qApp->installEventFilter(&cost);
    linkTick(mode);
    for (int i = 1; i <= 50; ++i) {
        AppClock::advance(1000);
        if (i % 2 == 0)
            linkTick(mode);
    }
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&cost);
    QCOMPARE(cost.events, 0);

    w.show();
    chart->setUseAntialiasing(false);
    const QImage image = chart->grab().toImage();
    const QRectF box = chart->plotBox();
    const QVector<double> values = chart->curveValues(curve);
    QVERIFY2(values.size() >= 60, qPrintable(QString::number(values.size())));
    // 50 hidden points and the one of showing again, then those before.
    for (int i = 0; i <= 50; ++i)
        QCOMPARE(values.at(i), 180.0);
    QCOMPARE(values.at(51), 230.0);

    const QStringList labels = ChartMath::clockLabels(AppClock::now(), box.width());
    const int hiddenAt = hidden.time().minute() * 60 + hidden.time().second();
    int checked180 = 0, checked230 = 0;
    for (int j = 0; j <= 10; ++j) {
        // The label's own reading: the minute and second it names.
        const QStringList ms = labels.at(j).split(QLatin1Char(':'));
        const int named = ms.at(0).toInt() * 60 + ms.at(1).toInt();
        const int secondsAfter = named - hiddenAt;
        const double x = box.left() + j * box.width() / 10;
        // Before the oldest point kept, or at the step between the two.
        if ((box.right() - x) / 5 > values.size() - 3 || qAbs(secondsAfter) <= 2)
            continue;
        const double volts = secondsAfter > 0 ? 180 : 230;
        const double y = box.bottom() - volts * box.height() / chart->getYMaxValue();
        QVERIFY2(drawnAt(image, x, y, curveColour(curve)),
                 qPrintable(QStringLiteral("%1 V at %2 (x %3)").arg(volts).arg(labels.at(j)).arg(x)));
        ++(secondsAfter > 0 ? checked180 : checked230);
    }
    QVERIFY(checked180 >= 2 && checked230 >= 1);
}

void TestCurveViews::hiddenGapStaysAGap_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("single-phase") << int(ModeSinglePhaseSerial);
    QTest::newRow("three-phase") << int(ModeThreePhaseSerial);
}

// Bug: a reading that stopped coming while the window was hidden came back
// as points at 0 V when it showed again, where the shown curve leaves a gap.
void TestCurveViews::hiddenGapStaysAGap()
{
    QFETCH(int, mode);
    setLive(mode, 230);
    AppClock::pin(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    setLive(mode, 230);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QTabWidget>(&w, isSinglePhaseMode(mode) ? "singleTabs" : "threeTabs")->setCurrentIndex(1);
    int curve = 0;
    DynamicChart* chart = inputChart(&w, mode, &curve);
    for (int i = 1; i <= 10; ++i) {
        AppClock::advance(1000);
        if (i % 2 == 0)
            linkTick(mode);
        MainWindowProbe::mainTimer(w);
    }

    w.hide();
    // The reply that carries the input voltage stops coming.
    if (isSinglePhaseMode(mode)) {
        QWriteLocker l(&SinglePhUPS.lock);
        SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].reset();
    } else {
        QWriteLocker l(&ThreePhUPS.lock);
        ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].reset();
    }
    linkTick(mode);
    for (int i = 1; i <= 20; ++i) {
        AppClock::advance(1000);
        if (i % 2 == 0)
            linkTick(mode);
    }
    w.show();
    const QVector<double> values = chart->curveValues(curve);
    QVERIFY2(values.size() >= 30, qPrintable(QString::number(values.size())));
    for (int i = 0; i <= 20; ++i)
        QVERIFY2(std::isnan(values.at(i)), qPrintable(QStringLiteral("%1: %2").arg(i).arg(values.at(i))));
    QCOMPARE(values.at(22), 230.0);
}

void TestCurveViews::neverShownCurvesKeepTheirHistory_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("inTray"); // else shown on the Data View
    QTest::addColumn<int>("ticks");
    QTest::newRow("single-phase, started in the tray") << int(ModeSinglePhaseSerial) << true << 60;
    QTest::newRow("single-phase, on the Data View") << int(ModeSinglePhaseSerial) << false << 60;
    QTest::newRow("three-phase, started in the tray") << int(ModeThreePhaseSerial) << true << 60;
    QTest::newRow("single-phase, longer in the tray than the box holds") << int(ModeSinglePhaseSerial) << true << 600;
}

// A Curve View that was never laid out keeps the history it is given, and
// shows it the first time it is opened; it used to keep 16 points, what
// the 100 pixels of a new widget hold. What is more than its box holds
// goes when it is laid out.
void TestCurveViews::neverShownCurvesKeepTheirHistory()
{
    QFETCH(int, mode);
    QFETCH(bool, inTray);
    QFETCH(int, ticks);
    setLive(mode, 200);
    AppClock::pin(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    setLive(mode, 200);
    if (!inTray) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    for (int i = 1; i <= ticks; ++i) {
        AppClock::advance(1000);
        linkTick(mode);
        if (!inTray)
            MainWindowProbe::mainTimer(w);
    }
    int curve = 0;
    DynamicChart* chart = inputChart(&w, mode, &curve);
    QVERIFY(!chart->isVisible());
    if (inTray) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    child<QTabWidget>(&w, isSinglePhaseMode(mode) ? "singleTabs" : "threeTabs")->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    chart->setUseAntialiasing(false);
    const QImage image = chart->grab().toImage();
    const QRectF box = chart->plotBox();
    // The ticks, the point of the first value drawn twice and the one of
    // opening the tab (or of showing the window).
    const QVector<double> values = chart->curveValues(curve);
    const int held = qMin(ticks + 2, chart->limit());
    QVERIFY2(held > 16, qPrintable(QString::number(held)));
    QCOMPARE(values.size(), held);

    // Drawn from the right edge back to the oldest point kept, and not
    // beyond the box.
    const double y = box.bottom() - 200 * box.height() / chart->getYMaxValue();
    QVERIFY(drawnAt(image, box.right() - 5 * (held - 2), y, curveColour(curve)));
    for (int x = 0; x < int(box.left()) - 2; ++x)
        QVERIFY2(image.pixelColor(x, qRound(y)) != curveColour(curve), qPrintable(QString::number(x)));
}

void TestCurveViews::hiddenCurvesAreTheShownOnes_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("single-phase") << int(ModeSinglePhaseSerial);
    QTest::newRow("three-phase") << int(ModeThreePhaseSerial);
}

// Readings that move at every poll and a link lost for ten seconds: every
// curve of a window that spent a minute in the tray holds what it holds in
// a window that stayed on the screen, and the point of showing again.
void TestCurveViews::hiddenCurvesAreTheShownOnes()
{
    QFETCH(int, mode);
    auto run = [mode](bool hideAWhile) {
        AppClock::pin(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
        CurveRecord::clear();
        setLive(mode, 0);
        setMoving(mode, 0, true);
        MainWindow w;
        w.initMainInfo();
        MainWindowProbe::stopWorkers(w);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return QVector<QVector<double>>();
        child<QTabWidget>(&w, isSinglePhaseMode(mode) ? "singleTabs" : "threeTabs")->setCurrentIndex(1);
        for (int second = 1; second <= 90; ++second) {
            AppClock::advance(1000);
            if (second % 2 == 0) {
                setMoving(mode, second, second < 50 || second >= 60);
                linkTick(mode);
            }
            if (w.isVisible())
                MainWindowProbe::mainTimer(w);
            if (hideAWhile && second == 30)
                w.hide();
        }
        w.show();
        return allCurves(&w, mode);
    };
    const QVector<QVector<double>> shown = run(false);
    const QVector<QVector<double>> hidden = run(true);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(hidden.size(), shown.size());
    int drawn = 0;
    for (int c = 0; c < shown.size(); ++c) {
        if (shown.at(c).isEmpty()) {
            QVERIFY(hidden.at(c).isEmpty());
            continue;
        }
        QCOMPARE(hidden.at(c).mid(1), shown.at(c));
        QCOMPARE(hidden.at(c).first(), shown.at(c).first());
        ++drawn;
    }
    QCOMPARE(drawn, isSinglePhaseMode(mode) ? 3 : 15);
}

// The steps a curve view goes through, each a snapshot it is refreshed from:
// "typical" a UPS on mains, "changed" every reading other, "unavailable"
// some readings not given, "lost" the link lost (the no-data look), "back"
// the link up again with the readings of before.
void TestCurveViews::valueTextsShowTheLastSnapshot_data()
{
    ViewHistory::addRows({
        {"the same snapshot twice", {"typical", "typical"}},
        {"a change", {"typical", "changed"}},
        {"a change and back", {"typical", "changed", "typical"}},
        {"readings that stop coming", {"typical", "unavailable"}},
        {"readings that come again", {"typical", "unavailable", "typical"}},
        {"the link lost", {"typical", "lost"}},
        {"lost twice in a row", {"typical", "lost", "lost"}},
        {"back with the readings of before", {"typical", "lost", "back"}},
    });
}

void TestCurveViews::valueTextsShowTheLastSnapshot()
{
    // The value texts of a view refreshed through any history are those a
    // view that never showed anything shows from its last refresh alone.
    QFETCH(bool, three);
    QFETCH(QStringList, steps);

    const auto take = [](const QString& step) {
        if (step == QLatin1String("lost")) {
            UI_SinglePhTemp.comState = UI_ThreePhTemp.comState = ComLost;
            return;
        }
        UI_SinglePhTemp = Snapshots::typicalSinglePhase();
        UI_ThreePhTemp = Snapshots::typicalThreePhase();
        if (step == QLatin1String("changed")) {
            for (AnalogClass_float& cell : UI_SinglePhTemp.analog)
                cell.SetValue(cell.value + 1.5f);
            for (AnalogClass_float& cell : UI_ThreePhTemp.analog)
                cell.SetValue(cell.value + 1.5f);
        } else if (step == QLatin1String("unavailable")) {
            UI_SinglePhTemp.analog[SinglePhaseAnalog::OutputVoltage].reset();
            for (int slot : {int(ThreePhaseAnalog::InputVoltageS), int(ThreePhaseAnalog::OutputFrequency),
                             int(ThreePhaseAnalog::LoadT)})
                UI_ThreePhTemp.analog[slot].reset();
        }
    };
    const auto call = [three](QWidget* view) {
        const bool live = UI_SinglePhTemp.comState == ComOk;
        if (three) {
            auto* v = static_cast<RTThreeGraphForm*>(view);
            live ? v->RefreshRtChartInfo() : v->initRTThreeChart();
        } else {
            auto* v = static_cast<RTSingleGraphForm*>(view);
            live ? v->RefreshRtSingleChartInfo() : v->InitRtSingleChart();
        }
    };
    const auto texts = [](QWidget* view) {
        QStringList shown;
        for (const QLabel* l : view->findChildren<QLabel*>())
            shown << l->objectName() + QLatin1Char('=') + l->text();
        return shown;
    };
    const auto makeView = [three]() -> std::unique_ptr<QWidget> {
        if (three)
            return std::make_unique<RTThreeGraphForm>();
        return std::make_unique<RTSingleGraphForm>();
    };

    auto view = makeView();
    for (const QString& step : steps) {
        take(step);
        call(view.get());
    }
    auto fresh = makeView();
    call(fresh.get());
    QCOMPARE(texts(view.get()), texts(fresh.get()));
}

QTEST_MAIN(TestCurveViews)
#include "test_curveviews.moc"
