# SMS: the PDU encoder and the modem thread against the modem simulator.
# The modem's client (test_sms_modem) is in the test support library.
set(_sms_dir ${CMAKE_CURRENT_LIST_DIR})
vantrel_add_test(test_pdu ${_sms_dir}/test_pdu.cpp)
if(EXISTS ${_sms_dir}/test_sms.cpp)
    vantrel_add_test(test_sms ${_sms_dir}/test_sms.cpp)
endif()
# End to end with the UPS link.
vantrel_add_test(test_sms_endtoend ${_sms_dir}/test_sms_endtoend.cpp)
