# E-mail: the mail client and the e-mail thread against a real SMTP server.
set(_email_dir ${CMAKE_CURRENT_LIST_DIR})
vantrel_add_test(test_smtp ${_email_dir}/test_smtp.cpp ${_email_dir}/test_smtppeer.cpp ${_email_dir}/test_smtppeer.h)
vantrel_add_test(test_email ${_email_dir}/test_email.cpp ${_email_dir}/test_smtppeer.cpp ${_email_dir}/test_smtppeer.h)
vantrel_add_test(test_email_ups ${_email_dir}/test_email_ups.cpp ${_email_dir}/test_smtppeer.cpp
    ${_email_dir}/test_smtppeer.h)
