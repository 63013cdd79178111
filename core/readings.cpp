/*
 * Turns a row's static texts into strings; captions are translated at each call, column names
 * never.
 */
#include "core/readings.h"

#include <QCoreApplication>

const char* const ReportContext = "Smtp";
const char* const ReportTimeHeader = QT_TRANSLATE_NOOP("Smtp", "Date/Time");

QString readingColumn(const ReadingRow& row)
{
    return QString::fromLatin1(row.column);
}

QString readingCaption(const ReadingRow& row)
{
    return QCoreApplication::translate("MainWindow", row.caption);
}

QString readingUnit(const ReadingRow& row)
{
    // The row's flag decides: "V" stays as written, "min" is translated.
    return row.unitTranslated ? QCoreApplication::translate("MainWindow", row.unit) : QString::fromLatin1(row.unit);
}
