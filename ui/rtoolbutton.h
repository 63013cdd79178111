#ifndef RTOOLBUTTON_H
#define RTOOLBUTTON_H

#include <QToolButton>

// A toolbar button that knows its place in the toolbar, so that one click
// slot of the main window serves all of them (it reads `index` of sender()).
class RToolButton : public QToolButton
{
public:
    explicit RToolButton(QWidget* parent = nullptr);
    ~RToolButton() override;

    int index = -1;
};

#endif // RTOOLBUTTON_H
