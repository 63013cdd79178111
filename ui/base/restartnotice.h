#ifndef RESTARTNOTICE_H
#define RESTARTNOTICE_H

// Every window that saves settings (the settings dialog and its pages, the
// wizard, a page's test send) may meet a restore or import of db/ that waits
// for the next start (settingsRestartPending() in core/inital.h); they all
// say so in the same box, which lives here so that a page needs nothing of
// the dialog that holds it.

class QWidget;

// The box of a settings OK, a wizard's Finish or a test send while a restore
// or import waits for the next start: nothing was saved, and nothing will
// be until then.
void tellSettingsWaitForRestart(QWidget* parent);

#endif // RESTARTNOTICE_H
