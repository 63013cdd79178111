#include "ui/maintoolbar.h"

#include "ui/rtoolbutton.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

MainToolbar::MainToolbar(QWidget* window, const QString* keys, const QString* texts, const Layout& layout)
    : QObject(window), keys(keys)
{
    // A caption takes the room its text needs in its font, at least one step
    // of the toolbar; a longer one (a language with longer words) widens its
    // slot and the strip grows leftwards from its right end, past the logo
    // only when it must. The button stays centred over its caption.
    const QString captionStyle = QStringLiteral("font: bold 11pt;");
    int slotWidth[ButtonCount];
    int total = 0;
    for (int j = 0; j < ButtonCount; ++j) {
        QLabel probe;
        probe.setStyleSheet(captionStyle);
        probe.setText(texts[j]);
        probe.ensurePolished();
        slotWidth[j] = qMax(layout.labelStep, probe.sizeHint().width() + CaptionGap);
        total += slotWidth[j];
    }
    const int first = layout.labelX + (layout.labelWidth - layout.labelStep) / 2;
    const int stripEnd = first + ButtonCount * layout.labelStep;
    int x = qMax(LeftEdge, qMin(first, stripEnd - total));
    for (int j = 0; j < ButtonCount; ++j) {
        RToolButton* button = new RToolButton(window);
        button->setObjectName(QStringLiteral("toolButton_%1").arg(keys[j]));
        button->index = j;
        button->resize(layout.btnWidth, layout.btnHeight);
        button->move(x + (slotWidth[j] - layout.labelStep) / 2 + (layout.btnX - first), layout.btnY);
        // Pressed face at start; the pointer's first pass sets the others.
        setButtonIcon(keys[j], button, ButtonPressed);
        button->installEventFilter(this);
        // The button alone: without a selector the rule reached its tool tip too,
        // which then had no background.
        button->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: 0px; }"));
        toolButtons[j] = button;

        QLabel* caption = new QLabel(window);
        caption->setObjectName(QStringLiteral("toolCaption_%1").arg(keys[j]));
        caption->setText(texts[j]);
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(captionStyle);
        caption->setGeometry(x, layout.labelY, slotWidth[j], layout.labelHeight);
        toolCaptions[j] = caption;
        x += slotWidth[j];
    }
}

QString MainToolbar::buttonKey(int index)
{
    static const char* const keys[ButtonCount] = {"set", "schedule", "log", "close", "control", "about"};
    return index >= 0 && index < ButtonCount ? QLatin1String(keys[index]) : QString();
}

RToolButton* MainToolbar::button(int index) const
{
    return index >= 0 && index < ButtonCount ? toolButtons[index] : nullptr;
}

void MainToolbar::setButtonIcon(const QString& key, RToolButton* button, EButtonMouseState state)
{
    const QPixmap picture(QStringLiteral(":/image/%1/%2.png").arg(key).arg(int(state) + 1));
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
}

bool MainToolbar::eventFilter(QObject* watched, QEvent* event)
{
    for (int j = 0; j < ButtonCount; ++j) {
        RToolButton* button = toolButtons[j];
        if (!button || watched != button)
            continue;
        switch (event->type()) {
        case QEvent::Enter:
            setButtonIcon(keys[j], button, ButtonHover);
            break;
        case QEvent::Leave:
            setButtonIcon(keys[j], button, ButtonNormal);
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                setButtonIcon(keys[j], button, ButtonPressed);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                setButtonIcon(keys[j], button, ButtonHover);
            break;
        default:
            break;
        }
        break;
    }
    return QObject::eventFilter(watched, event);
}
