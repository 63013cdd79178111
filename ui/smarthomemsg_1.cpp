#include "ui/smarthomemsg_1.h"

#include "ui/base/wordbreaks.h"
#include "ui_smarthomemsg_1.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>

namespace {
constexpr int EdgeWidth = 2; // pixels of border, both bounds included, that count as an edge
constexpr int SlideMsecs = 500;

// A line as rich text that wraps only between its words, by the rules of
// ui/base/wordbreaks.h: a plain label broke Chinese and Japanese texts
// inside a word ("...カウントダウ" / "ン:00:00:52", "3" / "分钟后"), as
// it breaks them between any two of their characters. A word wider than
// the room may still break, rather than be cut off.
QString unbrokenWords(const QString& line, const QFontMetrics& metrics, int room)
{
    return WordBreaks::held(line, [&](const QString& word) { return metrics.horizontalAdvance(word) <= room; })
        .toHtmlEscaped();
}
} // namespace

SmartHomeMsg::SmartHomeMsg(const QString& title, const QString& /*text*/, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::SmartHomeMsg>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("BaseFrame"));
    // The form's fixed size wins: the window stays 280 x 180.
    resize(280, 172);

    // Start just below the bottom edge, flush with the right one, and slide up.
    const QPoint rest = restingPosition();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int below = screen ? screen->availableGeometry().y() + screen->availableGeometry().height() : 0;
    move(rest.x(), below);
    ui->label_title->setText(title);
    // The title bar is the form's own; the window manager's task list and
    // pager show the window's title.
    setWindowTitle(title);

    auto* slide = new QPropertyAnimation(this, "pos");
    slide->setDuration(SlideMsecs);
    slide->setStartValue(pos());
    slide->setEndValue(rest);
    connect(slide, &QPropertyAnimation::finished, slide, &QObject::deleteLater);
    slide->start();

    QFont font = ui->textBrowser->font();
    font.setWeight(QFont::Bold);
    font.setPointSize(13);
    ui->textBrowser->setFont(font);
    ui->textBrowser->setWordWrap(true);
    m_edgeZone = NoEdge;
    // Moves without a button pressed keep the edge zone and its cursor up to date.
    setMouseTracking(true);

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
}

SmartHomeMsg::~SmartHomeMsg() = default;

QPoint SmartHomeMsg::restingPosition() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPoint(0, 0);
    const QRect area = screen->availableGeometry();
    return QPoint(area.x() + area.width() - width(), area.y() + area.height() - height());
}

void SmartHomeMsg::showAlarmStr(const QString& text, const QTime& countdown)
{
    const QString clock = tr("%1:%2:%3")
                              .arg(countdown.hour(), 2, 10, QLatin1Char('0'))
                              .arg(countdown.minute(), 2, 10, QLatin1Char('0'))
                              .arg(countdown.second(), 2, 10, QLatin1Char('0'));
    showMessage(text, tr("Shutdown the OS Countdown:") + clock);
}

void SmartHomeMsg::showNoShutdown(const QString& text)
{
    showMessage(text, QString());
}

void SmartHomeMsg::showMessage(const QString& text, const QString& countdownLine)
{
    // The owner gives the pop-up its text every second, mostly the same: the
    // words are measured, and the label laid out, only when they change.
    shownText = countdownLine.isEmpty() ? text : text + QLatin1Char('\n') + countdownLine;
    QLabel* label = ui->textBrowser;
    label->ensurePolished();
    // The label's width less the margins of its frame's layout; the window's
    // size is fixed.
    const QMargins margins = ui->gridLayout_4->contentsMargins();
    const int room = width() - margins.left() - margins.right() - 4;
    const bool sameMeasure = room == m_measuredRoom && label->font() == m_measuredFont;
    if (!sameMeasure) {
        m_measuredRoom = room;
        m_measuredFont = label->font();
        m_measuredCountdown.clear();
        m_countdownHtml.clear();
    }
    const QFontMetrics metrics(m_measuredFont);
    if (!sameMeasure || text != m_measuredText || m_textHtml.isNull()) {
        m_measuredText = text;
        // Event texts with colour markup are rich text already.
        QStringList lines;
        if (Qt::mightBeRichText(text)) {
            lines << text;
        } else {
            for (const QString& line : text.split(QLatin1Char('\n')))
                lines << unbrokenWords(line, metrics, room);
        }
        m_textHtml = lines.join(QStringLiteral("<br>"));
    }
    if (countdownLine != m_measuredCountdown) {
        m_measuredCountdown = countdownLine;
        m_countdownHtml = countdownLine.isEmpty() ? QString() : unbrokenWords(countdownLine, metrics, room);
    }
    const QString html = countdownLine.isEmpty() ? m_textHtml : m_textHtml + QStringLiteral("<br>") + m_countdownHtml;
    if (label->text() != html)
        label->setText(html);
}

QString SmartHomeMsg::messageText() const
{
    return shownText;
}

QString SmartHomeMsg::titleText() const
{
    return ui->label_title->text();
}

void SmartHomeMsg::on_tb_ignore_clicked()
{
    emit CloseBtn_clicked();
}

void SmartHomeMsg::on_m_pButtonClose_clicked()
{
    emit CloseBtn_clicked();
}

void SmartHomeMsg::reject()
{
    emit CloseBtn_clicked();
    QDialog::reject();
}

void SmartHomeMsg::closeEvent(QCloseEvent* event)
{
    // A visible dialog's close goes through reject(), which reports it.
    if (isVisible()) {
        reject();
        event->accept();
        return;
    }
    emit CloseBtn_clicked();
    QDialog::closeEvent(event);
}

int SmartHomeMsg::zoneAt(const QPoint& g) const
{
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const QPoint rb = mapToGlobal(QPoint(width() - 1, height() - 1));
    const bool left = g.x() >= tl.x() && g.x() <= tl.x() + EdgeWidth;
    const bool right = g.x() >= rb.x() - EdgeWidth && g.x() <= rb.x();
    const bool top = g.y() >= tl.y() && g.y() <= tl.y() + EdgeWidth;
    const bool bottom = g.y() >= rb.y() - EdgeWidth && g.y() <= rb.y();
    if (left && top)
        return TopLeft;
    if (right && bottom)
        return BottomRight;
    if (left && bottom)
        return BottomLeft;
    if (right && top)
        return TopRight;
    if (left)
        return Left;
    if (right)
        return Right;
    if (top)
        return Top;
    if (bottom)
        return Bottom;
    return NoEdge;
}

void SmartHomeMsg::updateZone(const QPoint& globalPos)
{
    m_edgeZone = zoneAt(globalPos);
    switch (m_edgeZone) {
    case TopLeft:
    case BottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case BottomLeft:
    case TopRight:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case Left:
    case Right:
        setCursor(Qt::SizeHorCursor);
        break;
    case Top:
    case Bottom:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void SmartHomeMsg::resizeFromEdge(const QPoint& g)
{
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const QPoint rb = mapToGlobal(QPoint(width() - 1, height() - 1));
    QRect r(tl, rb);
    const auto newTop = [&] { r.setTop(rb.y() - g.y() > minimumHeight() ? g.y() : tl.y()); };
    const auto newLeft = [&] { r.setLeft(rb.x() - g.x() > minimumWidth() ? g.x() : tl.x()); };
    switch (m_edgeZone) {
    case Top:
        newTop();
        break;
    case Bottom:
        r.setBottom(g.y() - 1);
        break;
    case Left:
        newLeft();
        break;
    case Right:
        r.setRight(g.x() - 1);
        break;
    case TopLeft:
        newLeft();
        newTop();
        break;
    case BottomLeft:
        r.setLeft(g.x());
        r.setBottom(g.y() - 1);
        break;
    case BottomRight:
        r.setRight(g.x() - 1);
        r.setBottom(g.y() - 1);
        break;
    case TopRight:
        r.setRight(g.x() - 1);
        r.setTop(g.y());
        break;
    default:
        return;
    }
    // The window's size is fixed, so this only ever moves it to r's top-left.
    setGeometry(r);
}

void SmartHomeMsg::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        leftPressed = true;
        if (m_edgeZone != NoEdge)
            grabMouse();
        else
            dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        break;
    case Qt::RightButton:
        break;
    default:
        QDialog::mousePressEvent(event);
        break;
    }
}

void SmartHomeMsg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint g = event->globalPosition().toPoint();
    if (!leftPressed) {
        updateZone(g);
    } else if (m_edgeZone == NoEdge) {
        move(g - dragOffset);
        event->accept();
    } else {
        resizeFromEdge(g);
    }
    QDialog::mouseMoveEvent(event);
}

void SmartHomeMsg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    leftPressed = false;
    if (m_edgeZone != NoEdge) {
        releaseMouse();
        setCursor(Qt::ArrowCursor);
    }
}
