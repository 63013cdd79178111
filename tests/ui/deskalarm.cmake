vantrel_add_test(test_deskalarm test_deskalarm.cpp)
vantrel_add_test(test_deskalarm_popup test_deskalarm_popup.cpp)

# The whole program against the UPS simulator; it takes a few real minutes.
if(TARGET Vantrel-II AND TARGET upssim)
    vantrel_add_test(test_deskalarm_endtoend test_deskalarm_endtoend.cpp)
    target_compile_definitions(test_deskalarm_endtoend PRIVATE VANTREL_PROGRAM="$<TARGET_FILE:Vantrel-II>")
    add_dependencies(test_deskalarm_endtoend Vantrel-II upssim)
    # One instance of the program at a time (it holds a lock file of its own).
    set_tests_properties(test_deskalarm_endtoend PROPERTIES TIMEOUT 600 RESOURCE_LOCK vantrel_instance_lock)
endif()
