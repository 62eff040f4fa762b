#pragma once

#include <ft2build.h>
#include FT_OUTLINE_H

#include <string>

namespace picture {

// A glyph's outline written out in pixels, the pen on the baseline at (0, 0), y growing downwards,
// each contour closed. Each returns FreeType's error, FT_Err_Out_Of_Memory when memory ran out,
// with path then holding part of the outline.

// As SVG path data.
FT_Error appendSvgPath(FT_Outline& outline, std::string& path);

// As PDF path operators, ending with a space, ready for the one that fills them. PDF has no
// quadratic curve: each is drawn as the cubic one it is.
FT_Error appendPdfPath(FT_Outline& outline, std::string& path);

} // namespace picture
