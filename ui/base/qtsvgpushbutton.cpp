/*
 * Replays one of two recorded pictures on each paint. The constructor records both SVG files
 * through one renderer, and setSkin() then only switches the flag paintEvent() reads, so no SVG is
 * parsed while painting.
 */
#include "ui/base/qtsvgpushbutton.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
void record(QSvgRenderer& renderer, const QString& file, QPicture* picture)
{
    // A file that fails to load leaves its picture empty.
    if (!renderer.load(file))
        return;
    QPainter painter(picture);
    renderer.render(&painter, QRectF(0, 0, 1, 1));
}
} // namespace

QtSvgPushButton::QtSvgPushButton(QWidget* parent) : QAbstractButton(parent)
{
    QSvgRenderer renderer;
    const QString folder = QStringLiteral(":/svg/btn/");
    record(renderer, folder + QStringLiteral("pressed.svg"), &pressedPicture);
    record(renderer, folder + QStringLiteral("normal.svg"), &normalPicture);
    (void)unused;
    setSkin(false);
}

QtSvgPushButton::~QtSvgPushButton() = default;

void QtSvgPushButton::setSkin(bool pressed)
{
    skin = pressed;
    updateGeometry();
    update();
}

QSize QtSvgPushButton::sizeHint() const
{
    if (pictureSize.width() > 0 && pictureSize.height() > 0)
        return pictureSize;
    return QSize(100, 24);
}

QRect QtSvgPushButton::buttonRect() const
{
    const QSize scaled = pictureSize.scaled(size(), Qt::KeepAspectRatio);
    const int x = qMax(0, (width() - scaled.width()) / 2);
    return QRect(QPoint(x, 0), scaled);
}

void QtSvgPushButton::paintEvent(QPaintEvent*)
{
    const QRect r = buttonRect();
    QPainter painter(this);
    // Translate before scaling: the offset is then in widget pixels, and the recorded unit square
    // ends up covering exactly r.
    painter.translate(r.topLeft());
    painter.scale(r.width(), r.height());
    painter.drawPicture(0, 0, skin ? pressedPicture : normalPicture);
}
