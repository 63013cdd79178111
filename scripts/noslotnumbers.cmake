# The record arrays are indexed by their slot names (SinglePhaseAnalog::InputVoltage,
# ThreePhaseStatus::UtilityFail, IdentitySlot::Model, ...), never by a bare
# number: a number says nothing to the reader and silently points at another
# reading when a table changes. Run by CTest:
#   cmake -DVANTREL_SCAN_ROOT=<source dir> -P <this file>
#
# The link's reply and status tables (comm/, tests/comm/, fuzz/) are not yet
# scanned: they still number their rows.

cmake_minimum_required(VERSION 3.16)

set(VANTREL_SLOT_FOLDERS core log notify battery power settings ui tools bench tests)
set(VANTREL_SLOT_UNSCANNED "^(tests/comm|fuzz|comm)/")

include(${CMAKE_CURRENT_LIST_DIR}/scan.cmake)
vantrel_scan(found ROOT ${VANTREL_SCAN_ROOT} FOLDERS ${VANTREL_SLOT_FOLDERS} UNSCANNED "${VANTREL_SLOT_UNSCANNED}"
    LINES "(\\.|->)(analog|status|rating|info)\\[[0-9]+\\]")
vantrel_scan_verdict("${found}"
    "reading slots indexed by number (use the slot names of core/StructOrClassDefine.h)"
    "every reading slot is indexed by name")
