#ifndef TASTSCHELDIALOG_H
#define TASTSCHELDIALOG_H

// Makes one dated schedule entry and appends it to the editor's working
// copy Sched_tmp.

#include <QDialog>

#include <memory>

namespace Ui {
class TastSchelDialog;
}
class QButtonGroup;

class TastSchelDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TastSchelDialog(QWidget* parent = nullptr);
    ~TastSchelDialog() override;

public slots:
    void TastGroupCheck();

private slots:
    void on_TaskOK_clicked();
    void on_TastClose_clicked();

private:
    std::unique_ptr<Ui::TastSchelDialog> ui;
    QButtonGroup* FreqGroup;
    QButtonGroup* TaskGroup;
};

#endif // TASTSCHELDIALOG_H
