#ifndef READINGS_H
#define READINGS_H

// The readings of each UPS family (their rows are in core/readingtable.h):
// where the logging thread stores each, how the live views caption it and
// what the daily report calls its column. The log writer, the report files
// and the display tables all walk these rows, so a reading is described in
// one place.

#include "core/StructOrClassDefine.h"

#include <QString>
#include <QStringList>

// The context of the report headers, and the header of their time column.
extern const char* const ReportContext;
extern const char* const ReportTimeHeader;

// The day-file column, and the translated caption and unit, of a row.
QString readingColumn(const ReadingRow& row);
QString readingCaption(const ReadingRow& row);
QString readingUnit(const ReadingRow& row);

#endif // READINGS_H
