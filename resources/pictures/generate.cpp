// Draws every picture of the program and writes it twice under resources/:
// the vector source (pictures/svg/<name>.svg) and the raster the program
// loads (image/<name>.png). The button faces are used as SVG directly
// (svg/btn/*.svg).
//
//   cmake -S resources/pictures -B /tmp/pictures && cmake --build /tmp/pictures
//   QT_QPA_PLATFORM=offscreen /tmp/pictures/generate-pictures resources [frames-dir]
//   resources/pictures/join-gifs.sh frames-dir resources/image/gif
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QtMath>

#include <functional>

namespace {

using Drawing = std::function<void(QPainter&)>;

QString root;

void writeBoth(const QString& name, QSize size, const Drawing& draw, const QString& svgName = QString(),
               const QString& rasterSuffix = QStringLiteral(".png"))
{
    const QString png = root + QStringLiteral("/image/") + name + rasterSuffix;
    const QString svg = svgName.isEmpty() ? root + QStringLiteral("/pictures/svg/") + name + QStringLiteral(".svg")
                                          : root + QLatin1Char('/') + svgName;
    QDir().mkpath(QFileInfo(png).path());
    QDir().mkpath(QFileInfo(svg).path());

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    if (svgName.isEmpty()) {
        // BMP has no transparency: such pictures paint their whole area.
        if (rasterSuffix == QLatin1String(".bmp"))
            image.convertToFormat(QImage::Format_RGB32).save(png);
        else
            image.save(png);
    }

    QSvgGenerator generator;
    generator.setFileName(svg);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(name);
    QPainter p(&generator);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
}

// ------------------------------------------------------------ the window

void background(QPainter& p)
{
    // Top band behind the logo and the toolbar, a light work area, and a
    // dark band at the bottom under the white status-bar texts.
    QLinearGradient top(0, 0, 0, 68);
    top.setColorAt(0, QColor("#ffffff"));
    top.setColorAt(1, QColor("#d6e4f2"));
    p.fillRect(0, 0, 700, 68, top);
    p.fillRect(0, 66, 700, 2, QColor("#2f6fb0"));

    QLinearGradient body(0, 68, 0, 494);
    body.setColorAt(0, QColor("#f4f8fc"));
    body.setColorAt(1, QColor("#e3ecf5"));
    p.fillRect(0, 68, 700, 426, body);

    // A faint mains wave across the work area.
    QPainterPath wave;
    for (int x = 0; x <= 700; x += 4) {
        const double y = 300 + 60 * qSin(x / 700.0 * 4 * M_PI);
        x == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
    }
    p.setPen(QPen(QColor(47, 111, 176, 28), 10));
    p.drawPath(wave);

    QLinearGradient bottom(0, 494, 0, 520);
    bottom.setColorAt(0, QColor("#2a5f95"));
    bottom.setColorAt(1, QColor("#173c63"));
    p.fillRect(0, 494, 700, 26, bottom);
}

void dialogBackground(QPainter& p)
{
    QLinearGradient g(0, 0, 0, 500);
    g.setColorAt(0, QColor("#fbfdff"));
    g.setColorAt(1, QColor("#e6eef7"));
    p.fillRect(0, 0, 700, 500, g);
    p.setPen(QPen(QColor(47, 111, 176, 22), 1));
    for (int y = 40; y < 500; y += 40)
        p.drawLine(0, y, 700, y);
    QPainterPath curve;
    for (int x = 0; x <= 700; x += 5) {
        const double y = 380 - 90 * qSin(x / 700.0 * 3 * M_PI) * std::exp(-x / 900.0);
        x == 0 ? curve.moveTo(x, y) : curve.lineTo(x, y);
    }
    p.setPen(QPen(QColor(47, 111, 176, 40), 3));
    p.drawPath(curve);
}

// The product mark: a battery with a lightning bolt in a rounded square.
void productMark(QPainter& p, int side, const QColor& face)
{
    const double s = side / 60.0;
    p.save();
    p.scale(s, s);
    QLinearGradient g(0, 0, 0, 60);
    g.setColorAt(0, face.lighter(130));
    g.setColorAt(1, face);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 56, 56), 12, 12);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12, 18, 32, 24), 4, 4);
    p.drawRect(QRectF(44, 25, 5, 10));
    p.setBrush(face);
    QPolygonF bolt;
    bolt << QPointF(30, 20) << QPointF(21, 32) << QPointF(28, 32) << QPointF(25, 40) << QPointF(35, 27)
         << QPointF(28, 27) << QPointF(31, 20);
    p.drawPolygon(bolt);
    p.restore();
}

// ------------------------------------------------------- toolbar faces

struct Face
{
    QColor ink;
    QColor plate;
    double offset;
};

Face faceOf(int state)
{
    switch (state) {
    case 1: // pointer over the button
        return {QColor("#1f77c9"), QColor(255, 255, 255, 200), 0};
    case 2: // pressed
        return {QColor("#174e86"), QColor(190, 210, 232, 220), 1.5};
    default:
        return {QColor("#2f6fb0"), QColor(255, 255, 255, 0), 0};
    }
}

void plate(QPainter& p, const Face& f)
{
    if (f.plate.alpha() == 0)
        return;
    p.setPen(QPen(QColor(47, 111, 176, 90), 1));
    p.setBrush(f.plate);
    p.drawRoundedRect(QRectF(1.5, 1.5, 45, 45), 9, 9);
}

void gear(QPainter& p, const Face& f)
{
    p.translate(24 + f.offset, 24 + f.offset);
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.rotate(i * 45);
        p.setPen(Qt::NoPen);
        p.setBrush(f.ink);
        p.drawRoundedRect(QRectF(-4, -19, 8, 10), 2, 2);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(f.ink);
    p.drawEllipse(QPointF(0, 0), 13, 13);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 5.5, 5.5);
}

void calendar(QPainter& p, const Face& f)
{
    p.translate(f.offset, f.offset);
    p.setPen(QPen(f.ink, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7, 10, 34, 30), 4, 4);
    p.fillRect(QRectF(8.5, 11.5, 31, 7), f.ink);
    p.setPen(QPen(f.ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 6), QPointF(16, 13));
    p.drawLine(QPointF(32, 6), QPointF(32, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(f.ink);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(12 + c * 6.5, 23 + r * 7, 4, 4));
}

void document(QPainter& p, const Face& f)
{
    p.translate(f.offset, f.offset);
    QPainterPath sheet;
    sheet.moveTo(11, 5);
    sheet.lineTo(30, 5);
    sheet.lineTo(38, 13);
    sheet.lineTo(38, 43);
    sheet.lineTo(11, 43);
    sheet.closeSubpath();
    p.setPen(QPen(f.ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(QPointF(30, 5), QPointF(30, 13));
    p.drawLine(QPointF(30, 13), QPointF(38, 13));
    p.setPen(QPen(f.ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(16, 20 + i * 6), QPointF(i == 3 ? 26 : 33, 20 + i * 6));
}

void closedFile(QPainter& p, const Face& f)
{
    document(p, f);
    // A power sign over the sheet: the last shutdown.
    p.setBrush(f.ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(34, 35), 10, 10);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(29, 30, 10, 10), 120 * 16, 300 * 16);
    p.drawLine(QPointF(34, 28.5), QPointF(34, 34));
}

void sliders(QPainter& p, const Face& f)
{
    p.translate(f.offset, f.offset);
    p.setPen(QPen(f.ink, 3, Qt::SolidLine, Qt::RoundCap));
    const double knobs[3] = {30, 16, 26};
    for (int i = 0; i < 3; ++i) {
        const double x = 12 + i * 12;
        p.drawLine(QPointF(x, 7), QPointF(x, 41));
    }
    p.setPen(QPen(f.ink, 2));
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(12 + i * 12 - 5, knobs[i] - 4, 10, 8), 2, 2);
}

void info(QPainter& p, const Face& f)
{
    p.translate(f.offset, f.offset);
    p.setPen(Qt::NoPen);
    p.setBrush(f.ink);
    p.drawEllipse(QPointF(24, 24), 19, 19);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 14.5), 3.2, 3.2);
    p.drawRoundedRect(QRectF(21, 20, 6, 16), 2, 2);
}

// --------------------------------------------------------- menu icons

void menuIcon(QPainter& p, int kind)
{
    const QColor ink("#2f6fb0");
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case 0: // minimise
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case 1: // about
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.drawLine(QPointF(8, 7), QPointF(8, 12));
        p.drawPoint(QPointF(8, 4.5));
        break;
    case 2: // restore
        p.drawLine(QPointF(2, 6), QPointF(2, 2));
        p.drawLine(QPointF(2, 2), QPointF(6, 2));
        p.drawLine(QPointF(10, 2), QPointF(14, 2));
        p.drawLine(QPointF(14, 2), QPointF(14, 6));
        p.drawLine(QPointF(14, 10), QPointF(14, 14));
        p.drawLine(QPointF(14, 14), QPointF(10, 14));
        p.drawLine(QPointF(6, 14), QPointF(2, 14));
        p.drawLine(QPointF(2, 14), QPointF(2, 10));
        break;
    default: // exit
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#c62828"));
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
    }
}

// --------------------------------------------------------- button faces

void pushFace(QPainter& p, bool pressed)
{
    // Drawn in a 100 x 100 box; the button scales it into a square.
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, pressed ? QColor("#1f5a94") : QColor("#5b9ad6"));
    g.setColorAt(1, pressed ? QColor("#2f6fb0") : QColor("#2f6fb0"));
    p.setPen(QPen(QColor("#1d4a78"), 4));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, pressed ? 30 : 70));
    p.drawRoundedRect(QRectF(12, 10, 76, 30), 14, 14);
}

// ------------------------------------------------------------ tab faces

void tabFace(QPainter& p, bool selected)
{
    // 100 x 23: a dark face under white text, a light one under black text
    // for the selected tab.
    QLinearGradient g(0, 0, 0, 23);
    g.setColorAt(0, selected ? QColor("#f4f8fc") : QColor("#4f6f92"));
    g.setColorAt(1, selected ? QColor("#c9dbed") : QColor("#24405e"));
    p.setPen(QPen(selected ? QColor("#7f9fbf") : QColor("#1a2f46"), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 99, 22), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, selected ? 90 : 40));
    p.drawRoundedRect(QRectF(3, 2, 94, 8), 3, 3);
}

// ------------------------------------------------------------ lamps

void lamp(QPainter& p, double size, const QColor& colour)
{
    // A round lamp with a dark rim and a highlight at the upper left, so
    // that gray reads as "off" beside the lit colours.
    const double r = size / 2 - 1;
    const QPointF c(size / 2, size / 2);
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, colour.lighter(160));
    g.setColorAt(0.6, colour);
    g.setColorAt(1, colour.darker(150));
    p.setPen(QPen(colour.darker(220), 1));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(c - QPointF(r / 3, r / 2.4), r / 2.6, r / 4);
}

// The display fields of the modem status page: a pale strip ruled at the
// bottom, like a line of a form. Style sheets tile it, so it is wide enough
// for any field and one field high.
void smsLine(QPainter& p)
{
    QLinearGradient fill(0, 0, 0, 26);
    fill.setColorAt(0, QColor("#fbfdff"));
    fill.setColorAt(1, QColor("#e8eff6"));
    p.fillRect(QRect(0, 0, 400, 26), fill);
    p.setPen(QPen(QColor("#9fb4c8"), 1));
    p.drawLine(QPointF(0, 25.5), QPointF(400, 25.5));
}

// The background of the Clear dialog: a light card with a waste bin on the
// left, room for the age chooser and the two buttons on the right.
void clearDialogBackground(QPainter& p)
{
    QLinearGradient g(0, 0, 0, 140);
    g.setColorAt(0, QColor("#f7fbff"));
    g.setColorAt(1, QColor("#dbe8f5"));
    p.fillRect(0, 0, 320, 140, g);
    p.setPen(QPen(QColor("#2f6fb0"), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 319, 139));

    // The bin, faint enough for the labels over it.
    p.setPen(QPen(QColor(47, 111, 176, 70), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(47, 111, 176, 25));
    QPainterPath bin;
    bin.moveTo(16, 46);
    bin.lineTo(22, 112);
    bin.lineTo(58, 112);
    bin.lineTo(64, 46);
    bin.closeSubpath();
    p.drawPath(bin);
    p.drawLine(QPointF(10, 40), QPointF(70, 40));
    p.drawLine(QPointF(32, 40), QPointF(34, 32));
    p.drawLine(QPointF(34, 32), QPointF(46, 32));
    p.drawLine(QPointF(46, 32), QPointF(48, 40));
    for (int x = 30; x <= 50; x += 10)
        p.drawLine(QPointF(x, 56), QPointF(x, 102));
}

// ------------------------------------------------------- flow pictures
//
// The UPS flow pictures of the data views (350 x 137) and the blocks laid
// over them. A path that carries power is drawn as orange dashes moving in
// the direction of the power, an idle path in gray. Qt writes no GIF: the
// frames of each picture go to a directory of their own, and
// join-gifs.sh beside this file makes the animated GIFs of them.

const QColor FlowIdle("#b8b8b8");
const QColor FlowLit("#ff8c00");
const QColor FlowUnder("#ffe0b2");
const int FlowFrames = 6;
const int FlowDash = 6; // dash and gap, in pen widths of 1 px

struct Segment
{
    QPolygonF line; // in the direction of the power
};

enum Block
{
    NoBlock,
    Rectifier,
    Inverter,
    Bypass,
    Avr
};

// Both online layouts: mains from the left, rectifier and inverter in the
// middle row, bypass above, the battery below the DC bus (its block is a
// label laid over the picture at (89, 100)), the load on the right.
namespace online {
const QRectF RectifierBox(80, 47, 80, 42);
const QRectF InverterBox(194, 47, 80, 42);
const QRectF BypassBox(133, 0, 80, 40);
const Segment In{QPolygonF{{0, 68}, {80, 68}}};
const Segment DcLeft{QPolygonF{{160, 68}, {177, 68}}};
const Segment DcRight{QPolygonF{{177, 68}, {194, 68}}};
const Segment Charge{QPolygonF{{177, 68}, {177, 118}, {149, 118}}};
const Segment Discharge{QPolygonF{{149, 118}, {177, 118}, {177, 68}}};
const Segment InvOut{QPolygonF{{274, 68}, {310, 68}}};
const Segment Out{QPolygonF{{310, 68}, {350, 68}}};
const Segment ByIn{QPolygonF{{40, 68}, {40, 20}, {133, 20}}};
const Segment ByOut{QPolygonF{{213, 20}, {310, 20}, {310, 68}}};
} // namespace online

// The backup UPS: mains through the AVR to the load, the charger from the
// mains to the battery (a label at (92, 80)), the inverter from the battery
// to the load below.
namespace backup {
const QRectF AvrBox(133, 10, 80, 40);
const QRectF InverterBox(194, 80, 80, 40);
const Segment In{QPolygonF{{0, 30}, {133, 30}}};
const Segment AvrOut{QPolygonF{{213, 30}, {300, 30}}};
const Segment Out{QPolygonF{{300, 30}, {350, 30}}};
const Segment Charge{QPolygonF{{60, 30}, {60, 110}, {92, 110}}};
const Segment Discharge{QPolygonF{{152, 100}, {194, 100}}};
const Segment InvOut{QPolygonF{{274, 100}, {300, 100}, {300, 30}}};
} // namespace backup

void drawSegment(QPainter& p, const Segment& s, bool lit, int frame)
{
    if (!lit) {
        p.setPen(QPen(FlowIdle, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(s.line);
        return;
    }
    p.setPen(QPen(FlowUnder, 5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(s.line);
    // One dash period over the frames: the dashes move with the power.
    QPen dashes(FlowLit, 3, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    dashes.setDashPattern({FlowDash / 3.0, FlowDash / 3.0});
    dashes.setDashOffset(-(2.0 * FlowDash / 3.0) * frame / FlowFrames);
    p.setPen(dashes);
    p.drawPolyline(s.line);
}

// The symbol of a block: two wave or bar signs split by a diagonal, or a
// switch for the bypass.
void drawBlockSymbol(QPainter& p, Block kind, const QRectF& r, const QColor& ink)
{
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const auto wave = [&](QPointF c) {
        QPainterPath w;
        w.moveTo(c + QPointF(-8, 0));
        w.cubicTo(c + QPointF(-4, -6), c + QPointF(0, -6), c);
        w.cubicTo(c + QPointF(0, 6), c + QPointF(4, 6), c + QPointF(8, 0));
        p.drawPath(w);
    };
    const auto bars = [&](QPointF c) {
        p.drawLine(c + QPointF(-8, -2), c + QPointF(8, -2));
        p.drawLine(c + QPointF(-8, 3), c + QPointF(8, 3));
    };
    const QPointF topLeft(r.left() + r.width() * 0.3, r.top() + r.height() * 0.32);
    const QPointF bottomRight(r.left() + r.width() * 0.7, r.top() + r.height() * 0.68);
    switch (kind) {
    case Rectifier:
        p.drawLine(r.bottomLeft() + QPointF(14, -6), r.topRight() + QPointF(-14, 6));
        wave(topLeft);
        bars(bottomRight);
        break;
    case Inverter:
        p.drawLine(r.bottomLeft() + QPointF(14, -6), r.topRight() + QPointF(-14, 6));
        bars(topLeft);
        wave(bottomRight);
        break;
    case Avr:
        wave(QPointF(r.center().x() - 12, r.center().y()));
        p.drawLine(r.center() + QPointF(2, 0), r.center() + QPointF(12, 0));
        p.drawLine(r.center() + QPointF(12, 0), r.center() + QPointF(8, -4));
        p.drawLine(r.center() + QPointF(12, 0), r.center() + QPointF(8, 4));
        wave(QPointF(r.center().x() + 24, r.center().y()));
        break;
    case Bypass: {
        const double y = r.center().y();
        p.drawLine(QPointF(r.left() + 14, y), QPointF(r.left() + 30, y));
        p.drawLine(QPointF(r.left() + 30, y), QPointF(r.right() - 28, y - 9));
        p.drawLine(QPointF(r.right() - 26, y), QPointF(r.right() - 14, y));
        p.setBrush(ink);
        p.drawEllipse(QPointF(r.left() + 30, y), 2.5, 2.5);
        p.drawEllipse(QPointF(r.right() - 26, y), 2.5, 2.5);
        break;
    }
    case NoBlock:
        break;
    }
}

struct BlockFace
{
    QColor fill;
    QColor border;
    QColor ink;
};

BlockFace blockFace(const char* state)
{
    const QLatin1String s(state);
    if (s == QLatin1String("normal"))
        return {QColor("#e3f4e5"), QColor("#2e9d3a"), QColor("#1e6b27")};
    if (s == QLatin1String("red"))
        return {QColor("#fde4e4"), QColor("#d32f2f"), QColor("#a11f1f")};
    return {QColor("#f0f0f0"), QColor("#9e9e9e"), QColor("#8a8a8a")};
}

void drawBlock(QPainter& p, Block kind, const QRectF& r, const BlockFace& f)
{
    p.setPen(QPen(f.border, 2));
    p.setBrush(f.fill);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
    drawBlockSymbol(p, kind, r, f.ink);
}

// The battery block (60 x 70): a cell with its charge level.
void drawBattery(QPainter& p, const char* state)
{
    const QLatin1String s(state);
    QColor shell("#7a7a7a"), level("#c8c8c8");
    double full = 0.0;
    if (s == QLatin1String("green"))
        shell = QColor("#2e7d32"), level = QColor("#43a047"), full = 0.85;
    else if (s == QLatin1String("low"))
        shell = QColor("#c62828"), level = QColor("#e53935"), full = 0.2;
    else if (s == QLatin1String("off"))
        shell = QColor("#424242"), level = QColor("#616161"), full = 0.0;
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawRoundedRect(QRectF(22, 6, 16, 7), 2, 2);
    p.setPen(QPen(shell, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12, 12, 36, 52), 5, 5);
    if (full > 0) {
        const double h = 46 * full;
        p.setPen(Qt::NoPen);
        p.setBrush(level);
        p.drawRoundedRect(QRectF(16, 61 - h, 28, h), 3, 3);
    }
    if (s == QLatin1String("gray")) {
        p.setPen(QPen(level, 3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(20, 28 + i * 11), QPointF(40, 28 + i * 11));
    } else if (s == QLatin1String("off")) {
        p.setPen(QPen(QColor("#c62828"), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 26), QPointF(40, 50));
        p.drawLine(QPointF(40, 26), QPointF(20, 50));
    }
}

struct FlowPicture
{
    const char* name; // below image/gif/
    bool threePhase;  // paths only: the blocks are labels over them
    bool backupUps;
    QList<const Segment*> lit;
    QList<Block> litBlocks;
};

void drawFlowFrame(QPainter& p, const FlowPicture& f, int frame)
{
    p.fillRect(QRect(0, 0, 350, 137), Qt::white);
    const auto isLit = [&](const Segment& s) { return f.lit.contains(&s); };
    const auto block = [&](Block kind, const QRectF& r) {
        drawBlock(p, kind, r, blockFace(f.litBlocks.contains(kind) ? "normal" : "gray"));
    };
    if (f.backupUps) {
        using namespace backup;
        for (const Segment* s : {&In, &AvrOut, &Out, &Charge, &Discharge, &InvOut})
            drawSegment(p, *s, isLit(*s), frame);
        block(Avr, AvrBox);
        block(Inverter, InverterBox);
        return;
    }
    using namespace online;
    // The charge and the discharge path lie on one line: the one carrying
    // power is drawn last.
    const Segment* battery = isLit(Discharge) ? &Discharge : &Charge;
    for (const Segment* s : {&In, &DcLeft, &DcRight, battery, &InvOut, &Out, &ByIn, &ByOut})
        drawSegment(p, *s, isLit(*s), frame);
    if (f.threePhase)
        return;
    block(Rectifier, RectifierBox);
    block(Inverter, InverterBox);
    block(Bypass, BypassBox);
}

void flowPictures(const QString& framesDir)
{
    using namespace online;
    const QList<FlowPicture> pictures = {
        // Single-phase online UPS.
        {"On_init", false, false, {}, {}},
        {"On_inv", false, false, {&In, &DcLeft, &DcRight, &Charge, &InvOut, &Out}, {Rectifier, Inverter}},
        {"On_batt", false, false, {&Discharge, &DcRight, &InvOut, &Out}, {Inverter}},
        {"On_pass", false, false, {&In, &ByIn, &ByOut, &Out}, {Bypass}},
        // Single-phase backup UPS.
        {"BU_norm", false, true, {&backup::In, &backup::AvrOut, &backup::Out, &backup::Charge}, {}},
        {"BU_avr", false, true, {&backup::In, &backup::AvrOut, &backup::Out, &backup::Charge}, {Avr}},
        {"BU_batt", false, true, {&backup::Discharge, &backup::InvOut, &backup::Out}, {Inverter}},
        // Three-phase: the paths under the block labels.
        {"three/On_init", true, false, {}, {}},
        {"three/On_norm", true, false, {&In, &DcLeft, &DcRight, &Charge, &InvOut, &Out}, {}},
        {"three/On_batt", true, false, {&Discharge, &DcRight, &InvOut, &Out}, {}},
        {"three/On_batt_fail", true, false, {&Discharge}, {}},
        {"three/On_standby", true, false, {&In, &DcLeft, &Charge}, {}},
        {"three/On_pass", true, false, {&In, &ByIn, &ByOut, &Out}, {}},
        {"three/On_pass_charge", true, false, {&In, &ByIn, &ByOut, &Out, &DcLeft, &Charge}, {}},
        {"three/On_pass_fail", true, false, {&ByIn, &ByOut, &Out}, {}},
        {"three/On_pass_fail_charge", true, false, {&ByIn, &ByOut, &Out, &DcLeft, &Charge}, {}},
        {"three/On_pass_standby", true, false, {&In, &ByIn}, {}},
    };
    for (const FlowPicture& f : pictures) {
        const QString dir = framesDir + QLatin1Char('/') + QLatin1String(f.name);
        QDir().mkpath(dir);
        for (int frame = 0; frame < FlowFrames; ++frame) {
            QImage image(350, 137, QImage::Format_RGB32);
            {
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                drawFlowFrame(p, f, frame);
            }
            image.save(dir + QStringLiteral("/%1.png").arg(frame, 2, 10, QLatin1Char('0')));
        }
    }
}

void flowBlocks()
{
    const struct
    {
        const char* dir;
        Block kind;
        const char* states[3];
    } blocks[] = {{"inv", Inverter, {"normal", "gray", nullptr}},
                  {"rec", Rectifier, {"normal", "gray", nullptr}},
                  {"by", Bypass, {"normal", "gray", "red"}}};
    for (const auto& b : blocks) {
        for (const char* state : b.states) {
            if (!state)
                continue;
            writeBoth(QStringLiteral("%1/%2").arg(QLatin1String(b.dir), QLatin1String(state)), QSize(80, 42),
                      [&](QPainter& p) { drawBlock(p, b.kind, QRectF(0, 0, 80, 42), blockFace(state)); });
        }
    }
    for (const char* state : {"gray", "green", "low", "off"})
        writeBoth(QStringLiteral("batt/%1").arg(QLatin1String(state)), QSize(60, 70),
                  [&](QPainter& p) { drawBattery(p, state); });
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");

    writeBoth(QStringLiteral("bg"), QSize(700, 520), background);
    writeBoth(QStringLiteral("dcurve"), QSize(700, 500), dialogBackground);
    writeBoth(QStringLiteral("clear"), QSize(320, 140), clearDialogBackground);
    writeBoth(QStringLiteral("Vantrel"), QSize(60, 60), [](QPainter& p) { productMark(p, 60, QColor("#2f6fb0")); });
    writeBoth(QStringLiteral("Vantrel_alarm"), QSize(60, 60),
              [](QPainter& p) { productMark(p, 60, QColor("#c62828")); });
    writeBoth(QStringLiteral("logo"), QSize(64, 64), [](QPainter& p) { productMark(p, 64, QColor("#2f6fb0")); });

    const struct
    {
        const char* key;
        void (*draw)(QPainter&, const Face&);
    } buttons[] = {{"set", gear},         {"schedule", calendar}, {"log", document},
                   {"close", closedFile}, {"control", sliders},   {"about", info}};
    for (const auto& b : buttons) {
        for (int state = 0; state < 3; ++state) {
            const Face f = faceOf(state);
            writeBoth(QStringLiteral("%1/%2").arg(QLatin1String(b.key)).arg(state + 1), QSize(48, 48),
                      [&](QPainter& p) {
                          plate(p, f);
                          b.draw(p, f);
                      });
        }
    }

    const char* const menu[] = {"gtk-remove", "gtk-about", "gtk-fullscreen", "stop"};
    for (int i = 0; i < 4; ++i)
        writeBoth(QLatin1String(menu[i]), QSize(16, 16), [i](QPainter& p) { menuIcon(p, i); });

    // The close button of the alarm pop-up's title bar: a white cross on red.
    writeBoth(
        QStringLiteral("BackTile1_IconExitPress"), QSize(22, 22),
        [](QPainter& p) {
            p.fillRect(0, 0, 22, 22, QColor(210, 48, 72));
            p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6.5, 6.5), QPointF(15.5, 15.5));
            p.drawLine(QPointF(15.5, 6.5), QPointF(6.5, 15.5));
        },
        QString(), QStringLiteral(".bmp"));

    writeBoth(QStringLiteral("tab"), QSize(100, 23), [](QPainter& p) { tabFace(p, false); });
    writeBoth(QStringLiteral("tab-sel"), QSize(100, 23), [](QPainter& p) { tabFace(p, true); });

    // The status lamps of the data and state views: 30 x 30 and a small form
    // that fits the state view's 24 x 28 lamp cells.
    const struct
    {
        const char* name;
        QColor colour;
    } lamps[] = {{"gray", QColor("#9e9e9e")},
                 {"green", QColor("#2e9d3a")},
                 {"red", QColor("#d32f2f")},
                 {"yellow", QColor("#f5c400")}};
    for (const auto& l : lamps) {
        writeBoth(QLatin1String(l.name), QSize(30, 30), [&](QPainter& p) { lamp(p, 30, l.colour); });
        writeBoth(QLatin1String(l.name) + QStringLiteral("_small"), QSize(20, 20),
                  [&](QPainter& p) { lamp(p, 20, l.colour); });
    }

    writeBoth(
        QStringLiteral("btn-normal"), QSize(100, 100), [](QPainter& p) { pushFace(p, false); },
        QStringLiteral("svg/btn/normal.svg"));
    writeBoth(
        QStringLiteral("btn-pressed"), QSize(100, 100), [](QPainter& p) { pushFace(p, true); },
        QStringLiteral("svg/btn/pressed.svg"));

    writeBoth(QStringLiteral("sms-line"), QSize(400, 26), smsLine);

    flowBlocks();
    // The frames of the flow pictures, for join-gifs.sh.
    if (argc > 2)
        flowPictures(QString::fromLocal8Bit(argv[2]));
    return 0;
}
