# The Log File dialog: the paged table, the Clear dialog, the viewers of
# readings, events, sent SMS and the trace, and the dialog that holds them.
vantrel_add_test(test_logtable test_logtable.cpp)
vantrel_add_test(test_logviewers test_logviewers.cpp logviewertestutil.h)
target_compile_definitions(test_logviewers PRIVATE VANTREL_LOG_FIXTURES="${CMAKE_SOURCE_DIR}/tests/log/fixtures")
