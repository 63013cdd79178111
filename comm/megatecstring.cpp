/*
 * Reads USB string descriptors over control transfers and turns their UTF-16LE units into text.
 * Once a device is open, updateLocalLanguage() picks a language from the device's own list and the
 * locale, and leaves it in the global local_lang. Each later get_megatec_string() sends that value
 * with its request, checks the reply through decodeDescriptor() and reports separately whether the
 * request arrived. hid_get_megatec_string() wraps this for callers with a plain character buffer.
 */
#include "comm/megatecstring.h"

#include <QHash>

quint16 local_lang = 0x0409;

namespace MegatecString {

namespace {

constexpr quint8 DeviceToHost = 0x80; // standard request to the device
constexpr quint8 GetDescriptor = 0x06;
constexpr quint16 StringDescriptor = 0x0300;
constexpr quint8 StringType = 0x03;

const QHash<QString, quint16>& localeTable()
{
    static const QHash<QString, quint16> table{
        {"en_us", 0x0409}, {"en_gb", 0x0809}, {"en_au", 0x0c09}, {"en_ca", 0x1009}, {"en", 0x0409},
        {"zh_cn", 0x0804}, {"zh_sg", 0x1004}, {"zh_tw", 0x0404}, {"zh_hk", 0x0c04}, {"zh", 0x0804},
        {"ja_jp", 0x0411}, {"ja", 0x0411},    {"ko_kr", 0x0412}, {"ko", 0x0412},    {"de_de", 0x0407},
        {"de_at", 0x0c07}, {"de_ch", 0x0807}, {"de", 0x0407},    {"fr_fr", 0x040c}, {"fr_ca", 0x0c0c},
        {"fr_be", 0x080c}, {"fr", 0x040c},    {"es_es", 0x0c0a}, {"es_mx", 0x080a}, {"es", 0x0c0a},
        {"it_it", 0x0410}, {"it", 0x0410},    {"pt_br", 0x0416}, {"pt_pt", 0x0816}, {"pt", 0x0816},
        {"ru_ru", 0x0419}, {"ru", 0x0419},    {"nl_nl", 0x0413}, {"nl", 0x0413},    {"pl_pl", 0x0415},
        {"pl", 0x0415},    {"sv_se", 0x041d}, {"sv", 0x041d},    {"tr_tr", 0x041f}, {"tr", 0x041f},
    };
    return table;
}

} // namespace

quint16 languageForLocale(const QString& localeName)
{
    QString name = localeName.toLower();
    // The encoding and the modifier are cut off before the lookup: "zh_CN.UTF-8" becomes "zh_cn"
    // and "de_DE@euro" becomes "de_de".
    name = name.left(name.indexOf(QLatin1Char('.')) >= 0 ? name.indexOf(QLatin1Char('.')) : name.size());
    name = name.left(name.indexOf(QLatin1Char('@')) >= 0 ? name.indexOf(QLatin1Char('@')) : name.size());
    const auto& table = localeTable();
    if (table.contains(name))
        return table.value(name);
    // An unlisted region falls back to its bare language: "de_lu" is looked up as "de" and gives
    // 0x0407. "c" has no entry and gives 0.
    return table.value(name.section(QLatin1Char('_'), 0, 0), 0);
}

quint16 chooseLanguage(const QList<quint16>& listed, quint16 localeLanguage)
{
    if (localeLanguage != 0 && listed.contains(localeLanguage))
        return localeLanguage;
    return listed.isEmpty() ? 0 : listed.first();
}

void updateLocalLanguage(UsbLine* device, const QString& localeName)
{
    QList<quint16> listed;
    unsigned char data[255] = {};
    const int n =
        device->controlTransfer(DeviceToHost, GetDescriptor, StringDescriptor, 0, data, sizeof data, TimeoutMs);
    // A failed or mistyped reply leaves the list empty, and local_lang then becomes 0, whatever
    // the locale.
    if (n >= 2 && data[1] == StringType) {
        // Neither the claimed length nor the received count is enough alone: the smaller one keeps
        // the loop within bytes that really came.
        const int length = qMin<int>(data[0], n);
        for (int i = 2; i + 1 < length; i += 2)
            listed << quint16(data[i] | (data[i + 1] << 8));
    }
    local_lang = chooseLanguage(listed, languageForLocale(localeName));
}

bool decodeDescriptor(const unsigned char* data, int received, int maxChars, QString* text)
{
    text->clear();
    if (received < 2 || data[1] != StringType)
        return false;
    // The length byte counts the two header bytes too: 0x5e is 94 bytes, so 92 bytes of text or 46
    // units. Extra bytes after the claimed length are ignored.
    const int length = data[0];
    if (length < 2 || length > received)
        return false; // cut short on the way
    QString out;
    for (int i = 2; i + 1 < length; i += 2) {
        const char16_t unit = char16_t(data[i] | (data[i + 1] << 8));
        if (unit == 0)
            break;
        out.append(QChar(unit));
    }
    if (out.size() > maxChars)
        return false;
    *text = out;
    return true;
}

} // namespace MegatecString

bool get_megatec_string(UsbLine* device, int index, int length, QString* text, bool* taken)
{
    using namespace MegatecString;
    text->clear();
    if (taken)
        *taken = false;
    if (!device || length < MinLength || length > MaxLength)
        return false;
    QByteArray data(length, '\0');
    // The descriptor type sits in the high byte of the value and the index in the low one, so
    // index 3 goes out as 0x0303. The mask keeps a larger index from changing the type.
    const int n =
        device->controlTransfer(DeviceToHost, GetDescriptor, quint16(StringDescriptor | (index & 0xff)), local_lang,
                                reinterpret_cast<unsigned char*>(data.data()), quint16(length), TimeoutMs);
    // Settled before the reply is decoded, so a command counts as taken even when its reply is
    // unreadable and the function returns false.
    if (taken)
        *taken = n >= 0 || n == UsbLine::TransferStalled;
    if (n < 0)
        return false;
    return decodeDescriptor(reinterpret_cast<const unsigned char*>(data.constData()), qMin(n, length), BufferChars,
                            text);
}

int hid_get_megatec_string(UsbLine* device, int index, QChar* buffer, int length, bool* taken)
{
    QString text;
    if (!get_megatec_string(device, index, length, &text, taken))
        return -1;
    const int n = qMin<int>(int(text.size()), MegatecString::BufferChars);
    for (int i = 0; i < n; ++i)
        buffer[i] = text.at(i);
    // With n at most BufferChars, the terminator lands at worst in the last of the BufferChars + 1
    // places. On failure the buffer is left untouched.
    buffer[n] = QChar(0);
    return 0;
}
