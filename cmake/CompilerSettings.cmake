# Warnings and exact IEEE 754 arithmetic for every target of the project.
add_library(plotgraph_settings INTERFACE)
target_compile_options(plotgraph_settings INTERFACE
    -Wall -Wextra
    # Every sample must be bit-for-bit the same in the optimised build: no fused multiply-add,
    # no reassociation, and floating-point flags kept meaningful.
    -ffp-contract=off -fno-fast-math -ftrapping-math)
target_include_directories(plotgraph_settings INTERFACE ${PROJECT_SOURCE_DIR})
