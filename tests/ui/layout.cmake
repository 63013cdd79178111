# What a user sees: every window, view, page and dialog, opened as a user
# opens it (screens.cpp), judged by font metrics and size hints
# (layoutcheck.cpp), one CTest entry per language.
add_library(vantrel_screens STATIC screens.cpp screens.h layoutcheck.cpp layoutcheck.h)
target_link_libraries(vantrel_screens PUBLIC vantrel_testsupport vantrel_gui Qt6::Test)
target_include_directories(vantrel_screens PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
vantrel_use_pch(vantrel_screens vantrel_gui)

add_executable(test_layout test_layout.cpp)
target_link_libraries(test_layout PRIVATE vantrel_screens)
vantrel_use_pch(test_layout vantrel_gui)
# Each language runs under the LANG a desktop of that language sets, so that
# fontconfig picks the faces such a desktop gets (a Chinese LANG prefers the
# Chinese face for the characters both faces have).
set(layout_lang_en en_US.UTF-8)
set(layout_lang_zh zh_CN.UTF-8)
set(layout_lang_tw zh_TW.UTF-8)
set(layout_lang_ja ja_JP.UTF-8)
foreach(language en zh tw ja)
    set(name test_layout_${language})
    add_test(NAME ${name} COMMAND test_layout)
    vantrel_test_environment(${name} LANG=${layout_lang_${language}} VANTREL_LAYOUT_LANGUAGE=${language})
endforeach()
# The same windows on a netbook's screen: a real X desktop of 1024x600 of
# the test's own under jwm, its tray along the bottom, where every window
# must lie inside what the tray leaves.
foreach(language en zh tw ja)
    set(name test_layout_desktop_${language})
    add_test(NAME ${name} COMMAND test_layout)
    vantrel_test_environment(${name} LANG=${layout_lang_${language}} VANTREL_LAYOUT_LANGUAGE=${language}
        VANTREL_LAYOUT_DESKTOP=1024x600)
endforeach()

# The status bar and the toolbar alone, judged the same way, one entry per
# language under its LANG.
add_executable(test_mainbars test_mainbars.cpp)
target_link_libraries(test_mainbars PRIVATE vantrel_screens)
vantrel_use_pch(test_mainbars vantrel_gui)
foreach(language en zh tw ja)
    set(name test_mainbars_${language})
    add_test(NAME ${name} COMMAND test_mainbars)
    vantrel_test_environment(${name} LANG=${layout_lang_${language}} VANTREL_LAYOUT_LANGUAGE=${language})
endforeach()

# The screenshot subject of docs/make-screenshots.sh: any one of the screens.
add_executable(screenshots screenshots.cpp)
target_link_libraries(screenshots PRIVATE vantrel_screens)
vantrel_use_pch(screenshots vantrel_gui)

# The style sheet of each language: readings, switched-off widgets, the
# Chinese sheet against the English one; the tool tips of every screen.
add_executable(test_stylesheets test_stylesheets.cpp tooltipcheck.h)
target_link_libraries(test_stylesheets PRIVATE vantrel_screens)
vantrel_use_pch(test_stylesheets vantrel_gui)
add_test(NAME test_stylesheets COMMAND test_stylesheets)
vantrel_test_environment(test_stylesheets)
