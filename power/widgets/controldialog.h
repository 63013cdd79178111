#ifndef CONTROLDIALOG_H
#define CONTROLDIALOG_H

// Manual UPS commands: each confirmed button queues one command for the
// link thread; OK keeps the minutes of the timed test.

#include <QDialog>

#include <memory>

namespace Ui {
class ControlDialog;
}
class QtSvgPushButton;

class ControlDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ControlDialog(QWidget* parent = nullptr);
    ~ControlDialog() override;

    void showTime();

private slots:
    void on_Ctrl_0_clicked();
    void on_Ctrl_1_clicked();
    void on_Ctrl_2_clicked();
    void on_Ctrl_3_clicked();
    void on_Ctrl_4_clicked();
    void on_Ctrl_5_clicked();
    void on_Ctrl_6_clicked();
    void on_CtrlOK_clicked();

private:
    void confirmAndQueue(int button, QtSvgPushButton* face, const QString& question);

    std::unique_ptr<Ui::ControlDialog> ui;
    // What the OS and the UPS output were set to do when the dialog opened.
    bool shutDownFlag = false;
    bool offOutputFlag = false;
};

#endif // CONTROLDIALOG_H
