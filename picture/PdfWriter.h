#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace picture {

// Writes a PDF file's objects one after the other, numbered from 1 in the order given, then the
// cross-reference table and the trailer. No dates and no identifiers: the same objects give the
// same bytes on every run. Where memory runs out a call lets std::bad_alloc pass, or raises the
// out-of-memory error where zlib runs out.
class PdfWriter {
  public:
    PdfWriter();

    // An object of that value, a dictionary most often.
    void addObject(std::string_view value);
    // A stream of that data, compressed, with those dictionary entries beside its length and its
    // filter.
    void addStream(std::string_view entries, std::string_view data);
    // The whole file, the catalog being the object root.
    std::string finish(int root);

  private:
    void beginObject();

    std::string file_;
    std::vector<std::size_t> offsets_;
};

} // namespace picture
