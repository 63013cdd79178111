# The core folders build into vantrel_core, which must not need QtWidgets.
# Without Qt6::Widgets on its link line <QWidget> does not compile there, but
# Qt's include root is on the path through Qt6::Core, so <QtWidgets/QWidget>
# would, and a generated form header (ui_*.h) would pull widgets in as well.
# This scan refuses both, in any spelling, outside the widgets/ subfolders.
#
# The GUI library keeps its folders in one order, without a circle: ui/ (the
# main window and its views) opens the dialogs of every widgets/ folder, and
# they, like ui/ itself, stand on the base every window shares (ui/base/:
# message boxes, page escape, picture button, lamps). So a widgets/ folder
# includes nothing of ui/ but its base, and the base nothing of ui/ above it;
# the second scan refuses any other "ui/..." include there (guicircles.cmake
# checks the order among the widgets/ folders).
#
# Included by the top-level CMakeLists.txt (checked at every configure), and
# run as a script by CTest: cmake -DVANTREL_SCAN_ROOT=<source dir> -P <this file>

set(VANTREL_CORE_FOLDERS core comm log notify battery power settings)

include(${CMAKE_CURRENT_LIST_DIR}/scan.cmake)

# Sets <out> to a list of "file:line: include" for every offending include
# under <root>.
function(vantrel_scan_widget_headers root out)
    vantrel_scan(found ROOT ${root} FOLDERS ${VANTREL_CORE_FOLDERS} UNSCANNED "(^|/)widgets/"
        LINES "^[ \t]*#[ \t]*include"
        LOWERCASE "[<\"/]qtwidgets[/>\"]" "[<\"/]ui_[^/>\"]*\\.h[>\"]")
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Sets <out> to a list of "file:line: include" for every include of ui/
# outside ui/base/ in a widgets/ folder or in ui/base/ under <root>.
function(vantrel_scan_ui_includes root out)
    file(GLOB widget_folders LIST_DIRECTORIES true RELATIVE ${root} ${root}/*/widgets)
    set(folders)
    foreach(folder ${widget_folders} ui/base)
        if(IS_DIRECTORY ${root}/${folder})
            list(APPEND folders ${folder})
        endif()
    endforeach()
    set(kept "")
    if(folders)
        list(SORT folders)
        vantrel_scan(found ROOT ${root} FOLDERS ${folders} LINES "^[ \t]*#[ \t]*include[ \t]*[\"<]ui/")
        string(REPLACE "\n" ";" found "${found}")
        foreach(line IN LISTS found)
            if(NOT line MATCHES "include[ \t]*[\"<]ui/base/")
                if(kept)
                    string(APPEND kept "\n")
                endif()
                string(APPEND kept "${line}")
            endif()
        endforeach()
    endif()
    set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# The message of what the two scans found under <root>, empty when nothing.
function(vantrel_scan_gui_layers root out)
    vantrel_scan_widget_headers(${root} widget_headers)
    vantrel_scan_ui_includes(${root} ui_includes)
    set(text "")
    if(widget_headers)
        string(REPLACE "\n" "\n  " found "${widget_headers}")
        string(APPEND text "widget headers in the core folders (they belong in a widgets/ folder):\n  ${found}\n")
    endif()
    if(ui_includes)
        string(REPLACE "\n" "\n  " found "${ui_includes}")
        string(APPEND text "ui/ above its base included from a widgets/ folder or from ui/base/ (they include only ui/base/):\n  ${found}\n")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND VANTREL_SCAN_ROOT)
    cmake_minimum_required(VERSION 3.16)
    vantrel_scan_gui_layers(${VANTREL_SCAN_ROOT} problems)
    if(problems)
        message(FATAL_ERROR "${problems}")
    endif()
    message(STATUS "no widget headers in the core folders, no ui/ above its base below it")
endif()
