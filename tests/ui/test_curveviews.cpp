#include "core/globalvar.h"
#include "ui/datachart.h"
#include "ui/dynamicchart.h"
#include "ui/mainwindow.h"
#include "ui/rtsinglegraphform.h"
#include "ui/rtthreegraphform.h"

#include "curvetestutil.h"
#include "snapshots.h"

#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include <limits>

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
    void threeLossKeepsTexts();
    void threeNeverShownPageKeepsItsHistory();
    void threeCaptionsAndLimits();
    void tabFaces();
};

void TestCurveViews::initTestCase()
{
    MainWindow::Info_init();
}

void TestCurveViews::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QMetaObject::connectSlotsByName")));
    UI_SinglePhTemp = SinglePhase_Temp();
    UI_ThreePhTemp = ThreePhase_Temp();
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
    QCOMPARE(text(&view, "label_invol_r"), QStringLiteral("R(0 V)"));
    QCOMPARE(text(&view, "label_byfre"), QStringLiteral("F(0 Hz)"));
    QCOMPARE(text(&view, "label_load_t"), QStringLiteral("T(0 %)"));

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

void TestCurveViews::threeLossKeepsTexts()
{
    RTThreeGraphForm view;
    view.resize(700, 420);
    UI_ThreePhTemp = Snapshots::typicalThreePhase();
    view.RefreshRtChartInfo();
    UI_ThreePhTemp.comState = ComLost;
    view.initRTThreeChart();

    QCOMPARE(text(&view, "label_invol_r"), QStringLiteral("R(229.5 V)"));
    QCOMPARE(text(&view, "label_load_r"), QStringLiteral("R(37.5 %)"));
    QCOMPARE(text(&view, "label_outfre"), QStringLiteral("F(50 Hz)"));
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

QTEST_MAIN(TestCurveViews)
#include "test_curveviews.moc"
