#ifndef WIZARD_H
#define WIZARD_H

// The three-page setup wizard of a new installation: monitor mode, UPS port
// and number of battery cells. Finish stores them in db/param.ini, then
// writes them into the live records and emits quickset() so that the main
// window follows a new mode or port. A Finish that cannot store them (the
// file cannot be written, or a restore or import waits for the next start)
// says so and changes nothing.

#include "core/StructOrClassDefine.h"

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

    // What Finish would store: the mode and port, and the cell count.
    const _COMSET& portSettings() const { return Comset_tmp; }
    int cellCount() const { return batt_tmp.CellCount; }

signals:
    void quickset();

private slots:
    void on_ModeCombox_currentIndexChanged(int index);
    void on_ComCombox_currentTextChanged(const QString& text);
    void on_BNlineEdit_editingFinished();

private:
    std::unique_ptr<Ui::Wizard> ui;
    // The wizard's own working copies. They carry the names of the settings
    // dialog's shared copies on purpose, which they hide in here: a wizard
    // left open while a settings dialog is edited and cancelled would
    // otherwise commit that dialog's abandoned port, mode and cell count,
    // and the dialog would overwrite the wizard's edits when it opens.
    _COMSET Comset_tmp;
    _BAT_MANAGE batt_tmp;
};

#endif // WIZARD_H
