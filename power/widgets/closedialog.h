#ifndef CLOSEDIALOG_H
#define CLOSEDIALOG_H

// Shows what close_file.db records about the last shutdown. Reads only.

#include <QDialog>

#include <memory>

namespace Ui {
class CloseDialog;
}

class CloseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CloseDialog(QWidget* parent = nullptr);
    ~CloseDialog() override;

    void InitCloseParamShow();

private slots:
    void on_pushButton_clicked();

private:
    std::unique_ptr<Ui::CloseDialog> ui;
};

#endif // CLOSEDIALOG_H
