#include "picture/StreamCompression.h"

#include "platform/RuntimeError.h"

#include <zlib.h>

#include <new>

namespace picture {
namespace {

// zlib's fastest level with a window of 2 KiB and small tables: a picture's streams are a few
// kilobytes of short repeated lines, where zlib's full window and tables cost more to set up for
// each stream than to compress it, and its better levels save a fifth of the size for twice the
// time (the plot: 10 KiB in about 0.6 ms, where its best level with the full window takes 6 ms
// for 9 KiB). Its output for the same input and settings is the same on every run.
constexpr int WindowBits = 11;
constexpr int MemoryLevel = 4;

void compress(std::string_view data, std::string& packed) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, WindowBits, MemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        // With settings that are valid zlib fails only when it runs out of memory.
        platform::raiseOutOfMemory();
    }
    int result = Z_MEM_ERROR;
    try {
        packed.resize(deflateBound(&stream, uLong(data.size())));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream.avail_in = uInt(data.size());
        stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_out = uInt(packed.size());
        // With room for deflateBound's bytes one call compresses it all.
        result = deflate(&stream, Z_FINISH);
    } catch (const std::bad_alloc&) {
    }
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        platform::raiseOutOfMemory();
    }
    packed.resize(stream.total_out);
}

} // namespace
} // namespace picture

extern "C" __attribute__((visibility("default"))) void
plotgraphCompressStream(std::string_view data, std::string& packed) {
    picture::compress(data, packed);
}
