#ifndef WIZARD_H
#define WIZARD_H

// The three-page setup wizard of a new installation: monitor mode, UPS port
// and number of battery cells. Finish writes them into the live records,
// emits quickset() so that the main window follows a new mode or port,
// and then stores them in db/param.ini.

#include <QWizard>

#include <memory>

namespace Ui {
class Wizard;
}

class Wizard : public QWizard
{
    Q_OBJECT

public:
    explicit Wizard(QWidget* parent = nullptr);
    ~Wizard() override;

    void accept() override;

signals:
    void quickset();

private slots:
    void on_ModeCombox_currentIndexChanged(int index);
    void on_ComCombox_currentTextChanged(const QString& text);
    void on_BNlineEdit_editingFinished();

private:
    std::unique_ptr<Ui::Wizard> ui;
};

#endif // WIZARD_H
