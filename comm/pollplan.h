#ifndef POLLPLAN_H
#define POLLPLAN_H

// The poll cycle as tables, beside the reply layouts: every reply the link
// asks for (its layout, the record it fills, its bit in the record's missing
// replies) and, for each family, the plan the link walks one step a tick.
//
// A reply with no rule of its own is parsed and stored by the link's one
// generic store: each field into the cell its layout row names. A reply
// whose fields the link combines with its own state names its rule here,
// and the link keeps one hook for each rule.

#include "comm/upsprotocol.h"
#include "core/StructOrClassDefine.h"

namespace UpsProtocol {

// What the link does with a reply besides storing its fields.
enum class Rule
{
    None,
    // Single-phase Q1: the battery voltage from its field by the battery
    // rule, the battery model's estimates beside it.
    Battery,
    // G1: a '-' before the temperature negates it; the battery model's
    // estimates replace the UPS's own while they run.
    TemperatureSign,
    // G2 and three-phase Q1: either one's low-battery bit makes the status.
    LowBatteryMerge
};

struct PollReply
{
    const char* name; // as the tests name it
    const ReplyLayout& layout;
    Family family; // the record it fills
    unsigned bit;  // its MissingReply bit
    Rule rule;
};

// What a good reply of a step does next.
enum class Then
{
    Nothing,
    // The reply carries status bits but not the mains: its status is
    // compared for events, and the link's state is left to the mains reply.
    StatusEvents,
    // The reply carries the mains status: the record is communicating, and
    // its status is compared for events. The record is communicating only
    // while one such reply of its plan is fresh.
    Events
};

struct PollStep
{
    const PollReply* reply; // what the step asks for
    int descriptor;         // the string descriptor read there; 0 on the serial and HID plans
    Then then;
};

// The poll cycle of one family: one step a tick, in this order.
struct PollPlan
{
    const PollStep* steps;
    int count;
    Family family;
    unsigned replies;       // every reply the plan asks for
    unsigned statusReplies; // those of them that carry the mains status
};

// Every reply the plans ask for. Each has a bit of its own in an unsigned,
// so there are no more than MaxPollReplies.
constexpr int MaxPollReplies = 32;
extern const PollReply* const PollReplies;
extern const int PollReplyCount;

extern const PollReply& SinglePhaseQ1Reply;
extern const PollReply& SinglePhaseFReply;
extern const PollReply& SinglePhaseIReply;
extern const PollReply& ThreePhaseG1Reply;
extern const PollReply& ThreePhaseG2Reply;
extern const PollReply& ThreePhaseQ1Reply;
extern const PollReply& ThreePhaseG3Reply;
extern const PollReply& ThreePhaseGFReply;
extern const PollReply& ThreePhaseIReply;

extern const PollPlan SinglePhasePlan, ThreePhasePlan, DescriptorPlan;

// The plan of a mode, or null for a mode without one.
const PollPlan* planOf(int mode);
// The reply of a MissingReply bit, or null.
const PollReply* replyOfBit(unsigned bit);
// The index of a reply in PollReplies.
int replyIndex(const PollReply& reply);
// The reply of `family` whose layout has `length`: a string descriptor
// answers with whatever reply it holds, known by its length alone.
const PollReply* replyOfLength(Family family, int length);

} // namespace UpsProtocol

#endif // POLLPLAN_H
