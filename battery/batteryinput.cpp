/*
 * Turns typed text into a verdict or a usable number without keeping state between calls; a
 * refusal comes back as false, an empty optional or 0.
 */
#include "battery/batteryinput.h"

#include <QRegularExpression>

#include <cmath>

bool cellCountAccepted(const QString& text)
{
    // Anchored at the very ends: "^...$" would also take a trailing newline.
    static const QRegularExpression cells(QRegularExpression::anchoredPattern(QStringLiteral("[1-9]|[1-9][0-9]")));
    return cells.match(text).hasMatch();
}

std::optional<double> roundedInRange(const QString& text, double low, double high, int decimals)
{
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok)
        value = 0;
    // Tested before rounding: with a low of 0.1, "0.06" is refused though one decimal would make
    // it 0.1. The negated form also refuses NaN, which fails both comparisons.
    if (!(value >= low && value <= high))
        return std::nullopt;
    return QString::number(value, 'f', decimals).toDouble();
}

float tableCurrentFromText(const QString& text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return 0;
    return value;
}
