/*
 * Checks how UPS replies turn from bytes into readings, from single number fields up to the global
 * records SinglePhUPS and ThreePhUPS. The lower tests call the number conversions and parseReply()
 * directly. The higher ones pass a whole reply to a serial link and then read the records it
 * filled, with LinkProbe reaching the link's inner state. Rows for reply shape and NUL bytes are
 * generated from the PollReplies table, so a reply added there is tested without new code here.
 * The records outlive a test, so they are reset before and after each run.
 */
#include "comm/serial.h"
#include "comm/upsprotocol.h"
#include "core/globalvar.h"

#include "linkprobe.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QTest>

#include <charconv>

using namespace UpsProtocol;

namespace {

// A 47-character single-phase Q1 reply from its fields.
QByteArray q1(const char* battery = "2.25", const char* status = "00001001")
{
    // The battery text must be four characters and the status eight, or the reply is no longer 47
    // long. The battery then lies at positions 28 to 31, the status at 38 to 45 and the CR at 46.
    return QByteArray("(230.0 230.0 230.0 020 50.0 ") + battery + " 25.0 " + status + "\r";
}

// The reply is taken by value, so a caller's sample stays whole and can serve for the next row.
// The position must lie inside the reply.
QByteArray withByte(QByteArray reply, int pos, char c)
{
    reply[pos] = c;
    return reply;
}

// Stands for a reading that is not available in the lists below.
constexpr float Gone = -9999;

// Turning an unavailable cell into Gone lets one list comparison tell a missing reading from a
// real 0.
float valueOf(const AnalogClass_float& cell)
{
    return cell.isAvailable() ? cell.GetValue() : Gone;
}

// The values come in the order of the record's analog array, which the expected lists must follow.
QList<float> singleAnalog()
{
    QList<float> v;
    for (const auto& cell : SinglePhUPS.analog)
        v << valueOf(cell);
    return v;
}

QString singleStatus()
{
    QString s;
    // Counting down puts the highest bit first, so the text reads like the status in the reply:
    // "00001001" means status[3] and status[0] are 1 and the others 0.
    for (int k = SinglePhaseStatus::Count - 1; k >= 0; --k)
        s += QString::number(SinglePhUPS.status[k].GetValue());
    return s;
}

} // namespace

// Qt Test runs a slot once for each row that its _data partner adds, and calls init() and
// cleanup() around each of those runs, so rows cannot lean on what an earlier row stored.
class TestUpsProtocol : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSharedState(); }
    void cleanup() { resetSharedState(); }

    void conversions_data();
    void conversions();
    void numbersAsTheLibraryReadsThem();
    void replyShape_data();
    void replyShape();
    void nulInNumberField_data();
    void nulInNumberField();
    void singlePhaseQ1_data();
    void singlePhaseQ1();
    void estimatedBatteryReplacesReadings_data();
    void estimatedBatteryReplacesReadings();
    void ratingsAndIdentity_data();
    void ratingsAndIdentity();
    void threePhaseG1_data();
    void threePhaseG1();
    void threePhaseG2_data();
    void threePhaseG2();
    void threePhaseQ1AndG3AndGF();
    void usbRequestRows_data();
    void usbRequestRows();
};

// The rule behind the rows: a field counts when the whole of it, blanks at the ends aside, is one
// plain decimal number, and gives 0 otherwise. The integer conversion is stricter and refuses a
// decimal point even with nothing after it, so "50." is 50 as a float and 0 as an integer.
void TestUpsProtocol::conversions_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<float>("number");
    QTest::addColumn<int>("integer");

    QTest::newRow("plain decimal") << QByteArray("230.5") << 230.5f << 0;
    QTest::newRow("blanks around") << QByteArray(" 12 ") << 12.0f << 12;
    QTest::newRow("leading zeros") << QByteArray("020") << 20.0f << 20;
    QTest::newRow("not a number") << QByteArray("2x.5") << 0.0f << 0;
    QTest::newRow("comma is not a decimal point") << QByteArray("50,0") << 0.0f << 0;
    // Bug: the digits before a NUL were read as the number ("2\0\0\0\0" as 2 V).
    QTest::newRow("NUL after the digits") << QByteArray("45\0"
                                                        "99",
                                                        5)
                                          << 0.0f << 0;
    QTest::newRow("NUL last") << QByteArray("045\0", 4) << 0.0f << 0;
    // The x holds a place for the NUL: a literal that starts with a NUL would give an empty array
    // when no length is passed.
    QTest::newRow("NUL first") << QByteArray("x045").replace('x', '\0') << 0.0f << 0;
    QTest::newRow("NULs only") << QByteArray(3, '\0') << 0.0f << 0;
    QTest::newRow("empty") << QByteArray() << 0.0f << 0;
    QTest::newRow("negative") << QByteArray("-12") << -12.0f << -12;
    QTest::newRow("plus sign") << QByteArray("+025") << 25.0f << 25;
    QTest::newRow("point without a fraction") << QByteArray("50.") << 50.0f << 0;
    QTest::newRow("point first") << QByteArray("-.5") << -0.5f << 0;
    // This is 4e39, above the largest float of about 3.4e38. It must give 0, not infinity.
    QTest::newRow("beyond a float") << QByteArray("4" + QByteArray(39, '0')) << 0.0f << 0;
    QTest::newRow("nan") << QByteArray("nan") << 0.0f << 0;
    QTest::newRow("NaN in capitals") << QByteArray(" NaN ") << 0.0f << 0;
    QTest::newRow("inf") << QByteArray("inf") << 0.0f << 0;
    QTest::newRow("negative infinity") << QByteArray("-infinity") << 0.0f << 0;
    QTest::newRow("exponent") << QByteArray("9e9") << 0.0f << 0;
    QTest::newRow("exponent with a sign") << QByteArray("1.5E+2") << 0.0f << 0;
    QTest::newRow("grouped digits") << QByteArray("1,000") << 0.0f << 0;
    QTest::newRow("two decimal points") << QByteArray("1.2.3") << 0.0f << 0;
    QTest::newRow("a point alone") << QByteArray(".") << 0.0f << 0;
    QTest::newRow("a sign alone") << QByteArray("-") << 0.0f << 0;
    QTest::newRow("hexadecimal") << QByteArray("0x1F") << 0.0f << 0;
    QTest::newRow("blank inside") << QByteArray("2 30") << 0.0f << 0;
}

void TestUpsProtocol::conversions()
{
    QFETCH(QByteArray, field);
    QFETCH(float, number);
    QFETCH(int, integer);
    // QCOMPARE allows floats a small relative difference, which is enough here. Exact rounding is
    // left to numbersAsTheLibraryReadsThem().
    QCOMPARE(ConverttoFloat(field, 0, int(field.size())), number);
    QCOMPARE(int(Converttoshort(field, 0, int(field.size()))), integer);
}

// The fixed texts sit where rounding is hardest: halfway between two floats (16777217 lies between
// 16777216 and 16777218), at the largest float, at 15 digits and more, and at a signed zero.
void TestUpsProtocol::numbersAsTheLibraryReadsThem()
{
    // Short numbers are read by a path of their own; every number must read
    // as the C++ library reads it (correctly rounded), on either path.
    QList<QByteArray> texts{"0.1",
                            "16777217",
                            "16777219",
                            "33554431",
                            "0.000000000000001",
                            "999999999999999",
                            "99999999999999.9",
                            "1.00000006",
                            "1.0000000596046448",
                            "9007199254740993",
                            "-0",
                            "+0.0",
                            "340282346638528859811704183484516925440",
                            "340282346638528859811704183484516925440.25"};
    // The constant seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(20261217);
    for (int i = 0; i < 20000; ++i) {
        QByteArray t;
        if (random.bounded(4) == 0)
            t += random.bounded(2) ? '-' : '+';
        const int digits = 1 + int(random.bounded(18));
        // With 3 digits the point can be 0 to 4: 0 gives ".ddd", 2 gives "dd.d", and 3 or 4 is not
        // reached by the digit loop and leaves a whole number. A point after the last digit is
        // therefore not generated.
        const int point = int(random.bounded(digits + 2)); // past the end: no point
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                t += '.';
            t += char('0' + random.bounded(10));
        }
        texts << t;
    }
    for (const QByteArray& t : std::as_const(texts)) {
        // std::from_chars takes a leading minus but not a plus, so the plus is stepped over for
        // the library's reading. readNumber() still gets the text with its sign.
        const char* first = t.constData() + (t.startsWith('+') ? 1 : 0);
        // The reference is read as a double and then narrowed, which can differ from reading a
        // float directly. 1.0000000596046448 is just above the midpoint between 1 and the next
        // float; as a double it becomes exactly that midpoint, and narrowing then gives 1.
        // readNumber() must do the same.
        double expected = 0;
        const auto r = std::from_chars(first, t.constData() + t.size(), expected);
        QVERIFY2(r.ec == std::errc(), t.constData());
        // Starting from -1 makes a call that returns true without writing a value fail for texts
        // that are not -1.
        float v = -1;
        QVERIFY2(readNumber(t, &v), t.constData());
        // The sign is compared on its own because -0 == 0 is true, so a lost minus on a zero would
        // go unseen.
        QVERIFY2(v == float(expected) && std::signbit(v) == std::signbit(expected), t.constData());
    }
}

namespace {

// Each reply the plans ask for: its layout, a sample reply as the UPS sends
// it, and how the link stores it.
struct Kind
{
    const char* name;
    const ReplyLayout* layout;
    const char* sample;
    const PollReply* reply;
    // Goes through the link's own store step for this reply, so a test covers parsing and storing
    // together and gets back whether the reply was accepted.
    bool store(serial& link, const QByteArray& bytes) const { return LinkProbe::storeReply(link, *reply, bytes); }
};

// The list is built on first use and then kept, so the references that kindNamed() hands out stay
// valid for the whole run.
const QList<Kind>& replyKinds()
{
    static const QList<Kind> made = [] {
        QList<Kind> out;
        for (int i = 0; i < PollReplyCount; ++i) {
            // r must be a reference: the pointers kept in Kind then point into PollReplies itself
            // and not into a copy that ends with the loop pass.
            const PollReply& r = PollReplies[i];
            out.append(Kind{r.name, &r.layout, r.layout.sample, &r});
        }
        return out;
    }();
    return made;
}

// The data rows carry a reply's name, and this finds its entry again. The first match wins, so
// names in PollReplies have to differ.
const Kind& kindNamed(const QString& name)
{
    for (const Kind& k : replyKinds()) {
        if (name == QLatin1String(k.name))
            return k;
    }
    // qFatal() ends the program, which is why no return follows. A mistyped name stops the run
    // instead of testing the wrong reply.
    qFatal("no reply kind %s", qPrintable(name));
}

// Everything both live records hold, as one text.
QString liveRecords()
{
    QStringList out;
    QReadLocker a(&SinglePhUPS.lock);
    for (const auto& c : SinglePhUPS.analog)
        out << QString::number(c.GetValue());
    for (const auto& c : SinglePhUPS.status)
        out << QString::number(c.GetValue());
    for (const auto& c : SinglePhUPS.rating)
        out << QString::number(c.GetValue());
    for (const auto& c : SinglePhUPS.info)
        out << c.GetValue();
    // The first lock is released before the second is taken, so the two are not held together here
    // and no locking order between the records is needed.
    a.unlock();
    QReadLocker b(&ThreePhUPS.lock);
    for (const auto& c : ThreePhUPS.analog)
        out << QString::number(c.GetValue());
    for (const auto& c : ThreePhUPS.status)
        out << QString::number(c.GetValue());
    for (const auto& c : ThreePhUPS.rating)
        out << c.GetValue();
    for (const auto& c : ThreePhUPS.info)
        out << c.GetValue();
    // The separator keeps neighbouring values apart: 1 and 11 would otherwise join to the same
    // text as 11 and 1.
    return out.join('|');
}

} // namespace

void TestUpsProtocol::replyShape_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");

    const int ok = int(ParseResult::Ok);
    const int length = int(ParseResult::WrongLength);
    const int lead = int(ParseResult::WrongLead);
    const int shape = int(ParseResult::WrongShape);
    for (const Kind& k : replyKinds()) {
        const QByteArray sample(k.sample);
        // A layout without a shape is held to its length alone, so damage that keeps the length is
        // accepted there and gives Ok instead of WrongShape.
        const bool judged = k.layout->shape != nullptr;
        const auto row = [&k](const char* what) { return QByteArray(k.name) + ' ' + what; };
        QTest::newRow(row("sample").constData()) << k.name << sample << ok;
        QTest::newRow(row("one byte short").constData()) << k.name << sample.left(sample.size() - 1) << length;
        QTest::newRow(row("empty").constData()) << k.name << QByteArray() << length;
        // Bug: one extra digit in the first field of a Q1 shifted every
        // field after it; taken at the exact length (as a look that came
        // before the last byte sees it), the utility-fail bit read as low
        // battery.
        QByteArray extraDigit = QByteArray(sample).insert(1, '2');
        QTest::newRow(row("extra digit in the first field").constData()) << k.name << extraDigit << length;
        // The added digit moves the first blank of a Q1 from position 6 to 7: "(230.0 " becomes
        // "(2230.0 ". The length is right again after the cut, so the shape has to catch it.
        QTest::newRow(row("extra digit in the first field, cut at the length").constData())
            << k.name << extraDigit.left(sample.size()) << (judged ? shape : ok);
        QTest::newRow(row("a byte after the final CR").constData()) << k.name << sample + '\n' << length;
        if (!judged) {
            // Texts: some units pad them their own way, and a text shows no
            // wrong reading.
            QByteArray odd = sample;
            odd.fill('x').replace(0, 1, "?");
            QTest::newRow(row("any lead, no blanks, no final CR").constData()) << k.name << odd << ok;
            continue;
        }
        // The replacement must differ from the sample's own lead, so a reply that starts with #
        // gets a ! instead.
        QTest::newRow(row("wrong lead character").constData())
            << k.name << withByte(sample, 0, sample.at(0) == '#' ? '!' : '#') << lead;
        // The added blank restores the length. Lead and shape are now both wrong, and the result
        // must be WrongLead, so the lead is judged before the shape.
        QTest::newRow(row("lead character missing").constData()) << k.name << sample.mid(1) + ' ' << lead;
        const int blank = int(sample.indexOf(' '));
        QTest::newRow(row("blank missing").constData()) << k.name << withByte(sample, blank, '0') << shape;
        // The same length, a field one character longer and the next one shorter.
        QTest::newRow(row("shifted field").constData())
            << k.name << QByteArray(sample).remove(blank + 1, 1).insert(blank, '0') << shape;
        QTest::newRow(row("CR not last").constData())
            << k.name << withByte(sample, int(sample.size()) - 1, '0') << shape;
        // The last character before the CR is dropped and a 0 is added at the end, so "01\r"
        // becomes "0\r0" at the same length.
        QTest::newRow(row("CR one early, a byte after it").constData())
            << k.name << QByteArray(sample).remove(int(sample.size()) - 2, 1) + '0' << shape;
        // The protection reads these characters: a garbled one is no 0.
        for (int i = 0; i < k.layout->rowCount; ++i) {
            const FieldRow& f = k.layout->rows[i];
            if (f.conv != Conv::StatusChar)
                continue;
            QTest::newRow(row("letter for a status character").constData())
                << k.name << withByte(sample, f.pos, 'x') << int(ParseResult::BadStatus);
            QTest::newRow(row("NUL for a status character").constData())
                << k.name << withByte(sample, f.pos, '\0') << int(ParseResult::BadStatus);
            // One status character stands for all of them in this reply. Going on would add rows
            // with the same names.
            break;
        }
    }
}

void TestUpsProtocol::replyShape()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, reply);
    QFETCH(int, result);

    const Kind& k = kindNamed(kind);
    ReplyFields fields;
    QCOMPARE(int(parseReply(*k.layout, reply, &fields)), result);
    // An accepted reply gives one value for each layout row, in row order, and a refused one
    // leaves the list empty, so no half-read reply can be taken for a whole one.
    QCOMPARE(fields.size(), result == int(ParseResult::Ok) ? k.layout->rowCount : 0);

    // A refused reply leaves the live records as they were.
    serial link;
    {
        // The records get values unlike the samples, so that a refused reply that still writes
        // something shows up. The block ends the write lock before liveRecords() locks the same
        // record for reading; within one thread that second lock would wait forever.
        QWriteLocker l(&SinglePhUPS.lock);
        for (auto& c : SinglePhUPS.analog)
            c.SetValue(111);
        SinglePhUPS.status[SinglePhaseStatus::UtilityFail].SetValue(1);
        SinglePhUPS.rating[SinglePhaseRating::RatedVoltage].SetValue(7);
        SinglePhUPS.info[IdentitySlot::Manufacturer].SetValue("old");
    }
    {
        QWriteLocker l(&ThreePhUPS.lock);
        for (auto& c : ThreePhUPS.analog)
            c.SetValue(111);
        ThreePhUPS.status[ThreePhaseStatus::UtilityFail].SetValue(1);
        ThreePhUPS.rating[ThreePhaseRating::RectifierVoltage].SetValue("old");
    }
    const QString before = liveRecords();
    // The store must come to the same verdict as parseReply() above. What an accepted reply leaves
    // in the records is checked by the tests of the single replies.
    QCOMPARE(k.store(link, reply), result == int(ParseResult::Ok));
    if (result != int(ParseResult::Ok))
        QCOMPARE(liveRecords(), before);
}

// Bug: "(2\0\0\0\0 ..." was an input voltage of 2 V, logged and shown; a
// NUL, as a break or noise on the line gives, makes its field unavailable,
// as letters do, and leaves every other field of the reply as it reads.
void TestUpsProtocol::nulInNumberField_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("row"); // the layout row of the field
    QTest::addColumn<QByteArray>("reply");

    for (const Kind& k : replyKinds()) {
        const QByteArray sample(k.sample);
        for (int i = 0; i < k.layout->rowCount; ++i) {
            const FieldRow& f = k.layout->rows[i];
            // Just the number fields take part. A NUL for a status character refuses the whole
            // reply, as replyShape() checks, and a NUL in an identity text is covered by
            // ratingsAndIdentity().
            if (f.conv != Conv::Number && f.conv != Conv::Integer && f.conv != Conv::NumberText)
                continue;
            const auto row = [&](const char* what) {
                return QByteArray(k.name) + " field at " + QByteArray::number(f.pos) + ", " + what;
            };
            // The field's own characters: a blank its reply's shape fixes
            // (the one the frequency field takes in) stays, or the reply
            // would be refused whole.
            int last = f.pos + f.len - 1;
            // Steps back over characters the shape fixes at the end of the field. The field needs
            // at least one free position, or the walk would leave it. Layouts without a shape skip
            // the loop and keep the full width.
            while (k.layout->shape && k.layout->shape[last] != ReplyLayout::AnyChar)
                --last;
            // Both ends are included, and the work is done on a copy, so the four rows below start
            // from the same clean sample.
            const auto nuls = [&](int from, int to) {
                QByteArray r = sample;
                for (int p = from; p <= to; ++p)
                    r[p] = '\0';
                return r;
            };
            // This needs a field with two or more characters of its own. With one, the range would
            // be empty and the row would carry the untouched sample.
            QTest::newRow(row("a digit, then NULs").constData()) << k.name << i << nuls(f.pos + 1, last);
            QTest::newRow(row("NUL first").constData()) << k.name << i << nuls(f.pos, f.pos);
            QTest::newRow(row("NUL last").constData()) << k.name << i << nuls(last, last);
            QTest::newRow(row("NULs only").constData()) << k.name << i << nuls(f.pos, last);
        }
    }
}

// The sample and the damaged reply are parsed side by side. The damaged one must still be
// accepted, with one field lost and the others equal to the sample's.
void TestUpsProtocol::nulInNumberField()
{
    QFETCH(QString, kind);
    QFETCH(int, row);
    QFETCH(QByteArray, reply);

    const Kind& k = kindNamed(kind);
    ReplyFields sampleFields;
    QCOMPARE(parseReply(*k.layout, QByteArray(k.sample), &sampleFields), ParseResult::Ok);
    ReplyFields fields;
    QCOMPARE(parseReply(*k.layout, reply, &fields), ParseResult::Ok);
    QCOMPARE(fields.size(), k.layout->rowCount);
    for (int i = 0; i < k.layout->rowCount; ++i) {
        const FieldValue& got = fields.at(i);
        const FieldValue& whole = sampleFields.at(i);
        if (i == row) {
            // A NumberText field shows the loss by an empty text, the other two conversions by
            // valid being false. The number is 0 in all three cases.
            if (k.layout->rows[i].conv == Conv::NumberText)
                QVERIFY(got.field.isEmpty());
            else
                QVERIFY(!got.valid);
            QCOMPARE(got.number, 0.0f);
        } else {
            QCOMPARE(got.valid, whole.valid);
            QCOMPARE(got.number, whole.number);
            QCOMPARE(got.state, whole.state);
            QCOMPARE(got.text, whole.text);
            QCOMPARE(got.field.toByteArray(), whole.field.toByteArray());
        }
    }
    // The direct conversions get the field's full length, including any fixed blank at its end
    // that the NULs left alone, and must also give 0.
    const FieldRow& f = k.layout->rows[row];
    QCOMPARE(ConverttoFloat(reply, f.pos, f.len), 0.0f);
    QCOMPARE(int(Converttoshort(reply, f.pos, f.len)), 0);

    // Through the link's store: the reading is not there, on screen or in the log.
    serial link;
    BatManage.CellSingle = 6;
    BatManage.CellCount = 4;
    link.sBattery_Manage_Init();
    QVERIFY(k.store(link, reply));
    const bool single = k.reply->family == Family::SinglePhase;
    QReadLocker l(single ? &SinglePhUPS.lock : &ThreePhUPS.lock);
    // The battery field is not a plain analog slot, because its value may be scaled before it is
    // stored. Its loss must still reach the BatteryVoltage cell.
    if (f.slot == Slot::Extra && f.index == Extra::BatteryField) {
        QVERIFY(!SinglePhUPS.analog[SinglePhaseAnalog::BatteryVoltage].isAvailable());
    } else if (f.slot == Slot::Analog) {
        QVERIFY(!(single ? SinglePhUPS.analog[f.index].isAvailable() : ThreePhUPS.analog[f.index].isAvailable()));
    } else {
        // What is left must be a single-phase rating. A layout row that sends a number to some
        // other slot fails here until a check for it is added.
        QCOMPARE(f.slot, Slot::Rating);
        QVERIFY(single);
        QVERIFY(!SinglePhUPS.rating[f.index].isAvailable());
    }
}

void TestUpsProtocol::singlePhaseQ1_data()
{
    // The first seven values are the reply's numbers in order; the last two, battery capacity and
    // remaining time, are not in a Q1 and stay 0. A per-cell battery voltage is multiplied by both
    // cell settings: 2.25 x 6 x 4 = 54.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<float>>("analog");
    QTest::addColumn<QString>("status"); // bits 7 down to 0

    // CellSingle 6 and CellCount 4 in every row.
    QTest::newRow("per-cell battery voltage is scaled")
        << q1() << QList<float>{230, 230, 230, 20, 50, 54, 25, 0, 0} << "00001001";
    QTest::newRow("whole-battery voltage stays")
        << q1("27.4", "10000000") << QList<float>{230, 230, 230, 20, 50, 27.4f, 25, 0, 0} << "10000000";
    // Taken as a per-cell value, 6.00 would be stored as 144.
    QTest::newRow("6 is not a per-cell voltage")
        << q1("6.00", "01000000") << QList<float>{230, 230, 230, 20, 50, 6, 25, 0, 0} << "01000000";
    QTest::newRow("0 stays 0") << q1("0.00", "00000000") << QList<float>{230, 230, 230, 20, 50, 0, 25, 0, 0}
                               << "00000000";
    // Bug: letters in a reply of the right shape were stored as readings of 0.
    QTest::newRow("non-numeric fields are unavailable")
        << QByteArray("(23x.0 230.0 abcde 0-0 50.0 2.2. 25.0 10100011\r")
        << QList<float>{Gone, 230, Gone, Gone, 50, Gone, 25, 0, 0} << "10100011";
    // Bug: the digits before a NUL were stored as the reading (23 V).
    QTest::newRow("a NUL makes its field unavailable")
        << QByteArray("(230.0 230.0 23\0"
                      ".0 020 50.0 27.4 25.0 00000001\r",
                      47)
        << QList<float>{230, 230, Gone, 20, 50, 27.4f, 25, 0, 0} << "00000001";
    // Position 31 is the last character of the battery field, so "2.2" before the NUL must not be
    // read as a voltage, nor scaled to one.
    QTest::newRow("a NUL in the battery field") << withByte(q1("2.25", "00000001"), 31, '\0')
                                                << QList<float>{230, 230, 230, 20, 50, Gone, 25, 0, 0} << "00000001";
    // Bug: "9e9" in the three-character load field stored a load of 9e9 %.
    QTest::newRow("exponent in the load field") << QByteArray("(230.0 230.0 230.0 9e9 50.0 27.4 25.0 00000000\r")
                                                << QList<float>{230, 230, 230, Gone, 50, 27.4f, 25, 0, 0} << "00000000";
    // The blank after 9e9 fills the field to four characters. Without it the reply would be
    // refused for its length and the number would not be looked at.
    QTest::newRow("exponent in the battery field")
        << q1("9e9 ", "00000000") << QList<float>{230, 230, 230, 20, 50, Gone, 25, 0, 0} << "00000000";
    // Blanks inside a number field do not break the shape, so "  nan" gets as far as the number
    // reading and is turned down there.
    QTest::newRow("nan, inf and grouped digits")
        << QByteArray("(  nan   inf 1,000 020 50.0 -inf 25.0 00000000\r")
        << QList<float>{Gone, Gone, Gone, 20, 50, Gone, 25, 0, 0} << "00000000";
    // Bug: nan, inf, exponents and hex gave twelve rows of 0.0 V and no event.
    QTest::newRow("nan, inf, exponents and hex")
        << QByteArray("(nan.0 inf.0 -inf0 NaN 1e30 9e9. 0x1F 00000000\r")
        << QList<float>{Gone, Gone, Gone, Gone, Gone, Gone, Gone, 0, 0} << "00000000";
}

void TestUpsProtocol::singlePhaseQ1()
{
    QFETCH(QByteArray, reply);
    QFETCH(QList<float>, analog);
    QFETCH(QString, status);
    // Guards the rows themselves: a miscounted reply fails here with its size instead of as a
    // puzzling refusal below.
    QCOMPARE(reply.size(), 47);

    BatManage.CellSingle = 6;
    BatManage.CellCount = 4;
    serial link;
    link.sBattery_Manage_Init();
    QVERIFY(link.Q1RecDataFrame(reply));
    QCOMPARE(singleAnalog(), analog);
    QCOMPARE(singleStatus(), status);
}

// With battery management on, the link's estimates of 77 % and 41 minutes take the place of what
// the UPS reports. With it off, a G1 keeps its own 100 and 30, and a Q1, which has no such fields,
// leaves both at 0.
void TestUpsProtocol::estimatedBatteryReplacesReadings_data()
{
    QTest::addColumn<bool>("battFlag");
    QTest::addColumn<float>("capacity");
    QTest::addColumn<float>("remaining");
    QTest::addColumn<float>("g1Capacity");
    QTest::addColumn<float>("g1Remaining");

    QTest::newRow("battery management off") << false << 0.0f << 0.0f << 100.0f << 30.0f;
    QTest::newRow("battery management on") << true << 77.0f << 41.0f << 77.0f << 41.0f;
}

void TestUpsProtocol::estimatedBatteryReplacesReadings()
{
    QFETCH(bool, battFlag);
    QFETCH(float, capacity);
    QFETCH(float, remaining);
    QFETCH(float, g1Capacity);
    QFETCH(float, g1Remaining);

    serial link;
    LinkProbe::battFlag(link) = battFlag;
    // The estimates are set in both rows, so the row with the flag off proves that they are
    // ignored and not merely absent.
    LinkProbe::capacityPercent(link) = 77;
    LinkProbe::remainMinutes(link) = 41;
    QVERIFY(link.Q1RecDataFrame(q1("27.4")));
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::BatteryCapacity].GetValue(), capacity);
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::BatteryRemainingTime].GetValue(), remaining);
    QVERIFY(link.G1RecDataFrame("!220 100 0030 000.0 +025  50.0 50.0 50.0\r"));
    QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::BatteryCapacity].GetValue(), g1Capacity);
    QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::BatteryRemainingTime].GetValue(), g1Remaining);
}

void TestUpsProtocol::ratingsAndIdentity_data()
{
    QTest::addColumn<QByteArray>("fReply");
    QTest::addColumn<QList<float>>("ratings");
    QTest::addColumn<QByteArray>("iReply");
    QTest::addColumn<QStringList>("info");

    QTest::newRow("sample replies") << QByteArray("#220.0 005 024.0 50.0\r") << QList<float>{220, 5, 24, 50}
                                    << QByteArray("#Vantrel Power   VT-3000    V2.10     \r")
                                    << QStringList{"Vantrel Power  ", "VT-3000   ", "V2.10     "};
    // The literal is split because "\0" followed by 3000 would be read as the octal escape \030. A
    // NUL ends a text early, so the model becomes "VT", while the blanks that pad the other texts
    // are kept.
    QTest::newRow("NUL inside the model") << QByteArray("#110.0 010 012.0 60.0\r") << QList<float>{110, 10, 12, 60}
                                          << QByteArray("#Vantrel Power   VT\0"
                                                        "3000    V2.10     \r",
                                                        39)
                                          << QStringList{"Vantrel Power  ", "VT", "V2.10     "};
    QTest::newRow("malformed ratings are unavailable")
        << QByteArray("#2.2e2 nan 1,000 inf \r") << QList<float>{Gone, Gone, Gone, Gone}
        << QByteArray("#Vantrel Power   VT-3000    V2.10     \r")
        << QStringList{"Vantrel Power  ", "VT-3000   ", "V2.10     "};
}

void TestUpsProtocol::ratingsAndIdentity()
{
    QFETCH(QByteArray, fReply);
    QFETCH(QList<float>, ratings);
    QFETCH(QByteArray, iReply);
    QFETCH(QStringList, info);

    serial link;
    QVERIFY(link.FRecDataFrame(fReply));
    QList<float> got;
    for (const auto& cell : SinglePhUPS.rating)
        got << valueOf(cell);
    QCOMPARE(got, ratings);

    // The same identity reply is stored once with each value of the flag. The two calls together
    // must fill both records, so both are compared below.
    QVERIFY(link.IRecDataFrame(iReply, false));
    QVERIFY(link.IRecDataFrame(iReply, true));
    for (int i = 0; i < IdentitySlot::Count; ++i) {
        QCOMPARE(SinglePhUPS.info[i].GetValue(), info.at(i));
        QCOMPARE(ThreePhUPS.info[i].GetValue(), info.at(i));
    }
}

void TestUpsProtocol::threePhaseG1_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<float>>("analog"); // BatteryVoltage to OutputFrequency

    QTest::newRow("sample reply") << QByteArray("!220 100 0030 012.5 +025  50.0 49.9 50.1\r")
                                  << QList<float>{220, 100, 30, 12.5f, 25, 50, 49.9f, 50.1f};
    QTest::newRow("negative temperature")
        << QByteArray("!220 100 0030 000.0 -012  50.0 50.0 50.0\r") << QList<float>{220, 100, 30, 0, -12, 50, 50, 50};
    // The bad texts have exactly the width of their fields, such as "nan" in three characters and
    // "1,000" in five. Length and shape are therefore right, and the good fields in between must
    // still be stored.
    QTest::newRow("malformed numbers are unavailable") << QByteArray("!2e2 nan 0030 1,000 -inf  50.0 5e+1 50.0\r")
                                                       << QList<float>{Gone, Gone, 30, Gone, Gone, 50, Gone, 50};
}

void TestUpsProtocol::threePhaseG1()
{
    QFETCH(QByteArray, reply);
    QFETCH(QList<float>, analog);
    QCOMPARE(reply.size(), 41);

    serial link;
    QVERIFY(link.G1RecDataFrame(reply));
    QList<float> got;
    // Walks the enum by number, so the entries from BatteryVoltage to OutputFrequency must stay in
    // a row and in the order of the G1 fields.
    for (int i = ThreePhaseAnalog::BatteryVoltage; i <= ThreePhaseAnalog::OutputFrequency; ++i)
        got << valueOf(ThreePhUPS.analog[i]);
    QCOMPARE(got, analog);
}

// Each group is read from its right end: "00000011" gives a text that starts with 11, "00001111"
// in the middle gives 11110, and "01000001" at the end gives 1000001.
void TestUpsProtocol::threePhaseG2_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("q1LowBattery");
    QTest::addColumn<QString>("status"); // RectifierOperating to EmergencyPowerOff

    QTest::newRow("healthy unit") << QByteArray("!00000011 00001111 00000000\r") << 0 << "1100000111100000000";
    QTest::newRow("low battery from G2") << QByteArray("!00010011 00001111 00000000\r") << 0 << "1100100111100000000";
    // The fifth status is the low battery. It is set by the reply's own character or by the bit
    // kept from the last Q1, so this row expects the same text as the one before.
    QTest::newRow("low battery from the last Q1")
        << QByteArray("!00000011 00001111 00000000\r") << 1 << "1100100111100000000";
    QTest::newRow("every position read") << QByteArray("!01011111 00011111 01111111\r") << 0 << "1111101111111111111";
    QTest::newRow("unread positions ignored")
        << QByteArray("!10000000 11100000 10000000\r") << 0 << "0000000000000000000";
    QTest::newRow("one group at a time") << QByteArray("!00000000 00000000 01000001\r") << 0 << "0000000000001000001";
}

void TestUpsProtocol::threePhaseG2()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, q1LowBattery);
    QFETCH(QString, status);

    serial link;
    // Sets the bit directly in place of a Q1, so this test depends on G2 alone.
    // threePhaseQ1AndG3AndGF() gets it from a real reply.
    LinkProbe::q1LowBattery(link) = q1LowBattery;
    QVERIFY(link.G2RecDataFrame(reply));
    QString got;
    for (int j = ThreePhaseStatus::RectifierOperating; j <= ThreePhaseStatus::EmergencyPowerOff; ++j)
        got += QString::number(ThreePhUPS.status[j].GetValue());
    QCOMPARE(got, status);
}

// The calls build on each other through one link: the low-battery bit a Q1 leaves there is used by
// the G2 that follows, so their order is part of the test.
void TestUpsProtocol::threePhaseQ1AndG3AndGF()
{
    serial link;
    // Bits: 38 utility fail, 39 battery low, 40 bypass, 43 test, 44 shutdown.
    QVERIFY(link.ThQ1RecDataFrame(q1("2.25", "11100110")));
    // The status text starts at position 38, so in "11100110" positions 38, 39, 40, 43 and 44 are
    // 1.
    QCOMPARE(LinkProbe::q1LowBattery(link), 1);
    QCOMPARE(ThreePhUPS.status[ThreePhaseStatus::UtilityFail].GetValue(), short(1));
    QCOMPARE(ThreePhUPS.status[ThreePhaseStatus::BypassActive].GetValue(), short(1));
    QCOMPARE(ThreePhUPS.status[ThreePhaseStatus::TestInProgress].GetValue(), short(1));
    QCOMPARE(ThreePhUPS.status[ThreePhaseStatus::ShutdownActive].GetValue(), short(1));
    QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].GetValue(), 0.0f); // no readings from this reply
    // The low-battery bit counts at once (G2 may be the reply that does not
    // come), and G2's own low-battery character joins it.
    QCOMPARE(ThreePhUPS.status[ThreePhaseStatus::LowBattery].GetValue(), short(1));
    // This G2 has its own low-battery character at 0, and the state must stay 1 because the last
    // Q1 still reports it.
    QVERIFY(link.G2RecDataFrame("!00000011 00001111 00000000\r"));
    QCOMPARE(ThreePhUPS.status[ThreePhaseStatus::LowBattery].GetValue(), short(1));
    // With the G2 character already at 0, a Q1 with a clear bit ends the low-battery state at
    // once, with no new G2 needed.
    QVERIFY(link.ThQ1RecDataFrame(q1("2.25", "00000000")));
    QCOMPARE(ThreePhUPS.status[ThreePhaseStatus::LowBattery].GetValue(), short(0));

    // Twelve fields from 200.5 to 211.5, parted by blanks: 1 + 12 x 5 + 11 + 1 = 73 characters.
    QByteArray g3 = "!";
    for (int j = 0; j < 12; ++j)
        g3 += (j ? " " : "") + QByteArray::number(200 + j) + ".5";
    g3 += "\r";
    QCOMPARE(g3.size(), 73);
    QVERIFY(link.G3RecDataFrame(g3));
    // The expected value is 200.5 + j, which holds because InputVoltageR is 0 and the entries up
    // to LoadT follow the order of the reply.
    for (int j = ThreePhaseAnalog::InputVoltageR; j <= ThreePhaseAnalog::LoadT; ++j)
        QCOMPARE(ThreePhUPS.analog[j].GetValue(), 200.5f + j);
    // Bug: a G3 of the right shape made of letters showed 45678.0/0.0/0.0 V.
    QByteArray letters = g3;
    // A field is five characters and a blank, so field j starts at 1 + 6 * j; field 6 starts at
    // 37.
    for (int j = 0; j < 12; ++j)
        letters.replace(1 + 6 * j, 5, j == 6 ? "45678" : j == 7 ? "nan.0" : "abcde");
    QVERIFY(link.G3RecDataFrame(letters));
    // The readings of the first G3 must give way to unavailable and not linger. 45678 is a
    // well-formed number and is stored as it stands, among fields that are lost.
    for (int j = ThreePhaseAnalog::InputVoltageR; j <= ThreePhaseAnalog::LoadT; ++j)
        QCOMPARE(valueOf(ThreePhUPS.analog[j]), j == ThreePhaseAnalog::OutputVoltageR ? 45678.0f : Gone);

    const QByteArray gf = "!220V/380V 3P4W 050 230V/400V 3P4W 060 240V/415V 3P4W 070 220 10000VA   \r";
    QCOMPARE(gf.size(), 73);
    QVERIFY(link.GFRecDataFrame(gf));
    // These ratings are kept as texts. A blank can belong to a field, as in "220V/380V 3P4W", so
    // the reply is cut by position and not at blanks, and the padding of the last field stays.
    const QStringList ratings{"220V/380V 3P4W", "050", "230V/400V 3P4W", "060", "240V/415V 3P4W", "070", "220",
                              "10000VA   "};
    for (int i = 0; i < ThreePhaseRating::Count; ++i)
        QCOMPARE(ThreePhUPS.rating[i].GetValue(), ratings.at(i));
}

// Each row pins a complete nine-byte report, so a change to a single byte or to the length fails
// the comparison in usbRequestRows().
void TestUpsProtocol::usbRequestRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("Q1") << int(UsbRow::Q1) << QByteArray::fromHex("00800603035131002F");
    QTest::newRow("F") << int(UsbRow::F) << QByteArray::fromHex("008006020346000016");
    QTest::newRow("I") << int(UsbRow::I) << QByteArray::fromHex("008006020349000027");
    QTest::newRow("G1") << int(UsbRow::G1) << QByteArray::fromHex("008006030347310029");
    QTest::newRow("G2") << int(UsbRow::G2) << QByteArray::fromHex("00800603034732001C");
    QTest::newRow("G3") << int(UsbRow::G3) << QByteArray::fromHex("008006030347330049");
    QTest::newRow("GF") << int(UsbRow::GF) << QByteArray::fromHex("008006030347460049");
    QTest::newRow("shutdown with restore") << int(UsbRow::ShutdownRestore) << QByteArray::fromHex("008053000000000000");
}

void TestUpsProtocol::usbRequestRows()
{
    QFETCH(int, row);
    QFETCH(QByteArray, bytes);
    QCOMPARE(usbReport(row), bytes);
}

// The test runs without a GUI application, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestUpsProtocol)
#include "test_upsprotocol.moc"
