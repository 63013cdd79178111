#ifndef MAINSTATUSBAR_H
#define MAINSTATUSBAR_H

// The main window's status bar: port, link state and run time in one row,
// the modem's state beside them or in a second row. It shows what the
// window hands it and reads no shared record.

#include <QCoreApplication>
#include <QString>

class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QStatusBar;
class QWidget;

// A run time in seconds as HH:MM:SS, or DD-HH:MM:SS from one day on.
QString get_time_zdp(unsigned int seconds);

class MainStatusBar
{
    // Its texts are the main window's, in the catalogues too.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // Room between two fields, and the bar's own margins.
    static constexpr int FieldGap = 10;
    static constexpr int Margins = 8;

    // The fields on `bar`, which spans `window`; `caption` ("Communicate
    // State") and the five link-state texts `stateTexts` are kept by the
    // window.
    MainStatusBar(QStatusBar* bar, QWidget* window, const QString& caption, const QString* stateTexts,
                  unsigned runSeconds);

    // The port text of the monitor mode's kind of link, before the link
    // reports anything.
    void showPortKind(int mode);
    // The link state as it starts, "Comm:..." (link state 0-4; others nothing).
    void showFirstState(int state, unsigned missing);
    // "Port:" and the serial port's name, or the kind of USB link, by mode.
    void showPort(int mode, const QString& port);
    // The port's name in full where the bar has room beside the link state
    // and the run time, else cut in its middle with the whole name in the
    // label's tool tip: a /dev/serial/by-id/... path once pushed the run
    // time out of the window, which does not grow.
    void fitPortLabel();
    void showRunTime(unsigned seconds);
    // The link state (0-4; others leave it) and, while it is up or lost with
    // part of the replies still coming, which replies the UPS leaves
    // unanswered.
    void showLinkState(int state, unsigned missing);
    void showConnecting();
    // The modem's state while SMS alarms are on; nothing otherwise.
    void showModem(bool smsOn, int modemState);
    void setSmsEnabled(bool enabled);

private:
    // The link text, at the start and at every refresh: the state and, while
    // the link is up, which replies the UPS leaves unanswered.
    QString linkText(int state) const;
    // Whether the note of the replies left unanswered goes with this state.
    static bool namesMissing(int state);
    void showMissingReplies(unsigned missing);
    void fitRepliesLabel();
    // The modem's state in the bar's first row, or in a second one.
    void arrangeFields();

    QStatusBar* bar;
    QWidget* window;
    const QString* caption;
    const QString* stateTexts;
    QLabel* runTimeLabel = nullptr;
    QLabel* commLabel = nullptr;
    QLabel* spacerLabel = nullptr;
    QLabel* portLabel = nullptr;
    QLabel* smsLabel = nullptr;
    // Which replies the UPS leaves unanswered, in the second row: beside the
    // link state it pushed the run time out of the bar.
    QLabel* repliesLabel = nullptr;
    QString repliesNote;
    // The bar's rows: the first (port, link state, the modem's state where
    // it fits, run time), then the modem's state where it does not and the
    // replies the UPS leaves unanswered.
    QVBoxLayout* rows = nullptr;
    QHBoxLayout* firstRow = nullptr;
    QHBoxLayout* secondRow = nullptr;
    // What "Port:" is followed by when there is room for all of it.
    QString portShown;
};

#endif // MAINSTATUSBAR_H
