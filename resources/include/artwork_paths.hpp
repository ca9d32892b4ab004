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

} // namespace artwork
