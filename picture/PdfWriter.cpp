#include "picture/PdfWriter.h"

#include "picture/StreamCompression.h"
#include "platform/RuntimeError.h"

#include <cstdio>
#include <new>

namespace picture {
namespace {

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
    const std::string packed = compressedStream(data);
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
