# Fails on an include that runs against the rooms' layering: each room of the code may include
# only the rooms its line of the table names (itself among them), so that the arrows between the
# rooms run one way, down. docs/architecture.md says why each line is as it is.
#
# Usage: cmake -DSOURCE_DIR=<repository> -P check_rooms.cmake

# Room, then the rooms it may include. plotgraph/ is the program's generated identity and data/
# its icons: only the window and the command line read them.
cmake_minimum_required(VERSION 3.25)

set(rooms platform plot text files picture sound window app web)
set(may_include_platform platform)
set(may_include_plot platform plot)
set(may_include_text platform text)
set(may_include_files platform text files)
set(may_include_picture platform text files picture)
set(may_include_sound platform text files picture sound)
set(may_include_window platform plot text files picture sound window plotgraph data)
set(may_include_app platform plot text files picture sound window app plotgraph)
set(may_include_web platform plot text files picture sound web)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "give -DSOURCE_DIR=<repository>")
endif()

set(faults 0)
set(files_read 0)
foreach(room IN LISTS rooms)
    file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
        "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp")
    foreach(source IN LISTS sources)
        math(EXPR files_read "${files_read} + 1")
        file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included
                "${line}")
            # Every include of the code is written from the repository's root.
            if(NOT included MATCHES "/")
                message(SEND_ERROR
                    "${source}: \"${included}\" is not written from the repository's root")
                math(EXPR faults "${faults} + 1")
                continue()
            endif()
            string(REGEX REPLACE "/.*" "" included_room "${included}")
            if(NOT included_room IN_LIST may_include_${room})
                message(SEND_ERROR "${source}: ${room}/ may not include \"${included}\" "
                    "(${room}/ may include ${may_include_${room}})")
                math(EXPR faults "${faults} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

# A room that vanished or was renamed would otherwise pass unseen.
if(files_read EQUAL 0)
    message(FATAL_ERROR "no source found under ${SOURCE_DIR}")
endif()
foreach(room IN LISTS rooms)
    if(NOT IS_DIRECTORY "${SOURCE_DIR}/${room}")
        message(SEND_ERROR "the room ${room}/ is missing: mend the table")
        math(EXPR faults "${faults} + 1")
    endif()
endforeach()
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) against the rooms' layering")
endif()
message(STATUS "${files_read} files: every include within the rooms' layering")
