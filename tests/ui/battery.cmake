vantrel_add_test(test_batterypages test_batterypages.cpp)

# The screenshot subject of docs/make-battery-screenshots.sh.
add_executable(batteryshots batteryshots.cpp)
target_link_libraries(batteryshots PRIVATE vantrel_testsupport vantrel_gui)
