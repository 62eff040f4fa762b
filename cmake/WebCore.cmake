# What the WebAssembly build (cmake/EmscriptenToolchain.cmake) does differently: it builds the
# rooms without a toolkit (platform/, text/, files/, picture/, the tone and the WAV data of
# sound/, plot/) into a static core, and their tests, and nothing of the window or the command
# line.

# zlib, libpng and FreeType for WebAssembly, built from Debian's source packages into the build
# folder on the first configuration (a later one finds them built).
set(PLOTGRAPH_WEB_LIBRARIES "${PROJECT_BINARY_DIR}/libraries" CACHE PATH
    "Where scripts/web-libraries builds zlib, libpng and FreeType for WebAssembly")
execute_process(
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/web-libraries" "${PLOTGRAPH_WEB_LIBRARIES}"
    RESULT_VARIABLE plotgraph_web_libraries_status)
if(NOT plotgraph_web_libraries_status EQUAL 0)
    message(FATAL_ERROR "Building zlib, libpng and FreeType for WebAssembly failed")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${PLOTGRAPH_WEB_LIBRARIES}/prefix")

# C++ exceptions carry the plot's errors, which emscripten leaves out unless asked; memory grows
# as the picture needs it.
target_compile_options(plotgraph_settings INTERFACE -fwasm-exceptions)
target_link_options(plotgraph_settings INTERFACE -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
# A WebAssembly program is linked whole, with no shared library to interpose.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
