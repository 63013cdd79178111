# The record arrays are indexed by their slot names (SinglePhaseAnalog::InputVoltage,
# ThreePhaseStatus::UtilityFail, IdentitySlot::Model, ...), never by a bare
# number: a number says nothing to the reader and silently points at another
# reading when a table changes. The same holds for the link's tables that fill
# them: a reply layout row or a field lookup names its slot
# ({Slot::Analog, SinglePhaseAnalog::InputVoltage, ...}, findField(fields,
# Slot::Extra, Extra::BatteryField)), and a status event row its status
# ({SinglePhaseStatus::UtilityFail, AlarmKind::SingleUtilityFail}).
#
# Every folder of the tree is scanned but build trees (any folder that holds a
# CMakeCache.txt) and hidden folders. Run by CTest:
#   cmake -DVANTREL_SCAN_ROOT=<source dir> -P <this file>

cmake_minimum_required(VERSION 3.16)
get_filename_component(VANTREL_SCAN_ROOT "${VANTREL_SCAN_ROOT}" ABSOLUTE)

set(VANTREL_SLOT_NUMBER_RULES
    # .analog[3], ->rating[0], status[ 7 ] in the record's own functions (not batt_info[6])
    "(^|[^A-Za-z0-9_])(analog|status|rating|info)\\[[ \t]*[0-9]+[ \t]*\\]"
    # {Slot::Status, 7, ...}, findField(fields, Slot::Extra, 2)
    "Slot::(Analog|Status|Rating|Info|Extra)[ \t]*,[ \t]*[-+]?[0-9]"
    # {4, AlarmKind::FaultOrShutdown} (an event, {45, AlarmKind::..., 1}, is no row)
    "{[ \t]*[-+]?[0-9]+[ \t]*,[ \t]*AlarmKind::[A-Za-z]+[ \t]*}")

include(${CMAKE_CURRENT_LIST_DIR}/scan.cmake)
vantrel_scan(found ROOT ${VANTREL_SCAN_ROOT} LINES ${VANTREL_SLOT_NUMBER_RULES})
vantrel_scan_verdict("${found}"
    "reading slots given by number (use the slot names of core/StructOrClassDefine.h)"
    "every reading slot is given by name")
