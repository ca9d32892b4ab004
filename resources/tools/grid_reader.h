#pragma once

#include "indexed_image.h"
#include "picture_kind.h"

#include <filesystem>

namespace artgen {

// Reads a pixel grid (format described in resources/art/README.md) and
// checks it against its kind: size, legend characters and allowed colours.
// Throws ArtworkError naming the file and line of the first fault.
IndexedImage readGrid(const std::filesystem::path& file, const PictureKind& kind);

} // namespace artgen
