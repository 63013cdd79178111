#include "comm/pollplan.h"

#include <iterator>

namespace UpsProtocol {

namespace {

// Each command is written once, in its reply layout: the serial frame and
// the HID report are made from it.
constexpr PollReply Replies[] = {
    {"Q1", SinglePhaseQ1, Family::SinglePhase, MissingReply::SinglePhaseQ1, Rule::Battery},
    {"F", SinglePhaseF, Family::SinglePhase, MissingReply::SinglePhaseF, Rule::None},
    {"I", IdentityI, Family::SinglePhase, MissingReply::SinglePhaseI, Rule::None},
    {"G1", ThreePhaseG1, Family::ThreePhase, MissingReply::ThreePhaseG1, Rule::TemperatureSign},
    {"G2", ThreePhaseG2, Family::ThreePhase, MissingReply::ThreePhaseG2, Rule::LowBatteryMerge},
    {"three-phase Q1", ThreePhaseQ1, Family::ThreePhase, MissingReply::ThreePhaseQ1, Rule::LowBatteryMerge},
    {"G3", ThreePhaseG3, Family::ThreePhase, MissingReply::ThreePhaseG3, Rule::None},
    {"GF", ThreePhaseGF, Family::ThreePhase, MissingReply::ThreePhaseGF, Rule::None},
    {"three-phase I", IdentityI, Family::ThreePhase, MissingReply::ThreePhaseI, Rule::None},
};
static_assert(std::size(Replies) <= size_t(MaxPollReplies));

// The reply of a bit, for the plans below; none when no row has the bit.
constexpr const PollReply* reply(unsigned bit)
{
    for (const PollReply& r : Replies) {
        if (r.bit == bit)
            return &r;
    }
    return nullptr;
}

constexpr bool bitsApart()
{
    for (size_t i = 0; i < std::size(Replies); ++i) {
        if (reply(Replies[i].bit) != &Replies[i] || (Replies[i].bit & (Replies[i].bit - 1)) != 0)
            return false;
    }
    return true;
}
static_assert(bitsApart(), "each reply has a bit of its own");

// The missing-reply note names every reply the UPS leaves unanswered.
constexpr bool eachBitHasText()
{
    for (const PollReply& r : Replies) {
        bool found = false;
        for (const MissingReplyRow& row : MissingReplyTexts)
            found = found || row.bit == r.bit;
        if (!found)
            return false;
    }
    return true;
}
static_assert(eachBitHasText(), "each reply says what a user misses without it");

} // namespace

const PollReply* const PollReplies = Replies;
const int PollReplyCount = int(std::size(Replies));

const PollReply& SinglePhaseQ1Reply = *reply(MissingReply::SinglePhaseQ1);
const PollReply& SinglePhaseFReply = *reply(MissingReply::SinglePhaseF);
const PollReply& SinglePhaseIReply = *reply(MissingReply::SinglePhaseI);
const PollReply& ThreePhaseG1Reply = *reply(MissingReply::ThreePhaseG1);
const PollReply& ThreePhaseG2Reply = *reply(MissingReply::ThreePhaseG2);
const PollReply& ThreePhaseQ1Reply = *reply(MissingReply::ThreePhaseQ1);
const PollReply& ThreePhaseG3Reply = *reply(MissingReply::ThreePhaseG3);
const PollReply& ThreePhaseGFReply = *reply(MissingReply::ThreePhaseGF);
const PollReply& ThreePhaseIReply = *reply(MissingReply::ThreePhaseI);

namespace {

// Q1 carries the readings and the status: it is asked for four ticks in six.
// F and I alone do not make a link communicating: they say nothing of the mains.
constexpr PollStep SinglePhaseSteps[] = {
    {reply(MissingReply::SinglePhaseQ1), 0, Then::Events}, {reply(MissingReply::SinglePhaseF), 0, Then::Nothing},
    {reply(MissingReply::SinglePhaseI), 0, Then::Nothing}, {reply(MissingReply::SinglePhaseQ1), 0, Then::Events},
    {reply(MissingReply::SinglePhaseQ1), 0, Then::Events}, {reply(MissingReply::SinglePhaseQ1), 0, Then::Events},
};
// Only Q1 carries the mains (its utility-fail bit): it alone makes and keeps
// the link communicating, whatever else the UPS leaves unanswered. G2 brings
// the events of its own status bits, also while Q1 is missing; a UPS that
// answers G2 and not Q1 is lost, as one whose mains cannot be seen.
constexpr PollStep ThreePhaseSteps[] = {
    {reply(MissingReply::ThreePhaseG1), 0, Then::Nothing}, {reply(MissingReply::ThreePhaseG2), 0, Then::StatusEvents},
    {reply(MissingReply::ThreePhaseQ1), 0, Then::Events},  {reply(MissingReply::ThreePhaseG3), 0, Then::Nothing},
    {reply(MissingReply::ThreePhaseGF), 0, Then::Nothing}, {reply(MissingReply::ThreePhaseI), 0, Then::Nothing},
};
// String descriptor 3 answers as Q1, 12 as F, 13 as I.
constexpr PollStep DescriptorSteps[] = {
    {reply(MissingReply::SinglePhaseQ1), 3, Then::Events},  {reply(MissingReply::SinglePhaseF), 12, Then::Nothing},
    {reply(MissingReply::SinglePhaseI), 13, Then::Nothing}, {reply(MissingReply::SinglePhaseQ1), 3, Then::Events},
    {reply(MissingReply::SinglePhaseQ1), 3, Then::Events},  {reply(MissingReply::SinglePhaseQ1), 3, Then::Events},
};

template <size_t N> constexpr unsigned repliesOf(const PollStep (&steps)[N])
{
    unsigned bits = 0;
    for (const PollStep& s : steps)
        bits |= s.reply->bit;
    return bits;
}

template <size_t N> constexpr unsigned statusRepliesOf(const PollStep (&steps)[N])
{
    unsigned bits = 0;
    for (const PollStep& s : steps)
        bits |= s.then == Then::Events ? s.reply->bit : 0u;
    return bits;
}

template <size_t N> constexpr PollPlan planFrom(const PollStep (&steps)[N], Family family)
{
    return PollPlan{steps, int(N), family, repliesOf(steps), statusRepliesOf(steps)};
}

// Whether the steps ask only for replies of `family`.
template <size_t N> constexpr bool ofFamily(const PollStep (&steps)[N], Family family)
{
    for (const PollStep& s : steps) {
        if (s.reply->family != family)
            return false;
    }
    return true;
}
static_assert(ofFamily(SinglePhaseSteps, Family::SinglePhase) && ofFamily(DescriptorSteps, Family::SinglePhase) &&
                  ofFamily(ThreePhaseSteps, Family::ThreePhase),
              "a plan asks for the replies of its own family");

// A reply that no plan asks for would never be read: its readings would
// stay unavailable whatever the UPS answers.
constexpr bool everyReplyPolled()
{
    const unsigned polled = repliesOf(SinglePhaseSteps) | repliesOf(ThreePhaseSteps) | repliesOf(DescriptorSteps);
    for (const PollReply& r : Replies) {
        if ((polled & r.bit) == 0)
            return false;
    }
    return true;
}
static_assert(everyReplyPolled(), "each reply in Replies has its step in its family's plan");

} // namespace

const PollPlan SinglePhasePlan = planFrom(SinglePhaseSteps, Family::SinglePhase);
const PollPlan ThreePhasePlan = planFrom(ThreePhaseSteps, Family::ThreePhase);
const PollPlan DescriptorPlan = planFrom(DescriptorSteps, Family::SinglePhase);

const PollPlan* planOf(int mode)
{
    switch (mode) {
    case ModeSinglePhaseSerial:
    case ModeSinglePhaseHid:
        return &SinglePhasePlan;
    case ModeThreePhaseSerial:
    case ModeThreePhaseHid:
        return &ThreePhasePlan;
    case ModeSinglePhaseString:
        return &DescriptorPlan;
    default:
        return nullptr;
    }
}

const PollReply* replyOfBit(unsigned bit)
{
    return reply(bit);
}

int replyIndex(const PollReply& r)
{
    return int(&r - Replies);
}

const PollReply* replyOfLength(Family family, int length)
{
    for (const PollReply& r : Replies) {
        if (r.family == family && r.layout.length == length)
            return &r;
    }
    return nullptr;
}

} // namespace UpsProtocol
