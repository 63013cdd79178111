#ifndef OFFSETDLG_H
#define OFFSETDLG_H

// The "Shutdown" page of the settings dialog: edits the shutdown options of
// Public_tmp, which the settings dialog commits or discards.

#include <QDialog>

#include <memory>

namespace Ui {
class OFFSetDlg;
}

class OFFSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit OFFSetDlg(QWidget* parent = nullptr);
    ~OFFSetDlg() override;

    void viewinit();
    void datainit();

private slots:
    void on_SS_ShutDown_clicked(bool checked);
    void on_SST_BatLow_valueChanged(int value);
    void on_SST_Mains_valueChanged(int value);
    void on_SS_UPSDown_clicked(bool checked);
    void on_comboBox_Delay_currentIndexChanged(int index);
    void on_SS_FileSave_clicked(bool checked);
    void on_saveFileDirectory_textChanged(const QString& text);
    void on_saveFileBtn_clicked();
    void on_SS_External_clicked(bool checked);
    void on_External_File_textChanged(const QString& text);
    void on_External_Btn_clicked();
    void on_SS_External_Time_valueChanged(int value);

private:
    void showExternalCommand();

    std::unique_ptr<Ui::OFFSetDlg> ui;
};

#endif // OFFSETDLG_H
