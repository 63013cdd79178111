vantrel_add_test(test_settingsarchive test_settingsarchive.cpp)
target_link_libraries(test_settingsarchive PRIVATE QuaZip::QuaZip)

vantrel_add_test(test_aboutdialog test_aboutdialog.cpp)
# The help pages the build puts beside the program.
target_compile_definitions(test_aboutdialog PRIVATE VANTREL_BUILD_DIR="${CMAKE_BINARY_DIR}")
if(TARGET vantrel_help)
    add_dependencies(test_aboutdialog vantrel_help)
endif()
