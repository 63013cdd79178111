#ifndef NEXTSHEDULEDIALOG_H
#define NEXTSHEDULEDIALOG_H

// The schedule editor: a weekly table and a list of dated entries, edited
// in the working copy Sched_tmp and put in force only by OK.

#include <QDialog>
#include <QString>
#include <QTime>

#include <memory>

namespace Ui {
class NextSheduleDialog;
}
class QTableWidgetItem;

class NextSheduleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NextSheduleDialog(QWidget* parent = nullptr);
    ~NextSheduleDialog() override;

    void SchedRead();
    // False when the schedule could not be stored; then nothing changed.
    bool SchedSave();
    void Show();
    void Show_S();
    void Show_T();
    void handleitemClicked();
    void on_TimeSheduleDel();

public slots:
    void clearTime();

private slots:
    void on_timeShedTableWidget_itemClicked(QTableWidgetItem* item);
    void on_SpecialShedAdd_clicked();
    void on_SpecialShedDelete_clicked();
    void on_OKButton_clicked();

private:
    void showNextTimes();
    void redrawSpecialList();

    std::unique_ptr<Ui::NextSheduleDialog> ui;
    int row = 0;
    int column = 0;
    QString clickedText;
    QTime pickedTime;
};

#endif // NEXTSHEDULEDIALOG_H
