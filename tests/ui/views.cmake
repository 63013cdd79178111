vantrel_add_test(test_dataviews test_dataviews.cpp viewtestutil.h)
vantrel_add_test(test_stateview test_stateview.cpp viewtestutil.h)
vantrel_add_test(test_rateviews test_rateviews.cpp viewtestutil.h)

# The screenshot subject of docs/make-view-screenshots.sh.
add_executable(viewshots viewshots.cpp)
target_link_libraries(viewshots PRIVATE vantrel_testsupport vantrel_gui)
