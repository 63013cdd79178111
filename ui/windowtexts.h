#ifndef WINDOWTEXTS_H
#define WINDOWTEXTS_H

// The main window's own texts, translated once at start-up: the toolbar
// buttons' picture keys and captions, the five link-state texts of the
// status bar, and the data views' time captions (TimeInfo).

#include <QCoreApplication>
#include <QString>

class WindowTexts
{
    // Its texts are the main window's, in the catalogues too.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // `keys` and `captions` take MainToolbar::ButtonCount entries, in the
    // toolbar's order; `stateTexts` five, by link state.
    static void fill(QString* keys, QString* captions, QString* stateTexts);
};

#endif // WINDOWTEXTS_H
