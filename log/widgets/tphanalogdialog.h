#ifndef TPHANALOGDIALOG_H
#define TPHANALOGDIALOG_H

// The "Data Log" page of a three-phase UPS: its readings of one day.
// The frame (log/widgets/logviewerdialog.h) does the work; this class holds
// the form and the slots its widgets are connected to by name.

#include "log/widgets/logviewerdialog.h"

#include <memory>

namespace Ui {
class TphAnalogDialog;
}

class TphAnalogDialog : public LogViewerDialog
{
    Q_OBJECT

public:
    explicit TphAnalogDialog(QWidget* parent = nullptr);
    ~TphAnalogDialog() override;

private slots:
    void on_TphAnalogDateTimeEdit_dateChanged(const QDate& date);
    void RefreshTphAnalogInfo();
    void on_TphAnalogSaveBtn_clicked();
    void on_TphAnalogPrintBtn_clicked();
    void on_TPhAnalogClearBtn_clicked();
    void on_pushButton_clicked();

private:
    void setupContentsInfo();
    void showTphAnalogView(const QString& dateText);
    void handleTphAnalog();

    std::unique_ptr<Ui::TphAnalogDialog> ui;
};

#endif // TPHANALOGDIALOG_H
