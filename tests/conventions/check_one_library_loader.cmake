# Fails when a shared library is opened, or a symbol looked up in one, anywhere but in the one
# module loader, files/ModuleLoader.cpp, or when that opens libraries in more than one place: each
# way of its own would bring a failure rule of its own, and skip the checks made before a module
# is opened. The tests and the benchmarks, which look up the C library's functions behind their
# own, are left out.
#
# Usage: cmake -DSOURCE_DIR=<repository> -P check_one_library_loader.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "give -DSOURCE_DIR=<repository>")
endif()

set(loader files/ModuleLoader.cpp)
set(call "(^|[^A-Za-z_0-9])(dlopen|dlmopen|dlsym|dlvsym)[ \t]*\\(")

file(GLOB top_level RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(problems)
set(opened_in_loader 0)
foreach(room IN LISTS top_level)
    if(NOT IS_DIRECTORY "${SOURCE_DIR}/${room}" OR room MATCHES "^(tests|bench|\\..*)$"
       OR EXISTS "${SOURCE_DIR}/${room}/CMakeCache.txt")
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
        "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp" "${SOURCE_DIR}/${room}/*.c")
    foreach(source IN LISTS sources)
        file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "${call}")
        foreach(line IN LISTS lines)
            if(source STREQUAL loader)
                if(line MATCHES "dlopen[ \t]*\\(")
                    math(EXPR opened_in_loader "${opened_in_loader} + 1")
                endif()
            else()
                string(STRIP "${line}" line)
                list(APPEND problems "${source}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(NOT opened_in_loader EQUAL 1)
    list(APPEND problems "${loader} opens libraries in ${opened_in_loader} places, not in one")
endif()
if(problems)
    list(JOIN problems "\n  " listing)
    message(FATAL_ERROR "libraries opened outside the one module loader:\n  ${listing}")
endif()
