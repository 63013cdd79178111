#include "settings/archiveactions.h"

// The archive itself comes with its own change; until then the buttons do
// nothing and change no file.

bool archiveRestore(QWidget*)
{
    return false;
}

bool archiveImport(QWidget*)
{
    return false;
}

void archiveExport(QWidget*) {}
