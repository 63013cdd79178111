# The source scans' common part: the checks that refuse a pattern in the
# sources (noslotnumbers.cmake, nowidgetheaders.cmake) say what to look for
# and where, and this finds it.
#
# vantrel_scan(<out> ROOT <dir> [FOLDERS <folder>...] [UNSCANNED <regex>]
#              LINES <regex>... [LOWERCASE <regex>...])
#   Sets <out> to the text "<file>: <line>", one a line, in the order of the
#   folders, the files and their lines, for every line of the .h and .cpp
#   files below <dir>/<folder> that matches one of the LINES expressions and,
#   when LOWERCASE expressions are given, one of them once the line is
#   lowercased (a header name in any spelling); empty when none does. The
#   lines are text, not a list, so that they keep their semicolons. <file> is
#   relative to <dir>; files whose relative path matches UNSCANNED are left
#   out. Without FOLDERS the whole of <dir> is scanned but hidden folders and
#   build trees (any folder that holds a CMakeCache.txt).
#
# vantrel_scan_verdict(<found> <problem> <fine>)
#   Stops with <problem> and what was found, or says <fine>.

function(vantrel_scan out)
    cmake_parse_arguments(PARSE_ARGV 1 scan "" "ROOT;UNSCANNED" "FOLDERS;LINES;LOWERCASE")
    list(JOIN scan_LINES ")|(" any_line)
    set(any_line "(${any_line})")
    set(files)
    set(build_trees)
    if(scan_FOLDERS)
        foreach(folder ${scan_FOLDERS})
            file(GLOB_RECURSE folder_files ${scan_ROOT}/${folder}/*.h ${scan_ROOT}/${folder}/*.cpp)
            list(APPEND files ${folder_files})
        endforeach()
    else()
        file(GLOB_RECURSE files ${scan_ROOT}/*.h ${scan_ROOT}/*.cpp)
        file(GLOB_RECURSE caches ${scan_ROOT}/*/CMakeCache.txt)
        foreach(cache ${caches})
            get_filename_component(dir ${cache} DIRECTORY)
            file(RELATIVE_PATH rel ${scan_ROOT} ${dir})
            list(APPEND build_trees "${rel}/")
        endforeach()
    endif()
    set(found "")
    foreach(f ${files})
        file(RELATIVE_PATH rel ${scan_ROOT} ${f})
        if(scan_UNSCANNED AND rel MATCHES "${scan_UNSCANNED}")
            continue()
        endif()
        if(NOT scan_FOLDERS AND rel MATCHES "(^|/)\\.")
            continue()
        endif()
        set(generated FALSE)
        foreach(tree ${build_trees})
            string(FIND "${rel}" "${tree}" at)
            if(at EQUAL 0)
                set(generated TRUE)
                break()
            endif()
        endforeach()
        if(generated)
            continue()
        endif()
        file(STRINGS ${f} lines REGEX "${any_line}")
        foreach(line IN LISTS lines)
            if(scan_LOWERCASE)
                string(TOLOWER "${line}" lower)
                set(hit FALSE)
                foreach(pattern IN LISTS scan_LOWERCASE)
                    if(lower MATCHES "${pattern}")
                        set(hit TRUE)
                    endif()
                endforeach()
                if(NOT hit)
                    continue()
                endif()
            endif()
            string(STRIP "${line}" line)
            if(found)
                string(APPEND found "\n")
            endif()
            string(APPEND found "${rel}: ${line}")
        endforeach()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(vantrel_scan_verdict found problem fine)
    if(found)
        string(REPLACE "\n" "\n  " text "${found}")
        message(FATAL_ERROR "${problem}:\n  ${text}")
    endif()
    message(STATUS "${fine}")
endfunction()
