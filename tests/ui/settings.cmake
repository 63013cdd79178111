vantrel_add_test(test_settingsdialog test_settingsdialog.cpp)
vantrel_add_test(test_publicpage test_publicpage.cpp)
vantrel_add_test(test_autostartcommit test_autostartcommit.cpp)

# The screenshot subject of docs/make-settings-screenshots.sh.
add_executable(settingsshots settingsshots.cpp)
target_link_libraries(settingsshots PRIVATE vantrel_testsupport vantrel_gui)
