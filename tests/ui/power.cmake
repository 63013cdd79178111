# The power dialogs: UPS control, the shutdown page, the last-shutdown viewer,
# the schedule editor and its two pickers.
vantrel_add_test(test_powerdialogs test_powerdialogs.cpp)
vantrel_add_test(test_scheduleeditor test_scheduleeditor.cpp ../power/schedulefixtures.h ../power/schedulerun.h)
target_include_directories(test_scheduleeditor PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../power)

# The editor's plan carried out: the logging thread's and the link thread's
# ticks against the UPS simulator.
vantrel_add_test(test_scheduleeditor_ups test_scheduleeditor_ups.cpp ../power/schedulefixtures.h
    ../power/schedulerun.h)
target_include_directories(test_scheduleeditor_ups PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../power)
