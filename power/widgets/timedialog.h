#ifndef TIMEDIALOG_H
#define TIMEDIALOG_H

// Picks the time of day of one weekly cell, or clears the cell.

#include <QDialog>
#include <QTime>

#include <memory>

namespace Ui {
class TimeDialog;
}

class TimeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TimeDialog(QWidget* parent = nullptr);
    ~TimeDialog() override;

    // Null until OK.
    QTime pickedTime() const { return picked; }

signals:
    void clearItem();

private slots:
    void on_pushButton_clicked();
    void on_clearButton_clicked();
    void on_cancelButton_clicked();
    void handleClear();

private:
    std::unique_ptr<Ui::TimeDialog> ui;
    QTime picked;
};

#endif // TIMEDIALOG_H
