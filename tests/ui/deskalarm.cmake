vantrel_add_test(test_deskalarm test_deskalarm.cpp)
# The link's shutdown step decides on what the UPS simulator says.
if(TARGET upssim)
    add_dependencies(test_deskalarm upssim)
endif()
vantrel_add_test(test_deskalarm_popup test_deskalarm_popup.cpp)

# The program's windows and threads against the UPS simulator, on a clock the
# test drives. Each case waits on real polls for a good part of its time, so
# each is an entry of its own that CTest can run beside the others (each with
# its own runtime directory and shutdown record).
if(TARGET upssim)
    add_executable(test_deskalarm_endtoend test_deskalarm_endtoend.cpp)
    target_link_libraries(test_deskalarm_endtoend PRIVATE vantrel_testsupport ${VANTREL_TEST_LIBRARY})
    vantrel_use_pch(test_deskalarm_endtoend ${VANTREL_TEST_LIBRARY})
    add_dependencies(test_deskalarm_endtoend upssim)
    set(endtoend_cases
        "mains_off=mains stays off: one shutdown a minute later"
        "mains_back=mains back within the minute: no shutdown"
        "silent=UPS silent for 30 s on battery: one shutdown at the minute"
        "g3_unanswered=three-phase, G3 unanswered: one shutdown a minute later"
        "i_unanswered=single-phase, I unanswered: one shutdown a minute later")
    # An entry for a whole function has no tag.
    set(mains_status_cases
        "q1_stops_lowbattery=G2 on backup with a low battery: one shutdown at the battery minute"
        "q1_stops_backup=G2 on backup alone: no shutdown"
        "q1_stops_onac=mains failed, then G2 on AC: no shutdown")
    foreach(c ${mains_status_cases})
        string(REGEX REPLACE "=.*" "" short "${c}")
        string(REGEX REPLACE "^[^=]*=" "" tag "${c}")
        set(name test_deskalarm_endtoend_${short})
        add_test(NAME ${name} COMMAND test_deskalarm_endtoend "mainsStatusStops:${tag}")
        vantrel_test_environment(${name})
    endforeach()
    list(APPEND endtoend_cases "lowbattery=" "stayedup=" "portchange=")
    foreach(c ${endtoend_cases})
        string(REGEX REPLACE "=.*" "" short "${c}")
        string(REGEX REPLACE "^[^=]*=" "" tag "${c}")
        set(name test_deskalarm_endtoend_${short})
        if(NOT "${tag}" STREQUAL "")
            add_test(NAME ${name} COMMAND test_deskalarm_endtoend "mainsFailure:${tag}")
        elseif(short STREQUAL "stayedup")
            add_test(NAME ${name} COMMAND test_deskalarm_endtoend shutdownThatLeftTheComputerUp)
        elseif(short STREQUAL "portchange")
            add_test(NAME ${name} COMMAND test_deskalarm_endtoend portChangeMidCountdown)
        else()
            add_test(NAME ${name} COMMAND test_deskalarm_endtoend lowBatteryOnMains)
        endif()
        vantrel_test_environment(${name})
    endforeach()
endif()
