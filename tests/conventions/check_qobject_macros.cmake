# Fails on a class that derives from a QObject type without Q_OBJECT: such a class has no
# meta-object of its own, so qobject_cast and findChildren take any object of its base for one
# (a label of a message box for a picture box, say).
#
# A Qt class is a QObject type when Qt's header declares it with Q_OBJECT; one of ours is when one
# of its bases is. Every class declared with a base, in the code, its tests and its benchmarks, is
# read; Q_OBJECT stands first in its body, as Qt's own classes have it.
#
# Usage: cmake -DSOURCE_DIR=<repository> -DQT_INCLUDE_DIR=<Qt's include folder>
#              -P check_qobject_macros.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${QT_INCLUDE_DIR}")
    message(FATAL_ERROR "give -DSOURCE_DIR=<repository> -DQT_INCLUDE_DIR=<Qt's include folder>")
endif()

set(folders platform plot text files picture sound window app tests bench)
set(space "[ \t\r\n]")
set(declaration "(class|struct)${space}+([A-Za-z_][A-Za-z_0-9]*)(${space}+final)?${space}*:([^{;]*){(${space}*Q_OBJECT)?")

# Reads every declaration with a base: classes, their bases (last name of each, without template
# arguments), whether they carry Q_OBJECT and where they stand.
set(classes)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
        "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(READ "${SOURCE_DIR}/${source}" text)
        string(REGEX MATCHALL "${declaration}" found "${text}")
        foreach(match IN LISTS found)
            string(REGEX MATCH "${declaration}" parts "${match}")
            set(name "${CMAKE_MATCH_2}")
            set(base_text "${CMAKE_MATCH_4}")
            set(marked "${CMAKE_MATCH_5}")
            # Template arguments go, innermost first, then the access words.
            while(base_text MATCHES "<[^<>]*>")
                string(REGEX REPLACE "<[^<>]*>" "" base_text "${base_text}")
            endwhile()
            string(REGEX REPLACE "(public|protected|private|virtual)${space}" "" base_text
                "${base_text}")
            string(REGEX REPLACE "${space}" "" base_text "${base_text}")
            string(REPLACE "," ";" base_list "${base_text}")
            set(bases)
            foreach(base IN LISTS base_list)
                string(REGEX REPLACE ".*::" "" base "${base}")
                list(APPEND bases "${base}")
            endforeach()
            list(APPEND classes "${name}")
            set(bases_of_${name} "${bases}")
            set(where_${name} "${source}")
            if(marked)
                set(marked_${name} TRUE)
            else()
                set(marked_${name} FALSE)
            endif()
        endforeach()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES classes)
if(classes STREQUAL "")
    message(FATAL_ERROR "no class with a base found under ${SOURCE_DIR}")
endif()

# Whether Qt declares the class named with Q_OBJECT, by the header its own forwarding header names.
function(qt_class_is_qobject class result)
    file(GLOB forwarding "${QT_INCLUDE_DIR}/Qt*/${class}")
    set(answer FALSE)
    foreach(header IN LISTS forwarding)
        file(STRINGS "${header}" included REGEX "#include")
        string(REGEX REPLACE ".*#include \"([^\"]*)\".*" "\\1" included "${included}")
        get_filename_component(folder "${header}" DIRECTORY)
        file(READ "${folder}/${included}" text)
        if(text MATCHES "class${space}+(Q_[A-Z_]+${space}+)?${class}${space}*(:[^{;]*)?{${space}*Q_OBJECT")
            set(answer TRUE)
        endif()
    endforeach()
    set(${result} ${answer} PARENT_SCOPE)
endfunction()

# Ours are QObject types through their bases, to any depth.
set(qobject_types)
set(changed TRUE)
while(changed)
    set(changed FALSE)
    foreach(class IN LISTS classes)
        if(class IN_LIST qobject_types)
            continue()
        endif()
        foreach(base IN LISTS bases_of_${class})
            if(base IN_LIST qobject_types)
                set(is_qobject TRUE)
            elseif(base MATCHES "^Q[A-Z]" AND NOT base IN_LIST classes)
                if(NOT DEFINED qt_qobject_${base})
                    qt_class_is_qobject(${base} qt_qobject_${base})
                endif()
                set(is_qobject ${qt_qobject_${base}})
            else()
                set(is_qobject FALSE)
            endif()
            if(is_qobject)
                list(APPEND qobject_types "${class}")
                set(changed TRUE)
                break()
            endif()
        endforeach()
    endforeach()
endwhile()

# The check would pass unseen if the reading of Qt's headers broke.
if(NOT "QObject" IN_LIST classes)
    qt_class_is_qobject(QObject qobject_known)
    if(NOT qobject_known)
        message(FATAL_ERROR "Qt's QObject is not found as a QObject in ${QT_INCLUDE_DIR}")
    endif()
endif()

set(faults 0)
foreach(class IN LISTS qobject_types)
    if(NOT marked_${class})
        message(SEND_ERROR "${where_${class}}: ${class} derives from a QObject type "
            "(${bases_of_${class}}) without Q_OBJECT first in its body")
        math(EXPR faults "${faults} + 1")
    endif()
endforeach()
list(LENGTH qobject_types count)
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} of ${count} QObject classes lack Q_OBJECT")
endif()
message(STATUS "all ${count} QObject classes carry Q_OBJECT: ${qobject_types}")
