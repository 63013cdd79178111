/*
 * Wraps a file that MailFile has already read and encoded as a MIME part: the constructor prepares
 * the header, and changeToString() puts it before the wrapped text.
 */
#include "notify/attachment.h"

Attachment::Attachment(QFile* file) : MailFile(file)
{
    // Both %1 markers take the same file name, without its directory.
    partHeader = QStringLiteral("Content-transfer-encoding:Base64\r\n"
                                "Content-type:application/octet-stream;name=\"%1\"\r\n"
                                "Content-disposition:attachment;filename=\"%1\"\r\n"
                                "\r\n\r\n")
                     .arg(fileName);
}

QString Attachment::changeToString()
{
    partText = partHeader + MailFile::changeToString() + QStringLiteral("\r\n");
    return partText;
}
