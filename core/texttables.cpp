/*
 * Copies the rows of the DisplayTexts tables into the global display arrays through three local
 * lambdas, which differ in how a row finds its cell: by its own slot number or by its position.
 */
#include "core/texttables.h"

#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "core/readings.h"

namespace TextTables {

void fillDisplayTables()
{
    using namespace DisplayTexts;
    // Rows may stand in any order here, as each names its cell; a slot without a row is left
    // untouched.
    auto readings = [](DisplayItemInfo* table, const auto& rows) {
        for (const ReadingRow& row : rows) {
            table[row.slot].signalInfo.caption = readingCaption(row);
            table[row.slot].signalInfo.unit = readingUnit(row);
        }
    };
    // Row n fills cell n, so reordering rows moves their captions to other cells, and rows must
    // not outnumber cells.
    auto captions = [](DisplayItemInfo* table, const auto& rows) {
        int i = 0;
        for (const CaptionRow& row : rows) {
            table[i].signalInfo.caption = translate(row.caption);
            // Units are not translated; a null one becomes an empty text.
            table[i].signalInfo.unit = row.unit ? QString::fromLatin1(row.unit) : QString();
            ++i;
        }
    };
    auto states = [](DisplayItemInfo* table, const auto& rows) {
        int i = 0;
        for (const StateRow& row : rows) {
            table[i].stateName = translate(row.name);
            for (int v = 0; v < 3; ++v)
                table[i].valueText[v] = translate(row.values[v]);
            ++i;
        }
    };
    readings(SAnalogArray, SinglePhaseReadings);
    states(SStateArray, SinglePhaseStates);
    captions(SRateInfoArray, SinglePhaseRatings);
    // Both families share these rows, so an edit to Identity changes both.
    captions(SFactoryInfoArray, Identity);
    readings(TAnalogArray, ThreePhaseReadings);
    states(TStateArray, ThreePhaseStates);
    captions(TRateInfoArray, ThreePhaseRatings);
    captions(TFactoryInfoArray, Identity);
}

} // namespace TextTables
