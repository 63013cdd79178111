// Changes the settings files of an application folder as the program does,
// so that a test can kill it at any step, hold it to a file-size limit or
// watch it meet a FIFO, and then look at what is left.
//
//   settingswriter <appDir> commit <A|B> [killAtStep]   a settings OK of state A or B
//   settingswriter <appDir> import <archive> [killAtStep]
//   settingswriter <appDir> export <archive>
//   settingswriter <appDir> restore [killAtStep]         restore the defaults
//   settingswriter <appDir> loop-commit                  OKs of A and B by turns, for ever
//   settingswriter <appDir> loop-import <archiveA> <archiveB>
//   settingswriter <appDir> loop-restore                 restores and OKs of A by turns
//   settingswriter <appDir> problems                     what start-up says of the settings files
//   settingswriter <appDir> fsize <writer>               the writer under every file-size limit
//   settingswriter <appDir> state                        start-up's recovery and load, then the state
//   settingswriter <appDir> recover                      start-up's recovery alone, its notes as "note <text>",
//                                                        then the trace rows they make as "trace <type> <text>"
//
// Before <appDir>, "--no-hard-links" makes the kernel refuse link() and
// linkat() with EPERM and unnamed files (O_TMPFILE) with EOPNOTSUPP, as a
// file system without hard links does, and "--no-locks" refuses flock() with ENOLCK, as a share without
// locks does (a seccomp filter: what the program meets is the system's own
// answer).
//
// Each step of a transaction prints "step <n> <name>" before the step hook
// may kill the process there (SIGKILL, after step killAtStep), or, with
// "hold <n>" for killAtStep, hold it there until a line comes on stdin. Results print
// as "ok" or "error <text>". `state` prints the loaded settings in one line
// each ("ComName ...", "MainFaileTime ...", "phones ...", "addresses ..."),
// the count of roll-back notes ("notes <n>") and every hidden entry left in
// db/ ("stray <name>").
//
// fsize writers: ok, wizard, firststart, schedule, control, smstest,
// emailtest, estimator, quality. For each limit from 0 bytes up it prints
// "limit <n> refused|written unchanged|changed" and stops at the first
// write that goes through; then, with no limit, the battery estimator
// stores CellQuality 77 ("later ok").

#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/initinfo.h"
#include "core/inital.h"
#include "core/settingsfiles.h"
#include "core/startup.h"
#include "core/sqlhelper.h"
#include "settings/settingsarchive.h"
#include "settings/settingscommit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QReadLocker>
#include <QTextStream>

#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__x86_64__)
#define WRITER_AUDIT_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define WRITER_AUDIT_ARCH AUDIT_ARCH_AARCH64
#elif defined(__i386__)
#define WRITER_AUDIT_ARCH AUDIT_ARCH_I386
#endif

namespace {

QTextStream out(stdout);

void say(const QString& line)
{
    out << line << '\n';
    out.flush();
}

// "n" kills the process after step n; "hold n" waits there for a line on
// standard input, having said "held".
void hookSteps(const QString& killAt)
{
    static int count = 0;
    static int at = 0;
    static bool hold = false;
    hold = killAt.startsWith(QLatin1String("hold "));
    at = (hold ? killAt.mid(5) : killAt).toInt();
    SettingsFiles::setStepHook([](const QString& step) {
        ++count;
        say(QStringLiteral("step %1 %2").arg(count).arg(step));
        if (count != at)
            return;
        if (!hold)
            ::raise(SIGKILL);
        say(QStringLiteral("held"));
        QTextStream(stdin).readLine();
    });
}

// From now on, in this process and what it starts, the system calls in
// `refused` fail with their error, and with `noUnnamedFiles` so does an
// open of an unnamed file (O_TMPFILE), as on a file system without hard
// links, which cannot give such a file a name.
bool refuseSystemCalls(const QList<QPair<long, int>>& refused, bool noUnnamedFiles)
{
#ifdef WRITER_AUDIT_ARCH
    auto ret = [](__u32 value) { return sock_filter(BPF_STMT(BPF_RET | BPF_K, value)); };
    const __u32 allow = SECCOMP_RET_ALLOW;
    QList<sock_filter> filter{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, WRITER_AUDIT_ARCH, 1, 0),
        ret(SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const auto& [call, error] : refused) {
        filter.append(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(call), 0, 1));
        filter.append(ret(SECCOMP_RET_ERRNO | (__u32(error) & SECCOMP_RET_DATA)));
    }
    if (noUnnamedFiles) {
        // openat(dir, name, flags): the flags' low word (little-endian).
        filter.append(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(SYS_openat), 0, 3));
        filter.append(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 2 * sizeof(__u64)));
        filter.append(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, __u32(O_TMPFILE & ~O_DIRECTORY), 0, 1));
        filter.append(ret(SECCOMP_RET_ERRNO | EOPNOTSUPP));
    }
    filter.append(ret(allow));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    Q_UNUSED(refused);
    Q_UNUSED(noUnnamedFiles);
    return false;
#endif
}

struct State
{
    _COMSET com;
    _SYSPARAM sys;
    _SMS sms;
    EmailAlarmConfig email;
    _BAT_MANAGE bat;
};

State stateOf(const QString& name)
{
    State s;
    const bool a = name == QLatin1String("A");
    s.com.ComName = a ? QStringLiteral("/dev/ttyA") : QStringLiteral("/dev/ttyB");
    s.com.DeviceComMode = a ? 1 : 2;
    s.sys.MainFaileTime = a ? 11 : 22;
    s.sys.ShutDownFlag = true;
    s.sms.SMScomName = a ? QStringLiteral("/dev/ttyUSB1") : QStringLiteral("/dev/ttyUSB2");
    s.sms.phoneList = a ? QStringList{QStringLiteral("111"), QStringLiteral("112")} : QStringList{QStringLiteral("221")};
    s.email.ServerHostaddr = a ? QStringLiteral("mail.a.test") : QStringLiteral("mail.b.test");
    s.email.recipients = a ? QStringList{QStringLiteral("a@a.test")}
                           : QStringList{QStringLiteral("b@b.test"), QStringLiteral("c@b.test")};
    s.bat.CellCount = a ? 4 : 8;
    s.bat.CellQuality = a ? 90 : 80;
    return s;
}

bool commit(State& s, QString* error)
{
    SettingsFileSet files;
    files.writers = SettingWriter::PublicCommit | SettingWriter::BatteryCommit | SettingWriter::SmsCommit |
                    SettingWriter::EmailCommit;
    files.from.com = &s.com;
    files.from.sys = &s.sys;
    files.from.sms = &s.sms;
    files.from.email = &s.email;
    files.from.bat = &s.bat;
    files.lists.append({path.smsDb, SmsRecipients, s.sms.phoneList});
    files.lists.append({path.smtpDb, EmailRecipients, s.email.recipients});
    SettingsCommitFailure failure;
    if (writeSettingsFiles(files, &failure))
        return true;
    *error = failure.file + QStringLiteral(": ") + failure.why;
    return false;
}

bool runWriter(const QString& writer, State& s, QString* error)
{
    SettingsRecords from;
    from.com = &s.com;
    from.sys = &s.sys;
    from.sms = &s.sms;
    from.email = &s.email;
    from.bat = &s.bat;
    int minutes = 9;
    from.controlTime = &minutes;
    if (writer == QLatin1String("ok"))
        return commit(s, error);
    if (writer == QLatin1String("wizard"))
        return writeSettings(SettingWriter::Wizard, from, error);
    if (writer == QLatin1String("firststart"))
        return writeSettings(SettingWriter::FirstStart, from, error);
    if (writer == QLatin1String("control"))
        return writeSettings(SettingWriter::ControlDialog, from, error);
    if (writer == QLatin1String("smstest"))
        return writeSettings(SettingWriter::SmsTestSend, from, error);
    if (writer == QLatin1String("emailtest"))
        return writeSettings(SettingWriter::EmailTestSend, from, error);
    if (writer == QLatin1String("estimator"))
        return writeSettings(SettingWriter::BatteryEstimate, from, error);
    if (writer == QLatin1String("quality"))
        return writeSettingTexts({{QStringLiteral("CellQuality"), QStringLiteral("55")}}, error);
    if (writer == QLatin1String("schedule")) {
        Schedule sched;
        sched.NextSD_Time = QStringLiteral("2030-01-01 10:00:00");
        sched.NextTType = 2;
        return saveScheduleStore(sched, QStringLiteral("schedule_tool"), error);
    }
    *error = QStringLiteral("unknown writer");
    return false;
}

// The file's bytes and its mode.
QByteArray contentOf(const QString& file)
{
    QFile f(file);
    const QByteArray mode = QByteArray::number(int(f.permissions()), 8);
    return f.open(QIODevice::ReadOnly) ? mode + '\n' + f.readAll() : QByteArray("(missing)");
}

int fsize(const QString& writer)
{
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit original;
    ::getrlimit(RLIMIT_FSIZE, &original);
    State s = stateOf(QStringLiteral("B"));
    const QByteArray before = contentOf(path.iniFile);
    for (rlim_t limit = 0;; ++limit) {
        struct rlimit l = original;
        l.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &l);
        QString error;
        const bool written = runWriter(writer, s, &error);
        ::setrlimit(RLIMIT_FSIZE, &original);
        const bool unchanged = contentOf(path.iniFile) == before;
        say(QStringLiteral("limit %1 %2 %3 %4")
                .arg(limit)
                .arg(written ? QStringLiteral("written") : QStringLiteral("refused"))
                .arg(unchanged ? QStringLiteral("unchanged") : QStringLiteral("changed"))
                .arg(error));
        if (written)
            break;
        if (limit > 1 << 20)
            return 1;
    }
    // A write refused now must not come in with the next one: state C at
    // no room at all, then the estimator's key with room.
    const QByteArray written = contentOf(path.iniFile);
    State c = stateOf(QStringLiteral("C"));
    c.com.ComName = QStringLiteral("/dev/ttyC");
    c.sys.MainFaileTime = 33;
    c.bat.CellCount = 12;
    c.bat.CellQuality = 33;
    c.sms.SMScomName = QStringLiteral("/dev/ttyUSB3");
    c.email.ServerHostaddr = QStringLiteral("mail.c.test");
    struct rlimit none = original;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
    QString error;
    const bool refused = !runWriter(writer, c, &error);
    ::setrlimit(RLIMIT_FSIZE, &original);
    if (!refused || contentOf(path.iniFile) != written) {
        say(QStringLiteral("later error: the write at no room went through"));
        return 1;
    }
    if (!writeSettingTexts({{QStringLiteral("CellQuality"), QStringLiteral("77")}}, &error)) {
        say(QStringLiteral("later error ") + error);
        return 1;
    }
    // Only the one key may differ.
    const QByteArray now = contentOf(path.iniFile);
    QByteArray without = now;
    without.replace("CellQuality=77\n", "");
    QByteArray previous = written;
    const qsizetype old = previous.indexOf("\nCellQuality=");
    if (old >= 0)
        previous.remove(old + 1, previous.indexOf('\n', old + 1) - old);
    if (without != previous || without == now) {
        say(QStringLiteral("later error: leaked ") + QString::fromUtf8(now));
        return 1;
    }
    say(QStringLiteral("later ok"));
    return 0;
}

void printState()
{
    prepareApplicationData(path.appDir);
    {
        QReadLocker l(&Com_Set.lock);
        say(QStringLiteral("ComName ") + Com_Set.ComName);
    }
    {
        QReadLocker l(&SysParam.lock);
        say(QStringLiteral("MainFaileTime %1").arg(SysParam.MainFaileTime));
    }
    {
        QReadLocker l(&sms.lock);
        say(QStringLiteral("phones ") + sms.phoneList.join(QLatin1Char(',')));
    }
    {
        QReadLocker l(&EmailConfigInfo.lock);
        say(QStringLiteral("addresses ") + EmailConfigInfo.recipients.join(QLatin1Char(',')));
    }
    say(QStringLiteral("notes %1").arg(SettingsFiles::takeRecoveryNotes().size()));
    const QStringList hidden =
        QDir(path.dbDir).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& h : hidden)
        say(QStringLiteral("stray ") + h);
}

void result(bool ok, const QString& error)
{
    say(ok ? QStringLiteral("ok") : QStringLiteral("error ") + error);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QList<QPair<long, int>> refused;
    bool noUnnamedFiles = false;
    while (args.size() > 1 && args.at(1).startsWith(QLatin1String("--"))) {
        const QString option = args.takeAt(1);
        if (option == QLatin1String("--no-hard-links")) {
#ifdef SYS_link
            refused.append({SYS_link, EPERM});
#endif
            refused.append({SYS_linkat, EPERM});
            noUnnamedFiles = true;
        } else if (option == QLatin1String("--no-locks")) {
            refused.append({SYS_flock, ENOLCK});
        } else {
            QTextStream(stderr) << "unknown option " << option << '\n';
            return 2;
        }
    }
    if (!refused.isEmpty() && !refuseSystemCalls(refused, noUnnamedFiles)) {
        QTextStream(stderr) << "the system calls could not be refused\n";
        return 2;
    }
    if (args.size() < 3) {
        QTextStream(stderr) << "usage: settingswriter <appDir> <command> ...\n";
        return 2;
    }
    initPaths(args.at(1));
    makeOwnerOnlyDir(path.dbDir);
    const QString command = args.at(2);
    auto arg = [&](int i) { return i < args.size() ? args.at(i) : QString(); };

    if (command == QLatin1String("state")) {
        printState();
        return 0;
    }
    if (command == QLatin1String("recover")) {
        for (const QString& note : SettingsFiles::recover(path.dbDir))
            say(QStringLiteral("note ") + note);
        // As the main window hands them to the trace once its store exists.
        if (DebugStore::create()) {
            SettingsFiles::traceRecoveryNotes();
            for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("uart")))
                say(QStringLiteral("trace %1 %2").arg(row.type, row.text));
            DebugStore::remove();
        }
        return 0;
    }
    if (command == QLatin1String("commit")) {
        hookSteps(arg(4));
        State s = stateOf(arg(3));
        QString error;
        result(commit(s, &error), error);
        return 0;
    }
    if (command == QLatin1String("import")) {
        hookSteps(arg(4));
        const ArchiveResult r = importSettings(arg(3), path.dbDir, ImportQuestions());
        result(r.ok, r.error);
        return 0;
    }
    if (command == QLatin1String("export")) {
        const ArchiveResult r = exportSettings(path.dbDir, arg(3));
        result(r.ok, r.error);
        return 0;
    }
    if (command == QLatin1String("problems")) {
        for (const QString& problem : settingsFileProblems(path.dbDir))
            say(QStringLiteral("problem ") + problem);
        return 0;
    }
    if (command == QLatin1String("restore")) {
        hookSteps(arg(3));
        const ArchiveResult r = restoreDefaults(path.dbDir);
        result(r.ok, r.error);
        return 0;
    }
    if (command == QLatin1String("ok")) {
        State s = stateOf(QStringLiteral("B"));
        QString error;
        result(commit(s, &error), error);
        return 0;
    }
    if (command == QLatin1String("loop-commit")) {
        say(QStringLiteral("ready"));
        for (int n = 0;; ++n) {
            State s = stateOf(n % 2 ? QStringLiteral("A") : QStringLiteral("B"));
            QString error;
            if (!commit(s, &error)) {
                result(false, error);
                return 1;
            }
        }
    }
    if (command == QLatin1String("loop-import")) {
        say(QStringLiteral("ready"));
        for (int n = 0;; ++n) {
            const ArchiveResult r = importSettings(arg(3 + n % 2), path.dbDir, ImportQuestions());
            if (!r.ok) {
                result(false, r.error);
                return 1;
            }
            clearSettingsRestartPending();
        }
    }
    if (command == QLatin1String("loop-restore")) {
        say(QStringLiteral("ready"));
        for (int n = 0;; ++n) {
            QString error;
            State s = stateOf(QStringLiteral("A"));
            if (n % 2 == 0) {
                const ArchiveResult r = restoreDefaults(path.dbDir);
                if (!r.ok) {
                    result(false, r.error);
                    return 1;
                }
            } else if (!commit(s, &error)) {
                result(false, error);
                return 1;
            }
        }
    }
    if (command == QLatin1String("fsize"))
        return fsize(arg(3));
    QTextStream(stderr) << "unknown command\n";
    return 2;
}
