#include "notify/mailFile.h"

#include <QFile>

MailFile::MailFile(QFile* file)
{
    fileInfo = QFileInfo(*file);
    if (!file->fileName().isEmpty() && file->open(QIODevice::ReadOnly)) {
        base64Text = QString::fromLatin1(file->readAll().toBase64());
        file->close();
    }
    filePath = file->fileName();
    fileName = fileInfo.fileName();
}

QString MailFile::changeToString()
{
    // Break after 75 characters, then every 76 counted in the text that
    // already holds the inserted line ends: lines of 75, 74, 74, ... Built
    // in one pass: inserting into the text line by line moves the whole
    // rest each time, which a report of a few megabytes makes take seconds.
    static const QString lineEnd = QStringLiteral("\r\n");
    const qsizetype size = base64Text.size();
    if (size <= 75)
        return base64Text;
    QString wrapped;
    wrapped.reserve(size + 2 * (size / 74 + 1));
    wrapped += QStringView(base64Text).left(75);
    for (qsizetype at = 75; at < size; at += 74) {
        wrapped += lineEnd;
        wrapped += QStringView(base64Text).mid(at, 74);
    }
    base64Text = wrapped;
    return base64Text;
}
