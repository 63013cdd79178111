// The settings load of start-up (loadSettings), from a db/param.ini made of
// the input, in a temporary application directory. The input is the file as
// it stands, or lines "key=value" built from the key table with values from
// the input, so the values of every key are reached, the settings library's
// own typed forms ("@Variant(...)", "@ByteArray(...)") included.
//
// Invariants (a broken one aborts):
// - Every float setting is finite (the battery voltages, the rated power,
//   both discharge tables, the consumed capacity).
// - The countdown limits and the UPS output delay are at least 1 minute:
//   `MainFaileTime`, `BatLowTime` and `DelayOFFTime` >= 1.
// - A key missing from the file reads as its default.
// - An int key holding a decimal number reads as that number, one beyond
//   the int range as the end of the range on its side (the three minutes
//   above then held to at least 1); any other text reads as 0 (the three
//   minutes 1).
// - Loading creates no file: db/ holds param.ini alone afterwards, and the
//   file is unchanged.
// - No crash, no undefined behaviour, no leak.

#include "core/globalvar.h"
#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QReadLocker>
#include <QSettings>

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdlib>

namespace {

int runNumber = 0;

QByteArray iniFrom(FuzzedDataProvider& in)
{
    if (in.ConsumeBool())
        return QByteArray::fromStdString(in.ConsumeRemainingBytesAsString());
    QByteArray ini = "[General]\n";
    const QList<SettingKey>& keys = settingKeys();
    while (in.remaining_bytes() > 0) {
        const SettingKey& k = keys.at(in.ConsumeIntegralInRange(0, int(keys.size()) - 1));
        ini += k.key.toLatin1() + '=' + QByteArray::fromStdString(in.ConsumeRandomLengthString(60)) + '\n';
    }
    return ini;
}

void checkFloat(float v)
{
    FUZZ_CHECK(std::isfinite(v));
}

// What an int key's text reads as, worked out apart from the load: strtod
// keeps the sign of a number of any length.
int expectedInt(const QString& stored)
{
    const QByteArray t = stored.trimmed().toLatin1();
    const int first = (t.startsWith('+') || t.startsWith('-')) ? 1 : 0;
    if (t.size() == first)
        return 0;
    for (int i = first; i < t.size(); ++i)
        if (t.at(i) < '0' || t.at(i) > '9')
            return 0;
    const double v = std::strtod(t.constData(), nullptr);
    return v >= double(INT_MAX) ? INT_MAX : v <= double(INT_MIN) ? INT_MIN : int(v);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::appDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QByteArray ini = iniFrom(in);

    // A directory of its own for every input: the settings library keeps
    // files it read, and must read this one afresh.
    const QString appDir = FuzzSupport::appDir().file(QStringLiteral("run%1").arg(runNumber++));
    const QString dbDir = appDir + QStringLiteral("/db");
    QDir().mkpath(dbDir);
    {
        QFile f(dbDir + QStringLiteral("/param.ini"));
        FUZZ_CHECK(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    resetSharedState();
    initPaths(appDir);

    loadSettings();

    {
        QReadLocker l(&BatManagelock);
        for (float v : {BatManage.FullVoltage, BatManage.EodVoltage, BatManage.HighVoltage, BatManage.TerminateVoltage,
                        BatManage.UPSPower, BatManage.BadCapacity})
            checkFloat(v);
        for (int i = 0; i < _BAT_MANAGE::TableSize; ++i) {
            checkFloat(BatManage.HighCur[i]);
            checkFloat(BatManage.TerminateCur[i]);
        }
    }
    {
        QReadLocker l(&SysParam.lock);
        FUZZ_CHECK(SysParam.MainFaileTime >= 1);
        FUZZ_CHECK(SysParam.BatLowTime >= 1);
        FUZZ_CHECK(SysParam.DelayOFFTime >= 1);
    }

    // Keys the file does not have read as their defaults.
    {
        QSettings settings(path.iniFile, QSettings::IniFormat);
        const SettingsRecords live = liveSettingsRecords();
        for (const SettingKey& k : settingKeys()) {
            if (k.group == SettingGroup::Schedule)
                continue;
            if (settings.contains(k.key)) {
                const QVariant stored = settings.value(k.key);
                const SettingField field = k.field(live);
                auto p = std::get_if<int*>(&field);
                if (k.type != SettingType::Int || !p || !*p || stored.typeId() != QMetaType::QString)
                    continue;
                const bool held = k.key == QLatin1String("MainFaileTime") || k.key == QLatin1String("BatLowTime") ||
                                  k.key == QLatin1String("DelayOFFTime");
                const int expected = expectedInt(stored.toString());
                FUZZ_CHECK(**p == (held ? qMax(1, expected) : expected));
                continue;
            }
            const SettingField field = k.field(live);
            const QVariant& d = k.defaultValue;
            if (auto p = std::get_if<int*>(&field); p && *p)
                FUZZ_CHECK(**p == d.toInt());
            else if (auto b = std::get_if<bool*>(&field); b && *b)
                FUZZ_CHECK(**b == d.toBool());
            else if (auto f = std::get_if<float*>(&field); f && *f)
                FUZZ_CHECK(**f == d.toFloat());
            else if (auto s = std::get_if<QString*>(&field); s && *s)
                FUZZ_CHECK(**s == d.toString());
        }
    }

    const QStringList files = QDir(dbDir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    FUZZ_CHECK(files == QStringList{QStringLiteral("param.ini")});
    {
        QFile f(dbDir + QStringLiteral("/param.ini"));
        FUZZ_CHECK(f.open(QIODevice::ReadOnly) && f.readAll() == ini);
    }
    QDir(appDir).removeRecursively();
    return 0;
}
