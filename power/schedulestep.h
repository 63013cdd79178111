#ifndef SCHEDULESTEP_H
#define SCHEDULESTEP_H

#include <functional>

// The schedule step the logging thread runs on every 1 s tick: advance
// notices, due commands and the advance of fired entries. It works on a copy
// of the schedule in force, publishes its result only if no one changed the
// schedule meanwhile (else it starts over on the new one), then queues its
// notices and commands and stores the schedule with no schedule lock held.
void runScheduleStep();

// True while the advance notice of the coming shutdown (self-test) has been
// raised, so that each next time is announced once. Used by the step's
// thread only.
extern bool shutdownIdFlag;
extern bool selftestIdFlag;

// Back to the state before the first step (both notices unannounced).
void resetScheduleStep();

// For tests: called with no schedule lock held once the step has computed
// its result on the copy (Computed), and once the result is in force and
// the queues and the store are next (Published).
enum class ScheduleStepPhase
{
    Computed,
    Published
};
using ScheduleStepHook = std::function<void(ScheduleStepPhase)>;
void setScheduleStepHook(ScheduleStepHook hook);

#endif // SCHEDULESTEP_H
