#include "ui/dynamicchart.h"

#include "core/clock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace ChartMath {

QRectF plotBox(double w, double h)
{
    const double mx = w / 13;
    const double my = h / 13;
    // Under the box stand its ticks (5 pixels) and the clock labels (15): a
    // low chart (a view over a status bar of two rows) keeps room for them.
    const double below = std::max(my, 22.0);
    return QRectF(mx, my, w - 2 * mx, h - my - below);
}

int trimLimit(double boxWidth)
{
    return boxWidth > 0 ? int(boxWidth / PixelsPerValue) : 0;
}

int unsizedLimit(int widestScreen)
{
    return trimLimit(plotBox(qMax(widestScreen, 0), 0).width());
}

QStringList valueLabels(int yMaxValue)
{
    QStringList labels;
    int n = yMaxValue;
    for (int i = 0; i <= 10; ++i) {
        labels << QCoreApplication::translate("DynamicChart", "%1").arg(n);
        n -= yMaxValue / 10;
    }
    return labels;
}

QStringList clockLabels(const QDateTime& now, double boxWidth)
{
    QStringList labels;
    for (int j = 0; j <= 10; ++j) {
        // (10 - j) tenths of the box to the right edge, 5 pixels a second.
        const double secondsAgo = (10 - j) * boxWidth / 10 / PixelsPerValue;
        labels << now.addMSecs(-qRound64(secondsAgo * 1000)).toString(QStringLiteral("mm:ss"));
    }
    return labels;
}

QVector<QLineF> segments(const QVector<double>& values, const QRectF& box, int yMaxValue)
{
    QVector<QLineF> lines;
    if (values.size() < 2)
        return lines;
    auto point = [&](int i) {
        const double x = box.right() - (i == 0 ? 0 : PixelsPerValue * (i - 1));
        const double y = box.bottom() - values.at(i) * box.height() / yMaxValue;
        return QPointF(x, y);
    };
    auto drawable = [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    QPointF previous = point(0);
    for (int i = 1; i < values.size(); ++i) {
        const QPointF next = point(i);
        if (drawable(previous) && drawable(next))
            lines << QLineF(previous, next);
        previous = next;
    }
    return lines;
}

} // namespace ChartMath

DynamicChart::DynamicChart(QWidget* parent) : QWidget(parent)
{
    const QColor colours[4] = {QColor(227, 122, 8), QColor(0, 170, 0), QColor(170, 0, 0), QColor(0, 0, 255)};
    for (const QColor& c : colours)
        curvePens << QPen(c, 1, Qt::SolidLine);
    setStyleSheet(QStringLiteral("background-color: rgb(222, 237, 253);"));
}

DynamicChart::~DynamicChart() = default;

void DynamicChart::setYMaxValue(int v)
{
    yMaxValue = v;
    yMinValue = 0;
}

void DynamicChart::addData(int curve, double value)
{
    if (curve >= 0 && curve < 4) {
        QVector<double>& data = curveData[curve];
        data.prepend(value);
        // A curve always has two values to draw a segment between.
        if (data.size() == 1)
            data.prepend(value);
    }
    updateVector(curve);
}

void DynamicChart::initValue()
{
    // The views clear their curves every second while the link is down: a
    // chart that shows no curve has nothing to repaint.
    bool empty = true;
    for (int curve = 0; curve < 4; ++curve)
        empty = empty && curveData[curve].isEmpty() && curveMap.value(curve).isEmpty();
    if (empty)
        return;
    for (int curve = 0; curve < 4; ++curve)
        curveData[curve].clear();
    for (int curve = 0; curve < 4; ++curve)
        updateVector(curve);
}

int DynamicChart::limit() const
{
    // The limit comes from the widget's current size, not from the box of
    // the last paint: a chart on a page that was never shown has not been
    // painted yet and must still keep what it is given. One that was never
    // given a size at all (its view never laid out, the window started in
    // the tray) has the 100 x 30 of a new widget, which would keep 16
    // values: it keeps what the widest screen could show instead, and its
    // first layout trims that to its box.
    if (testAttribute(Qt::WA_Resized))
        return ChartMath::trimLimit(plotBox().width());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return ChartMath::unsizedLimit(screen ? screen->virtualSize().width() : UnsizedScreenWidth);
}

void DynamicChart::updateVector(int curve)
{
    // A point on one curve leaves the others as they are: the view adds
    // three points a second, also while it is hidden.
    if (curve >= 0 && curve < 4) {
        const int n = limit();
        if (curveData[curve].size() > n)
            curveData[curve].remove(n);
        setCurveData(curve, curveData[curve]);
        return;
    }
    for (int c = 0; c < 4; ++c)
        setCurveData(c, curveData[c]);
}

void DynamicChart::setCurveData(int curve, const QVector<double>& data)
{
    curveMap[curve] = data;
    update();
}

void DynamicChart::setUseAntialiasing(bool use)
{
    useAntialiasing = use;
    update();
}

void DynamicChart::setHorizontalLineColor(const QColor& clr)
{
    horizontalLineColor = clr;
    update();
}

void DynamicChart::resizeEvent(QResizeEvent*)
{
    // Nothing is cut here: a layout passes through sizes of its own before
    // it settles (a page about to be shown has its size hint first), and a
    // history cut to one of them would be lost. The paint cuts to the box.
    update();
}

void DynamicChart::trimToBox()
{
    const int n = ChartMath::trimLimit(plotBox().width());
    for (int curve = 0; curve < 4; ++curve) {
        if (curveData[curve].size() > n) {
            curveData[curve].resize(n);
            curveMap[curve] = curveData[curve];
        }
    }
}

void DynamicChart::paintEvent(QPaintEvent*)
{
    // The box is known for sure when the chart is painted: a history
    // gathered before it was ever laid out, or in a wider box, is cut to
    // what this box holds rather than drawn beyond its left edge.
    trimToBox();
    QPainter p(this);
    if (useAntialiasing)
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    resetVariables();
    drawBox(p);
    drawText(p);
    drawGraph(p);
}

void DynamicChart::resetVariables()
{
    marginX = width() / 13.0;
    marginY = height() / 13.0;
    upperRect = QRectF(0, 0, width(), height() * 2 / 3.0);
    lowerRect = QRectF(0, height() * 2 / 3.0, width(), height() / 3.0);
}

void DynamicChart::drawBox(QPainter& p)
{
    p.save();
    boxRect = ChartMath::plotBox(width(), height());
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(boxRect);
    if (showGrid) {
        p.setPen(QPen(horizontalLineColor, 1, Qt::DotLine));
        for (int i = 1; i <= 9; ++i) {
            const double y = boxRect.top() + i * boxRect.height() / 10;
            p.drawLine(QPointF(boxRect.left(), y), QPointF(boxRect.right(), y));
        }
    }
    p.restore();
}

void DynamicChart::drawText(QPainter& p)
{
    p.save();
    // The pen and font a new painter on this widget starts with.
    p.setPen(palette().color(foregroundRole()));
    p.setFont(font());
    const QFontMetricsF metrics(font());
    // Each figure centred on its grid line: set lower (by half the font's
    // height), the bottom "0" reached into the first clock label below it.
    const double half = metrics.capHeight() / 2;

    const QStringList values = ChartMath::valueLabels(yMaxValue);
    for (int i = 0; i < values.size(); ++i) {
        const double tw = metrics.horizontalAdvance(values.at(i));
        p.drawText(QPointF(boxRect.left() - 5 - tw, boxRect.top() + i * boxRect.height() / 10 + half), values.at(i));
    }

    const QStringList clock = ChartMath::clockLabels(AppClock::now(), boxRect.width());
    const int bottom = int(boxRect.bottom());
    for (int j = 0; j <= 10; ++j) {
        const int x = int(boxRect.left() + j * boxRect.width() / 10) + (j == 10 ? 0 : 1);
        p.drawLine(x, bottom, x, int(boxRect.bottom() + 5));
        p.drawText(QRect(x - 50, int(boxRect.bottom() + 5), 100, 15), Qt::AlignHCenter | Qt::AlignTop, clock.at(j));
    }
    p.restore();
}

void DynamicChart::drawGraph(QPainter& p)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    for (auto it = curveMap.cbegin(); it != curveMap.cend(); ++it) {
        if (it.value().size() < 2 || it.key() < 0 || it.key() >= curvePens.size())
            continue;
        const QVector<QLineF> lines = ChartMath::segments(it.value(), boxRect, yMaxValue);
        // One batch per curve, on the stack for the usual lengths.
        QVarLengthArray<QLineF, 256> batch(lines.cbegin(), lines.cend());
        p.setPen(curvePens.at(it.key()));
        p.drawLines(batch.constData(), int(batch.size()));
    }
    p.restore();
}
