# The core folders build into vantrel_core, which must not need QtWidgets.
# Without Qt6::Widgets on its link line <QWidget> does not compile there, but
# Qt's include root is on the path through Qt6::Core, so <QtWidgets/QWidget>
# would, and a generated form header (ui_*.h) would pull widgets in as well.
# This scan refuses both, in any spelling, outside the widgets/ subfolders.
#
# Included by the top-level CMakeLists.txt (checked at every configure), and
# run as a script by CTest: cmake -DVANTREL_SCAN_ROOT=<source dir> -P <this file>

set(VANTREL_CORE_FOLDERS core comm log notify battery power)

include(${CMAKE_CURRENT_LIST_DIR}/scan.cmake)

# Sets <out> to a list of "file:line: include" for every offending include
# under <root>.
function(vantrel_scan_widget_headers root out)
    vantrel_scan(found ROOT ${root} FOLDERS ${VANTREL_CORE_FOLDERS} UNSCANNED "(^|/)widgets/"
        LINES "^[ \t]*#[ \t]*include"
        LOWERCASE "[<\"/]qtwidgets[/>\"]" "[<\"/]ui_[^/>\"]*\\.h[>\"]")
    set(${out} ${found} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND VANTREL_SCAN_ROOT)
    cmake_minimum_required(VERSION 3.16)
    vantrel_scan_widget_headers(${VANTREL_SCAN_ROOT} problems)
    vantrel_scan_verdict("${problems}" "widget headers in the core folders (they belong in a widgets/ folder)"
        "no widget headers in the core folders")
endif()
