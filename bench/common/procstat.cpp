/*
 * Takes snapshots of processes from the text files under /proc and from their CPU clocks, and
 * keeps no state between calls. Processes and threads may end while they are read, so in the loops
 * a failed read or parse drops that one entry and the rest still counts. treeCpu() takes a pid
 * list such as processTree() builds.
 */
#include "procstat.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <ctime>
#include <unistd.h>

namespace procstat {

QByteArray readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 statusField(const QByteArray& status, const char* key)
{
    for (const QByteArray& line : status.split('\n')) {
        // Matching at the start of the line keeps "voluntary_ctxt_switches:" from hitting the
        // "nonvoluntary_ctxt_switches:" line. A unit after the number is cut off: "VmHWM:  2048
        // kB" gives 2048.
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

bool parseStat(const QByteArray& stat, StatLine* line)
{
    const int open = stat.indexOf('(');
    const int close = stat.lastIndexOf(')');
    if (open < 0 || close < 0)
        return false;
    // Field 3 (state) is the first after the name: ppid is field 4, utime
    // 14, stime 15, cutime 16, cstime 17, all in clock ticks.
    const QList<QByteArray> f = stat.mid(close + 2).split(' ');
    // Entry i of the list is field i + 3, so index 1 is the parent and 11 to 14 are the four
    // times; index 14 needs at least 15 entries.
    if (f.size() < 15)
        return false;
    const double tick = double(sysconf(_SC_CLK_TCK));
    line->name = QString::fromUtf8(stat.mid(open + 1, close - open - 1));
    line->parent = f.value(1).toLongLong();
    line->user = f.value(11).toLongLong() / tick;
    line->system = f.value(12).toLongLong() / tick;
    line->childUser = f.value(13).toLongLong() / tick;
    line->childSystem = f.value(14).toLongLong() / tick;
    return true;
}

bool processCpu(qint64 pid, double* seconds)
{
    clockid_t clock;
    timespec ts;
    // Both calls return 0 on success; on failure *seconds stays as the caller set it.
    if (clock_getcpuclockid(pid_t(pid), &clock) != 0 || clock_gettime(clock, &ts) != 0)
        return false;
    *seconds = double(ts.tv_sec) + ts.tv_nsec / 1e9;
    return true;
}

QMap<qint64, ThreadSample> threads(qint64 pid)
{
    QMap<qint64, ThreadSample> out;
    const QString proc = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList tasks = QDir(proc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& t : tasks) {
        const QString task = proc + QLatin1Char('/') + t;
        const QByteArray st = readFile(task + QStringLiteral("/status"));
        StatLine line;
        if (st.isEmpty() || !parseStat(readFile(task + QStringLiteral("/stat")), &line))
            continue; // ended right now
        ThreadSample& ts = out[t.toLongLong()];
        ts.pid = pid;
        ts.name = line.name;
        ts.switches = statusField(st, "voluntary_ctxt_switches:");
        ts.preemptions = statusField(st, "nonvoluntary_ctxt_switches:");
        // The scheduler's count is in nanoseconds, where user and system
        // time come in 10 ms ticks, too coarse for a quiet thread. A kernel
        // without scheduler statistics has no such file: the ticks then.
        const QByteArray schedstat = readFile(task + QStringLiteral("/schedstat"));
        // The first number in schedstat is the time run: 2500000000 gives 2.5 s.
        ts.cpuSeconds =
            schedstat.isEmpty() ? line.user + line.system : schedstat.split(' ').value(0).toLongLong() / 1e9;
    }
    return out;
}

QList<qint64> processTree(const QList<qint64>& roots)
{
    QMultiMap<qint64, qint64> children;
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& p : all) {
        bool number = false;
        const qint64 pid = p.toLongLong(&number);
        StatLine line;
        if (number && parseStat(readFile(QStringLiteral("/proc/%1/stat").arg(pid)), &line))
            children.insert(line.parent, pid);
    }
    QList<qint64> out;
    QSet<qint64> seen;
    QList<qint64> todo = roots;
    while (!todo.isEmpty()) {
        const qint64 pid = todo.takeFirst();
        // A root that also descends from another root, or is given twice, is listed once; without
        // this check its subtree would be walked again.
        if (pid <= 0 || seen.contains(pid))
            continue;
        seen.insert(pid);
        out.append(pid);
        todo.append(children.values(pid));
    }
    return out;
}

double treeCpu(const QList<qint64>& pids)
{
    double sum = 0;
    for (qint64 pid : pids) {
        double own = 0;
        StatLine line;
        if (!processCpu(pid, &own) || !parseStat(readFile(QStringLiteral("/proc/%1/stat").arg(pid)), &line))
            continue; // ended right now: its parent has it, or will
        // The process's own clock leaves its children out, so the times of those already waited
        // for are added: 2 s own and 0.5 s from ended children give 2.5 s.
        sum += own + line.childUser + line.childSystem;
    }
    return sum;
}

} // namespace procstat
