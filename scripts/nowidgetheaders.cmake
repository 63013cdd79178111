# The core folders build into vantrel_core, which must not need QtWidgets.
# Without Qt6::Widgets on its link line <QWidget> does not compile there, but
# Qt's include root is on the path through Qt6::Core, so <QtWidgets/QWidget>
# would, and a generated form header (ui_*.h) would pull widgets in as well.
# This scan refuses both, in any spelling, outside the widgets/ subfolders.
#
# Included by the top-level CMakeLists.txt (checked at every configure), and
# run as a script by CTest: cmake -DVANTREL_SCAN_ROOT=<source dir> -P <this file>

set(VANTREL_CORE_FOLDERS core comm log notify battery power)

# Sets <out> to a list of "file:line: include" for every offending include
# under <root>.
function(vantrel_scan_widget_headers root out)
    set(found)
    foreach(folder ${VANTREL_CORE_FOLDERS})
        file(GLOB_RECURSE files ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
        foreach(f ${files})
            file(RELATIVE_PATH rel ${root} ${f})
            if(rel MATCHES "(^|/)widgets/")
                continue()
            endif()
            file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
            foreach(line IN LISTS lines)
                string(TOLOWER "${line}" lower)
                if(lower MATCHES "[<\"/]qtwidgets[/>\"]" OR lower MATCHES "[<\"/]ui_[^/>\"]*\\.h[>\"]")
                    string(STRIP "${line}" line)
                    list(APPEND found "${rel}: ${line}")
                endif()
            endforeach()
        endforeach()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND VANTREL_SCAN_ROOT)
    cmake_minimum_required(VERSION 3.16)
    vantrel_scan_widget_headers(${VANTREL_SCAN_ROOT} problems)
    if(problems)
        list(JOIN problems "\n  " text)
        message(FATAL_ERROR "widget headers in the core folders (they belong in a widgets/ folder):\n  ${text}")
    endif()
    message(STATUS "no widget headers in the core folders")
endif()
