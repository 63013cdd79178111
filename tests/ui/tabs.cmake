# The view tabs of the main window, the link restart and the flow pictures.
vantrel_add_test(test_flowpicture test_flowpicture.cpp)
if(TARGET upssim)
    vantrel_add_test(test_viewtabs test_viewtabs.cpp)
    add_dependencies(test_viewtabs upssim)
endif()
# What the views show of a UPS that leaves replies unanswered, and what a restart leaves.
if(TARGET upssim)
    vantrel_add_test(test_partialviews test_partialviews.cpp)
    add_dependencies(test_partialviews upssim)
endif()
