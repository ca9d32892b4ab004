#pragma once

#include "indexed_image.h"
#include "picture_kind.h"

namespace artgen {

// The glyph strip a button reads: the normal image on the left and, beside
// it, the greyed image shown while the button is disabled.
IndexedImage glyphWithDisabledImage(const IndexedImage& normal, const PictureKind& glyphKind);

} // namespace artgen
