# Install rules and the Debian package.
install(TARGETS plotgraph RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The core library is private to the program: no development link, no headers.
install(TARGETS plotgraph-window plotgraph-printing plotgraph-wave plotgraph-sound plotgraph_core
    ${PLOTGRAPH_PICTURE_MODULE_TARGETS}
    LIBRARY DESTINATION ${PLOTGRAPH_MODULE_INSTALL_DIR}
    NAMELINK_SKIP)
install(FILES "${PLOTGRAPH_DESKTOP_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${PLOTGRAPH_METAINFO_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32)
    install(FILES "${PLOTGRAPH_THEME_ICON_DIR}/${size}x${size}/${PLOTGRAPH_APP_ID}.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/data/plotgraph.bash-completion"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME plotgraph)

# The manual page and the changelog are installed compressed, as man and Debian expect them. gzip
# -n leaves the name and the time out of the header, so that one source always makes the same
# files.
find_program(PLOTGRAPH_GZIP gzip REQUIRED)
set(plotgraph_packaging_dir "${PROJECT_BINARY_DIR}/packaging")
# The page shows the version and the font file the program was built with.
configure_file("${PROJECT_SOURCE_DIR}/data/plotgraph.1.in" "${plotgraph_packaging_dir}/plotgraph.1"
    @ONLY)
set(plotgraph_compressed_documents)
foreach(document "${plotgraph_packaging_dir}/plotgraph.1" "${PROJECT_SOURCE_DIR}/data/changelog")
    get_filename_component(name "${document}" NAME)
    set(compressed "${plotgraph_packaging_dir}/${name}.gz")
    add_custom_command(OUTPUT "${compressed}"
        COMMAND "${PLOTGRAPH_GZIP}" -9n -c "${document}" > "${compressed}"
        DEPENDS "${document}"
        COMMENT "Compressing ${name}")
    list(APPEND plotgraph_compressed_documents "${compressed}")
endforeach()
add_custom_target(plotgraph_documents ALL DEPENDS ${plotgraph_compressed_documents})
install(FILES "${plotgraph_packaging_dir}/plotgraph.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A version without a Debian revision makes a native package, whose changelog Debian names
# changelog.gz.
install(FILES "${PROJECT_SOURCE_DIR}/data/copyright" "${plotgraph_packaging_dir}/changelog.gz"
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plotgraph)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "plotgraph developers <developers@plotgraph.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plots one fixed mathematical curve")
# Each line stays within 80 columns, as the package tools show it; the empty line starts a new
# paragraph.
set(CPACK_PACKAGE_DESCRIPTION [[
plotgraph draws the curve y = 3 cos^2(x^2 + 5) / (x + 10)^(3/5) for x from -9
to 9 as red points over a pair of axes with their numbers, in a small Qt 6
window whose button draws it again.

Without a display it writes the same picture to a PNG, SVG or PDF file, the
curve as sound to a WAV file or its samples to a CSV file, or lists the
drawing calls of one plot as text, so that two runs can be compared. The
window plays the curve as sound too. Every sample is computed with exact IEEE
754 single-precision arithmetic.]])
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The numbers of every picture are drawn with DejaVu Sans, read from its file; the libraries the
# program links are added to it by the script below, Qt Print Support, libsndfile (for .wav) and
# libpulse (for the window's sound) among them. Qt's Wayland platform plugin lets the window run
# natively on a Wayland desktop; without it the window goes through Xwayland. A sound server,
# PulseAudio or PipeWire's PulseAudio service, plays "Hear the curve"; without one the window says
# so. Qt's own translations put its dialogs (Save As, Print) in the user's language.
# Qt's platform plugins (X11's xcb among them) open the window: libqt6gui6 only recommends
# them, so an install without recommends would have a program whose window cannot open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, qt6-translations-l10n, pipewire-pulse | pulseaudio")
# Print... reaches printers through a print server, on this machine or on one it can reach.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# CPack's own dpkg-shlibdeps run is left off: it also gives every package with a shared object
# below usr/lib maintainer scripts that run ldconfig, and the window's module is private to the
# program, in no folder the dynamic linker searches. This script, run by cpack on the staged
# files, does what dh_strip and dh_shlibdeps would: it drops the sections that only describe the
# build from every ELF file, then adds the libraries they link to the dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PLOTGRAPH_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DebianBinaries.cmake")
include(CPack)
