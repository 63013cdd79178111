#ifndef QDEBUGFORM_H
#define QDEBUGFORM_H

// The "Debug Log" page: the traffic of the last 100 s with the UPS (serial
// or USB) and the modem, from the in-memory trace store, newest first; on
// request or every 2 s, printed or saved as comma-separated text.

#include "log/logviews.h"

#include <QWidget>

#include <memory>

class QTimer;

namespace Ui {
class QDebugForm;
}

class QDebugForm : public QWidget
{
    Q_OBJECT

public:
    explicit QDebugForm(QWidget* parent = nullptr);
    ~QDebugForm() override;

    // The rows last read (time, type, text), all of them.
    const LogRows& rows() const { return qdebugData; }

signals:
    void closeLog();

private slots:
    void forUpdateQdebug();
    // Qt 6 has no currentIndexChanged(QString): the index picks the table.
    void on_comboBox_currentIndexChanged(int index);
    void on_comboBox_2_currentIndexChanged(int index);
    void on_bt_update_clicked();
    void on_QdebugPrintBtn_clicked();
    void on_QdebugSaveBtn_clicked();
    void on_pushButton_clicked();

private:
    void findQDebugPages(const QString& table);
    void showQDebug();
    void handleQDebug(bool on);
    void PrintHtml(const QString& html);
    QString currentTable() const;

    std::unique_ptr<Ui::QDebugForm> ui;
    LogRows qdebugData;
    QTimer* qdebugTimer;
};

#endif // QDEBUGFORM_H
