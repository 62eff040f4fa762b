# Builds the core's rooms and their tests for WebAssembly with Debian's emscripten, from the same
# CMake files as the native build (see cmake/WebCore.cmake for what differs):
#   cmake --preset web && cmake --build --preset web && ctest --preset web
# The tests run under node, CMake's emulator for the target.
set(PLOTGRAPH_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Where emscripten is installed")
include("${PLOTGRAPH_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# Emscripten's optimiser, run at every link, is a node script that needs Debian's acorn
# (node-acorn), which a node from elsewhere does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
