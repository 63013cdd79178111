#ifndef READINGS_H
#define READINGS_H

// The readings of each UPS family, one row per analog slot in slot order:
// where the logging thread stores it, how the live views caption it and
// what the daily report calls its column. The log writer, the report files
// and the display tables all walk these rows, so a reading is described in
// one place.

#include "core/StructOrClassDefine.h"

#include <QString>
#include <QStringList>

struct ReadingRow
{
    int slot;                 // index into the record's `analog` array
    const QString* column;    // column of the readings log table
    const char* caption;      // display caption, translated in the context "MainWindow"
    const char* unit;         // display unit
    bool unitTranslated;      // whether the unit goes through translation too
    const char* reportHeader; // header of the report column, translated in the context "Smtp"
};

extern const ReadingRow SinglePhaseReadings[SinglePhaseUPSInfo::AnalogCount];
extern const ReadingRow ThreePhaseReadings[ThreePhaseUPSRTInfo::AnalogCount];

// The context of the report headers, and the header of their time column.
extern const char* const ReportContext;
extern const char* const ReportTimeHeader;

// The translated caption and unit of a row.
QString readingCaption(const ReadingRow& row);
QString readingUnit(const ReadingRow& row);

#endif // READINGS_H
