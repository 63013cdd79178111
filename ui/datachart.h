#ifndef DATACHART_H
#define DATACHART_H

#include <QColor>
#include <QGradientStops>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;
class QTimer;

// The arithmetic of the dial, kept apart from the widget so that the paint
// and the tests use the same answers.
namespace DialMath {

// Colour codes of the fan: green, yellow, red.
enum ColourCode
{
    Green = 0,
    Yellow = 1,
    Red = 2
};

// The colour code of the zone `value` lies in. Three codes make three zones
// (below limits[0], from limits[0] up to and including limits[1], above);
// any other number makes two (below limits[0], from it on). -1 when the
// lists are too short to say.
int zoneCode(double value, const QList<int>& colors, const QList<int>& limits);

// The radial gradient stops of a colour code, at 0 (centre), 0.7 and 1
// (rim); none for an unknown code.
QGradientStops zoneStops(int code);

// The six major tick labels from the minimum to the maximum: integer parts
// stepping by a fifth of the range, truncated at every step.
QStringList labelTexts(double minValue, double maxValue);

// The text in the value box: up to six significant digits.
QString valueText(double value);

// The fan's radius for a widget of w x h.
int radius(int w, int h);

// The span, in sixteenths of a degree from the maximum end, that the cover
// paints over: everything from the shown value to the maximum. A value below
// the minimum, a value that is not a number and a range whose maximum is
// not above its minimum leave the fan fully covered (2560).
int coverSpan(double shownValue, double minValue, double maxValue);

} // namespace DialMath

// A half-dial gauge: a 160-degree fan opening upwards whose coloured part
// grows from the minimum (left) to the value, coloured as a whole by the
// zone the value lies in, with ticks, labels and the value in a box under
// the centre. Everything is painted afresh; nothing is cached.
class DataChart : public QWidget
{
    Q_OBJECT

public:
    explicit DataChart(QWidget* parent = nullptr);
    ~DataChart() override;

    void setMinValue(double v) { minValue = v; }
    void setMaxValue(double v) { maxValue = v; }
    double getMaxValue() const { return maxValue; }
    double getMinValue() const { return minValue; }
    void setUnitText(const QString& text) { unitText = text; }
    QString getUnitText() const { return unitText; }
    void setRadioValue(const QList<int>& colors, const QList<int>& limits);
    void setValue(double v);
    // For a reading the UPS did not give: the fan covered, no zone colour and
    // "--" in the box, until the next setValue().
    void setNoValue();
    bool hasValue() const { return valueKnown; }

    double value() const { return targetValue; }
    double displayedValue() const { return shownValue; }
    // Where the fan lies: its centre and its radius (0.7 R).
    QPointF fanCentre() const;
    double fanRadius() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void UpdateGraph();

private:
    void resetVariables();
    void drawColorPies(QPainter& p);
    void drawGraph(QPainter& p);
    void drawCoverLines(QPainter& p);
    void drawMarkAndText(QPainter& p);
    void drawTextRect(QPainter& p);

    double targetValue = 0;
    double maxValue = 300;
    double minValue = 60;
    double radiusR = 0;
    double outerRadius = 0;  // 0.85 R
    double fanR = 0;         // 0.7 R
    double innerR = 0;       // 0.35 R
    double twentieth = 0;    // R / 20
    double markLength = 0;   // 0.035 R
    double fortieth = 0;     // R / 40
    double twoHundredth = 0; // R / 200
    double shownValue = 0;
    bool decreasing = false;
    bool valueKnown = true;
    QTimer* updateTimer = nullptr;
    QPointF centerPoint;
    QRectF pieRect;
    QString unitText;
    QList<int> zoneColors;
    QList<int> zoneLimits;
    QList<QColor> unusedColors;
};

#endif // DATACHART_H
