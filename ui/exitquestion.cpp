/*
 * Builds a two-button warning box on the stack, runs it through MessageBox::exec and reduces the
 * outcome to a single bool for the caller.
 */
#include "ui/exitquestion.h"

#include "ui/base/messagebox.h"

#include <QMessageBox>
#include <QPushButton>

bool ExitQuestion::ask(Qt::WindowFlags windowFlags)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(tr("Exit"));
    // One sentence with the name in it: Japanese puts the name first.
    box.setText(tr("Do you want to exit %1?").arg(QStringLiteral("Vantrel-II")));
    box.setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::AcceptRole);
    box.addButton(tr("No"), QMessageBox::RejectRole);
    box.setWindowFlags(windowFlags & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinimizeButtonHint);
    MessageBox::exec(box);
    // Compares the button itself, not a result code, so No or a box closed in another way gives
    // false.
    return box.clickedButton() == yes;
}
