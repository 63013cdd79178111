#ifndef EXITQUESTION_H
#define EXITQUESTION_H

// The question the main window asks before it closes, and with it the run.

#include <QCoreApplication>
#include <Qt>

class ExitQuestion
{
    // Its texts are the main window's, in the catalogues too.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // Whether the user answered Yes; the box takes the window's flags
    // (`windowFlags`) without the help and minimise buttons.
    static bool ask(Qt::WindowFlags windowFlags);
};

#endif // EXITQUESTION_H
