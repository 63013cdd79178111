#ifndef MAILFILE_H
#define MAILFILE_H

#include <QFileInfo>
#include <QObject>
#include <QString>

class QFile;

// A file read whole and kept as Base64 text, to be carried inside a mail.
class MailFile : public QObject
{
public:
    // Reads the file at once; a file that cannot be read or is empty gives an
    // empty text.
    explicit MailFile(QFile* file);

    // The Base64 text wrapped into lines (75 characters, then 74 per line).
    // Wraps the kept text itself, so call it once per object.
    virtual QString changeToString();
    QString getFilePath() const { return filePath; }

protected:
    QString base64Text;
    QString fileName;
    QString filePath;
    QFileInfo fileInfo;
};

#endif // MAILFILE_H
