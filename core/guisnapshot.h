#ifndef GUISNAPSHOT_H
#define GUISNAPSHOT_H

// The GUI thread's copy of a live record (UI_SinglePhTemp, UI_ThreePhTemp
// in globalvar.h): the views draw it, so none of them reads a live record
// or takes a worker's lock. Each copy is taken under the record's read lock,
// held for the copy only.
namespace GuiSnapshot {

// The live record of `mode`'s family into its snapshot: the current value
// of every cell and the link state (the previous values stay behind).
// Returns the link state, -1 when the mode has no family.
int take(int mode);

// Both families' records into their snapshots.
void takeBoth();

} // namespace GuiSnapshot

#endif // GUISNAPSHOT_H
