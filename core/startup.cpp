#include "core/startup.h"

#include "core/globalvar.h"
#include "core/settingsfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QReadLocker>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString classifyLocaleName(const QString& name)
{
    const QString lower = name.toLower();
    if (lower.size() > 2 && lower.contains(QLatin1Char('_'))) {
        static const char* const traditional[] = {"zh_tw", "zh_mo", "zh_hk", "zh_hant"};
        for (const char* prefix : traditional) {
            if (lower.startsWith(QLatin1String(prefix)))
                return QStringLiteral("tw");
        }
    }
    return lower.left(2);
}

QString UserLanguage(const QString& localeName, const QString& langVariable)
{
    const QString code = classifyLocaleName(localeName);
    if (code == QLatin1String("c"))
        return classifyLocaleName(langVariable);
    return code;
}

QString UserLanguage()
{
    return UserLanguage(QLocale::system().name(), QString::fromLocal8Bit(qgetenv("LANG")));
}

void useWorkerEventLoops()
{
    qputenv("QT_NO_THREADED_GLIB", "1");
}

QString chooseLanguageCode()
{
    bool saved = false;
    {
        QReadLocker locker(&SysParam.lock);
        language = SysParam.Language;
        saved = SysParam.LangFlag;
    }
    if (!saved)
        return UserLanguage();
    switch (language) {
    case LangSimplifiedChinese:
        return QStringLiteral("zh");
    case LangTraditionalChinese:
        return QStringLiteral("tw");
    case LangJapanese:
        return QStringLiteral("ja");
    default:
        return QStringLiteral("en");
    }
}

LanguageResources languageResources(const QString& code)
{
    // One style sheet serves every language: its fonts fall back to the system's
    // Chinese or Japanese face for those characters.
    if (code == QLatin1String("zh"))
        return {LangSimplifiedChinese, QStringLiteral(":/zh.qm"), QStringLiteral(":/qt_zh_CN.qm"),
                QStringLiteral(":/qss/style_en.css")};
    if (code == QLatin1String("tw"))
        return {LangTraditionalChinese, QStringLiteral(":/zh_tw.qm"), QStringLiteral(":/qt_zh_TW.qm"),
                QStringLiteral(":/qss/style_en.css")};
    if (code == QLatin1String("ja"))
        return {LangJapanese, QStringLiteral(":/ja.qm"), QStringLiteral(":/qt_ja.qm"),
                QStringLiteral(":/qss/style_en.css")};
    return {LangEnglish, QString(), QString(), QStringLiteral(":/qss/style_en.css")};
}

namespace {
void replaceTranslator(QTranslator*& slot, const QString& catalogue)
{
    // Start-up installs once; dropping an earlier pair keeps a second call
    // (a test switching languages) from stacking translators.
    if (slot) {
        QCoreApplication::removeTranslator(slot);
        delete slot;
        slot = nullptr;
    }
    if (catalogue.isEmpty())
        return;
    slot = new QTranslator;
    (void)slot->load(catalogue);
    QCoreApplication::installTranslator(slot);
}
} // namespace

QString installLanguage(const QString& code)
{
    const LanguageResources res = languageResources(code);
    replaceTranslator(translator, res.programCatalogue);
    replaceTranslator(qtGloble, res.qtCatalogue);
    language = res.language;
    // Day and month names, sizes and times, in date fields, in Qt's file
    // choosers and wherever one is shown, in the interface's language rather
    // than the desktop's. English keeps the desktop's own where that is an
    // English one (a British desktop keeps its day-month order), and is
    // American English under a desktop of another language, which once
    // showed Japanese day names among the English texts. What the program
    // writes to files, the UPS or the log never goes by this locale.
    switch (res.language) {
    case LangSimplifiedChinese:
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
        break;
    case LangTraditionalChinese:
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan));
        break;
    case LangJapanese:
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        break;
    default: {
        const QLocale desktop = QLocale::system();
        const bool english = desktop.language() == QLocale::English || desktop.language() == QLocale::C;
        QLocale::setDefault(english ? desktop : QLocale(QLocale::English, QLocale::UnitedStates));
        break;
    }
    }

    QFile sheet(res.styleSheet);
    if (!sheet.open(QIODevice::ReadOnly))
        return QString();
    QByteArray content = sheet.readAll();
    const int nul = content.indexOf('\0');
    if (nul >= 0)
        content.truncate(nul);
    return QString::fromUtf8(content);
}

QString lockFileName()
{
    const uid_t uid = ::geteuid();
    QByteArray dir = qgetenv("XDG_RUNTIME_DIR");
    while (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    struct stat st;
    if (dir.startsWith('/') && ::stat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid) {
        if (!dir.endsWith('/'))
            dir += '/';
        return QFile::decodeName(dir) + QStringLiteral("Vantrel-II_lockfile");
    }
    char name[64];
    std::snprintf(name, sizeof name, "/tmp/%s_lockfile-%u", "Vantrel-II", static_cast<unsigned>(uid));
    return QString::fromLatin1(name);
}

InstanceLock lockInstance(const QString& file)
{
    InstanceLock lock;
    lock.file = file;
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        // perror adds ": ", the reason and the line end itself.
        std::perror("open lockfile");
        lock.result = InstanceLock::OpenFailed;
        lock.error = QString::fromLocal8Bit(std::strerror(err));
        return lock;
    }
    if (::lockf(fd, F_TLOCK, 0) < 0) {
        const int err = errno;
        std::perror("lock file error");
        // lockf reports a lock held elsewhere as EACCES or EAGAIN; anything
        // else (no lock support on the file system, ...) is not a second
        // instance.
        const bool held = err == EACCES || err == EAGAIN;
        lock.result = held ? InstanceLock::Held : InstanceLock::LockFailed;
        if (!held)
            lock.error = QString::fromLocal8Bit(std::strerror(err));
        ::close(fd);
        return lock;
    }
    return lock;
}

QStringList settingsFileProblems(const QString& dbDir)
{
    QStringList problems;
    for (const QString& name : SettingsFiles::names()) {
        const QString file = dbDir + QLatin1Char('/') + name;
        const SettingsFiles::Kind kind = SettingsFiles::kindOf(file);
        if (!SettingsFiles::usable(kind))
            problems.append(SettingsFiles::notAFileMessage(file, kind));
    }
    return problems;
}

bool checkOnly(const QString& file)
{
    return lockInstance(file).result == InstanceLock::Taken;
}
