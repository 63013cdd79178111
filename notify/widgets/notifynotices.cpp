#include "notify/widgets/notifynotices.h"

#include "notify/notifyoutcome.h"
#include "ui/base/messagebox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace NotifyNotices {

namespace {

void tell(bool good, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(good ? QMessageBox::Information : QMessageBox::Warning, title, text, QMessageBox::Ok);
    MessageBox::show(box);
}

QString tipTitle()
{
    return QCoreApplication::translate("NotifyNotices", "Tip");
}

} // namespace

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    NotifyOutcome* outcome = NotifyOutcome::instance();
    QObject::connect(outcome, &NotifyOutcome::testMailDone, qApp,
                     [](bool sent, const QString& text) { tell(sent, tipTitle(), text); });
    QObject::connect(outcome, &NotifyOutcome::testSmsDone, qApp,
                     [](bool sent, const QString& text) { tell(sent, tipTitle(), text); });
    QObject::connect(outcome, &NotifyOutcome::loginWithheld, qApp,
                     [](const QString& text) { tell(false, QStringLiteral("Vantrel-II"), text); });
}

} // namespace NotifyNotices
