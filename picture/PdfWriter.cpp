#include "picture/PdfWriter.h"

#include "platform/RuntimeError.h"

#include <zlib.h>

#include <cstdio>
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

std::string compressed(std::string_view data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, WindowBits, MemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        // With settings that are valid zlib fails only when it runs out of memory.
        platform::raiseOutOfMemory();
    }
    std::string packed;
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
    return packed;
}

// An offset as the cross-reference table wants it: ten digits.
std::string tenDigits(std::size_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%010zu", number);
    return digits;
}

} // namespace

// The second line's bytes above 127 tell a file transfer that the file is binary.
PdfWriter::PdfWriter() : file_("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") {}

void PdfWriter::beginObject() {
    offsets_.push_back(file_.size());
    file_ += std::to_string(offsets_.size());
    file_ += " 0 obj\n";
}

void PdfWriter::addObject(std::string_view value) {
    beginObject();
    file_ += value;
    file_ += "\nendobj\n";
}

void PdfWriter::addStream(std::string_view entries, std::string_view data) {
    const std::string packed = compressed(data);
    beginObject();
    file_ += "<<";
    file_ += entries;
    file_ += " /Length ";
    file_ += std::to_string(packed.size());
    file_ += " /Filter /FlateDecode>>\nstream\n";
    file_ += packed;
    file_ += "\nendstream\nendobj\n";
}

// Each entry of the table is exactly twenty bytes, its end of line a space and a line feed.
std::string PdfWriter::finish(int root) {
    const std::size_t table = file_.size();
    const std::string count = std::to_string(offsets_.size() + 1);
    file_ += "xref\n0 " + count + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets_) {
        file_ += tenDigits(offset) + " 00000 n \n";
    }
    file_ += "trailer\n<</Size " + count + " /Root " + std::to_string(root) + " 0 R>>\n";
    file_ += "startxref\n" + std::to_string(table) + "\n%%EOF\n";
    return std::move(file_);
}

} // namespace picture
