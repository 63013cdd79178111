#ifndef DYNAMICCHART_H
#define DYNAMICCHART_H

#include <QColor>
#include <QDateTime>
#include <QLineF>
#include <QList>
#include <QMap>
#include <QPen>
#include <QRectF>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QPainter;

// The arithmetic of the curve chart, shared by its paint and the tests.
namespace ChartMath {

// Newest value at the right edge of the box, older ones 5 pixels apart.
constexpr int PixelsPerValue = 5;

// The plot box of a widget of w x h: a margin of a thirteenth on each side.
QRectF plotBox(double w, double h);

// How many values a curve keeps in a box of that width.
int trimLimit(double boxWidth);

// How many a chart that was never given a size keeps: what a chart as wide
// as the widest screen could show.
int unsizedLimit(int widestScreen);

// The eleven value labels from the top of the box down.
QStringList valueLabels(int yMaxValue);

// The eleven clock labels under the box, left to right. The newest value is
// drawn at the right edge, so the right edge reads `now` and each label
// reads the time of the value under it: one value a second, 5 pixels apart.
QStringList clockLabels(const QDateTime& now, double boxWidth);

// The segments of one curve, values[0] newest: a vertical one at the right
// edge from the newest value to the one before, then 5 pixels per value to
// the left. A value that is not finite gives no segment to or from it.
QVector<QLineF> segments(const QVector<double>& values, const QRectF& box, int yMaxValue);

} // namespace ChartMath

// A line chart of up to four curves scrolling from right to left, one value
// per curve per refresh, over a box with a dotted grid, value labels on the
// left and clock labels underneath.
class DynamicChart : public QWidget
{
    Q_OBJECT

public:
    explicit DynamicChart(QWidget* parent = nullptr);
    ~DynamicChart() override;

    QSize sizeHint() const override { return QSize(350, 350); }
    QSize minimumSizeHint() const override { return QSize(280, 280); }

    void setYMaxValue(int v);
    int getYMaxValue() const { return yMaxValue; }
    void addData(int curve, double value);
    void initValue();
    void updateVector(int curve);
    void setCurveData(int curve, const QVector<double>& data);

    // The values of a curve as the next paint draws them, newest first.
    QVector<double> curveValues(int curve) const { return curveMap.value(curve); }
    QRectF plotBox() const { return ChartMath::plotBox(width(), height()); }
    // How many values each curve keeps now.
    int limit() const;

public slots:
    void setUseAntialiasing(bool use);
    bool getUseAntialiasing() const { return useAntialiasing; }
    void setHorizontalLineColor(const QColor& clr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Without a screen to ask.
    static constexpr int UnsizedScreenWidth = 3840;

    // Every curve to what the plot box holds.
    void trimToBox();
    void resetVariables();
    void drawBox(QPainter& p);
    void drawText(QPainter& p);
    void drawGraph(QPainter& p);

    double marginX = 0;
    double marginY = 0;
    QVector<double> curveData[4];
    QList<QPen> curvePens;
    QMap<int, QVector<double>> curveMap;
    bool useAntialiasing = true;
    bool showGrid = true;
    QRectF upperRect;
    QRectF lowerRect;
    QRectF boxRect;
    QColor horizontalLineColor = Qt::black;
    int yMaxValue = 400;
    int yMinValue = 0;
    int unusedHundred = 100;
    int unusedZero = 0;
};

#endif // DYNAMICCHART_H
