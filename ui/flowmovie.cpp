#include "ui/flowmovie.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QStyle>

#include <memory>

namespace {

// The bounds of the pixels in which `a` and `b` (of one size) differ.
QRect difference(const QImage& a, const QImage& b)
{
    int left = a.width(), right = -1, top = a.height(), bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (pa[x] == pb[x])
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

namespace FlowMovie {

QList<QRect> frameChanges(const QString& file)
{
    // A handful of pictures, each read once.
    static QHash<QString, QList<QRect>> known;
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
    QList<QRect> changes;
    for (int k = 0; k < frames.size(); ++k) {
        const QImage& before = frames.at((k + frames.size() - 1) % frames.size());
        changes.append(before.size() == frames.at(k).size() ? difference(before, frames.at(k)) : frames.at(k).rect());
    }
    known.insert(file, changes);
    return changes;
}

void show(QLabel* label, QMovie* movie)
{
    label->setMovie(movie);
    // In place of the label's own repaint of the whole picture.
    QObject::disconnect(movie, &QMovie::updated, label, nullptr);
    const QList<QRect> changes = frameChanges(movie->fileName());
    auto shown = std::make_shared<int>(-1);
    QObject::connect(movie, &QMovie::updated, label, [label, movie, changes, shown](const QRect& rect) {
        if (label->movie() != movie || !movie->isValid())
            return;
        const int frame = movie->currentFrameNumber();
        const bool next = *shown >= 0 && changes.size() == movie->frameCount() && frame >= 0 &&
                          frame < changes.size() && frame == (*shown + 1) % changes.size();
        *shown = frame;
        const QRect changed = next ? changes.at(frame) & rect : rect;
        if (changed.isEmpty())
            return;
        // Where the label draws the picture, as QLabel places it.
        QRect r =
            label->style()->itemPixmapRect(label->contentsRect(), int(label->alignment()), movie->currentPixmap());
        r = QRect(r.topLeft() + changed.topLeft(), changed.size()) & r;
        label->update(r);
    });
}

} // namespace FlowMovie
