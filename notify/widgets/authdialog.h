#ifndef AUTHDIALOG_H
#define AUTHDIALOG_H

// The SMTP login: account name, password and the secure-connection flag,
// shown from email_tmp. The page copies them back once it is accepted.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class authDialog;
}

class authDialog : public QDialog
{
    Q_OBJECT

public:
    explicit authDialog(QWidget* parent = nullptr);
    ~authDialog() override;

    QString accountName() const { return account; }
    QString password() const { return secret; }
    bool secure() const { return secureFlag; }

private slots:
    void on_OKButton_clicked();
    void on_cancelButton_clicked();
    void on_secureCheckBox_clicked(bool checked);

private:
    void initShow();

    std::unique_ptr<Ui::authDialog> ui;
    QString account;
    QString secret;
    bool secureFlag = false;
};

#endif // AUTHDIALOG_H
