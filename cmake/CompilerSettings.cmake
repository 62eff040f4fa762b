# Warnings and exact IEEE 754 arithmetic for every target of the project.
add_library(plotgraph_settings INTERFACE)
target_compile_options(plotgraph_settings INTERFACE
    -Wall -Wextra
    # Every sample must be bit-for-bit the same in the optimised build: no fused multiply-add,
    # no reassociation, and floating-point flags kept meaningful.
    -ffp-contract=off -fno-fast-math
    # WebAssembly has no flags, so there platform/'s arithmetic raises the conditions itself.
    $<$<NOT:$<BOOL:${EMSCRIPTEN}>>:-ftrapping-math>)
target_include_directories(plotgraph_settings INTERFACE ${PROJECT_SOURCE_DIR})

# A build that stops at the first invalid memory access, leak or undefined behaviour; it runs the
# same tests. Floating-point division by zero is left out of the undefined group on purpose: the
# curve reports it through the floating-point flags.
option(PLOTGRAPH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(NOT PLOTGRAPH_SANITIZE)
    # Debian's hardening: checked string and memory calls, and relocations read-only once loaded.
    target_compile_definitions(plotgraph_settings INTERFACE
        $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    # A WebAssembly module has no relocations to protect.
    if(NOT EMSCRIPTEN)
        target_link_options(plotgraph_settings INTERFACE -Wl,-z,relro -Wl,-z,now)
    endif()
endif()
if(PLOTGRAPH_SANITIZE)
    set(plotgraph_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    target_compile_options(plotgraph_settings INTERFACE
        ${plotgraph_sanitizers} -fno-omit-frame-pointer)
    target_link_options(plotgraph_settings INTERFACE ${plotgraph_sanitizers})
endif()

# The window's module is built from the same libraries as the program, so all code is position
# independent; only the module's entry is visible outside it.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
