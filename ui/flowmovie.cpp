#include "ui/flowmovie.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QStyle>

#include <memory>

namespace {

// The side of the squares a change is counted in: a dash that moves a few
// pixels along a line marks only the squares it crosses, where the bounds
// of all of a frame's changes span most of the picture (on the inverter 348
// x 54 of its 350 x 137 pixels, of which the changed squares of 8 hold about
// 2,500), and every widget under or over that span repaints with it.
constexpr int Square = 8;

// The squares of `a` and `b` (of one size) in which any pixel differs.
QRegion difference(const QImage& a, const QImage& b)
{
    QRegion changed;
    for (int top = 0; top < a.height(); top += Square) {
        const int bottom = qMin(top + Square, a.height());
        for (int left = 0; left < a.width(); left += Square) {
            const int right = qMin(left + Square, a.width());
            bool differs = false;
            for (int y = top; y < bottom && !differs; ++y) {
                const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
                const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
                for (int x = left; x < right && !differs; ++x)
                    differs = pa[x] != pb[x];
            }
            // Squares side by side join into one rectangle of the region.
            if (differs)
                changed += QRect(left, top, right - left, bottom - top);
        }
    }
    return changed;
}

// Paints a label's movie frame where a paint event asks, part by part. QLabel
// draws its whole picture through the clip of the event's region, and for a
// region of several parts that costs more than all the parts drawn alone.
// The labels that show the flow picture have no text, frame or background of
// their own; a label that has, or a switched-off one, paints itself.
class PartPainter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* label = qobject_cast<QLabel*>(watched);
        QMovie* movie = label ? label->movie() : nullptr;
        if (!movie || !label->isEnabled() || !label->text().isEmpty() || label->frameShape() != QFrame::NoFrame ||
            label->autoFillBackground())
            return false;
        const QPixmap pixmap = movie->currentPixmap();
        if (pixmap.isNull() || pixmap.devicePixelRatio() != 1.0)
            return false;
        // Where QLabel places the picture.
        const QRect at = label->style()->itemPixmapRect(label->contentsRect(), int(label->alignment()), pixmap);
        QPainter painter(label);
        for (const QRect& part : static_cast<QPaintEvent*>(event)->region()) {
            const QRect target = part & at;
            if (!target.isEmpty())
                painter.drawPixmap(target, pixmap, target.translated(-at.topLeft()));
        }
        return true;
    }
};

} // namespace

namespace FlowMovie {

QList<QRegion> frameChanges(const QString& file)
{
    // A handful of pictures, each read once.
    static QHash<QString, QList<QRegion>> known;
    const auto it = known.constFind(file);
    if (it != known.constEnd())
        return *it;
    QList<QImage> frames;
    QImageReader reader(file);
    while (reader.canRead()) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        frames.append(frame.convertToFormat(QImage::Format_ARGB32));
    }
    QList<QRegion> changes;
    for (int k = 0; k < frames.size(); ++k) {
        const QImage& before = frames.at((k + frames.size() - 1) % frames.size());
        changes.append(before.size() == frames.at(k).size() ? difference(before, frames.at(k))
                                                            : QRegion(frames.at(k).rect()));
    }
    known.insert(file, changes);
    return changes;
}

void show(QLabel* label, QMovie* movie)
{
    label->setMovie(movie);
    if (!label->findChild<PartPainter*>(QString(), Qt::FindDirectChildrenOnly))
        label->installEventFilter(new PartPainter(label));
    // In place of the label's own repaint of the whole picture.
    QObject::disconnect(movie, &QMovie::updated, label, nullptr);
    const QList<QRegion> changes = frameChanges(movie->fileName());
    auto shown = std::make_shared<int>(-1);
    QObject::connect(movie, &QMovie::updated, label, [label, movie, changes, shown](const QRect& rect) {
        if (label->movie() != movie || !movie->isValid())
            return;
        const int frame = movie->currentFrameNumber();
        const bool next = *shown >= 0 && changes.size() == movie->frameCount() && frame >= 0 &&
                          frame < changes.size() && frame == (*shown + 1) % changes.size();
        *shown = frame;
        const QRegion changed = next ? changes.at(frame) & rect : QRegion(rect);
        if (changed.isEmpty())
            return;
        // Where the label draws the picture, as QLabel places it.
        const QRect r =
            label->style()->itemPixmapRect(label->contentsRect(), int(label->alignment()), movie->currentPixmap());
        label->update(changed.translated(r.topLeft()) & r);
    });
}

} // namespace FlowMovie
