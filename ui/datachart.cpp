/*
 * Paints a fan-shaped dial with a value box, working out angles, colours and texts in the DialMath
 * functions. The setters store state, and most ask for a repaint; paintEvent() first derives the
 * shared radii from the widget size, then draws in layers. The whole fan is coloured by
 * targetValue's zone, and a cover then hides the part beyond shownValue. A timer moves shownValue
 * towards the target after construction, while setValue() sets both at once.
 */
#include "ui/datachart.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>
#include <QtMath>

#include <cmath>

namespace DialMath {

// Both limits belong to the middle zone: colours 0, 1, 2 with limits 10, 20 give 0 for 9, 1 for 10
// and 20, and 2 for 21. Too few colours or no limit gives -1, for which zoneStops() has no stops.
int zoneCode(double value, const QList<int>& colors, const QList<int>& limits)
{
    if (colors.size() < 2 || limits.isEmpty())
        return -1;
    if (value < limits.at(0))
        return colors.at(0);
    // The negated test sends NaN, which fails every comparison, to the third colour.
    if (colors.size() == 3 && limits.size() >= 2 && !(value <= limits.at(1)))
        return colors.at(2);
    return colors.at(1);
}

QGradientStops zoneStops(int code)
{
    switch (code) {
    case Green:
        return {{0.0, QColor(138, 226, 52)}, {0.7, QColor(115, 210, 22)}, {1.0, QColor(78, 154, 6)}};
    case Yellow:
        return {{0.0, QColor(255, 235, 69)}, {0.7, QColor(255, 205, 0)}, {1.0, QColor(255, 166, 0)}};
    case Red:
        return {{0.0, QColor(238, 119, 34)}, {0.7, QColor(221, 85, 34)}, {1.0, QColor(205, 34, 51)}};
    default:
        return {};
    }
}

// Six texts for the six long ticks of drawMarkAndText(): a range of 0 to 300 steps by 60, giving
// 0, 60, 120, 180, 240, 300.
QStringList labelTexts(double minValue, double maxValue)
{
    QStringList texts;
    const double step = (maxValue - minValue) / 5;
    // Adding 0.0 turns a truncated -0 into 0, so no label reads "-0".
    double n = std::trunc(minValue) + 0.0;
    for (int i = 0; i < 6; ++i) {
        texts << QCoreApplication::translate("DataChart", "%1").arg(QString::number(n, 'f', 0));
        n = std::trunc(n + step) + 0.0;
    }
    return texts;
}

QString valueText(double value)
{
    return QCoreApplication::translate("DataChart", "%1").arg(value, 0, 'g', -1);
}

// The dial is a half disc, twice as wide as high, so half the width and the full height compete:
// 300 by 120 gives 120.
int radius(int w, int h)
{
    return qMin(w / 2, h);
}

// Returns the covered angle in sixteenths of a degree, as drawPie() takes it. For 50 in a range of
// 0 to 200 the value takes 40 of the 160 degrees, leaving 2560 - 640 = 1920 covered.
int coverSpan(double shownValue, double minValue, double maxValue)
{
    constexpr int Full = 160 * 16;
    // Guards first: a value that is not finite or not above the minimum,
    // and an empty or reversed range, cover everything. None of them reaches
    // the division or the conversion below.
    if (!std::isfinite(shownValue) || !std::isfinite(minValue) || !std::isfinite(maxValue))
        return Full;
    if (!(maxValue > minValue) || shownValue < minValue)
        return Full;
    // The qMin() holds a value above the maximum at 160 degrees, so the span ends at 0 and never
    // turns negative.
    const double degrees = qMin(shownValue - minValue, maxValue - minValue) * 160.0 / (maxValue - minValue);
    return int(Full - 16 * degrees);
}

} // namespace DialMath

DataChart::DataChart(QWidget* parent)
    : QWidget(parent), unitText(QStringLiteral("V")), zoneColors{0, 1, 2}, zoneLimits{1, 1, 1}
{
    // One step of the start value towards the target, 10 ms after
    // construction; setValue() shows a new value at once without it.
    updateTimer = new QTimer(this);
    updateTimer->setInterval(10);
    connect(updateTimer, &QTimer::timeout, this, &DataChart::UpdateGraph);
    updateTimer->start();
}

DataChart::~DataChart() = default;

// Asks for no repaint itself; the new zones show when the dial is next painted.
void DataChart::setRadioValue(const QList<int>& colors, const QList<int>& limits)
{
    zoneColors = colors;
    zoneLimits = limits;
}

void DataChart::setValue(double v)
{
    // A value that is not finite is not limited to the maximum: the fan
    // treats it as below the minimum and the box shows it as it came.
    if (std::isfinite(v) && v > maxValue)
        v = maxValue;
    // NaN never equals itself, so it needs its own test to count as unchanged. After setNoValue()
    // even the old value passes, and the dial shows it again.
    if (valueKnown && (v == targetValue || (std::isnan(v) && std::isnan(targetValue))))
        return;
    valueKnown = true;
    // Must be read before targetValue is overwritten.
    decreasing = v < targetValue;
    targetValue = v;
    shownValue = v;
    update();
}

void DataChart::setNoValue()
{
    if (!valueKnown)
        return;
    valueKnown = false;
    update();
}

void DataChart::UpdateGraph()
{
    // The step stops at the target instead of passing it.
    if (!std::isfinite(targetValue) || shownValue == targetValue) {
        shownValue = std::isfinite(targetValue) ? targetValue : shownValue;
        updateTimer->stop();
        update();
        return;
    }
    // Clamping to the target also makes the equality test below exact: from 0.3 towards 0 the step
    // lands on 0, not -0.2, and the timer stops.
    if (decreasing)
        shownValue = qMax(shownValue - 0.5, targetValue);
    else
        shownValue = qMin(shownValue + 0.5, targetValue);
    if (shownValue == targetValue)
        updateTimer->stop();
    update();
}

// Must stay the centre of pieRect in resetVariables(), or lines and ticks drift off the fan.
QPointF DataChart::fanCentre() const
{
    return QPointF(width() / 2, height() - 10);
}

double DataChart::fanRadius() const
{
    return 0.7 * DialMath::radius(width(), height());
}

void DataChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The radii come first because the drawing methods read them. The order after that is the
    // stacking: the cover hides colour, and lines, labels and the box go on top.
    resetVariables();
    drawColorPies(p);
    drawGraph(p);
    drawCoverLines(p);
    drawMarkAndText(p);
    drawTextRect(p);
}

void DataChart::resetVariables()
{
    radiusR = DialMath::radius(width(), height());
    outerRadius = 0.85 * radiusR;
    fanR = 0.7 * radiusR;
    innerR = 0.35 * radiusR;
    twentieth = radiusR / 20;
    markLength = 0.035 * radiusR;
    fortieth = radiusR / 40;
    twoHundredth = radiusR / 200;
    centerPoint = rect().center();
    pieRect = QRectF(width() / 2 - fanR, height() - 10 - fanR, 2 * fanR, 2 * fanR);
}

void DataChart::drawColorPies(QPainter& p)
{
    p.save();
    p.setPen(QColor(128, 128, 128));
    const QPointF c = fanCentre();
    QRadialGradient gradient(c, fanR, c);
    // Without a value the stops stay unset, and drawGraph() covers the whole fan.
    if (valueKnown)
        gradient.setStops(DialMath::zoneStops(DialMath::zoneCode(targetValue, zoneColors, zoneLimits)));
    p.setBrush(gradient);
    p.drawPie(pieRect, 10 * 16, 160 * 16);
    p.restore();
}

void DataChart::drawGraph(QPainter& p)
{
    const int span = valueKnown ? DialMath::coverSpan(shownValue, minValue, maxValue) : 160 * 16;
    if (span <= 0)
        return;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 238, 221));
    // Angles run counter-clockwise from the right, so the cover starts at the maximum end and
    // leaves the low, left part coloured.
    p.drawPie(pieRect, 10 * 16, span);
    p.restore();
}

void DataChart::drawCoverLines(QPainter& p)
{
    p.save();
    p.translate(fanCentre());
    p.setPen(QColor(47, 47, 47));
    for (int k = 0; k < 6; ++k) {
        p.save();
        // Rotation is clockwise from straight down: 100 degrees is the left end of the fan, and
        // five steps of 32 reach the right end at 260.
        p.rotate(100 + 32 * k);
        p.drawLine(QPointF(0, fanR), QPointF(0, 0.525 * radiusR));
        p.restore();
    }
    p.restore();
}

void DataChart::drawMarkAndText(QPainter& p)
{
    const QPointF centre = fanCentre();
    const QStringList labels = DialMath::labelTexts(minValue, maxValue);
    QFont labelFont;
    labelFont.setPointSize(8);
    const QFontMetrics fm(labelFont);
    for (int i = 0; i <= 100; ++i) {
        // A hundred steps of 1.6 degrees span the same 160 degrees as the fan; only every fifth
        // step draws a tick, and every twentieth a longer one with a label.
        const double angle = 100 + 1.6 * i;
        p.save();
        p.translate(centre);
        p.rotate(angle);
        if (i % 20 == 0) {
            p.setPen(QColor(16, 49, 98));
            p.drawLine(QPointF(0, 0.705 * radiusR), QPointF(0, 0.755 * radiusR));
        } else if (i % 5 == 0) {
            p.setPen(QColor(47, 47, 47));
            p.drawLine(QPointF(0, 0.705 * radiusR), QPointF(0, 0.74 * radiusR));
        }
        p.restore();
        if (i % 20 != 0)
            continue;
        // Each label centred just outside its tick, upright, and whole: the
        // labels at both ends of the scale lie near the dial's edges, where
        // one drawn left of its tick lost its first digit ("0" cut in half).
        const QString text = labels.value(i / 20);
        const QSize size(fm.horizontalAdvance(text), fm.height());
        const double rad = qDegreesToRadians(angle);
        const double r = 0.76 * radiusR + 0.6 * size.height();
        // The same point that rotating (0, r) by the angle would give, computed by hand because
        // the painter is already restored so that the text stays upright.
        const QPointF at = centre + QPointF(-r * std::sin(rad), r * std::cos(rad));
        QRectF box(at.x() - size.width() / 2.0, at.y() - size.height() / 2.0, size.width(), size.height());
        // The inner qMax() keeps the upper bound from falling below 0 when a label is wider than
        // the widget.
        box.moveLeft(qBound(0.0, box.left(), qMax(0.0, width() - box.width())));
        box.moveTop(qBound(0.0, box.top(), qMax(0.0, height() - box.height())));
        p.setPen(Qt::black);
        p.setFont(labelFont);
        p.drawText(box, Qt::AlignCenter, text);
    }
}

void DataChart::drawTextRect(QPainter& p)
{
    p.save();
    // With a radius of 120, u is (84 - 42) / 3 = 14, so the box is 84 by 28 and sits on the bottom
    // edge.
    const double u = (fanR - innerR) / 3;
    const QRectF box(width() / 2 - 3 * u, height() - 2 * u, 6 * u, 2 * u);
    p.setOpacity(0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::blue);
    p.drawRoundedRect(box, std::trunc(u), std::trunc(u));
    // Only the background is translucent; the text is drawn opaque.
    p.setOpacity(1);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"), 11, QFont::Bold);
    p.setFont(font);
    // The text shows the target, so it does not count along while shownValue steps.
    p.drawText(box, Qt::AlignCenter, valueKnown ? DialMath::valueText(targetValue) : QStringLiteral("--"));
    p.restore();
}
