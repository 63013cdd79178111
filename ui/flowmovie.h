#ifndef FLOWMOVIE_H
#define FLOWMOVIE_H

#include <QList>
#include <QRegion>
#include <QString>

class QLabel;
class QMovie;

// The flow picture animates all day while the window is shown: four frames a
// second. QLabel repaints its whole picture for every frame, and with it every
// widget under or over any part of it (the data view's background, the
// battery block, a caption in rich text), although only the moving dashes
// change from one frame to the next.
namespace FlowMovie {

// What changes from frame to frame of the animated picture `file`: entry k
// covers the pixels in which frame k differs from the frame before it (the
// last one for frame 0, as the picture loops), in small squares, and is
// empty when none do. Empty for a file that cannot be read.
QList<QRegion> frameChanges(const QString& file);

// Makes `label` show `movie`, repainting for each new frame only what changed
// since the frame before; a frame that does not follow the one shown (after a
// stop or a jump) repaints the whole picture, as QLabel does.
void show(QLabel* label, QMovie* movie);

} // namespace FlowMovie

#endif // FLOWMOVIE_H
