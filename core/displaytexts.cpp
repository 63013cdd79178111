/*
 * Keeps the English source wording of events, status rows, ratings, captions and choices in
 * constant tables, and turns an entry into the running language when asked. The entries carry no
 * key of their own, so an index alone ties a text to its meaning, and a row put in the middle
 * shifts the meaning of the rows after it. QT_TRANSLATE_NOOP only marks a literal for the
 * translation tools and leaves the plain English pointer in the table. The lookup happens later in
 * translate(), which missingRepliesText() also uses to build one sentence from a bit mask.
 */
#include "core/displaytexts.h"

#include "core/readingtable.h"

#include <QCoreApplication>

namespace DisplayTexts {

// Must stay equal to the first argument of the QT_TRANSLATE_NOOP marks below. The macro keeps only
// its second argument in the table, so at run time this pointer is all that says under which
// context a text is filed. If only one side were renamed, the lookups would miss the catalogue
// entries and Qt would hand back the English source text.
const char* const Context = "MainWindow";

// The position is the event code that the logs store: never reorder.
const char* const Events[EventCode::Count] = {
    QT_TRANSLATE_NOOP("MainWindow", "Buzzer alarm close"),                     // 0
    QT_TRANSLATE_NOOP("MainWindow", "Buzzer alarm turn on"),                   // 1
    QT_TRANSLATE_NOOP("MainWindow", "Shutdown mode inactive"),                 // 2
    QT_TRANSLATE_NOOP("MainWindow", "Shutdown mode active"),                   // 3
    QT_TRANSLATE_NOOP("MainWindow", "Test in progress disappeared"),           // 4
    QT_TRANSLATE_NOOP("MainWindow", "Test in progress happen"),                // 5
    QT_TRANSLATE_NOOP("MainWindow", "Online UPS"),                             // 6
    QT_TRANSLATE_NOOP("MainWindow", "Backup UPS"),                             // 7
    QT_TRANSLATE_NOOP("MainWindow", "UPS normal"),                             // 8
    QT_TRANSLATE_NOOP("MainWindow", "UPS fault"),                              // 9
    QT_TRANSLATE_NOOP("MainWindow", "UPS inverter mode"),                      // 10
    QT_TRANSLATE_NOOP("MainWindow", "UPS bypass mode"),                        // 11
    QT_TRANSLATE_NOOP("MainWindow", "Battery voltage normal"),                 // 12
    QT_TRANSLATE_NOOP("MainWindow", "Battery voltage low"),                    // 13
    QT_TRANSLATE_NOOP("MainWindow", "Utility supply normal"),                  // 14
    QT_TRANSLATE_NOOP("MainWindow", "Utility supply fault"),                   // 15
    QT_TRANSLATE_NOOP("MainWindow", " "),                                      // 16
    QT_TRANSLATE_NOOP("MainWindow", " "),                                      // 17
    QT_TRANSLATE_NOOP("MainWindow", " "),                                      // 18
    QT_TRANSLATE_NOOP("MainWindow", " "),                                      // 19
    QT_TRANSLATE_NOOP("MainWindow", "Rectifier run stop"),                     // 20
    QT_TRANSLATE_NOOP("MainWindow", "Rectifier operating"),                    // 21
    QT_TRANSLATE_NOOP("MainWindow", "Battery float charge"),                   // 22
    QT_TRANSLATE_NOOP("MainWindow", "Battery boost charge"),                   // 23
    QT_TRANSLATE_NOOP("MainWindow", "Systen AC normal"),                       // 24
    QT_TRANSLATE_NOOP("MainWindow", "System backup up"),                       // 25
    QT_TRANSLATE_NOOP("MainWindow", "Three in three out"),                     // 26
    QT_TRANSLATE_NOOP("MainWindow", "Three in one out"),                       // 27
    QT_TRANSLATE_NOOP("MainWindow", "Battery normal"),                         // 28
    QT_TRANSLATE_NOOP("MainWindow", "Low battery"),                            // 29
    QT_TRANSLATE_NOOP("MainWindow", "Low battery shutdown disappeared"),       // 30
    QT_TRANSLATE_NOOP("MainWindow", "Low battery shutdown happen"),            // 31
    QT_TRANSLATE_NOOP("MainWindow", "Rectifier rotation error disappeared"),   // 32
    QT_TRANSLATE_NOOP("MainWindow", "Rectifier rotation error happen"),        // 33
    QT_TRANSLATE_NOOP("MainWindow", "Inverter run stop"),                      // 34
    QT_TRANSLATE_NOOP("MainWindow", "Inverter operating"),                     // 35
    QT_TRANSLATE_NOOP("MainWindow", "Static switch in bypass mode"),           // 36
    QT_TRANSLATE_NOOP("MainWindow", "Static switch in inverter mode"),         // 37
    QT_TRANSLATE_NOOP("MainWindow", "Bypass AC abnormal"),                     // 38
    QT_TRANSLATE_NOOP("MainWindow", "Bypass AC normal"),                       // 39
    QT_TRANSLATE_NOOP("MainWindow", "Bypass breaker open"),                    // 40
    QT_TRANSLATE_NOOP("MainWindow", "Bypass breaker on"),                      // 41
    QT_TRANSLATE_NOOP("MainWindow", "Bypass frequency normal"),                // 42
    QT_TRANSLATE_NOOP("MainWindow", "Bypass frequency abnormal"),              // 43
    QT_TRANSLATE_NOOP("MainWindow", "Short circuit shutdown disappeared"),     // 44
    QT_TRANSLATE_NOOP("MainWindow", "Short circuit shutdown happen"),          // 45
    QT_TRANSLATE_NOOP("MainWindow", "Over temperature shutdown disappeared"),  // 46
    QT_TRANSLATE_NOOP("MainWindow", "Over temperature shutdown happen"),       // 47
    QT_TRANSLATE_NOOP("MainWindow", "Fail shutdown disappeared"),              // 48
    QT_TRANSLATE_NOOP("MainWindow", "Fail shutdown happen"),                   // 49
    QT_TRANSLATE_NOOP("MainWindow", "Over load shutdown disappeared"),         // 50
    QT_TRANSLATE_NOOP("MainWindow", "Over load shutdown happen"),              // 51
    QT_TRANSLATE_NOOP("MainWindow", "Bypass breaker on shutdown disappeared"), // 52
    QT_TRANSLATE_NOOP("MainWindow", "Bypass breaker on shutdown happen"),      // 53
    QT_TRANSLATE_NOOP("MainWindow", "High DC disappeared"),                    // 54
    QT_TRANSLATE_NOOP("MainWindow", "High DC happen"),                         // 55
    QT_TRANSLATE_NOOP("MainWindow", "EPO disappeared"),                        // 56
    QT_TRANSLATE_NOOP("MainWindow", "EPO happen"),                             // 57
    QT_TRANSLATE_NOOP("MainWindow", "Utility normal"),                         // 58
    QT_TRANSLATE_NOOP("MainWindow", "Utility fail"),                           // 59
    QT_TRANSLATE_NOOP("MainWindow", "Test in progress disappeared"),           // 60
    QT_TRANSLATE_NOOP("MainWindow", "Test in progress happen"),                // 61
    QT_TRANSLATE_NOOP("MainWindow", "Shutdown inactive"),                      // 62
    QT_TRANSLATE_NOOP("MainWindow", "Shutdown active"),                        // 63
    QT_TRANSLATE_NOOP("MainWindow", "Battery test command"),                   // 64
    QT_TRANSLATE_NOOP("MainWindow", "Buzzer close command"),                   // 65
    QT_TRANSLATE_NOOP("MainWindow", "Cancel test command"),                    // 66
    QT_TRANSLATE_NOOP("MainWindow", "Cancel shutdown command"),                // 67
    QT_TRANSLATE_NOOP("MainWindow", "UPS shutdown command"),                   // 68
    QT_TRANSLATE_NOOP("MainWindow", "UPS standby command"),                    // 69
    QT_TRANSLATE_NOOP("MainWindow", "Schedule start UPS command"),             // 70
    QT_TRANSLATE_NOOP("MainWindow", "Schedule shutdown UPS command"),          // 71
    QT_TRANSLATE_NOOP("MainWindow", "Schedule test command"),                  // 72
    QT_TRANSLATE_NOOP("MainWindow", "UPS connected"),                          // 73
    QT_TRANSLATE_NOOP("MainWindow", "UPS unconnected"),                        // 74
    QT_TRANSLATE_NOOP("MainWindow", "This is test SMS!"),                      // 75
    QT_TRANSLATE_NOOP("MainWindow", "This is test Email"),                     // 76
    QT_TRANSLATE_NOOP("MainWindow", "Shutdown OS"),                            // 77
    QT_TRANSLATE_NOOP("MainWindow", "Open Failed"),                            // 78
};

// Row k describes status slot k; its values read as the events of that
// status do (row 7 "Utility Fault", code 15 "Utility supply fault").
const StateRow SinglePhaseStates[SinglePhaseUPSInfo::StatusCount] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Beeper Alarm"),
     {QT_TRANSLATE_NOOP("MainWindow", "Beeper Close"), QT_TRANSLATE_NOOP("MainWindow", "Beeper Turn On"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Shutdown Active"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Test in Progress"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "UPS Type"),
     {QT_TRANSLATE_NOOP("MainWindow", "Online"), QT_TRANSLATE_NOOP("MainWindow", "Backup"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "UPS Status"),
     {QT_TRANSLATE_NOOP("MainWindow", "UPS Normal"), QT_TRANSLATE_NOOP("MainWindow", "UPS Fault"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "UPS Operating Mode"),
     {QT_TRANSLATE_NOOP("MainWindow", "Inverter Mode"), QT_TRANSLATE_NOOP("MainWindow", "Bypass Mode"),
      QT_TRANSLATE_NOOP("MainWindow", "Buck Active")}},
    {QT_TRANSLATE_NOOP("MainWindow", "Battery Low"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Utility Status"),
     {QT_TRANSLATE_NOOP("MainWindow", "Utility Normal"), QT_TRANSLATE_NOOP("MainWindow", "Utility Fault"), nullptr}},
};

// Row 8 reads 0 as bypass and 1 as inverter, unlike row 22: the static
// switch says where it stands, the operating mode what feeds the load.
const StateRow ThreePhaseStates[ThreePhaseUPSRTInfo::StatusCount] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Rectifier Status"),
     {QT_TRANSLATE_NOOP("MainWindow", "Run Stop"), QT_TRANSLATE_NOOP("MainWindow", "Operating"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Battery Charging Status"),
     {QT_TRANSLATE_NOOP("MainWindow", "Float Charge"), QT_TRANSLATE_NOOP("MainWindow", "Boost Charge"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "System Status"),
     {QT_TRANSLATE_NOOP("MainWindow", "AC Normal"), QT_TRANSLATE_NOOP("MainWindow", "Back Up"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "UPS Type"),
     {QT_TRANSLATE_NOOP("MainWindow", "Three in Three out"), QT_TRANSLATE_NOOP("MainWindow", "Three in One out"),
      nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Low Battery"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Low Battery Shutdown"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Rectifier Rotation Error"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Inverter Status"),
     {QT_TRANSLATE_NOOP("MainWindow", "Run Stop"), QT_TRANSLATE_NOOP("MainWindow", "Operating"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Static Switch Status"),
     {QT_TRANSLATE_NOOP("MainWindow", "Bypass Mode"), QT_TRANSLATE_NOOP("MainWindow", "Inverter Mode"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Bypass AC Status"),
     {QT_TRANSLATE_NOOP("MainWindow", "Abnormal"), QT_TRANSLATE_NOOP("MainWindow", "Normal"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Bypass Breaker Status"),
     {QT_TRANSLATE_NOOP("MainWindow", "Open"), QT_TRANSLATE_NOOP("MainWindow", "On"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Bypass Frequency Fail"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Short Circuit Shutdown"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Over Temperature Shutdown"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Fail Shutdown"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Over Load Shutdown"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Bypass Breaker on Shutdown"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "High DC Shutdown"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "EPO"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Utility Status"),
     {QT_TRANSLATE_NOOP("MainWindow", "Normal"), QT_TRANSLATE_NOOP("MainWindow", "Fail"), nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Test in Progress"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "Shutdown Active"), {nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("MainWindow", "UPS Operating Mode"),
     {QT_TRANSLATE_NOOP("MainWindow", "Inverter Mode"), QT_TRANSLATE_NOOP("MainWindow", "Bypass Mode"), nullptr}},
};

// The array is sized by RatingCount, not by its rows: one row too many does not compile, but one
// too few compiles and leaves a null caption and unit at the end, which translate() turns into
// empty texts. A new rating therefore needs its row here at the same position. The units stand
// outside QT_TRANSLATE_NOOP because symbols such as "V" and "Hz" are not marked for translation.
const CaptionRow SinglePhaseRatings[SinglePhaseUPSInfo::RatingCount] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Rating Voltage"), "V"},
    {QT_TRANSLATE_NOOP("MainWindow", "Rating Current"), "A"},
    {QT_TRANSLATE_NOOP("MainWindow", "Battery Voltage"), "V"},
    {QT_TRANSLATE_NOOP("MainWindow", "Frequency"), "Hz"},
};

// The voltage and power ratings are texts that carry their own units.
const CaptionRow ThreePhaseRatings[ThreePhaseUPSRTInfo::RatingCount] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Rect. Voltage"), nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Rect. Frequency"), "Hz"},
    {QT_TRANSLATE_NOOP("MainWindow", "Bypass Voltage"), nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Bypass Frequency"), "Hz"},
    {QT_TRANSLATE_NOOP("MainWindow", "Output Voltage"), nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Output Frequency"), "Hz"},
    {QT_TRANSLATE_NOOP("MainWindow", "Battery Voltage"), "V"},
    {QT_TRANSLATE_NOOP("MainWindow", "Power Rating"), nullptr},
};

// The units are null because these rows name texts, not measured quantities; code that appends a
// unit has to allow for that. The position is the identity slot: 0 is the manufacturer, 1 the
// model and 2 the version, so the order has to follow IdentitySlot.
const CaptionRow Identity[IdentitySlot::Count] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Manufacturer"), nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "UPS Model"), nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Version"), nullptr},
};

// The order runs from no link to a working one: state 0 reads as a closed port, 1 as a port that
// could not be opened, 2 as a modem that did not connect and 3 as a connected modem. The table
// does no range check, so a state outside 0 to 3 must be caught before it is used as an index.
const char* const SmsStates[4] = {
    QT_TRANSLATE_NOOP("MainWindow", "Communication port closed"),
    QT_TRANSLATE_NOOP("MainWindow", "COM open failed, modem is disconnected"),
    QT_TRANSLATE_NOOP("MainWindow", "Modem connection failed"),
    QT_TRANSLATE_NOOP("MainWindow", "Modem successful connection"),
};

// Only entries 0 to 4 name a task. Entry 4 is the first half of a phrase that entry 5 closes after
// the number, so a test of 20 minutes reads "UPS self-test for 20 Minutes". appendTranslated()
// copies all six, so a list filled from this array holds one entry more than there are tasks, and
// a loop over tasks must stop before the last.
const char* const ScheduleTasks[6] = {
    QT_TRANSLATE_NOOP("MainWindow", "Start up UPS"),
    QT_TRANSLATE_NOOP("MainWindow", "Shutdown OS and UPS"),
    QT_TRANSLATE_NOOP("MainWindow", "UPS self-test until battery voltage low"),
    QT_TRANSLATE_NOOP("MainWindow", "UPS self-test for 10 seconds"),
    QT_TRANSLATE_NOOP("MainWindow", "UPS self-test for"),
    QT_TRANSLATE_NOOP("MainWindow", "Minutes"),
};

// The position stands for the choice, as the text changes with the language: 0 is once, 1 daily, 2
// weekly and 3 monthly. appendTranslated() keeps this order, so an index into the translated list
// means the same as an index here. The size is repeated in the header's declaration, and both must
// change together or the code does not compile.
const char* const ScheduleFrequencies[4] = {
    QT_TRANSLATE_NOOP("MainWindow", "Once"),
    QT_TRANSLATE_NOOP("MainWindow", "Every Day"),
    QT_TRANSLATE_NOOP("MainWindow", "Every Week"),
    QT_TRANSLATE_NOOP("MainWindow", "Every Month"),
};

// Where a value has a unit, it is part of the caption, as in "(Ah)" or "(V)", since these are
// plain strings without the unit field of CaptionRow. The whole string, brackets included, is the
// key of the catalogue entry, so changing even one character here loses its translation until the
// catalogues are changed too.
const char* const BatteryCaptions[10] = {
    QT_TRANSLATE_NOOP("MainWindow", "Number of cells"),
    QT_TRANSLATE_NOOP("MainWindow", "Group of cells"),
    QT_TRANSLATE_NOOP("MainWindow", "Number of Single Cells"),
    QT_TRANSLATE_NOOP("MainWindow", "Date of Battery Installation"),
    QT_TRANSLATE_NOOP("MainWindow", "Battery Rated Capacity(Ah)"),
    QT_TRANSLATE_NOOP("MainWindow", "UPS Power(KVA)"),
    QT_TRANSLATE_NOOP("MainWindow", "Cell Hight Voltage(V)"),
    QT_TRANSLATE_NOOP("MainWindow", "Cell Low Terminate Voltage(V)"),
    QT_TRANSLATE_NOOP("MainWindow", "Single Battery End of Discharge Voltage(V)"),
    QT_TRANSLATE_NOOP("MainWindow", "Single Battery Full Charge Voltage(V)"),
};

// The order matters to whoever picks a caption by index: 0 is the discharge time, 1 the countdown
// to the shutdown of the system and 2 the remaining battery time. No unit is given here, neither
// in the text nor beside it.
const char* const TimeCaptions[3] = {
    QT_TRANSLATE_NOOP("MainWindow", "Battery Discharge Time"),
    QT_TRANSLATE_NOOP("MainWindow", "Shutdown OS Countdown"),
    QT_TRANSLATE_NOOP("MainWindow", "Battery Remaining Time"),
};

// Looks the text up at the moment of the call, with the translators installed then. The result is
// a string of its own: one kept from before a change of language stays in the old language until
// it is fetched again. A text without a catalogue entry comes back as its English source, so a gap
// in a catalogue shows as English and not as a blank.
QString translate(const char* source)
{
    // Null is a normal input, standing for a value or unit that a row does not have. Row 1 of
    // SinglePhaseStates, for example, has three null values and gives three empty texts, so a loop
    // over a table can pass its fields in without testing them first.
    return source ? QCoreApplication::translate(Context, source) : QString();
}

// Walks the table of known replies, gathers the names of those whose bit is set and puts them,
// joined by commas, into one translated sentence. It reads nothing but its argument and the
// constant tables, so the same mask gives the same text as long as the language stays the same.
QString missingRepliesText(unsigned missing)
{
    // Collected as a list first, so that the separator falls only between names, however many
    // there are.
    QStringList parts;
    // The order of the names is that of the table's rows, not that of the bits in the mask.
    for (const MissingReplyRow& row : MissingReplyTexts) {
        // Tests each row on its own, so several can match. If two rows had the bits 1 and 4, a
        // mask of 5 would name both and a mask of 4 just the second. A bit that no row describes
        // is passed over without a trace.
        if (missing & row.bit)
            parts.append(translate(row.what));
    }
    // Tests the collected names and not the mask itself: a mask that is not zero but matches no
    // row would otherwise give a sentence with nothing after the colon.
    if (parts.isEmpty())
        return QString();
    // The sentence is translated with its %1 still in place, and the names, already translated one
    // by one, are filled in afterwards. Each translation of the sentence must therefore keep the
    // %1, or the names would be lost from the result. For two names A and B the English text reads
    // "(the UPS does not answer: A, B)".
    return QCoreApplication::translate(Context, "(the UPS does not answer: %1)").arg(parts.join(QStringLiteral(", ")));
}

} // namespace DisplayTexts
