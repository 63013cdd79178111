/*
 * Builds a desktop entry as text and writes it to disk or removes it. apply() is the one function
 * here that changes the disk: it gets the path from entryFile() and, when enabling, the contents
 * from entryText(), which passes the program path and the tray argument separately through
 * execArgument(). Nothing is cached, so each call follows the environment as it is then.
 */
#include "core/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Autostart {

QString trayArgument()
{
    return QStringLiteral("--tray");
}

QString folder()
{
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as an unset one.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/autostart"));
}

QString entryFile()
{
    return folder() + QStringLiteral("/Vantrel-II.desktop");
}

// Quoting comes first, because the second pass must also double the backslashes that quoting
// added: /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b".
QString execArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // Without quotes an empty argument would vanish from the line.
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);

    QString arg;
    if (quote) {
        arg = QStringLiteral("\"");
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                arg += QLatin1Char('\\');
            arg += c;
        }
        arg += QLatin1Char('"');
    } else {
        arg = argument;
    }

    // Then the escapes of a string value, which a reader undoes before it
    // looks at the quotes; and % would start a field code.
    QString value;
    for (const QChar c : arg) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else if (c == QLatin1Char('%'))
            value += QStringLiteral("%%");
        else
            value += c;
    }
    return value;
}

QString entryText(const QString& executable, bool inTray)
{
    QString exec = execArgument(executable);
    if (inTray)
        exec += QLatin1Char(' ') + execArgument(trayArgument());
    // A single arg() call fills the placeholder, so percent signs in the path are not scanned as
    // placeholders themselves.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.5\n"
                          "Name=Vantrel-II\n"
                          "Exec=%1\n"
                          "Terminal=false\n")
        .arg(exec);
}

bool apply(bool enabled, bool inTray, const QString& executable, QString* file, QString* error)
{
    // Returns false so that callers can return its result directly; on success neither output is
    // touched.
    auto failed = [&](const QString& where, const QString& why) {
        if (file)
            *file = where;
        if (error)
            *error = why;
        return false;
    };

    const QString entry = entryFile();
    if (!enabled) {
        const QFileInfo info(entry);
        // exists() follows links and is false for a dangling one, which still has to be removed.
        if (!info.exists() && !info.isSymLink())
            return true;
        QFile f(entry);
        if (!f.remove())
            return failed(entry, f.errorString());
        return true;
    }

    const QString dir = folder();
    if (!QDir().mkpath(dir))
        return failed(entry, QStringLiteral("the folder %1 could not be made").arg(QDir::toNativeSeparators(dir)));
    // The text goes to a temporary file that replaces the entry only at commit(), so a failed
    // write leaves an earlier entry whole.
    QSaveFile f(entry);
    if (!f.open(QIODevice::WriteOnly))
        return failed(entry, f.errorString());
    const QByteArray text = entryText(executable, inTray).toUtf8();
    if (f.write(text) != text.size()) {
        // Read before cancelling, so that the reason reported is that of the write.
        const QString why = f.errorString();
        f.cancelWriting();
        return failed(entry, why);
    }
    if (!f.commit())
        return failed(entry, f.errorString());
    return true;
}

} // namespace Autostart
