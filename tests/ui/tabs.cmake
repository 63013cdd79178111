# The view tabs of the main window, the link restart and the flow pictures.
vantrel_add_test(test_flowpicture test_flowpicture.cpp)
if(TARGET upssim)
    vantrel_add_test(test_viewtabs test_viewtabs.cpp)
    add_dependencies(test_viewtabs upssim)
endif()
