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
#include "core/sqlhelper.h"

#include <QCoreApplication>
#include <QReadLocker>
#include <QSqlQuery>
#include <QStringConverter>
#include <QTextStream>

#include <functional>
#include <iterator>

namespace {

const char* const singlePhaseHeader[] = {
    QT_TRANSLATE_NOOP("Smtp", "Date/Time"),
    QT_TRANSLATE_NOOP("Smtp", "InputVolt"),
    QT_TRANSLATE_NOOP("Smtp", "InputUnnormalVolt"),
    QT_TRANSLATE_NOOP("Smtp", "OutputVolt"),
    QT_TRANSLATE_NOOP("Smtp", "Load"),
    QT_TRANSLATE_NOOP("Smtp", "InputFreq"),
    QT_TRANSLATE_NOOP("Smtp", "BatteryVolt"),
    QT_TRANSLATE_NOOP("Smtp", "Temperature"),
    QT_TRANSLATE_NOOP("Smtp", "BatteryCapacity"),
    QT_TRANSLATE_NOOP("Smtp", "BatRemainingtime"),
};

const char* const threePhaseHeader[] = {
    QT_TRANSLATE_NOOP("Smtp", "Date/Time"),       QT_TRANSLATE_NOOP("Smtp", "InputVoltR"),
    QT_TRANSLATE_NOOP("Smtp", "InputVoltS"),      QT_TRANSLATE_NOOP("Smtp", "InputVoltT"),
    QT_TRANSLATE_NOOP("Smtp", "BypassVoltR"),     QT_TRANSLATE_NOOP("Smtp", "BypassVoltS"),
    QT_TRANSLATE_NOOP("Smtp", "BypassVoltT"),     QT_TRANSLATE_NOOP("Smtp", "OutputVoltR"),
    QT_TRANSLATE_NOOP("Smtp", "OutputVoltS"),     QT_TRANSLATE_NOOP("Smtp", "OutputVoltT"),
    QT_TRANSLATE_NOOP("Smtp", "LoadR"),           QT_TRANSLATE_NOOP("Smtp", "LoadS"),
    QT_TRANSLATE_NOOP("Smtp", "LoadT"),           QT_TRANSLATE_NOOP("Smtp", "BatteryVolt"),
    QT_TRANSLATE_NOOP("Smtp", "BatteryCapacity"), QT_TRANSLATE_NOOP("Smtp", "BatRemainTime"),
    QT_TRANSLATE_NOOP("Smtp", "BatDisChargeCur"), QT_TRANSLATE_NOOP("Smtp", "Temperature"),
    QT_TRANSLATE_NOOP("Smtp", "InputFreq"),       QT_TRANSLATE_NOOP("Smtp", "BypassFreq"),
    QT_TRANSLATE_NOOP("Smtp", "OutputFreq"),
};

const char* const eventHeader[] = {
    QT_TRANSLATE_NOOP("Smtp", "Date/Time"),
    QT_TRANSLATE_NOOP("Smtp", "Event"),
};

template <size_t N> QString headerLine(const char* const (&fields)[N])
{
    QStringList names;
    for (const char* field : fields)
        names.append(QCoreApplication::translate("Smtp", field));
    return names.join(QLatin1Char(','));
}

// Writes the header and one line per row of table `data` of "<base>.db"
// (newest first) into "<base>.csv"; `row` turns the current query row into
// its fields.
void writeReport(const QString& connection, const QString& base, QFile& file, const QString& header,
                 const std::function<QStringList(const QSqlQuery&)>& row)
{
    file.setFileName(QString());
    Sql::withDatabase(connection, base + QStringLiteral(".db"), Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        // The report is named only once its database has opened.
        file.setFileName(base + QStringLiteral(".csv"));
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
    QString stem;
    QString connection;
    QString header;
    int fields;
    if (isSinglePhaseMode(mode)) {
        stem = QStringLiteral("SphUPSAnalog");
        connection = QStringLiteral("Report_S");
        header = headerLine(singlePhaseHeader);
        fields = static_cast<int>(std::size(singlePhaseHeader));
    } else if (isThreePhaseMode(mode)) {
        stem = QStringLiteral("TphUPSAnalog");
        connection = QStringLiteral("Report_T");
        header = headerLine(threePhaseHeader);
        fields = static_cast<int>(std::size(threePhaseHeader));
    } else {
        return;
    }
    const QString day = AppClock::now().toString(QStringLiteral("yyyyMMdd"));
    const QString base = QStringLiteral("%1/%2%3").arg(path.analogLogDir, stem, day);
    writeReport(connection, base, analogFile, header, [fields](const QSqlQuery& query) {
        QStringList values;
        for (int i = 0; i < fields; ++i)
            values.append(query.value(i).toString());
        return values;
    });
}

void Smtp::dbtocsv_Event()
{
    const QString month = AppClock::now().toString(QStringLiteral("yyyyMM"));
    const QString base = QStringLiteral("%1/SphUPSAlarm%2").arg(path.alarmLogDir, month);
    writeReport(QStringLiteral("Report_E"), base, eventFile, headerLine(eventHeader), [](const QSqlQuery& query) {
        return QStringList{query.value(0).toString(), eventText(query.value(1).toInt())};
    });
}
