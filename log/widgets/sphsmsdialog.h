#ifndef SPHSMSDIALOG_H
#define SPHSMSDIALOG_H

// The "SMS Log" page: the SMS sent in one month, with recipient and event.
// The frame (log/widgets/logviewerdialog.h) does the work; this class holds
// the form and the slots its widgets are connected to by name.

#include "log/widgets/logviewerdialog.h"

#include <memory>

namespace Ui {
class SPhSMSDialog;
}

class SPhSMSDialog : public LogViewerDialog
{
    Q_OBJECT

public:
    explicit SPhSMSDialog(QWidget* parent = nullptr);
    ~SPhSMSDialog() override;

private slots:
    void on_SphSMSDateTimeEdit_dateChanged(const QDate& date);
    void RefreshSphSMSInfo();
    void on_SphSMSSaveBtn_clicked();
    void on_SphSMSPrintBtn_clicked();
    void on_SphSMSClearBtn_clicked();
    void on_pushButton_clicked();

private:
    void setupContentsInfo();
    void showSphSMSView(const QString& dateText);
    void handleSphSMS();

    std::unique_ptr<Ui::SPhSMSDialog> ui;
};

#endif // SPHSMSDIALOG_H
