# The notification pages: the modem status page, the SMS and e-mail settings
# pages, their small dialogs and the event selection; end to end against the
# modem simulator and the SMTP server.
# The mail server's and the modem's clients are in the test support library.
set(_notify_ui ${CMAKE_CURRENT_LIST_DIR})
vantrel_add_test(test_smspages ${_notify_ui}/test_smspages.cpp ${_notify_ui}/notifytestutil.h)
vantrel_add_test(test_eventsetdlg ${_notify_ui}/test_eventsetdlg.cpp ${_notify_ui}/notifytestutil.h)
vantrel_add_test(test_emailpages ${_notify_ui}/test_emailpages.cpp ${_notify_ui}/notifytestutil.h)
vantrel_add_test(test_notifysends ${_notify_ui}/test_notifysends.cpp ${_notify_ui}/notifytestutil.h)
vantrel_add_test(test_smsstatus_modem ${_notify_ui}/test_smsstatus_modem.cpp)
vantrel_add_test(test_notifytranslations ${_notify_ui}/test_notifytranslations.cpp)
# The answers of Test and Send on a real X desktop: the test starts its own
# virtual X server and window manager.
vantrel_add_test(test_answerboxes_desktop ${_notify_ui}/test_answerboxes_desktop.cpp)
