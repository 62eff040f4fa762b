#include "window/LocalePaper.h"

#include <cstdint>

#include <langinfo.h>
#include <locale.h>

namespace window {
namespace {

constexpr double PointsPerMillimetre = 72 / 25.4;

// The papers the C library's locales name, in their whole millimetres, and their exact sizes.
struct NamedPaper {
    unsigned widthMillimetres;
    unsigned heightMillimetres;
    picture::PaperPoints exact;
};

constexpr NamedPaper namedPapers[] = {
    {210, 297, {210 * PointsPerMillimetre, 297 * PointsPerMillimetre}},
    // US Letter, 8.5 x 11 inches.
    {216, 279, {612, 792}},
};

// A number of the locale's paper: the C library gives it in the place of the text's address.
unsigned paperNumber(nl_item item, locale_t locale) {
    return unsigned(reinterpret_cast<std::uintptr_t>(nl_langinfo_l(item, locale)));
}

} // namespace

picture::PaperPoints localePaper() {
    // Read afresh from the environment, whatever the program's own setting of LC_PAPER is.
    locale_t locale = newlocale(LC_PAPER_MASK, "", nullptr);
    if (locale == nullptr) {
        locale = newlocale(LC_PAPER_MASK, "C", nullptr);
    }
    if (locale == nullptr) {
        return namedPapers[0].exact;
    }
    const unsigned width = paperNumber(_NL_PAPER_WIDTH, locale);
    const unsigned height = paperNumber(_NL_PAPER_HEIGHT, locale);
    freelocale(locale);
    for (const NamedPaper& paper : namedPapers) {
        if (paper.widthMillimetres == width && paper.heightMillimetres == height) {
            return paper.exact;
        }
    }
    if (width == 0 || height == 0) {
        return namedPapers[0].exact;
    }
    return {width * PointsPerMillimetre, height * PointsPerMillimetre};
}

} // namespace window
