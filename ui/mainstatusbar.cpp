#include "ui/mainstatusbar.h"

#include "core/StructOrClassDefine.h"
#include "core/displaytexts.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>

namespace {

// A rule of a widget's own sheet reaches the tool tips it shows as well, and
// without a selector it matches Qt's tip label: the whole port name came up
// white, the replies' note yellow, on the pale tip. ".QLabel" is the label
// alone, not the tip label, which is a subclass.
const QString StatusLabelStyle = QStringLiteral(".QLabel { color: rgb(255, 255, 255); font: 11pt; }");
const QString RepliesLabelStyle = QStringLiteral(".QLabel { color: yellow; font: 11pt; }");

// The run time changes every second. A label whose size may change with its
// text makes the status bar lay all its fields out anew each time, the
// texts measured and shaped again; so its size is fixed to what the text
// needs with every digit at its widest, and set again only when the text
// other than its digits changes (a day more, another caption) or its font.
// `sizedFor` holds the text other than its digits and the font the size was
// last fixed for.
void setRunTimeText(QLabel* label, const QString& text, MainStatusBar::RunTimeSize& sizedFor)
{
    if (label->text() == text)
        return;
    QString pattern = text;
    for (QChar& c : pattern) {
        if (c.isDigit())
            c = QLatin1Char('0');
    }
    if (label->minimumSize() != label->maximumSize() || sizedFor.pattern != pattern || sizedFor.font != label->font()) {
        const QFontMetrics metrics(label->font());
        QChar widest = QLatin1Char('0');
        for (char d = '1'; d <= '9'; ++d) {
            if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(widest))
                widest = QLatin1Char(d);
        }
        label->setText(QString(pattern).replace(QLatin1Char('0'), widest));
        label->setFixedSize(label->sizeHint());
        sizedFor = {pattern, label->font()};
    }
    label->setText(text);
}

QString twoDigits(unsigned int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

QString get_time_zdp(unsigned int s)
{
    unsigned int days = 0, hours = 0, minutes = 0;
    if (s >= 86400) {
        days = s / 86400;
        s %= 86400;
    }
    if (s >= 3600) {
        hours = s / 3600;
        s %= 3600;
    }
    if (s >= 60) {
        minutes = s / 60;
        s %= 60;
    }
    const QString clock = twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(s);
    if (days > 0)
        return twoDigits(days) + QLatin1Char('-') + clock;
    return clock;
}

MainStatusBar::MainStatusBar(QStatusBar* bar, QWidget* window, const QString& caption, const QString* stateTexts,
                             unsigned runSeconds)
    : bar(bar), window(window), caption(&caption), stateTexts(stateTexts)
{
    // One row: port, link state, run time at the right. With SMS alarms on
    // the modem's state joins them, or takes a second row where the four
    // texts do not fit the window's width in one; the bar then grows upwards and the view tabs end
    // where it begins (fitTabsAboveStatusBar). The bar paints the dark band
    // of the window's picture itself, so that its white texts stay readable
    // at either height.
    auto* fields = new QWidget(window);
    fields->setObjectName(QStringLiteral("statusFields"));
    rows = new QVBoxLayout(fields);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    firstRow = new QHBoxLayout;
    firstRow->setContentsMargins(0, 0, 0, 0);
    firstRow->setSpacing(FieldGap);

    spacerLabel = new QLabel(fields);
    spacerLabel->setObjectName(QStringLiteral("spacerLabel"));
    spacerLabel->setMinimumSize(5, 0);

    runTimeLabel = new QLabel(fields);
    runTimeLabel->setObjectName(QStringLiteral("runTimeLabel"));
    runTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    runTimeLabel->setStyleSheet(StatusLabelStyle);
    runTimeLabel->ensurePolished();
    setRunTimeText(runTimeLabel, tr("Run Time:") + get_time_zdp(runSeconds), runTimeSize);

    commLabel = new QLabel(fields);
    commLabel->setObjectName(QStringLiteral("commLabel"));
    commLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    commLabel->setStyleSheet(StatusLabelStyle);

    portLabel = new QLabel(fields);
    portLabel->setObjectName(QStringLiteral("portLabel"));
    portLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    portLabel->setStyleSheet(StatusLabelStyle);
    portLabel->ensurePolished();
    commLabel->ensurePolished();

    smsLabel = new QLabel(fields);
    smsLabel->setObjectName(QStringLiteral("smsLabel"));
    smsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    smsLabel->setStyleSheet(StatusLabelStyle);
    smsLabel->hide();

    repliesLabel = new QLabel(fields);
    repliesLabel->setObjectName(QStringLiteral("repliesLabel"));
    repliesLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    repliesLabel->setStyleSheet(RepliesLabelStyle);
    repliesLabel->hide();

    firstRow->addWidget(spacerLabel);
    firstRow->addWidget(portLabel);
    firstRow->addWidget(commLabel);
    firstRow->addStretch(1);
    firstRow->addWidget(runTimeLabel);
    rows->addLayout(firstRow);
    // The second row begins where the port does: the modem's state where it
    // does not fit the first, and the replies the UPS leaves unanswered.
    secondRow = new QHBoxLayout;
    secondRow->setContentsMargins(spacerLabel->minimumWidth() + FieldGap, 0, 0, 0);
    secondRow->setSpacing(FieldGap);
    secondRow->addWidget(smsLabel);
    secondRow->addWidget(repliesLabel);
    secondRow->addStretch(1);
    rows->addLayout(secondRow);

    bar->setStyleSheet(QStringLiteral("QStatusBar{background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                      "stop:0 rgb(42,94,148), stop:1 rgb(23,61,100));}"
                                      "QStatusBar::item{border:0px}"));
    bar->addWidget(fields, 1);
    bar->setSizeGripEnabled(false);
}

void MainStatusBar::showPortKind(int mode)
{
    switch (mode) {
    case ModeSinglePhaseSerial:
    case ModeThreePhaseSerial:
        portLabel->setText(tr("Port:COM"));
        break;
    case ModeSinglePhaseHid:
    case ModeThreePhaseHid:
        portLabel->setText(tr("Port:USB"));
        break;
    case ModeSinglePhaseString:
        portLabel->setText(tr("Port:") + QStringLiteral("Mega(USB)"));
        break;
    default:
        break;
    }
}

bool MainStatusBar::namesMissing(int state)
{
    // A link lost while part of the replies still come (the mains status
    // stopped) says which; the link names nothing for a silent UPS.
    return state == ComOk || state == ComLost;
}

QString MainStatusBar::linkText(int state) const
{
    return *caption + QStringLiteral(": ") + stateTexts[state];
}

void MainStatusBar::showMissingReplies(unsigned missing)
{
    const QString note = DisplayTexts::missingRepliesText(missing);
    if (note == repliesNote)
        return;
    repliesNote = note;
    repliesLabel->setVisible(!note.isEmpty());
    fitRepliesLabel();
}

void MainStatusBar::fitRepliesLabel()
{
    if (repliesNote.isEmpty()) {
        repliesLabel->clear();
        repliesLabel->setToolTip(QString());
        return;
    }
    // The second row's width but the margins, the spacer and the modem's
    // state where that stands there too.
    const QFontMetrics metrics(repliesLabel->font());
    int room = window->width() - Margins - spacerLabel->minimumWidth() - FieldGap;
    if (secondRow->indexOf(smsLabel) >= 0 && !smsLabel->isHidden())
        room -= smsLabel->sizeHint().width() + FieldGap;
    const QString shown = metrics.elidedText(repliesNote, Qt::ElideRight, qMax(0, room));
    repliesLabel->setText(shown);
    repliesLabel->setToolTip(shown == repliesNote ? QString() : repliesNote);
}

void MainStatusBar::showFirstState(int state, unsigned missing)
{
    if (state >= 0 && state < 5) {
        commLabel->setText(linkText(state));
        showMissingReplies(namesMissing(state) ? missing : 0u);
    }
}

void MainStatusBar::arrangeFields()
{
    // The modem's state stands in the first row where all four texts fit
    // the bar's width (the shorter Chinese and Japanese ones), else below.
    const bool inFirstRow = firstRow->indexOf(smsLabel) >= 0;
    firstRow->invalidate(); // a text just set counts, not what the row cached
    int need = Margins + firstRow->minimumSize().width();
    if (!inFirstRow)
        need += FieldGap + smsLabel->sizeHint().width();
    const bool oneRow = !smsLabel->isHidden() && need <= bar->width();
    if (inFirstRow == oneRow)
        return;
    // Out of the row it stands in, into the other.
    if (inFirstRow) {
        firstRow->removeWidget(smsLabel);
        secondRow->insertWidget(0, smsLabel);
    } else {
        secondRow->removeWidget(smsLabel);
        firstRow->insertWidget(firstRow->indexOf(commLabel) + 1, smsLabel);
    }
    fitRepliesLabel();
}

void MainStatusBar::showPort(int mode, const QString& port)
{
    QString shown;
    switch (mode) {
    case ModeSinglePhaseSerial:
    case ModeThreePhaseSerial:
        shown = port;
        break;
    case ModeSinglePhaseHid:
    case ModeThreePhaseHid:
        shown = QStringLiteral("USB");
        break;
    case ModeSinglePhaseString:
        shown = QStringLiteral("Mega(USB)");
        break;
    default:
        return;
    }
    // Every second the same port: measured again only when it changes (the
    // other fields' changes and a resize fit it themselves).
    if (shown == portShown)
        return;
    portShown = shown;
    fitPortLabel();
}

void MainStatusBar::fitPortLabel()
{
    fitRepliesLabel();
    if (portShown.isNull())
        return;
    const QString prefix = tr("Port:");
    // The other fields of the first row and the gaps between them, as the
    // row lays them out now (with a text just set, not what it cached).
    firstRow->invalidate();
    const int used = Margins + firstRow->minimumSize().width() - portLabel->minimumSizeHint().width();
    const QFontMetrics metrics(portLabel->font());
    // The bar spans the window, also before it is first laid out.
    const int room = window->width() - used - metrics.horizontalAdvance(prefix);
    QString name = portShown;
    if (metrics.horizontalAdvance(name) > room)
        name = metrics.elidedText(portShown, Qt::ElideMiddle, qMax(0, room));
    portLabel->setText(prefix + name);
    portLabel->setToolTip(name == portShown ? QString() : portShown);
}

void MainStatusBar::showRunTime(unsigned seconds)
{
    setRunTimeText(runTimeLabel, tr("Run time:") + get_time_zdp(seconds), runTimeSize);
}

void MainStatusBar::showLinkState(int state, unsigned missing)
{
    if (state < 0 || state >= 5)
        return;
    showMissingReplies(namesMissing(state) ? missing : 0u);
    const QString text = linkText(state);
    if (text == commLabel->text())
        return;
    commLabel->setText(text);
    // The link state's text grew or shrank: the modem's state may fit beside
    // it now, or no longer.
    arrangeFields();
    fitPortLabel();
}

void MainStatusBar::showConnecting()
{
    commLabel->setText(linkText(ComConnecting));
    showMissingReplies(0);
}

void MainStatusBar::showModem(bool smsOn, int modemState)
{
    // The modem's state shows only with SMS alarms on.
    QString text;
    if (smsOn) {
        const QString modemText[4] = {tr("Serial port close"), tr("Serial port open failure"),
                                      tr("Modem connection failure"), tr("Modem connection is successful")};
        text = modemState >= 0 && modemState < 4 ? tr("SMS:") + modemText[modemState] : smsLabel->text();
    }
    if (smsLabel->isHidden() != smsOn && text == smsLabel->text())
        return;
    smsLabel->setVisible(smsOn);
    smsLabel->setText(text);
    arrangeFields();
    // The room beside it may have changed, in either row.
    fitPortLabel();
}

void MainStatusBar::setSmsEnabled(bool enabled)
{
    smsLabel->setEnabled(enabled);
}
