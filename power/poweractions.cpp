/*
 * Holds the decisions behind the power dialogs as plain functions: which command a button sends,
 * how stored settings and the external command are shown, and what the last shutdown left in its
 * SQLite file. The functions share no state; readLastShutdown() alone opens a database, under a
 * fixed connection name that it removes again before returning.
 */
#include "power/poweractions.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

bool controlCommand(int button, int testMinutes, bool shutDownFlag, bool offOutputFlag, _DEVCONTROL* command)
{
    // Indexed by button number, so the order must match the dialog's and the range check below
    // must match the length.
    static const int codes[] = {ControlCode::Test10s,    ControlCode::TestLowBattery, ControlCode::SwitchBuzzer,
                                ControlCode::CancelTest, ControlCode::CancelShutdown, ControlCode::TestMinutes,
                                ControlCode::Shutdown};
    if (button < 0 || button > 6)
        return false;
    // With neither going down the shutdown command would do nothing at all.
    if (codes[button] == ControlCode::Shutdown && !shutDownFlag && !offOutputFlag)
        return false;
    // A null command only asks whether the button would send anything.
    if (command) {
        command->cmd = codes[button];
        command->param = codes[button] == ControlCode::TestMinutes ? testMinutes : 0;
    }
    return true;
}

int delayOffItem(int delayOffMinutes)
{
    // The items count from 0: 1 minute is item 0 and 10 is item 9, as is an out-of-range 0 or 25.
    return delayOffMinutes >= 1 && delayOffMinutes <= 10 ? delayOffMinutes - 1 : 9;
}

QString defaultSaveDirectory(const QString& appDir)
{
    return appDir + QStringLiteral("/Temp");
}

QString externalCommandLine(const QString& param)
{
    // The text is one argument of the shell: shown in the single quotes a
    // shell would need to get it so, each quote in it written as '\''.
    QString quoted = param;
    // For example, echo it's is shown as /bin/sh -c 'echo it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QStringLiteral("/bin/sh -c '") + quoted + QLatin1Char('\'');
}

bool externalPathNeedsQuotes(const QString& param)
{
    return param.contains(QLatin1Char(' ')) && QFileInfo(param).isFile();
}

QString lastShutdownFile(const QString& appDir)
{
    return appDir + QStringLiteral("/close_file.db");
}

namespace {

QStringList firstColumn(QSqlDatabase& db, const QString& table)
{
    QStringList values;
    QSqlQuery query(db);
    // A table that cannot be read gives an empty list, so the other parts of the record are still
    // filled.
    if (!query.exec(QStringLiteral("select * from %1").arg(table)))
        return values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

} // namespace

LastShutdownRecord readLastShutdown(const QString& file)
{
    LastShutdownRecord record;
    // Opening an absent file would create it; this viewer only looks.
    if (!QFileInfo(file).isFile())
        return record;
    const QString connection = QStringLiteral("param");
    {
        // This handle and the queries made from it must be gone before removeDatabase() below,
        // which is why they live in an inner block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            const QStringList times = firstColumn(db, QStringLiteral("time"));
            if (!times.isEmpty())
                record.time = times.last();
            record.closedFiles = firstColumn(db, QStringLiteral("closedfile"));
            record.savedFiles = firstColumn(db, QStringLiteral("savedfile"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return record;
}
