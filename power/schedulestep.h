#ifndef SCHEDULESTEP_H
#define SCHEDULESTEP_H

// The schedule step the logging thread runs on every 1 s tick: advance
// notices, due commands and the advance of fired entries.
void runScheduleStep();

// True while the advance notice of the coming shutdown (self-test) has been
// raised, so that each next time is announced once.
extern bool shutdownIdFlag;
extern bool selftestIdFlag;

// Back to the state before the first step (both notices unannounced).
void resetScheduleStep();

#endif // SCHEDULESTEP_H
