/*
 * Builds a one-button information box on the stack and hands it to MessageBox::exec(). A free
 * function has no tr(), so both texts name their translation contexts; changing a context or a
 * text loses its translation.
 */
#include "ui/base/restartnotice.h"

#include "ui/base/messagebox.h"

#include <QCoreApplication>
#include <QMessageBox>

void tellSettingsWaitForRestart(QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("ParamSetDlg", "Settings"),
                    QCoreApplication::translate("SettingsArchive",
                                                "Nothing was saved. The restored or imported settings take effect "
                                                "at the next start of the program, and until then no other change "
                                                "of the settings is saved."),
                    QMessageBox::Ok, parent);
    MessageBox::exec(box);
}
