vantrel_add_test(test_settingsdialog test_settingsdialog.cpp)
vantrel_add_test(test_publicpage test_publicpage.cpp)
vantrel_add_test(test_autostartcommit test_autostartcommit.cpp)
# Every key of the key table a page edits: live record -> working copy -> live record.
vantrel_add_test(test_settingscopies test_settingscopies.cpp)
# Every writer of the settings on a folder without lock support; the GUI
# thread of this program keeps no locks, so it is a program of its own.
vantrel_add_test(test_settingsdialog_nolocks test_settingsdialog_nolocks.cpp)
