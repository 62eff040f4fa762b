#pragma once

namespace app {

// Sets memory aside for reporting a failed allocation. The C++ runtime needs memory to raise
// std::bad_alloc at all; when the process starts with too little for its own reserve, the raise
// would end the program with a signal instead. The first allocation that fails gives this memory
// back before it raises; where none catches it, in a thread of a library's own, the program ends
// with the out-of-memory line and status 1. Returns false, having said so on standard error, when
// not even that much memory is left.
bool setMemoryAsideForFailures();

} // namespace app
