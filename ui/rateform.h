#ifndef RATEFORM_H
#define RATEFORM_H

#include <QWidget>

#include <memory>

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
};

#endif // RATEFORM_H
