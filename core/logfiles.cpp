/*
 * Joins directory, fixed prefix, date stamp and extension into a path; it only builds the text and
 * touches no file.
 */
#include "core/logfiles.h"

#include "core/globalvar.h"

QString logFileName(LogFile kind, const QDateTime& at, const QString& extension)
{
    const QString day = at.toString(QStringLiteral("yyyyMMdd"));
    const QString month = at.toString(QStringLiteral("yyyyMM"));
    switch (kind) {
    case LogFile::SinglePhaseReadings:
        // One arg() call with three strings substitutes in a single pass, so a "%2" inside the
        // directory name stays as it is.
        return QStringLiteral("%1/SphUPSAnalog%2%3").arg(path.analogLogDir, day, extension);
    case LogFile::ThreePhaseReadings:
        return QStringLiteral("%1/TphUPSAnalog%2%3").arg(path.analogLogDir, day, extension);
    case LogFile::Events:
        // Both families share the event file of the month.
        return QStringLiteral("%1/SphUPSAlarm%2%3").arg(path.alarmLogDir, month, extension);
    case LogFile::SentSms:
        return QStringLiteral("%1/sms_log_s%2%3").arg(path.alarmLogDir, month, extension);
    }
    // Reached only by a value outside the enum, which yields a null string.
    return QString();
}
