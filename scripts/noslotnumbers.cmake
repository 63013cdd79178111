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

set(found)
foreach(folder ${VANTREL_SLOT_FOLDERS})
    file(GLOB_RECURSE files ${VANTREL_SCAN_ROOT}/${folder}/*.h ${VANTREL_SCAN_ROOT}/${folder}/*.cpp)
    foreach(f ${files})
        file(RELATIVE_PATH rel ${VANTREL_SCAN_ROOT} ${f})
        if(rel MATCHES "${VANTREL_SLOT_UNSCANNED}")
            continue()
        endif()
        file(STRINGS ${f} lines REGEX "(\\.|->)(analog|status|rating|info)\\[[0-9]+\\]")
        foreach(line IN LISTS lines)
            string(STRIP "${line}" line)
            list(APPEND found "${rel}: ${line}")
        endforeach()
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n  " text)
    message(FATAL_ERROR "reading slots indexed by number (use the slot names of core/StructOrClassDefine.h):\n  ${text}")
endif()
message(STATUS "every reading slot is indexed by name")
