# Who the program is, written once: the code, the desktop entry and the metainfo take it from here.
set(PLOTGRAPH_APP_ID io.plotgraph.Plotgraph)
# The version as the program shows it: major, then the minor number in two digits.
string(REGEX REPLACE "^([0-9])$" "0\\1" plotgraph_minor_two_digits "${PROJECT_VERSION_MINOR}")
set(PLOTGRAPH_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${plotgraph_minor_two_digits}")
# The window lives in a module of its own, loaded only when the window opens, so that the
# headless paths never load the toolkit.
set(PLOTGRAPH_WINDOW_MODULE plotgraph-window.so)
# Printing and Qt Print Support in one more, beside it, loaded by the window on its first print.
set(PLOTGRAPH_PRINTING_MODULE plotgraph-printing.so)
set(PLOTGRAPH_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/plotgraph")
file(RELATIVE_PATH PLOTGRAPH_MODULE_DIR_FROM_BINDIR
    "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${PLOTGRAPH_MODULE_INSTALL_DIR}")
# The build tree holds the program (in app/), its module and core library as the package does, so
# that each binary's run path is the same in both, built in: a run path CMake would write over at
# install time ends in an empty entry in the build tree, the current folder, where a planted
# library would be loaded.
get_filename_component(PLOTGRAPH_MODULE_BUILD_DIR
    "${PROJECT_BINARY_DIR}/app/${PLOTGRAPH_MODULE_DIR_FROM_BINDIR}" ABSOLUTE)
# Where the label font is, as Debian's fonts-dejavu-core installs it.
set(PLOTGRAPH_LABEL_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    CACHE FILEPATH "The font file the picture's numbers are drawn with")

configure_file("${CMAKE_CURRENT_LIST_DIR}/Identity.h.in"
    "${PROJECT_BINARY_DIR}/generated/plotgraph/Identity.h" @ONLY)
add_library(plotgraph_identity INTERFACE)
target_include_directories(plotgraph_identity INTERFACE "${PROJECT_BINARY_DIR}/generated")
