#include "picture/OutlinePaths.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace picture {
namespace {

// 26.6 fixed point as the shortest exact decimal: a 64th is 0.015625, so six places always do.
void appendNumber(std::string& text, FT_Pos value) {
    if (value < 0) {
        text += '-';
        value = -value;
    }
    text += std::to_string(value >> 6);
    long millionths = (value & 63) * 15625;
    if (millionths == 0) {
        return;
    }
    char places[7] = "000000";
    for (int place = 5; place >= 0; --place, millionths /= 10) {
        places[place] = char('0' + millionths % 10);
    }
    std::size_t length = 6;
    while (places[length - 1] == '0') {
        --length;
    }
    text += '.';
    text.append(places, length);
}

// A point of the outline in the picture's direction: y grows downwards.
void appendPoint(std::string& text, const FT_Vector* point) {
    appendNumber(text, point->x);
    text += ' ';
    appendNumber(text, -point->y);
}

// FreeType calls these from C, so no exception may leave them: running out of memory is handed
// back as FreeType's own error.
template <typename Append> int appendTo(void* path, Append append) {
    try {
        append(*static_cast<std::string*>(path));
        return 0;
    } catch (const std::bad_alloc&) {
        return FT_Err_Out_Of_Memory;
    }
}

int moveTo(const FT_Vector* to, void* path) {
    return appendTo(path, [to](std::string& text) {
        if (!text.empty()) {
            text += 'Z';
        }
        text += 'M';
        appendPoint(text, to);
    });
}

int lineTo(const FT_Vector* to, void* path) {
    return appendTo(path, [to](std::string& text) {
        text += 'L';
        appendPoint(text, to);
    });
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* path) {
    return appendTo(path, [control, to](std::string& text) {
        text += 'Q';
        appendPoint(text, control);
        text += ' ';
        appendPoint(text, to);
    });
}

int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* path) {
    return appendTo(path, [control1, control2, to](std::string& text) {
        text += 'C';
        appendPoint(text, control1);
        text += ' ';
        appendPoint(text, control2);
        text += ' ';
        appendPoint(text, to);
    });
}

// The outline written again as PDF path operators. PDF has no quadratic curve: each is drawn as
// the cubic one it is, its controls two thirds of the way from the ends to the quadratic control.
struct PdfPath {
    std::string text;
    FT_Vector current{};
};

// A 192nd of a pixel, where the two thirds of a 64th fall, to four places, halves upwards.
void appendThirds(std::string& text, long value) {
    const long tenThousandths = (std::labs(value) * 10000 + 96) / 192;
    // A value that rounds to no pixel at all is written 0, never -0.
    if (tenThousandths == 0) {
        text += '0';
        return;
    }
    if (value < 0) {
        text += '-';
    }
    text += std::to_string(tenThousandths / 10000);
    long rest = tenThousandths % 10000;
    if (rest == 0) {
        return;
    }
    char places[5] = "0000";
    for (int place = 3; place >= 0; --place, rest /= 10) {
        places[place] = char('0' + rest % 10);
    }
    std::size_t length = 4;
    while (places[length - 1] == '0') {
        --length;
    }
    text += '.';
    text.append(places, length);
}

void appendPdfPoint(std::string& text, const FT_Vector* point) {
    appendNumber(text, point->x);
    text += ' ';
    appendNumber(text, -point->y);
    text += ' ';
}

template <typename Append> int appendToPdf(void* path, const FT_Vector* to, Append append) {
    try {
        PdfPath& pdf = *static_cast<PdfPath*>(path);
        append(pdf);
        pdf.current = *to;
        return 0;
    } catch (const std::bad_alloc&) {
        return FT_Err_Out_Of_Memory;
    }
}

int pdfMoveTo(const FT_Vector* to, void* path) {
    return appendToPdf(path, to, [to](PdfPath& pdf) {
        if (!pdf.text.empty()) {
            pdf.text += "h ";
        }
        appendPdfPoint(pdf.text, to);
        pdf.text += "m ";
    });
}

int pdfLineTo(const FT_Vector* to, void* path) {
    return appendToPdf(path, to, [to](PdfPath& pdf) {
        appendPdfPoint(pdf.text, to);
        pdf.text += "l ";
    });
}

int pdfConicTo(const FT_Vector* control, const FT_Vector* to, void* path) {
    return appendToPdf(path, to, [control, to](PdfPath& pdf) {
        for (const FT_Vector* end : {static_cast<const FT_Vector*>(&pdf.current), to}) {
            appendThirds(pdf.text, end->x + 2 * control->x);
            pdf.text += ' ';
            appendThirds(pdf.text, -(end->y + 2 * control->y));
            pdf.text += ' ';
        }
        appendPdfPoint(pdf.text, to);
        pdf.text += "c ";
    });
}

int pdfCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
               void* path) {
    return appendToPdf(path, to, [control1, control2, to](PdfPath& pdf) {
        appendPdfPoint(pdf.text, control1);
        appendPdfPoint(pdf.text, control2);
        appendPdfPoint(pdf.text, to);
        pdf.text += "c ";
    });
}

} // namespace

FT_Error appendSvgPath(FT_Outline& outline, std::string& path) {
    static const FT_Outline_Funcs writer{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    const std::size_t start = path.size();
    const FT_Error error = FT_Outline_Decompose(&outline, &writer, &path);
    if (error == 0 && path.size() > start) {
        path += 'Z';
    }
    return error;
}

FT_Error appendPdfPath(FT_Outline& outline, std::string& path) {
    static const FT_Outline_Funcs writer{pdfMoveTo, pdfLineTo, pdfConicTo, pdfCubicTo, 0, 0};
    PdfPath pdf;
    FT_Error error = FT_Outline_Decompose(&outline, &writer, &pdf);
    if (error == 0 && !pdf.text.empty()) {
        try {
            path += pdf.text;
            path += "h ";
        } catch (const std::bad_alloc&) {
            error = FT_Err_Out_Of_Memory;
        }
    }
    return error;
}

} // namespace picture
