# SMS: the PDU encoder and the modem thread against the modem simulator.
set(_sms_dir ${CMAKE_CURRENT_LIST_DIR})
set(_sms_modem ${_sms_dir}/test_sms_modem.cpp ${_sms_dir}/test_sms_modem.h)
vantrel_add_test(test_pdu ${_sms_dir}/test_pdu.cpp ${_sms_modem})
if(EXISTS ${_sms_dir}/test_sms.cpp)
    vantrel_add_test(test_sms ${_sms_dir}/test_sms.cpp ${_sms_modem})
endif()
# End to end with the UPS link: only where the library has the link and the battery model.
if("comm" IN_LIST VANTREL_AREAS AND "battery" IN_LIST VANTREL_AREAS)
    vantrel_add_test(test_sms_endtoend ${_sms_dir}/test_sms_endtoend.cpp ${_sms_modem})
endif()
