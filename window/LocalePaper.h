#pragma once

#include "picture/PdfPicture.h"

namespace window {

// The paper of the user's locale (LC_PAPER, as LC_ALL and LANG set it), as the C library describes
// it in whole millimetres: A4 and US Letter as their exact sizes, any other as its millimetres.
// A4 where the locale cannot be had, as the C locale has it.
picture::PaperPoints localePaper();

} // namespace window
