# Compiles the catalogue PO into MO, for glibc's gettext, with msgfmt (MSGFMT).
#
# The catalogue is checked whole, then compiled without its header's charset. Without one, glibc
# hands the translations out as they are, in UTF-8 as the program writes every text whatever the
# locale's character set, and never sets up a conversion for them: the glibc of Debian 12 does
# not check the allocations of that set-up and crashes where one fails,
# and no failure of the program may end it with a signal.
#
# Usage: cmake -DMSGFMT=... -DPO=... -DMO=... -P CompileCatalogue.cmake
execute_process(COMMAND "${MSGFMT}" --check --output-file=/dev/null "${PO}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "msgfmt found faults in ${PO}")
endif()

file(READ "${PO}" catalogue)
string(REPLACE "\"Content-Type: text/plain; charset=UTF-8\\n\"\n" "" catalogue "${catalogue}")
if(catalogue MATCHES "charset=")
    message(FATAL_ERROR "${PO}: its header must say \"Content-Type: text/plain; charset=UTF-8\"")
endif()
file(WRITE "${MO}.po" "${catalogue}")

execute_process(COMMAND "${MSGFMT}" --check-format --output-file=${MO} "${MO}.po"
    RESULT_VARIABLE status ERROR_VARIABLE said)
file(REMOVE "${MO}.po")
# The one warning expected, that the catalogue names no charset, is what is wanted here.
string(REGEX REPLACE "[^\n]*warning: Charset missing in header.\n[^\n]*\n" "" said "${said}")
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "msgfmt could not compile ${PO}: ${said}")
endif()
