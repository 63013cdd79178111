#ifndef SCHEDULESTEP_H
#define SCHEDULESTEP_H

// The schedule step the logging thread runs on every 1 s tick: advance
// notices, due commands and the advance of fired entries.
void runScheduleStep();

#endif // SCHEDULESTEP_H
