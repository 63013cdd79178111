#ifndef TEXTTABLES_H
#define TEXTTABLES_H

// Fills the display tables of globalvar.h (the captions and units of the
// readings, the status rows and their value texts, the ratings and the
// identity rows of both families) with their texts in the running
// language. Called once, before any worker thread starts: the workers read
// the tables without a lock.
namespace TextTables {

void fillDisplayTables();

} // namespace TextTables

#endif // TEXTTABLES_H
