// Measures the attachment part of a report mail: reading the file, its
// Base64 text wrapped into lines, and the mail text made SMTP-ready, for
// files of growing size. The time should grow in step with the size.
//
//   bench_mailwrap [--mb N]   (largest file, default 6 MB; halved down to 1/8)

#include "notify/attachment.h"
#include "notify/smtp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    double largest = 6;
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("--mb")));
    if (at >= 0 && at + 1 < args.size())
        largest = args.at(at + 1).toDouble();

    QTemporaryDir dir;
    QTextStream out(stdout);
    out << "size MB  part ms  wire ms\n";
    for (double mb = largest / 8; mb <= largest + 1e-9; mb *= 2) {
        const qsizetype bytes = qsizetype(mb * 1024 * 1024);
        const QByteArray line("2026-01-04 11:00:00,Utility supply fault\n");
        QByteArray content;
        content.reserve(bytes + line.size());
        while (content.size() < bytes)
            content += line;
        QFile file(dir.filePath(QStringLiteral("SphUPSAlarm202601.csv")));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return 1;
        file.close();

        QElapsedTimer timer;
        timer.start();
        Attachment part(&file);
        const QString text = part.changeToString();
        const qint64 partMs = timer.elapsed();
        timer.restart();
        const QString wire = Smtp::toWireText(text);
        const qint64 wireMs = timer.elapsed();
        out << QString::number(mb, 'f', 2).rightJustified(7) << QString::number(partMs).rightJustified(9)
            << QString::number(wireMs).rightJustified(9) << '\n';
        out.flush();
        if (wire.size() < text.size())
            return 1;
    }
    return 0;
}
