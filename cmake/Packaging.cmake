# Install rules and packaging.
include(GNUInstallDirs)

set(PLOTGRAPH_APP_ID io.plotgraph.Plotgraph)

install(TARGETS plotgraph RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${PROJECT_SOURCE_DIR}/data/${PLOTGRAPH_APP_ID}.desktop"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${PROJECT_SOURCE_DIR}/data/${PLOTGRAPH_APP_ID}.metainfo.xml"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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
# Let dpkg-shlibdeps turn the linked Qt libraries into package dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
