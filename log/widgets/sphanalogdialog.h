#ifndef SPHANALOGDIALOG_H
#define SPHANALOGDIALOG_H

// The "Data Log" page of a single-phase UPS: its readings of one day.
// The frame (log/widgets/logviewerdialog.h) does the work; this class holds
// the form and the slots its widgets are connected to by name.

#include "log/widgets/logviewerdialog.h"

#include <memory>

namespace Ui {
class SphAnalogDialog;
}

class SphAnalogDialog : public LogViewerDialog
{
    Q_OBJECT

public:
    explicit SphAnalogDialog(QWidget* parent = nullptr);
    ~SphAnalogDialog() override;

private slots:
    void on_SphAnalogDateTimeEdit_dateChanged(const QDate& date);
    void RefreshSphAnalogInfo();
    void on_SphAnalogSaveBtn_clicked();
    void on_SphAnalogPrintBtn_clicked();
    void on_SphAnalogClearBtn_clicked();
    void on_pushButton_clicked();

private:
    void setupContentsInfo();
    void showSphAnalogView(const QString& dateText);
    void handleSphAnalog();

    std::unique_ptr<Ui::SphAnalogDialog> ui;
};

#endif // SPHANALOGDIALOG_H
