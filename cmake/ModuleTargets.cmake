# Registers a module of the program's, built beside the core library where it is installed (see
# cmake/Identity.cmake), finding the core beside it.
function(plotgraph_add_module name)
    add_library(${name} MODULE ${ARGN})
    target_link_libraries(${name} PRIVATE plotgraph_core)
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        INSTALL_RPATH "$ORIGIN"
        BUILD_WITH_INSTALL_RPATH ON
        LIBRARY_OUTPUT_DIRECTORY "${PLOTGRAPH_MODULE_BUILD_DIR}")
endfunction()
