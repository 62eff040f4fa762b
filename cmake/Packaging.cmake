# Install rules and packaging.
install(TARGETS plotgraph RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS plotgraph-window LIBRARY DESTINATION ${PLOTGRAPH_MODULE_INSTALL_DIR})
install(FILES "${PLOTGRAPH_DESKTOP_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${PLOTGRAPH_METAINFO_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32)
    install(FILES "${PLOTGRAPH_THEME_ICON_DIR}/${size}x${size}/${PLOTGRAPH_APP_ID}.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plotgraph)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "plotgraph developers <plotgraph@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plots one fixed mathematical curve")
set(CPACK_PACKAGE_DESCRIPTION
    "A small Qt desktop program that samples one fixed function and draws its curve over a pair of axes.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# Let dpkg-shlibdeps turn the linked libraries into package dependencies; the numbers of every
# picture are drawn with DejaVu Sans, read from its file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
