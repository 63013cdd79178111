#ifndef CURVETESTUTIL_H
#define CURVETESTUTIL_H

#include "ui/datachart.h"

#include <QColor>
#include <QImage>
#include <QtMath>

// What a dial's fan shows, read from its pixels: inside the fan, a few
// degrees in from the minimum end, at 0.7 of the fan's radius, where the
// gradient has its 0.7 stop.
namespace CurveTest {

// The 0.7 stop of each colour code, and the cover over the unreached part.
inline QColor stopColour(int code)
{
    return DialMath::zoneStops(code).value(1).second;
}
inline const QColor Cover(238, 238, 221);
constexpr int CoverCode = -1;

inline QColor fanSample(DataChart* dial)
{
    const QImage image = dial->grab().toImage();
    const QPointF c = dial->fanCentre();
    const double r = 0.7 * dial->fanRadius();
    const double a = qDegreesToRadians(165.0);
    return image.pixelColor(QPointF(c.x() + r * qCos(a), c.y() - r * qSin(a)).toPoint());
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

inline QColor expected(int code)
{
    return code == CoverCode ? Cover : stopColour(code);
}

} // namespace CurveTest

#endif // CURVETESTUTIL_H
