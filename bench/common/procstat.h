// What the benchmarks read of another process from /proc: its CPU clock,
// its threads' scheduler times and context switches, its children.
#ifndef BENCH_PROCSTAT_H
#define BENCH_PROCSTAT_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace procstat {

QByteArray readFile(const QString& name);

// The number after `key` ("voluntary_ctxt_switches:") in a status file.
qint64 statusField(const QByteArray& status, const char* key);

// "pid (comm) state ppid ..." from /proc/<pid>/stat, in seconds; the name may
// hold blanks, so the fields are counted from the last ')'.
struct StatLine
{
    QString name;
    qint64 parent = 0;
    double user = 0;
    double system = 0;
    double childUser = 0;   // of the children that ended and were waited for
    double childSystem = 0;
};
bool parseStat(const QByteArray& stat, StatLine* line);

// The CPU time of the whole process in seconds, from its CPU clock: every
// thread, the ones that ended too (summing /proc/<pid>/task misses those).
bool processCpu(qint64 pid, double* seconds);

struct ThreadSample
{
    qint64 pid = 0; // the process it belongs to
    QString name;
    double cpuSeconds = 0; // from the scheduler, in nanoseconds where it keeps them
    // Voluntary context switches: each one a sleep of the thread that ended,
    // a wake-up. An involuntary one is the thread taken off the processor
    // while it ran (the machine's load), not a wake.
    qint64 switches = 0;
    qint64 preemptions = 0;
};

// The threads of `pid` now, by thread id; empty when the process is gone.
QMap<qint64, ThreadSample> threads(qint64 pid);

// `roots` and every process descended from them, from one look at /proc.
QList<qint64> processTree(const QList<qint64>& roots);

// What a set of processes used: each one's CPU clock plus what its ended
// children left in it. Summed over a whole tree this counts a child that
// ended in between once, in its parent.
double treeCpu(const QList<qint64>& pids);

} // namespace procstat

#endif // BENCH_PROCSTAT_H
