#ifndef MEGATECSTRING_H
#define MEGATECSTRING_H

// The string-descriptor read of the descriptor protocol (monitor mode 5),
// beside the HID library: commands are string-descriptor indexes, replies
// the descriptor's text. A GET_DESCRIPTOR request for descriptor 3 with
// room for 102 bytes goes out as the setup bytes
//   80 06 03 03 09 04 00 66
// (device to host, GET_DESCRIPTOR, index 3, type string, language 0x0409,
// length 102) and comes back as
//   5e 03 28 00 32 00 33 00 30 00 ...   (length, type 3, "(230..." in UTF-16LE)

#include "comm/linktransport.h"

#include <QList>
#include <QString>

// The language id of the descriptor reads: 0x0409 until a device was opened,
// then the one chosen from what the device lists in its descriptor 0.
extern quint16 local_lang;

namespace MegatecString {

// Room for the text of one descriptor reply, terminator not counted.
constexpr int BufferChars = 255;
constexpr int MinLength = 4;
constexpr int MaxLength = 4096;
constexpr unsigned int TimeoutMs = 1000;

// The USB language id of a locale name ("en_US", "zh_CN.UTF-8", "de"), 0 when unknown.
quint16 languageForLocale(const QString& localeName);
// The locale's language when the device lists it, else the first listed, else 0.
quint16 chooseLanguage(const QList<quint16>& listed, quint16 localeLanguage);
// Reads descriptor 0 of an opened device and sets local_lang by the rule above.
void updateLocalLanguage(UsbLine* device, const QString& localeName);

// The text of a string descriptor as it came off the wire: honours the length
// byte and the type; a reply that claims more than arrived, or whose text
// does not fit `maxChars`, is refused. The text ends at the first zero unit.
bool decodeDescriptor(const unsigned char* data, int received, int maxChars, QString* text);

} // namespace MegatecString

// Descriptor `index` read with room for `length` bytes (4 to 4096) in language
// local_lang; false on any failure. A command travels as such a read and its
// reply is of no use, so `taken` (when given) says whether the device got the
// request: it answered the transfer, with bytes or by stalling it. A length
// out of bounds sends nothing.
bool get_megatec_string(UsbLine* device, int index, int length, QString* text, bool* taken = nullptr);

// The same into the caller's buffer of BufferChars + 1 characters, terminated
// by a zero character: 0, or -1 on failure.
int hid_get_megatec_string(UsbLine* device, int index, QChar* buffer, int length, bool* taken = nullptr);

#endif // MEGATECSTRING_H
