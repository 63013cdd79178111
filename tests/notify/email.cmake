# E-mail: the mail client and the e-mail thread against a real SMTP server.
set(_email_dir ${CMAKE_CURRENT_LIST_DIR})
# The server's client (test_smtppeer) is in the test support library.
vantrel_add_test(test_smtp ${_email_dir}/test_smtp.cpp)
vantrel_add_test(test_email ${_email_dir}/test_email.cpp)
vantrel_add_test(test_email_ups ${_email_dir}/test_email_ups.cpp)
