#include "files/FileFormats.h"

#include <gtest/gtest.h>

#include <optional>

// The kind of file is read from the ending of the name's last part alone, in any case.
TEST(FileFormatFor, ReadsTheKindFromTheLastPartsEndingInAnyCase) {
    using files::FileFormat;
    struct Case {
        const char* path;
        std::optional<FileFormat> format;
    };
    for (const Case& name :
         {Case{"plot.wav", FileFormat::Wav}, Case{"a/b/PLOT.Wav", FileFormat::Wav},
          Case{".wav", FileFormat::Wav}, Case{"plot.wav/", std::nullopt},
          Case{"sound.wav.png", FileFormat::Png}, Case{"wav", std::nullopt},
          Case{"a.wav/b.png", FileFormat::Png}, Case{"a.png/b", std::nullopt},
          Case{"Table.CSV", FileFormat::Csv}}) {
        const files::FileFormatEnding* found = files::fileFormatFor(name.path);
        EXPECT_EQ(found ? std::optional(found->format) : std::nullopt, name.format) << name.path;
    }
}
