#ifndef MESSAGEBOX_H
#define MESSAGEBOX_H

// Every modal message box of the program runs through here, so that a test
// can answer the next box instead of a user and a GUI test never blocks.

#include <QMessageBox>

#include <functional>

namespace MessageBox {

// Runs the box modally and returns what exec() returns. With an answerer
// installed, the answerer gets the box (fully built, not shown) in place
// of the user, and its result is returned instead.
int exec(QMessageBox& box);

// The answerer of every following box until cleared with a null function.
using Answerer = std::function<int(QMessageBox& box)>;
void setAnswerer(Answerer answerer);

// Presses the button of `role` on the box, as a user would, and returns
// the result that exec() would then return (for an answerer).
int press(QMessageBox& box, QMessageBox::ButtonRole role);

} // namespace MessageBox

#endif // MESSAGEBOX_H
