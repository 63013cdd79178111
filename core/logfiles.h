#ifndef LOGFILES_H
#define LOGFILES_H

// The names of the log files, by the moment they belong to:
//   analogLogdb/SphUPSAnalog20261216.db   single-phase readings of a day
//   analogLogdb/TphUPSAnalog20261216.db   three-phase readings of a day
//   alarmLogdb/SphUPSAlarm202612.db       events of both families of a month
//   alarmLogdb/sms_log_s202612.db         SMS sent in a month
// The logging thread, the SMS thread and the report files all take their
// names from here, so a day or month boundary falls the same for all.

#include <QDateTime>
#include <QString>

enum class LogFile
{
    SinglePhaseReadings,
    ThreePhaseReadings,
    Events,
    SentSms,
};

// The file of `kind` for the moment `at` under the directories of `path`,
// with `extension` (".db" for the database, ".csv" for its report).
QString logFileName(LogFile kind, const QDateTime& at, const QString& extension = QStringLiteral(".db"));

#endif // LOGFILES_H
