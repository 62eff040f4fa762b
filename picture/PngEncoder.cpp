#include "picture/PngEncoder.h"

#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace picture {
namespace {

constexpr int PaletteCapacity = 256;

// The picture's colours in the order they first appear, and each row of pixels as its colours'
// indices packed at the fewest bits a palette of that many colours needs (1, 2, 4 or 8): a plot has
// three colours, so a row is a quarter of its pixels, and deflate has a quarter of the work.
struct IndexedPixels {
    std::array<Rgb, PaletteCapacity> colours{};
    int colourCount = 0;
    int bitDepth = 8;
    std::size_t rowBytes = 0;
    std::vector<png_byte> packedRows;
};

// The index of the colour among the first count, or count where it is not among them.
int indexAmong(const std::array<Rgb, PaletteCapacity>& colours, int count, Rgb colour) {
    const auto end = colours.begin() + count;
    return int(std::find(colours.begin(), end, colour) - colours.begin());
}

// The pixels of either canvas as the encoder reads them: what a pixel holds, its colour, and how
// many colours the picture can hold at most.
struct RgbPixels {
    const Rgb* pixels;
    Rgb colourOf(Rgb pixel) const { return pixel; }
    int mostColours() const { return PaletteCapacity + 1; }
};
struct PalettePixels {
    const std::uint8_t* pixels;
    const Rgb* palette;
    int paletteSize;
    Rgb colourOf(std::uint8_t pixel) const { return palette[pixel]; }
    int mostColours() const { return paletteSize; }
};

// Finds where runs of one pixel end. A plot's rows are long runs of its first colour, the
// background, and this is where encoding spends its time: those runs are compared 128 bytes at a
// time with memcmp, which the C library does in vector registers; where a block differs, and in
// runs of other colours, eight bytes at a time, the first differing pixel found from the lowest
// set bit. Stepping pixel by pixel there instead cost a plot's PNG 1.4 M instructions (callgrind,
// one byte a pixel), most of the encoding's own.
template <typename Pixel> class RunFinder {
  public:
    explicit RunFinder(Pixel common) : common_(common) { pattern_.fill(common); }

    // The first pixel from first on before end that is not colour, or end.
    std::size_t runEnd(const Pixel* pixels, std::size_t first, std::size_t end,
                       Pixel colour) const {
        std::size_t pixel = first;
        if (colour == common_) {
            while (pixel + pattern_.size() <= end &&
                   std::memcmp(pixels + pixel, pattern_.data(), sizeof pattern_) == 0) {
                pixel += pattern_.size();
            }
        }
        const std::uint64_t word = wordOf(colour);
        for (; pixel + PixelsPerWord <= end; pixel += PixelsPerWord) {
            std::uint64_t read = 0;
            std::memcpy(&read, pixels + pixel, sizeof read);
            if (const std::uint64_t differing = read ^ word; differing != 0) {
                const int bit = std::endian::native == std::endian::little
                                    ? std::countr_zero(differing)
                                    : std::countl_zero(differing);
                return pixel + std::size_t(bit) / (8 * sizeof(Pixel));
            }
        }
        while (pixel < end && pixels[pixel] == colour) {
            ++pixel;
        }
        return pixel;
    }

  private:
    static constexpr std::size_t PixelsPerWord = sizeof(std::uint64_t) / sizeof(Pixel);

    // The colour in every pixel of a word.
    static std::uint64_t wordOf(Pixel colour) {
        std::uint64_t word = 0;
        for (std::size_t index = 0; index < PixelsPerWord; ++index) {
            word = word << (8 * sizeof(Pixel)) | colour;
        }
        return word;
    }

    Pixel common_;
    std::array<Pixel, 128 / sizeof(Pixel)> pattern_;
};

// False once the picture holds more colours than a palette can. Only a change of colour looks it
// up among the few found so far, and the search ends once every colour the picture can hold is
// found: a plot's three are found within its first rows.
template <typename Source>
bool findPalette(platform::PixelSize size, const Source& source, IndexedPixels& indexed) {
    const std::size_t count = std::size_t(size.width) * std::size_t(size.height);
    const auto* pixels = source.pixels;
    indexed.colours[0] = source.colourOf(pixels[0]);
    indexed.colourCount = 1;
    const RunFinder runs(pixels[0]);
    for (std::size_t pixel = runs.runEnd(pixels, 0, count, pixels[0]);
         pixel < count && indexed.colourCount < source.mostColours();
         pixel = runs.runEnd(pixels, pixel, count, pixels[pixel])) {
        const Rgb colour = source.colourOf(pixels[pixel]);
        if (indexAmong(indexed.colours, indexed.colourCount, colour) == indexed.colourCount) {
            if (indexed.colourCount == PaletteCapacity) {
                return false;
            }
            indexed.colours[std::size_t(indexed.colourCount++)] = colour;
        }
    }
    return true;
}

int bitDepthFor(int colourCount) {
    int depth = 1;
    while ((1 << depth) < colourCount) {
        depth *= 2;
    }
    return depth;
}

// Packs one row's indices as PNG does: the first pixel in the highest bits of its byte, the last
// byte filled up with zero bits. A run that covers whole bytes is written a byte at a time.
class RowPacker {
  public:
    RowPacker(int depth, png_byte* out) : depth_(depth), out_(out) {}

    void addRun(unsigned index, std::size_t length) {
        for (; length > 0 && pendingBits_ != 0; --length) {
            add(index);
        }
        const std::size_t perByte = std::size_t(8 / depth_);
        const std::size_t wholeBytes = length / perByte;
        std::fill_n(out_, wholeBytes, png_byte(index * (0xFFU / ((1U << depth_) - 1))));
        out_ += wholeBytes;
        for (length -= wholeBytes * perByte; length > 0; --length) {
            add(index);
        }
    }

    void finish() {
        if (pendingBits_ != 0) {
            *out_ = png_byte(pending_ << (8 - pendingBits_));
        }
    }

  private:
    void add(unsigned index) {
        pending_ = pending_ << depth_ | index;
        pendingBits_ += depth_;
        if (pendingBits_ == 8) {
            *out_++ = png_byte(pending_);
            pending_ = 0;
            pendingBits_ = 0;
        }
    }

    int depth_;
    png_byte* out_;
    unsigned pending_ = 0;
    int pendingBits_ = 0;
};

// Each row's indices at the fewest bits that hold the palette.
template <typename Source>
void packIndices(platform::PixelSize size, const Source& source, IndexedPixels& indexed) {
    const auto width = std::size_t(size.width);
    const int depth = bitDepthFor(indexed.colourCount);
    indexed.bitDepth = depth;
    indexed.rowBytes = (width * std::size_t(depth) + 7) / 8;
    indexed.packedRows.assign(indexed.rowBytes * std::size_t(size.height), 0);
    const RunFinder runs(source.pixels[0]);
    for (int row = 0; row < size.height; ++row) {
        const auto* pixels = source.pixels + std::size_t(row) * width;
        RowPacker packer(depth, indexed.packedRows.data() + std::size_t(row) * indexed.rowBytes);
        for (std::size_t column = 0; column < width;) {
            const std::size_t end = runs.runEnd(pixels, column, width, pixels[column]);
            packer.addRun(unsigned(indexAmong(indexed.colours, indexed.colourCount,
                                              source.colourOf(pixels[column]))),
                          end - column);
            column = end;
        }
        packer.finish();
    }
}

// False once the picture holds more colours than a palette can.
template <typename Source>
bool indexPixels(platform::PixelSize size, const Source& source, IndexedPixels& indexed) {
    if (!findPalette(size, source, indexed)) {
        return false;
    }
    packIndices(size, source, indexed);
    return true;
}

// What the writer needs, as plain data: libpng leaves its frames by longjmp, which runs no
// destructors, so nothing that has one may live where it jumps.
struct PngJob {
    platform::PixelSize size;
    // The pixels of a picture written as RGB, which has no indexed ones.
    const Rgb* rgbPixels;
    const IndexedPixels* indexed;
    std::string* bytes;
    bool outOfMemory;
    char message[200];
};

PngJob& jobOf(png_voidp pointer) {
    return *static_cast<PngJob*>(pointer);
}

// libpng and zlib allocate through here, so that running out of memory is told from other faults.
png_voidp allocate(png_structp png, png_alloc_size_t size) {
    void* memory = std::malloc(size);
    if (memory == nullptr) {
        jobOf(png_get_mem_ptr(png)).outOfMemory = true;
    }
    return memory;
}

void release(png_structp, png_voidp memory) {
    std::free(memory);
}

void onError(png_structp png, png_const_charp message) {
    PngJob& job = jobOf(png_get_error_ptr(png));
    std::snprintf(job.message, sizeof job.message, "%s", message);
    png_longjmp(png, 1);
}

// While writing, libpng warns of an allocation that failed before it fails for good, and of
// settings this writer never makes: a failure is raised on its own, so a warning adds nothing.
void onWarning(png_structp, png_const_charp) {}

// Called from libpng's C frames: no exception may pass through them.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    PngJob& job = jobOf(png_get_io_ptr(png));
    try {
        job.bytes->append(reinterpret_cast<const char*>(data), length);
        return;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    job.outOfMemory = true;
    png_error(png, "Out of memory");
}

void writePalettePixels(png_structp png, png_infop info, const PngJob& job) {
    const IndexedPixels& indexed = *job.indexed;
    png_color palette[PaletteCapacity];
    for (int index = 0; index < indexed.colourCount; ++index) {
        const Rgb colour = indexed.colours[std::size_t(index)];
        palette[index] = {png_byte(redOf(colour)), png_byte(greenOf(colour)),
                          png_byte(blueOf(colour))};
    }
    png_set_PLTE(png, info, palette, indexed.colourCount);
    png_write_info(png, info);
    for (int row = 0; row < job.size.height; ++row) {
        png_write_row(png, &indexed.packedRows[std::size_t(row) * indexed.rowBytes]);
    }
}

// Straight from the canvas: libpng drops each pixel's opaque byte and puts red first.
void writeRgbPixels(png_structp png, png_infop info, const PngJob& job) {
    png_write_info(png, info);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int row = 0; row < job.size.height; ++row) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(job.rgbPixels +
                                                             std::size_t(row) * job.size.width));
    }
}

// Only the header, the palette and the pixels: no time or gamma, so that the same picture always
// gives the same bytes.
void writeImage(png_structp png, png_infop info, const PngJob& job) {
    png_set_write_fn(png, const_cast<PngJob*>(&job), appendBytes, nullptr);
    // A plot's rows are long runs of the background with a few points and labels: run-length
    // matching packs the plot in a fifth fewer bytes than the fastest general search, as fast.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    // Every index is one of the palette's by construction; libpng would check each pixel again.
    png_set_check_for_invalid_index(png, 0);
    png_set_IHDR(png, info, png_uint_32(job.size.width), png_uint_32(job.size.height),
                 job.indexed != nullptr ? job.indexed->bitDepth : 8,
                 job.indexed != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (job.indexed != nullptr) {
        writePalettePixels(png, info, job);
    } else {
        writeRgbPixels(png, info, job);
    }
    png_write_end(png, nullptr);
}

// False when libpng failed; the job says why.
bool encode(PngJob& job) {
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &job, onError, onWarning,
                                                &job, allocate, release);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(job.message, sizeof job.message, "%s",
                      platform::translated("libpng could not start"));
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    writeImage(png, info, job);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The pixels as a palette's indices where they are of at most 256 colours, and as RGB otherwise,
// which only a canvas of full colour can hold.
template <typename Source>
std::string encodedPixels(platform::PixelSize size, const Source& source, const Rgb* rgbPixels) {
    if (size.isEmpty()) {
        throw platform::RuntimeError(
            platform::ErrorNumber::CannotWriteFile,
            platform::translated("Cannot encode the picture as PNG: the picture has no pixels"));
    }
    std::string bytes;
    IndexedPixels indexed;
    bool withPalette = false;
    withPalette = indexPixels(size, source, indexed);
    if (!withPalette) {
        std::vector<png_byte>().swap(indexed.packedRows);
    }
    PngJob job{size, rgbPixels, withPalette ? &indexed : nullptr, &bytes, false, {}};
    if (!encode(job)) {
        if (job.outOfMemory) {
            platform::raiseOutOfMemory();
        }
        throw platform::RuntimeError(
            platform::ErrorNumber::CannotWriteFile,
            platform::filledIn(platform::translated("Cannot encode the picture as PNG: %s"),
                               {job.message}));
    }
    return bytes;
}

} // namespace

} // namespace picture

extern "C" __attribute__((visibility("default"))) void
plotgraphEncodeCanvasPng(const picture::Canvas& canvas, std::string& bytes) {
    bytes = picture::encodedPixels(canvas.deviceSize(), picture::RgbPixels{canvas.pixels()},
                                   canvas.pixels());
}

extern "C" __attribute__((visibility("default"))) void
plotgraphEncodePalettePng(const picture::PaletteCanvas& canvas, std::string& bytes) {
    bytes = picture::encodedPixels(
        canvas.deviceSize(),
        picture::PalettePixels{canvas.indices(), canvas.palette(), canvas.paletteSize()}, nullptr);
}
