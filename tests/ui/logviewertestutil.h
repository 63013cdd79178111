#ifndef LOGVIEWERTESTUTIL_H
#define LOGVIEWERTESTUTIL_H

// Log files for the viewer tests and screenshots, written by the program's
// own writers (the logging thread, the SMS thread, the trace store) under a
// pinned clock.

#include "core/clock.h"
#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "core/sqlhelper.h"
#include "log/data_thread.h"
#include "notify/sms_thread.h"

#include <QSqlQuery>
#include <QWriteLocker>

namespace LogFixture {

inline void eventTexts()
{
    if (event_log.isEmpty())
        DisplayTexts::appendTranslated(event_log, DisplayTexts::Events);
}

inline void setMode(int mode)
{
    QWriteLocker l(&Com_Set.lock);
    Com_Set.DeviceComMode = mode;
}

// `count` readings rows of the family of `kind`, one every `stepSecs` from
// `first`; the first reading of row i is base + i * step.
inline void readings(DataBaseType kind, const QDateTime& first, int count, int stepSecs = 30, float base = 200.0f,
                     float step = 1.0f)
{
    data_thread writer;
    writer.creat_path();
    for (int i = 0; i < count; ++i) {
        {
            QWriteLocker l(&SinglePhUPS.lock);
            SinglePhUPS.comState = ComOk;
            for (int j = 0; j < SinglePhaseUPSInfo::AnalogCount; ++j)
                SinglePhUPS.analog[j].SetValue(j == 0 ? base + i * step : 10.0f + j);
        }
        {
            QWriteLocker l(&ThreePhUPS.lock);
            ThreePhUPS.comState = ComOk;
            for (int j = 0; j < ThreePhaseUPSRTInfo::AnalogCount; ++j)
                ThreePhUPS.analog[j].SetValue(j == 0 ? base + i * step : 10.0f + j);
        }
        AppClock::pin(first.addSecs(qint64(i) * stepSecs));
        writer.OpenAnalogDataBase(kind, QStringLiteral("fixture_analog"));
    }
}

// Events with their codes at `at`, `at` + 1 s, ... into the month file of `at`.
inline void events(DataBaseType kind, const QDateTime& at, const QList<int>& codes)
{
    data_thread writer;
    writer.creat_path();
    QList<AlarmInfo> list;
    for (int i = 0; i < codes.size(); ++i) {
        AlarmInfo e(codes.at(i), 0, -1);
        e.dateTime = at.addSecs(i);
        list.append(e);
    }
    AppClock::pin(at);
    writer.OpenAlarmDataBase(kind, QStringLiteral("fixture_events"), list);
}

// One sent SMS at `at`.
inline void sms(const QDateTime& at, const QString& number, int code)
{
    data_thread writer;
    writer.creat_path();
    sms_thread modem;
    AppClock::pin(at);
    modem.insert_SMS_log(number, code, 1);
}

// A hand edit of a log file (a value no writer would store).
inline void edit(const QString& file, const QString& sql)
{
    Sql::withDatabase(QStringLiteral("fixture_edit"), file, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        return q.exec(sql);
    });
}

} // namespace LogFixture

#endif // LOGVIEWERTESTUTIL_H
