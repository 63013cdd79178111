#ifndef UPSPROTOCOL_H
#define UPSPROTOCOL_H

// The UPS's ASCII poll protocol: a short command, then a fixed-length reply
// with every field at a fixed position. Each reply has a layout table (one row
// per field); parsing is a pure function from the reply bytes to a local list
// of field values, which the link thread then stores into the live record.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <new>

namespace UpsProtocol {

// Where a field goes. Extra fields are not stored as they stand: the link
// thread combines them with its own state (battery rule, low-battery merge).
enum class Slot
{
    Analog,
    Status,
    Rating,
    Info,
    Extra
};
enum class Conv
{
    Number,
    Integer,
    StatusChar,
    Text,
    NumberText // a number handed on as its text: blank when malformed
};

// Indexes of the Extra slot.
namespace Extra {
constexpr int BatteryField = 0;    // single-phase Q1 battery voltage, raw text
constexpr int TemperatureSign = 1; // three-phase G1, '-' negates the temperature
constexpr int G2LowBattery = 2;    // three-phase G2 low-battery character
constexpr int Q1LowBattery = 3;    // three-phase Q1 battery-low bit
} // namespace Extra

struct FieldRow
{
    Slot slot;
    int index;
    int pos; // first character, counted from 0
    int len;
    Conv conv;
};

struct ReplyLayout
{
    const char* command; // as sent, without CR
    int length;          // exact reply length, final CR included
    // What the reply looks like where its layout fixes it, one character a
    // position: the lead character, the blank between every two fields and
    // the final CR, and '_' where a field's characters go; null for a reply
    // judged by its length alone.
    const char* shape;
    const FieldRow* rows;
    int rowCount;
    // A reply as the UPS sends it, the one drawn above the table.
    const char* sample;

    // The required first character, or 0 when it is not checked.
    char lead() const { return shape && shape[0] != AnyChar ? shape[0] : '\0'; }
    static constexpr char AnyChar = '_';
};

extern const ReplyLayout SinglePhaseQ1;
extern const ReplyLayout SinglePhaseF;
extern const ReplyLayout IdentityI;
extern const ReplyLayout ThreePhaseG1;
extern const ReplyLayout ThreePhaseG2;
extern const ReplyLayout ThreePhaseG3;
extern const ReplyLayout ThreePhaseGF;
extern const ReplyLayout ThreePhaseQ1;

enum class ParseResult
{
    Ok,
    WrongLength,
    WrongLead,
    WrongShape, // a blank between fields or the final CR is not where the layout puts it
    BadStatus   // a status character is neither '0' nor '1'
};

struct FieldValue
{
    Slot slot = Slot::Analog;
    int index = 0;
    float number = 0; // Number and Integer
    // Number and Integer: false when the field is no number; it then holds
    // no reading at all (number 0 is no measurement).
    bool valid = true;
    short state = 0;  // StatusChar
    QString text;     // Text
    // NumberText: the number's characters where they stand in the reply
    // (valid while the reply is), empty when the field is no number.
    QByteArrayView field;
};

// The fields of one reply, in its layout's order. They are held in place: no
// layout has more than MaxFields rows, and the link parses a reply every 2 s.
class ReplyFields
{
public:
    static constexpr int MaxFields = 24;

    ReplyFields() = default;
    ReplyFields(const ReplyFields&) = delete;
    ReplyFields& operator=(const ReplyFields&) = delete;
    ~ReplyFields() { clear(); }

    int size() const { return count; }
    bool isEmpty() const { return count == 0; }
    const FieldValue& at(int i) const { return data()[i]; }
    const FieldValue* begin() const { return data(); }
    const FieldValue* end() const { return data() + count; }

    void clear()
    {
        for (int i = count; i > 0; --i)
            data()[i - 1].~FieldValue();
        count = 0;
    }
    // A new field at the end, as FieldValue() makes it. The parser never
    // asks for more than MaxFields.
    FieldValue& append() { return *new (storage + sizeof(FieldValue) * size_t(count++)) FieldValue(); }

private:
    FieldValue* data() { return reinterpret_cast<FieldValue*>(storage); }
    const FieldValue* data() const { return reinterpret_cast<const FieldValue*>(storage); }

    alignas(FieldValue) unsigned char storage[sizeof(FieldValue) * MaxFields];
    int count = 0;
};

// Cuts the reply into its fields. Refuses a reply of another length, and one
// of another shape than its layout's (lead character, blanks, final CR),
// leaving `out` empty: such a reply is never read at shifted positions.
// A field that is no number (letters, a NUL byte, "nan", an exponent, hex)
// is handed on as not valid. A status character other than '0' or '1'
// refuses the reply: the protection decides on those characters, and a
// garbled one read as 0 would say the mains are fine.
ParseResult parseReply(const ReplyLayout& layout, const QByteArray& reply, ReplyFields* out);

// The value of (slot, index) in `fields`, or null.
const FieldValue* findField(const ReplyFields& fields, Slot slot, int index);

// A number written the way the UPS writes its readings: ASCII digits with an
// optional sign and at most one decimal point, blanks around it ignored, and
// finite as a float. "nan", "inf", "9e9" and "1,000" are not numbers. The
// value goes to `value` (when given) only when the text is one.
bool readNumber(QByteArrayView text, float* value = nullptr);

// Field conversions. A number field with a NUL byte in it is none; a text
// field is cut at its first NUL byte.
// A number as readNumber() takes it; 0 when it is none.
float ConverttoFloat(const QByteArray& reply, int p, int n);
// A base-10 integer, blanks around it ignored; 0 when it is none.
short Converttoshort(const QByteArray& reply, int p, int n);
// '1' is 1, any other character 0.
short statusChar(const QByteArray& reply, int p);
// The characters as they stand, blanks kept.
QString textField(const QByteArray& reply, int p, int n);

// The serial command frames: the command text and CR.
QByteArray serialFrame(const char* command);
// The frame of a poll command, made once for each layout.
QByteArray serialFrame(const ReplyLayout& layout);

// HID request reports (9 bytes): report id 0, 0x80, 0x06, command length + 1,
// 0x03, up to three command characters zero-padded, the expected reply length.
namespace UsbRow {
constexpr int Q1 = 0, F = 1, I = 2, T = 3, Q = 4, TL = 5, TDigits = 6, SDigits = 7, ShutdownRestore = 8, G1 = 9,
              G2 = 10, G3 = 11, GF = 12, C = 13, None = 14;
constexpr int Count = 15;
} // namespace UsbRow
using UsbReportBytes = std::array<unsigned char, 9>;
// The poll rows are made from the reply layouts, so a command and its reply
// length are written once, in the layout.
extern const UsbReportBytes usb_command[UsbRow::Count];
QByteArray usbReport(int row);
// The request report of a poll command: its layout's command and reply length.
QByteArray usbReport(const ReplyLayout& layout);

} // namespace UpsProtocol

#endif // UPSPROTOCOL_H
