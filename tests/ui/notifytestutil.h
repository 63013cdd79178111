#ifndef NOTIFYTESTUTIL_H
#define NOTIFYTESTUTIL_H

// Small fixtures of the notification page tests: a recorder of the message
// boxes, a driver for the modal dialogs the pages open, and the status names
// the event dialog lists.

#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "ui/base/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <functional>

// Every box, as "title|text|buttons", answered with its first button.
class BoxRecorder
{
public:
    BoxRecorder()
    {
        MessageBox::setAnswerer([this](QMessageBox& box) {
            QStringList buttons;
            for (QAbstractButton* b : box.buttons())
                buttons << b->text().remove(QLatin1Char('&'));
            seen << QStringLiteral("%1|%2|%3").arg(box.windowTitle(), box.text(), buttons.join(QLatin1Char(',')));
            return box.buttons().isEmpty() ? -1 : MessageBox::press(box, box.buttonRole(box.buttons().first()));
        });
    }
    ~BoxRecorder() { MessageBox::setAnswerer(nullptr); }
    QStringList seen;
};

// Runs `act` on the next modal dialog once it is up; `act` must close it.
// Returns after `trigger` (which opens the dialog) has come back.
inline void withNextDialog(const std::function<void(QDialog*)>& act, const std::function<void()>& trigger)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ran = true;
        if (dialog)
            act(dialog);
    });
    trigger();
    if (!ran)
        QCoreApplication::processEvents();
}

// The status names as the main window fills them.
inline void fillStateNames()
{
    for (int i = 0; i < SinglePhaseUPSInfo::StatusCount; ++i)
        SStateArray[i].stateName = QString::fromLatin1(DisplayTexts::SinglePhaseStates[i].name);
    for (int i = 0; i < ThreePhaseUPSRTInfo::StatusCount; ++i)
        TStateArray[i].stateName = QString::fromLatin1(DisplayTexts::ThreePhaseStates[i].name);
}

#endif // NOTIFYTESTUTIL_H
