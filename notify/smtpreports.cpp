// The report files of the report mails: a log database of the period turned
// into comma-separated text beside it, newest row first:
//
//   Date/Time,Event
//   2026-01-05 09:03:07,Utility supply fault
//   2026-01-05 08:41:55,Communication with the UPS established
//
// No quoting: the stored texts are times, readings and event texts.

#include "notify/smtp.h"

#include "core/clock.h"
#include "core/globalvar.h"
#include "core/logfiles.h"
#include "core/readings.h"
#include "core/sqlhelper.h"

#include <QCoreApplication>
#include <QReadLocker>
#include <QSqlQuery>
#include <QStringConverter>
#include <QTextStream>

#include <functional>
#include <iterator>

namespace {

const char* const eventHeader[] = {
    QT_TRANSLATE_NOOP("Smtp", "Date/Time"),
    QT_TRANSLATE_NOOP("Smtp", "Event"),
};

QString translated(const char* field)
{
    return QCoreApplication::translate(ReportContext, field);
}

template <size_t N> QString headerLine(const char* const (&fields)[N])
{
    QStringList names;
    for (const char* field : fields)
        names.append(translated(field));
    return names.join(QLatin1Char(','));
}

// The time, then the report header of every reading, in table order.
template <size_t N> QString headerLine(const ReadingRow (&rows)[N])
{
    QStringList names{translated(ReportTimeHeader)};
    for (const ReadingRow& row : rows)
        names.append(translated(row.reportHeader));
    return names.join(QLatin1Char(','));
}

// Writes the header and one line per row of table `data` of the log file
// `kind` of `at` (newest first) into the report file beside it; `row` turns
// the current query row into its fields.
void writeReport(const QString& connection, LogFile kind, const QDateTime& at, QFile& file, const QString& header,
                 const std::function<QStringList(const QSqlQuery&)>& row)
{
    file.setFileName(QString());
    Sql::withDatabase(connection, logFileName(kind, at), Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        // The report is named only once its database has opened.
        file.setFileName(logFileName(kind, at, QStringLiteral(".csv")));
        QSqlQuery query(db);
        // A period without any row yet has no table: the file holds the header alone.
        const bool haveRows = query.exec(QStringLiteral("select * from data order by Time desc"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return false;
        QTextStream out(&file);
        out.setEncoding(QStringConverter::System);
        out << header << '\n';
        while (haveRows && query.next())
            out << row(query).join(QLatin1Char(',')) << '\n';
        out.flush();
        file.close();
        query.clear();
        return true;
    });
}

} // namespace

void Smtp::dbtocsv_Analog()
{
    // Under a mode of neither family the report stays unnamed.
    analogFile.setFileName(QString());
    int mode;
    {
        QReadLocker locker(&Com_Set.lock);
        mode = Com_Set.DeviceComMode;
    }
    LogFile kind;
    QString connection;
    QString header;
    int fields;
    if (isSinglePhaseMode(mode)) {
        kind = LogFile::SinglePhaseReadings;
        connection = QStringLiteral("Report_S");
        header = headerLine(SinglePhaseReadings);
        fields = 1 + static_cast<int>(std::size(SinglePhaseReadings));
    } else if (isThreePhaseMode(mode)) {
        kind = LogFile::ThreePhaseReadings;
        connection = QStringLiteral("Report_T");
        header = headerLine(ThreePhaseReadings);
        fields = 1 + static_cast<int>(std::size(ThreePhaseReadings));
    } else {
        return;
    }
    writeReport(connection, kind, AppClock::now(), analogFile, header, [fields](const QSqlQuery& query) {
        QStringList values;
        for (int i = 0; i < fields; ++i)
            values.append(query.value(i).toString());
        return values;
    });
}

void Smtp::dbtocsv_Event()
{
    writeReport(QStringLiteral("Report_E"), LogFile::Events, AppClock::now(), eventFile, headerLine(eventHeader),
                [](const QSqlQuery& query) {
                    return QStringList{query.value(0).toString(), eventText(query.value(1).toInt())};
                });
}
