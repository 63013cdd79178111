#ifndef TOOLTIPCHECK_H
#define TOOLTIPCHECK_H

// A tool tip as Qt draws it for a widget, judged by the contrast of its text
// against its background: the status bar's style sheets once reached their
// tips and drew the whole port name white on the pale tip.

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <cmath>

namespace TooltipCheck {

// The relative luminance of a colour, as the contrast ratio of WCAG 2 takes it.
inline double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

struct Drawn
{
    bool shown = false;
    QImage picture;
    QColor background; // the colour most of the tip is drawn in
    QColor text;       // the colour inside the frame farthest from it
    double ratio = 0;
};

// Shows `text` as the tool tip of `widget`, as hovering it does, and reads
// the tip back as Qt draws it. Its frame is left out: a dark frame around a
// tip whose text cannot be read is no text.
inline Drawn show(QWidget* widget, const QString& text)
{
    Drawn drawn;
    QToolTip::showText(widget->mapToGlobal(widget->rect().center()), text, widget, QRect(), 60000);
    QLabel* tip = nullptr;
    const bool up = QTest::qWaitFor(
        [&tip] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->inherits("QTipLabel") && w->isVisible())
                    tip = qobject_cast<QLabel*>(w);
            }
            return tip != nullptr;
        },
        10000);
    if (!up || !tip || tip->text() != text) {
        QToolTip::hideText();
        return drawn;
    }
    drawn.shown = true;
    drawn.picture = tip->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QToolTip::hideText();
    const QImage& p = drawn.picture;
    const int inset = qMax(3, int(2 * p.devicePixelRatio()));
    QHash<QRgb, int> counts;
    for (int y = inset; y < p.height() - inset; ++y) {
        for (int x = inset; x < p.width() - inset; ++x)
            ++counts[p.pixel(x, y)];
    }
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            drawn.background = QColor(it.key());
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double r = contrast(QColor(it.key()), drawn.background);
        if (r > drawn.ratio) {
            drawn.ratio = r;
            drawn.text = QColor(it.key());
        }
    }
    return drawn;
}

// The contrast ratio that ordinary text needs to be read (WCAG 2, level AA).
constexpr double Legible = 4.5;

} // namespace TooltipCheck

#endif // TOOLTIPCHECK_H
