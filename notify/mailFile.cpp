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
    // already holds the inserted line ends: lines of 75, 74, 74, ...
    static const QString lineEnd = QStringLiteral("\r\n");
    for (qsizetype at = 75; at < base64Text.size(); at += 76)
        base64Text.insert(at, lineEnd);
    return base64Text;
}
