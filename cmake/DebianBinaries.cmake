# Run by cpack on the staged files before it makes the package (see cmake/Packaging.cmake).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
find_program(shlibdeps dpkg-shlibdeps)
if(NOT shlibdeps)
    message(FATAL_ERROR "dpkg-shlibdeps (Debian's dpkg-dev) is needed to find what the package "
        "depends on.")
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
set(binaries)
foreach(file IN LISTS staged)
    file(READ "${root}/${file}" magic LIMIT 4 HEX)
    # dpkg-shlibdeps finds the package's root by the DEBIAN folder above each name, and the
    # libraries a binary finds through its run path below the same root: with whole paths it
    # knows the core library for one of the package's own.
    if(magic STREQUAL "7f454c46")
        list(APPEND binaries "${root}/${file}")
    endif()
endforeach()
if(NOT binaries)
    message(FATAL_ERROR "The package holds no ELF file to find the dependencies of.")
endif()

foreach(binary IN LISTS binaries)
    execute_process(
        COMMAND "${CPACK_PLOTGRAPH_STRIP}" --remove-section=.comment --remove-section=.note
            "${binary}"
        RESULT_VARIABLE status ERROR_VARIABLE problem)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Cannot strip ${binary}: ${problem}")
    endif()
endforeach()

# dpkg-shlibdeps reads debian/control in its working folder and finds the package's root by its
# DEBIAN folder; neither may stay in the package.
file(MAKE_DIRECTORY "${root}/debian" "${root}/DEBIAN")
file(TOUCH "${root}/debian/control")
execute_process(COMMAND "${shlibdeps}" -O ${binaries}
    WORKING_DIRECTORY "${root}"
    RESULT_VARIABLE status OUTPUT_VARIABLE substitution ERROR_VARIABLE problem
    OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${root}/debian" "${root}/DEBIAN")
# A warning names a real fault of the binaries (a library linked for nothing, an unresolved
# symbol), so it stops the package like an error does.
if(NOT status EQUAL 0 OR NOT problem STREQUAL "")
    message(FATAL_ERROR "dpkg-shlibdeps on ${binaries}:\n${problem}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" libraries "${substitution}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${libraries}")
