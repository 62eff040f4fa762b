// The floor of --render in vs-gnuplot.sh: the least a program must do to make the same file with
// the same libraries, written plainly here without the program's checks, its engine or its file
// writer's rules. It makes the curve's 1800 samples in single precision, then:
//   .png  draws the points, both axes with their 38 ticks and the labels' glyphs (FreeType, 12
//         pixels, hinted, one bit a pixel) on a canvas of one byte a pixel, and encodes it with
//         libpng at zlib's fastest level with run-length matching, two bits a pixel;
//   .pdf  writes the points and the axes as filled rectangles and each label character's outline
//         once as a form, the streams deflated by zlib at its fastest level;
//   .csv  writes the samples as text, each in its shortest form.
// Each goes to a new file in the destination's folder, which is synced and renamed over it, as
// --render names its file only once it is on the disk. It links what the program maps for the
// pictures (the core library, FreeType, libpng, zlib), so that both map the same objects; built
// without the pictures (plotgraph_render_floor_text) it makes only the CSV and links only the
// core, as --render FILE.csv maps no more.
//
// Usage: plotgraph_render_floor FILE.png|FILE.pdf|FILE.csv
#if PLOTGRAPH_FLOOR_PICTURES
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <png.h>
#include <zlib.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int Width = 701;
constexpr int Height = 501;
constexpr int Samples = 1800;

struct Point {
    float x;
    float y;
};

std::vector<Point> samples() {
    std::vector<Point> points;
    points.reserve(Samples);
    float x = -9;
    for (int sample = 0; sample < Samples; ++sample, x += 0.01f) {
        const float cosine = std::cos(x * x + 5);
        points.push_back({x, 3 * cosine * cosine / std::pow(x + 10, 0.6f)});
    }
    return points;
}

#if PLOTGRAPH_FLOOR_PICTURES
constexpr const char* FontFile = PLOTGRAPH_LABEL_FONT_FILE;
constexpr const char* Characters = "0123456789-";

// The user's -9..9 both ways in the picture's pixels, y downwards.
int column(float x) {
    return int(std::floor((x + 9) * (Width / 18.0f)));
}
int row(float y) {
    return int(std::floor((9 - y) * (Height / 18.0f)));
}

void append(std::string& text, double number) {
    char digits[32];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    text += ' ';
}

// Each label as its characters' indices in Characters, placed below or beside its tick.
struct Label {
    int x;
    int y;
    std::string text;
};

std::vector<Label> labels() {
    std::vector<Label> placed;
    for (int value = -9; value <= 9; ++value) {
        placed.push_back({column(float(value)), row(0) + 2, std::to_string(value)});
        placed.push_back({column(0) + 2, row(float(value)), std::to_string(value)});
    }
    return placed;
}

struct Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    Font() {
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, FontFile, 0, &face) != 0 ||
            FT_Set_Pixel_Sizes(face, 0, 12) != 0) {
            std::fprintf(stderr, "plotgraph_render_floor: cannot read %s\n", FontFile);
            std::exit(1);
        }
    }
    ~Font() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
};

struct Glyph {
    int left = 0;
    int top = 0;
    int advance = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> ink;
};

std::string pngFile(const std::vector<Point>& points) {
    std::vector<std::uint8_t> canvas(std::size_t(Width) * Height, 0);
    const auto set = [&canvas](int x, int y, std::uint8_t colour) {
        if (x >= 0 && x < Width && y >= 0 && y < Height) {
            canvas[std::size_t(y) * Width + x] = colour;
        }
    };
    for (int x = 0; x < Width; ++x) {
        set(x, row(0), 1);
    }
    for (int y = 0; y < Height; ++y) {
        set(column(0), y, 1);
    }
    const Font font;
    std::vector<Glyph> glyphs;
    for (const char* character = Characters; *character != 0; ++character) {
        FT_Load_Char(font.face, FT_ULong(*character), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
        const FT_GlyphSlot slot = font.face->glyph;
        Glyph glyph{slot->bitmap_left,       slot->bitmap_top,       int(slot->advance.x >> 6),
                    int(slot->bitmap.width), int(slot->bitmap.rows), {}};
        for (int y = 0; y < glyph.rows; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const std::uint8_t byte = slot->bitmap.buffer[y * slot->bitmap.pitch + x / 8];
                glyph.ink.push_back((byte >> (7 - x % 8)) & 1);
            }
        }
        glyphs.push_back(std::move(glyph));
    }
    for (const Label& label : labels()) {
        set(label.x, row(0), 1);
        set(column(0), label.y, 1);
        int penX = label.x;
        const int baseline = label.y + 11;
        for (const char character : label.text) {
            const Glyph& glyph = glyphs[std::strchr(Characters, character) - Characters];
            for (int y = 0; y < glyph.rows; ++y) {
                for (int x = 0; x < glyph.width; ++x) {
                    if (glyph.ink[std::size_t(y) * glyph.width + x] != 0) {
                        set(penX + glyph.left + x, baseline - glyph.top + y, 1);
                    }
                }
            }
            penX += glyph.advance;
        }
    }
    for (const Point& point : points) {
        set(column(point.x), row(point.y), 2);
    }

    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &file,
        [](png_structp writing, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(writing))
                ->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, Width, Height, 2, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[3] = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}};
    png_set_PLTE(png, info, palette, 3);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    png_set_packing(png);
    for (int y = 0; y < Height; ++y) {
        png_write_row(png, &canvas[std::size_t(y) * Width]);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

std::string deflated(std::string_view data) {
    uLongf length = compressBound(uLong(data.size()));
    std::string packed(length, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &length,
              reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), Z_BEST_SPEED);
    packed.resize(length);
    return packed;
}

void put(std::string& text, const FT_Vector* to) {
    append(text, to->x / 64.0);
    append(text, -to->y / 64.0);
}

// FreeType's outline as a PDF path, in pixels from the pen, y downwards.
std::string outlinePath(FT_Outline& outline) {
    std::string path;
    FT_Outline_Funcs calls{};
    calls.move_to = [](const FT_Vector* to, void* user) {
        put(*static_cast<std::string*>(user), to);
        *static_cast<std::string*>(user) += "m\n";
        return 0;
    };
    calls.line_to = [](const FT_Vector* to, void* user) {
        put(*static_cast<std::string*>(user), to);
        *static_cast<std::string*>(user) += "l\n";
        return 0;
    };
    calls.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
        auto& text = *static_cast<std::string*>(user);
        put(text, control);
        put(text, control);
        put(text, to);
        text += "c\n";
        return 0;
    };
    calls.cubic_to = [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to,
                        void* user) {
        auto& text = *static_cast<std::string*>(user);
        put(text, first);
        put(text, second);
        put(text, to);
        text += "c\n";
        return 0;
    };
    FT_Outline_Decompose(&outline, &calls, &path);
    return path + "f\n";
}

std::string pdfFile(const std::vector<Point>& points) {
    std::string content = "0.75 0 0 -0.75 0 375.75 cm\n1 1 1 rg 0 0 701 501 re f\n1 0 0 rg\n";
    for (const Point& point : points) {
        append(content, column(point.x));
        append(content, row(point.y));
        content += "1 1 re\n";
    }
    content += "f\n0 0 0 rg\n0 " + std::to_string(row(0)) + " 701 1 re\n" +
               std::to_string(column(0)) + " 0 1 501 re\n";
    for (const Label& label : labels()) {
        content += std::to_string(label.x) + ' ' + std::to_string(row(0)) + " 1 1 re\n" +
                   std::to_string(column(0)) + ' ' + std::to_string(label.y) + " 1 1 re\n";
    }
    content += "f\n";
    const Font font;
    std::vector<std::string> forms;
    std::vector<int> advances;
    for (const char* character = Characters; *character != 0; ++character) {
        FT_Load_Char(font.face, FT_ULong(*character), FT_LOAD_NO_BITMAP);
        forms.push_back(outlinePath(font.face->glyph->outline));
        advances.push_back(int(font.face->glyph->advance.x >> 6));
    }
    for (const Label& label : labels()) {
        int penX = label.x;
        for (const char character : label.text) {
            const auto index = std::strchr(Characters, character) - Characters;
            content += "q 1 0 0 1 " + std::to_string(penX) + ' ' + std::to_string(label.y + 11) +
                       " cm /G" + std::to_string(index) + " Do Q\n";
            penX += advances[index];
        }
    }
    std::string file = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    const auto object = [&](const std::string& body) {
        offsets.push_back(file.size());
        file += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    const auto stream = [&](const std::string& entries, std::string_view data) {
        const std::string packed = deflated(data);
        object("<<" + entries + " /Length " + std::to_string(packed.size()) +
               " /Filter /FlateDecode>>\nstream\n" + packed + "\nendstream");
    };
    std::string names;
    for (std::size_t form = 0; form < forms.size(); ++form) {
        names += "/G" + std::to_string(form) + ' ' + std::to_string(5 + form) + " 0 R ";
    }
    object("<</Type /Catalog /Pages 2 0 R>>");
    object("<</Type /Pages /Kids [3 0 R] /Count 1>>");
    object("<</Type /Page /Parent 2 0 R /MediaBox [0 0 525.75 375.75] /Resources <</XObject <<" +
           names + ">>>> /Contents 4 0 R>>");
    stream("", content);
    for (const std::string& form : forms) {
        stream("/Type /XObject /Subtype /Form /BBox [-24 -24 24 24] /Resources <<>>", form);
    }
    const std::size_t table = file.size();
    file += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        file += line;
    }
    file += "trailer\n<</Size " + std::to_string(offsets.size() + 1) +
            " /Root 1 0 R>>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return file;
}

#endif

std::string csvFile(const std::vector<Point>& points) {
    std::string text = "x,y\n";
    char digits[32];
    for (const Point& point : points) {
        text.append(digits, std::to_chars(digits, digits + sizeof digits, point.x).ptr);
        text += ',';
        text.append(digits, std::to_chars(digits, digits + sizeof digits, point.y).ptr);
        text += '\n';
    }
    return text;
}

// A new file beside path, synced, then renamed over it.
bool writeSynced(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".XXXXXX";
    const int file = mkstemp(temporary.data());
    if (file < 0) {
        return false;
    }
    const bool written = write(file, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
                         fsync(file) == 0 && close(file) == 0;
    return written && rename(temporary.c_str(), path.c_str()) == 0;
}

bool endsWith(const std::string& text, const char* ending) {
    return text.size() > std::strlen(ending) &&
           text.compare(text.size() - std::strlen(ending), std::string::npos, ending) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: plotgraph_render_floor FILE.png|FILE.pdf|FILE.csv\n", stderr);
        return 2;
    }
    const std::string path = argv[1];
    const std::vector<Point> points = samples();
    std::string bytes;
#if PLOTGRAPH_FLOOR_PICTURES
    if (endsWith(path, ".png")) {
        bytes = pngFile(points);
    } else if (endsWith(path, ".pdf")) {
        bytes = pdfFile(points);
    } else
#endif
        if (endsWith(path, ".csv")) {
        bytes = csvFile(points);
    } else {
        std::fputs("plotgraph_render_floor: the file must end in .png, .pdf or .csv\n", stderr);
        return 2;
    }
    if (!writeSynced(path, bytes)) {
        std::perror(path.c_str());
        return 1;
    }
    return 0;
}
