#ifndef ARCHIVEACTIONS_H
#define ARCHIVEACTIONS_H

// The three settings-archive buttons of the public parameters page, with
// their questions and reports through ui/base/messagebox.h (`parent` is the
// page). Files under db/ change only here; the running program keeps its
// live settings until the next start, and once a restore or import has
// changed db/ nothing of this run writes there any more
// (setSettingsRestartPending()).

class QWidget;

// "Confirm": back to the defaults. True when the restore took place (db/
// holds no settings file any more, or some were removed), after which the
// settings dialog's OK saves nothing; a box then says so.
bool archiveRestore(QWidget* parent);

// "Browse": unpacks a chosen archive into db/. True when it wrote at least
// one file, which a box then says takes effect at the next start; a refused
// archive is reported and changes nothing.
bool archiveImport(QWidget* parent);

// "Save As": packs db/ into a chosen archive.
void archiveExport(QWidget* parent);

#endif // ARCHIVEACTIONS_H
