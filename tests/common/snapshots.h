#ifndef SNAPSHOTS_H
#define SNAPSHOTS_H

#include "core/StructOrClassDefine.h"

#include <initializer_list>

// GUI snapshots built from a short literal, for the view tests: only the
// readings and status values a case names are set, the rest stay 0.
//
//   UI_SinglePhTemp = Snapshots::singlePhase({{SinglePhaseAnalog::InputVoltage, 229.5}},
//                                            {{SinglePhaseStatus::UtilityFail, 1}});
namespace Snapshots {

struct Reading
{
    int index; // an analog slot of the snapshot's family (SinglePhaseAnalog, ThreePhaseAnalog)
    double value;
};

struct Status
{
    int index; // a status slot of the snapshot's family (SinglePhaseStatus, ThreePhaseStatus)
    short value;
};

SinglePhase_Temp singlePhase(std::initializer_list<Reading> readings, std::initializer_list<Status> statuses = {},
                             int comState = ComOk);
ThreePhase_Temp threePhase(std::initializer_list<Reading> readings, std::initializer_list<Status> statuses = {},
                           int comState = ComOk);

// A single-phase UPS on mains, every reading plausible (the screenshots use
// these): 229.5 V in, 230 V out, 37 % load, 50 Hz, 13.65 V battery, 35 C,
// 100 % capacity, 90 minutes.
SinglePhase_Temp typicalSinglePhase();
// A three-phase UPS on mains with slightly uneven phases.
ThreePhase_Temp typicalThreePhase();

} // namespace Snapshots

#endif // SNAPSHOTS_H
