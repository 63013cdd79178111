vantrel_add_test(test_dataviews test_dataviews.cpp viewtestutil.h)
vantrel_add_test(test_stateview test_stateview.cpp viewtestutil.h)
vantrel_add_test(test_rateviews test_rateviews.cpp viewtestutil.h)
