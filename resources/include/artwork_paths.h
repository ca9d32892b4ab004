#pragma once

// Where the embedded artwork sits in the Qt resources.
namespace artwork {

extern const char tickPicture[];
extern const char crossPicture[];
extern const char retryGlyph[];
extern const char ignoreGlyph[];
extern const char helpGlyph[];
extern const char closeGlyph[];
extern const char programIcon[];

// The same glyphs and icon as ready pixels (see pixels/to_pixels.cpp).
extern const char retryGlyphPixels[];
extern const char ignoreGlyphPixels[];
extern const char helpGlyphPixels[];
extern const char closeGlyphPixels[];
extern const char programIconPixels[];
// The message boxes' icons, 32 x 32 on a transparent background.
extern const char informationIconPixels[];
extern const char errorIconPixels[];

} // namespace artwork
