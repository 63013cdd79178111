#ifndef DISPLAYTEXTS_H
#define DISPLAYTEXTS_H

// The source texts of the event texts and the display tables, constant from
// the start. They are translated on demand in the context "MainWindow",
// which holds them in the compiled-in catalogues; the main window's fillers
// copy them, translated, into the tables of globalvar.h (event_log, the
// eight DisplayItemInfo arrays, ...) before any worker thread starts, so no
// thread ever reads a table another one is still filling.

#include "core/StructOrClassDefine.h"

#include <QString>
#include <QStringList>

#include <cstddef>

namespace DisplayTexts {

// The context every text of these tables is translated in.
extern const char* const Context;

// Index = event code.
extern const char* const Events[EventCode::Count];

// One status row: its title and the texts of the values 0, 1 and 2 (null
// where the row has none).
struct StateRow
{
    const char* name;
    const char* values[3];
};
extern const StateRow SinglePhaseStates[SinglePhaseUPSInfo::StatusCount];
extern const StateRow ThreePhaseStates[ThreePhaseUPSRTInfo::StatusCount];

// One rating or identity row; the unit is fixed text (null for none).
struct CaptionRow
{
    const char* caption;
    const char* unit;
};
extern const CaptionRow SinglePhaseRatings[SinglePhaseUPSInfo::RatingCount];
extern const CaptionRow ThreePhaseRatings[ThreePhaseUPSRTInfo::RatingCount];
extern const CaptionRow Identity[IdentitySlot::Count];

extern const char* const SmsStates[4];     // index = modem state
extern const char* const ScheduleTasks[6]; // index = schedule task; 5 is the word after the minutes
extern const char* const ScheduleFrequencies[4];
extern const char* const BatteryCaptions[10]; // the battery parameters
extern const char* const TimeCaptions[3];     // the data views' time fields

// The translation of `source` in the running language; an empty text for null.
QString translate(const char* source);

// What the status bar says of the replies in `missing` (MissingReply bits)
// that the UPS does not answer, as plain text: empty for none.
QString missingRepliesText(unsigned missing);

// Appends the translation of every entry, in order.
template <std::size_t N> void appendTranslated(QStringList& list, const char* const (&sources)[N])
{
    for (const char* source : sources)
        list.append(translate(source));
}

} // namespace DisplayTexts

#endif // DISPLAYTEXTS_H
