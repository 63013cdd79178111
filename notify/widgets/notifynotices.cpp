/*
 * Connects the signals of NotifyOutcome to message boxes. A page first records itself through one
 * of the AskedBy functions, which also make the connections; when the result arrives, tell() puts
 * the box over that page, or over nothing in particular if the QPointer has become null meanwhile.
 */
#include "notify/widgets/notifynotices.h"

#include "notify/notifyoutcome.h"
#include "ui/base/messagebox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace NotifyNotices {

namespace {

// The page that asked for the test of each kind last; null once it is gone.
QPointer<QWidget>& mailAsker()
{
    static QPointer<QWidget> asker;
    return asker;
}

QPointer<QWidget>& smsAsker()
{
    static QPointer<QWidget> asker;
    return asker;
}

void tell(QWidget* asker, bool good, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(good ? QMessageBox::Information : QMessageBox::Warning, title, text, QMessageBox::Ok);
    MessageBox::showOver(asker, box);
}

QString tipTitle()
{
    return QCoreApplication::translate("NotifyNotices", "Tip");
}

} // namespace

void install()
{
    // A second set of connections would show the same answer in two boxes.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    NotifyOutcome* outcome = NotifyOutcome::instance();
    // With qApp as context the lambda runs in the application object's thread, so a signal emitted
    // by a notification thread is queued there and the box is built where widgets are allowed.
    QObject::connect(outcome, &NotifyOutcome::testMailDone, qApp,
                     [](bool sent, const QString& text) { tell(mailAsker(), sent, tipTitle(), text); });
    QObject::connect(outcome, &NotifyOutcome::testSmsDone, qApp,
                     [](bool sent, const QString& text) { tell(smsAsker(), sent, tipTitle(), text); });
    QObject::connect(outcome, &NotifyOutcome::loginWithheld, qApp,
                     [](const QString& text) { tell(nullptr, false, QStringLiteral("Vantrel-II"), text); });
}

void testMailAskedBy(QWidget* asker)
{
    install();
    mailAsker() = asker;
}

void testSmsAskedBy(QWidget* asker)
{
    install();
    smsAsker() = asker;
}

} // namespace NotifyNotices
