/*
 * Checks that the single-phase and three-phase rate views turn the shared snapshots
 * UI_SinglePhTemp and UI_ThreePhTemp into the right field texts. The value tests build a view,
 * write status, rating and identity values into those globals, call refreshViewInfoS for live data
 * or refreshViewInfoF for a lost link, and read the fields back by object name. The refresh calls
 * take no arguments, so the globals have to be written first, and init resets them so that nothing
 * carries over between tests. The last test replays a sequence of snapshots on one view and
 * compares it with a view refreshed once.
 */
#include "ui/rateform.h"
#include "ui/threerateform.h"

#include "snapshots.h"
#include "viewhistory.h"
#include "viewtestutil.h"

#include <memory>

using namespace ViewTest;

namespace {
// The order matters: captions() pairs entry i with caption i, and derives the label's object name
// from the field's by swapping the prefix.
const QStringList SingleFields = {"val_upsType", "val_opSource", "val_upsModel", "val_version", "val_manu",
                                  "val_rateVol", "val_rateCur",  "val_battVol",  "val_freq"};
// The three identity fields come first, then the eight ratings in the order of the rating array.
// threeRatings() relies on this when it maps rating j to entry 3 + j, so a new field must not be
// put in among them.
const QStringList ThreeFields = {"val_upsModel", "val_manu",  "val_version", "val_recVol",  "val_recFre", "val_byVol",
                                 "val_byFreq",   "val_opVol", "val_opFreq",  "val_battVol", "val_power"};
} // namespace

class TestRateViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void outputSource_data();
    void outputSource();
    void singleRatings();
    void threeRatings();
    void captions();
    void lossEmptiesFields();
    void refreshedViewShowsItsLastSnapshot_data();
    void refreshedViewShowsItsLastSnapshot();
};

void TestRateViews::initTestCase()
{
    startUp();
}

// Qt Test runs this before each test function and before each data row, so a row starts from reset
// globals whatever the row before it wrote.
void TestRateViews::init()
{
    resetRecords();
}

void TestRateViews::outputSource_data()
{
    // Status values: 2 test in progress, 3 UPS type, 5 operating mode, 7 utility.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("utility");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("test");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("source");

    // With type 0 the bypass bit wins over a failed utility: both are 1 here and the source is
    // still the bypass. Only with the bypass bit at 0 does the next row show the battery.
    QTest::newRow("online, utility failed with bypass") << 0 << 1 << 1 << 0 << "Online"
                                                        << "Bypass Mode";
    QTest::newRow("online, utility failed") << 0 << 1 << 0 << 0 << "Online"
                                            << "Battery Mode";
    QTest::newRow("online, bypass") << 0 << 0 << 1 << 0 << "Online"
                                    << "Bypass Mode";
    QTest::newRow("online, self-test") << 0 << 0 << 0 << 1 << "Online"
                                       << "Battery Mode";
    QTest::newRow("online, on mains") << 0 << 0 << 0 << 0 << "Online"
                                      << "Line Mode";
    QTest::newRow("backup, buck") << 1 << 0 << 1 << 0 << "Backup"
                                  << "Buck Active";
    // The precedence is reversed for type 1: a failed utility gives the battery although the mode
    // bit is 1, and in the next row a running self-test also wins over that bit.
    QTest::newRow("backup, utility failed whatever bit 5") << 1 << 1 << 1 << 0 << "Backup"
                                                           << "Battery Mode";
    QTest::newRow("backup, self-test") << 1 << 0 << 1 << 1 << "Backup"
                                       << "Battery Mode";
    QTest::newRow("backup, on mains") << 1 << 0 << 0 << 0 << "Backup"
                                      << "Line Mode";
    // A type other than 0 and 1 leaves the type text empty but still gets an output source. The
    // row with -3 and the mode bit set expects the buck text, so such types follow the naming of
    // type 1 and not that of type 0.
    QTest::newRow("type 2, no type text") << 2 << 0 << 0 << 0 << ""
                                          << "Line Mode";
    QTest::newRow("type -3, no type text") << -3 << 0 << 1 << 0 << ""
                                           << "Buck Active";
}

void TestRateViews::outputSource()
{
    QFETCH(int, type);
    QFETCH(int, utility);
    QFETCH(int, mode);
    QFETCH(int, test);
    QFETCH(QString, typeText);
    QFETCH(QString, source);

    RateForm view;
    UI_SinglePhTemp = Snapshots::singlePhase({}, {{SinglePhaseStatus::BackupUps, short(type)},
                                                  {SinglePhaseStatus::UtilityFail, short(utility)},
                                                  {SinglePhaseStatus::BypassActive, short(mode)},
                                                  {SinglePhaseStatus::TestInProgress, short(test)}});
    view.refreshViewInfoS();
    QCOMPARE(edit(&view, "val_upsType"), typeText);
    QCOMPARE(edit(&view, "val_opSource"), source);
}

void TestRateViews::singleRatings()
{
    RateForm view;
    UI_SinglePhTemp = Snapshots::singlePhase({});
    // 49.96 is there for the rounding: one decimal turns it into 50.0, where cutting the digits
    // off would show 49.9.
    const float ratings[SinglePhaseRating::Count] = {220, 4.5f, 24, 49.96f};
    for (int j = 0; j < SinglePhaseRating::Count; ++j)
        UI_SinglePhTemp.rating[j].SetValue(ratings[j]);
    // These three texts would change if a view interpreted them: the tags if taken as rich text,
    // the leading spaces if trimmed, the entity if decoded.
    UI_SinglePhTemp.info[IdentitySlot::Manufacturer].SetValue(QStringLiteral("<b>Maker</b>"));
    UI_SinglePhTemp.info[IdentitySlot::Model].SetValue(QStringLiteral("  UPS-1K"));
    UI_SinglePhTemp.info[IdentitySlot::Version].SetValue(QStringLiteral("V1.2&amp;"));
    view.refreshViewInfoS();
    QCOMPARE(edit(&view, "val_rateVol"), QStringLiteral("220.0 V"));
    QCOMPARE(edit(&view, "val_rateCur"), QStringLiteral("4.5 A"));
    QCOMPARE(edit(&view, "val_battVol"), QStringLiteral("24.0 V"));
    QCOMPARE(edit(&view, "val_freq"), QStringLiteral("50.0 Hz"));
    // The UPS's own texts, exactly as they came.
    QCOMPARE(edit(&view, "val_manu"), QStringLiteral("<b>Maker</b>"));
    QCOMPARE(edit(&view, "val_upsModel"), QStringLiteral("  UPS-1K"));
    QCOMPARE(edit(&view, "val_version"), QStringLiteral("V1.2&amp;"));
}

void TestRateViews::threeRatings()
{
    ThreeRateForm view;
    // Three-phase ratings are texts, not numbers, and are shown without being parsed: "50" stays
    // "50 Hz" while "50.0" stays "50.0 Hz". The suffix belongs to the slot and is appended even to
    // an empty text, so slot 1 shows just " Hz".
    const QString received[ThreePhaseRating::Count] = {"380", "", "", "50", "220", "50.0", "", "10KVA"};
    const QString shown[ThreePhaseRating::Count] = {"380 ", " Hz", " ", "50 Hz", "220 ", "50.0 Hz", " V", "10KVA "};
    for (int j = 0; j < ThreePhaseRating::Count; ++j)
        UI_ThreePhTemp.rating[j].SetValue(received[j]);
    UI_ThreePhTemp.info[IdentitySlot::Manufacturer].SetValue(QStringLiteral("<i>Maker</i>"));
    view.refreshViewInfoS();
    // Skips the three identity fields: rating 0 is read from entry 3, and rating 7 from entry 10,
    // the last one.
    for (int j = 0; j < ThreePhaseRating::Count; ++j)
        QCOMPARE(edit(&view, ThreeFields[3 + j]), shown[j]);
    QCOMPARE(edit(&view, "val_manu"), QStringLiteral("<i>Maker</i>"));
}

void TestRateViews::captions()
{
    RateForm single;
    ThreeRateForm three;
    QCOMPARE(single.size(), QSize(417, 359));
    QCOMPARE(three.size(), QSize(440, 377));
    QCOMPARE(child<QGroupBox>(&single, "groupBox_2")->title(), QStringLiteral("Device Information"));
    QCOMPARE(child<QGroupBox>(&three, "groupBox")->title(), QStringLiteral("Rate Information"));
    const QStringList singleCaptions = {"UPS Type",       "Output Source",   "UPS Model",
                                        "Version",        "Manufacturer",    "Rating Voltage",
                                        "Rating Current", "Battery Voltage", "Frequency"};
    // A caption's object name differs from its field's only in the prefix, so val_upsType is
    // checked through lb_upsType.
    for (int i = 0; i < SingleFields.size(); ++i) {
        QString name = SingleFields[i];
        name.replace(QStringLiteral("val_"), QStringLiteral("lb_"));
        QCOMPARE(label(&single, name), singleCaptions[i]);
        QCOMPARE(child<QLabel>(&single, name)->maximumWidth(), 100);
    }
    const QStringList threeCaptions = {"UPS Model",        "Manufacturer",    "Version",          "Rect. Voltage",
                                       "Rect. Frequency",  "Bypass Voltage",  "Bypass Frequency", "Output Voltage",
                                       "Output Frequency", "Battery Voltage", "Power Rating"};
    for (int i = 0; i < ThreeFields.size(); ++i) {
        QString name = ThreeFields[i];
        name.replace(QStringLiteral("val_"), QStringLiteral("lb_"));
        QCOMPARE(label(&three, name), threeCaptions[i]);
    }
}

void TestRateViews::lossEmptiesFields()
{
    RateForm single;
    ThreeRateForm three;
    UI_SinglePhTemp = Snapshots::singlePhase({}, {{SinglePhaseStatus::BackupUps, 1}});
    UI_SinglePhTemp.info[IdentitySlot::Manufacturer].SetValue(QStringLiteral("Maker"));
    UI_ThreePhTemp.rating[ThreePhaseRating::RectifierVoltage].SetValue(QStringLiteral("380"));
    UI_ThreePhTemp.info[IdentitySlot::Manufacturer].SetValue(QStringLiteral("Maker"));
    single.refreshViewInfoS();
    three.refreshViewInfoS();
    // Proves that the fields had text before the loss. Without this, the loops below would also
    // pass on views that never showed anything.
    QVERIFY(!edit(&single, "val_manu").isEmpty());
    QVERIFY(!edit(&three, "val_recVol").isEmpty());

    // The loss refresh is called directly while the globals still hold the values from above, so
    // the fields must be emptied by the call itself and not by missing data.
    single.refreshViewInfoF();
    three.refreshViewInfoF();
    for (const QString& f : SingleFields)
        QVERIFY2(edit(&single, f).isEmpty(), qPrintable(f));
    for (const QString& f : ThreeFields)
        QVERIFY2(edit(&three, f).isEmpty(), qPrintable(f));
    // Only the values go; the captions beside them must survive the loss.
    QCOMPARE(label(&single, "lb_opSource"), QStringLiteral("Output Source"));
    QCOMPARE(label(&three, "lb_power"), QStringLiteral("Power Rating"));
}

// The steps a rate view goes through, each a snapshot it is refreshed from:
// "typical" a UPS that gave its identity and ratings, "changed" every one of
// them and the UPS's type other, "unavailable" ratings not given, "lost" the
// link lost (the empty fields), "back" the link up again with what it gave
// before.
void TestRateViews::refreshedViewShowsItsLastSnapshot_data()
{
    // The test fetches a "three" flag besides the steps, so addRows has to supply both columns.
    ViewHistory::addRows({
        {"the same snapshot twice", {"typical", "typical"}},
        {"a change", {"typical", "changed"}},
        {"a change and back", {"typical", "changed", "typical"}},
        {"ratings not given", {"typical", "unavailable"}},
        {"the link lost", {"typical", "lost"}},
        {"lost twice in a row", {"typical", "lost", "lost"}},
        {"back with what it gave before", {"typical", "lost", "back"}},
    });
}

void TestRateViews::refreshedViewShowsItsLastSnapshot()
{
    // A view refreshed through any history shows what a view that never
    // showed anything shows from its last refresh alone.
    QFETCH(bool, three);
    QFETCH(QStringList, steps);

    // Writes the snapshot of one step into the globals. "back" has no branch of its own: it falls
    // through to the same values as "typical", which makes it a true return to the earlier state.
    const auto take = [](const QString& step) {
        if (step == QLatin1String("lost")) {
            // Only the link state changes. The values of the step before stay in the globals, so a
            // view that went on reading them would show stale texts and fail.
            UI_SinglePhTemp.comState = UI_ThreePhTemp.comState = ComLost;
            return;
        }
        const bool changed = step == QLatin1String("changed");
        UI_SinglePhTemp = Snapshots::singlePhase({}, {{SinglePhaseStatus::BackupUps, short(changed ? 1 : 0)}});
        UI_ThreePhTemp = Snapshots::threePhase({});
        const float ratings[SinglePhaseRating::Count] = {220, 4.5f, 24, 50};
        for (int j = 0; j < SinglePhaseRating::Count; ++j) {
            // In the "unavailable" step just the even slots are given, so ratings 0 and 2 have
            // values while 1 and 3 stay as the snapshot helper left them. A text left over from
            // "typical" in an odd slot would then show up.
            if (step != QLatin1String("unavailable") || j % 2 == 0)
                UI_SinglePhTemp.rating[j].SetValue(ratings[j] + (changed ? 10 : 0));
        }
        for (int j = 0; j < ThreePhaseRating::Count; ++j) {
            // The values differ by slot and by step: slot 1 is "100" when typical and "107" when
            // changed, so a mixed-up slot or a missed update is visible.
            if (step != QLatin1String("unavailable") || j % 2 == 0)
                UI_ThreePhTemp.rating[j].SetValue(QString::number(100 * j + (changed ? 7 : 0)));
        }
        const QString maker = changed ? QStringLiteral("Other maker") : QStringLiteral("Maker");
        UI_SinglePhTemp.info[IdentitySlot::Manufacturer].SetValue(maker);
        UI_ThreePhTemp.info[IdentitySlot::Manufacturer].SetValue(maker);
        UI_SinglePhTemp.info[IdentitySlot::Model].SetValue(QStringLiteral("UPS-1K"));
        UI_ThreePhTemp.info[IdentitySlot::Model].SetValue(QStringLiteral("UPS-10K"));
    };
    // Chooses the refresh by link state, as the two views share no base class method for it. The
    // single-phase state decides for both kinds of view, which works because a lost step sets both
    // states together. The casts are valid only as long as makeView follows the same flag.
    const auto call = [three](QWidget* view) {
        const bool live = UI_SinglePhTemp.comState == ComOk;
        if (three) {
            auto* v = static_cast<ThreeRateForm*>(view);
            live ? v->refreshViewInfoS() : v->refreshViewInfoF();
        } else {
            auto* v = static_cast<RateForm*>(view);
            live ? v->refreshViewInfoS() : v->refreshViewInfoF();
        }
    };
    // The return type is spelled out because the two branches return pointers to different
    // classes, which a lambda could not deduce as one type.
    const auto makeView = [three]() -> std::unique_ptr<QWidget> {
        if (three)
            return std::make_unique<ThreeRateForm>();
        return std::make_unique<RateForm>();
    };

    auto view = makeView();
    for (const QString& step : steps) {
        take(step);
        call(view.get());
    }
    // The globals still hold the last step, so this view gets the same data as the last refresh
    // above but has no history.
    auto fresh = makeView();
    call(fresh.get());
    QCOMPARE(shownTexts(view.get()), shownTexts(fresh.get()));
    // And it shows something: a live view its texts, a lost one none.
    const QString field = three ? QStringLiteral("val_recVol") : QStringLiteral("val_rateVol");
    QCOMPARE(edit(view.get(), field).isEmpty(), steps.last() == QLatin1String("lost"));
}

QTEST_MAIN(TestRateViews)
#include "test_rateviews.moc"
