vantrel_add_test(test_curvewidgets test_curvewidgets.cpp curvetestutil.h)
vantrel_add_test(test_curveviews test_curveviews.cpp curvetestutil.h)

# The screenshot subject of docs/make-curve-screenshots.sh.
add_executable(curveshots curveshots.cpp)
target_link_libraries(curveshots PRIVATE vantrel_testsupport vantrel_gui)
