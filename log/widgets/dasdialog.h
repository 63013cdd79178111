#ifndef DASDIALOG_H
#define DASDIALOG_H

// The "Log File" dialog of the toolbar: the event log, the readings of the
// UPS family being monitored, the sent SMS and the debug trace, one tab
// each. The pages are built for the monitor mode of the moment it opens.

#include <QDialog>

#include <memory>

class QDebugForm;
class SPhSMSDialog;
class SphAnalogDialog;
class SpheventDialog;
class TphAnalogDialog;

namespace Ui {
class DASDialog;
}

class DASDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DASDialog(QWidget* parent = nullptr);
    ~DASDialog() override;

public slots:
    void handleCloseDAS();

private:
    std::unique_ptr<Ui::DASDialog> ui;
    SpheventDialog* eventPage = nullptr;
    SphAnalogDialog* singlePhasePage = nullptr;
    TphAnalogDialog* threePhasePage = nullptr;
    SPhSMSDialog* smsPage = nullptr;
    QDebugForm* debugPage = nullptr;
};

#endif // DASDIALOG_H
