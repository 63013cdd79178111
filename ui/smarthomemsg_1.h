#ifndef SMARTHOMEMSG_1_H
#define SMARTHOMEMSG_1_H

#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QTime>

#include <memory>

namespace Ui {
class SmartHomeMsg;
}

// The desk-alarm pop-up: a small frameless window on top of all others that
// slides up into the bottom-right corner of the available desktop. It shows
// what it is given and knows nothing about alarms; every way of closing it
// (title-bar button, "Close" button, window close, Escape) emits
// CloseBtn_clicked() once and leaves the deletion to its owner.
class SmartHomeMsg : public QDialog
{
    Q_OBJECT

public:
    // `text` is not used; the owner fills the message with showAlarmStr() or
    // showNoShutdown() after construction.
    SmartHomeMsg(const QString& title, const QString& text, QWidget* parent = nullptr);
    ~SmartHomeMsg() override;

    // `text`, a line break and the shutdown countdown, e.g.
    //   Utility supply fault
    //   Shutdown the OS Countdown:00:04:59
    void showAlarmStr(const QString& text, const QTime& countdown);
    void showNoShutdown(const QString& text);

    // The message as shown and the title, for the owner and the tests.
    QString messageText() const;
    QString titleText() const;

    // Pointer zones of the window border (edgeZone values).
    enum EdgeZone
    {
        Top = 0,
        Bottom,
        Left,
        Right,
        TopLeft,
        BottomLeft,
        BottomRight,
        TopRight,
        NoEdge
    };
    int edgeZone() const { return m_edgeZone; }

    // Where the slide-in ends: the bottom-right corner of the available
    // geometry of the screen the window comes up on.
    QPoint restingPosition() const;

    // Escape and every other rejection close the window and report it, so
    // that the owner knows the pop-up is gone (a countdown pop-up returns).
    void reject() override;

signals:
    void CloseBtn_clicked();

private slots:
    void on_tb_ignore_clicked();
    void on_m_pButtonClose_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int zoneAt(const QPoint& globalPos) const;
    void updateZone(const QPoint& globalPos);
    void resizeFromEdge(const QPoint& globalPos);
    // Shows `text` and, unless empty, the countdown line below it.
    void showMessage(const QString& text, const QString& countdownLine);

    QString shownText;
    // What the last message was measured for, and its rich text.
    QString m_measuredText;
    QString m_measuredCountdown;
    int m_measuredRoom = -1;
    QFont m_measuredFont;
    QString m_textHtml;
    QString m_countdownHtml;

    std::unique_ptr<Ui::SmartHomeMsg> ui;
    bool leftPressed = false;
    QPoint dragOffset;
    int m_edgeZone = NoEdge;
};

#endif // SMARTHOMEMSG_1_H
