#ifndef RATEFORM_H
#define RATEFORM_H

#include "core/StructOrClassDefine.h"
#include "ui/base/viewlamps.h"

#include <QWidget>

#include <array>
#include <memory>
#include <utility>

namespace Ui {
class RateForm;
}

// The single-phase "Rate View": what the UPS says it is (identity and
// ratings), its type and the output source read from four status values,
// all from the GUI snapshot UI_SinglePhTemp. The refresh calls
// refreshViewInfoS() while the link is up and refreshViewInfoF() otherwise.
class RateForm : public QWidget
{
    Q_OBJECT

public:
    explicit RateForm(QWidget* parent = nullptr);
    ~RateForm() override;

    void initShowView();
    void refreshViewInfoS();
    void refreshViewInfoF();

private:
    QString outputSource() const;

    std::unique_ptr<Ui::RateForm> ui;

    // What the status and rating fields were last set from, and whether the
    // fields are empty for a link that is not up.
    ViewLamps::ShownFrom<std::array<std::pair<bool, int>, SinglePhaseUPSInfo::StatusCount>> statusShown;
    ViewLamps::ShownFrom<ViewLamps::ShownReading> ratingsShown[SinglePhaseUPSInfo::RatingCount];
    bool noDataShown = false;
};

#endif // RATEFORM_H
