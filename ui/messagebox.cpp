#include "ui/messagebox.h"

#include <QAbstractButton>

namespace {
MessageBox::Answerer& answerer()
{
    static MessageBox::Answerer current;
    return current;
}
} // namespace

namespace MessageBox {

int exec(QMessageBox& box)
{
    if (answerer())
        return answerer()(box);
    return box.exec();
}

void setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

int press(QMessageBox& box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) == role) {
            // A box built from custom buttons returns the button's position
            // from exec(); clickedButton() names the button itself.
            button->click();
            return box.buttons().indexOf(button);
        }
    }
    return -1;
}

} // namespace MessageBox
