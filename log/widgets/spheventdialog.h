#ifndef SPHEVENTDIALOG_H
#define SPHEVENTDIALOG_H

// The "Event Log" page: the events of one month, of both UPS families.
// The frame (log/widgets/logviewerdialog.h) does the work; this class holds
// the form and the slots its widgets are connected to by name.

#include "log/widgets/logviewerdialog.h"

#include <memory>

namespace Ui {
class SpheventDialog;
}

class SpheventDialog : public LogViewerDialog
{
    Q_OBJECT

public:
    explicit SpheventDialog(QWidget* parent = nullptr);
    ~SpheventDialog() override;

private slots:
    void on_SphEventDateEdit_dateChanged(const QDate& date);
    void RefreshSphEventInfo();
    void on_SphEventSaveBtn_clicked();
    void on_SphEventPrintBtn_clicked();
    void on_SphEventClearBtn_clicked();
    void on_pushButton_clicked();

private:
    void setupContentsInfo();
    void showSphEventView(const QString& dateText);
    void handleSphEvent();

    std::unique_ptr<Ui::SpheventDialog> ui;
};

#endif // SPHEVENTDIALOG_H
