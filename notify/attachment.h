#ifndef ATTACHMENT_H
#define ATTACHMENT_H

#include "notify/mailFile.h"

// The MIME part of a report file:
//
//   Content-transfer-encoding:Base64
//   Content-type:application/octet-stream;name="SphUPSAlarm202601.csv"
//   Content-disposition:attachment;filename="SphUPSAlarm202601.csv"
//   (two empty lines)
//   RGF0ZS9UaW1lLEV2ZW50CjIwMjYtMDEtMDUgMDk6MDM6MDcsVXRpbGl0eSBzdXBwbHkgZmF1bHQK
//   ...
class Attachment : public MailFile
{
public:
    explicit Attachment(QFile* file);

    // The header, the wrapped Base64 text and CR LF.
    QString changeToString() override;

private:
    QString partHeader;
    QString partText;
};

#endif // ATTACHMENT_H
