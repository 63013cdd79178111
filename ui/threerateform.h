#ifndef THREERATEFORM_H
#define THREERATEFORM_H

#include "core/StructOrClassDefine.h"
#include "ui/base/viewlamps.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace Ui {
class ThreeRateForm;
}

// The three-phase "Rate View": the UPS's identity and its eight ratings as
// it sent them, from the GUI snapshot UI_ThreePhTemp. The refresh calls
// refreshViewInfoS() while the link is up and refreshViewInfoF() otherwise.
class ThreeRateForm : public QWidget
{
    Q_OBJECT

public:
    explicit ThreeRateForm(QWidget* parent = nullptr);
    ~ThreeRateForm() override;

    void initShowView();
    void refreshViewInfoS();
    void refreshViewInfoF();

private:
    std::unique_ptr<Ui::ThreeRateForm> ui;

    // The rating texts the fields were last set from, and whether the
    // fields are empty for a link that is not up.
    ViewLamps::ShownFrom<QString> ratingsShown[ThreePhaseRating::Count];
    bool noDataShown = false;
};

#endif // THREERATEFORM_H
