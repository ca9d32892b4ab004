#include "artwork_paths.h"

namespace artwork {

const char tickPicture[] = ":/artwork/tick.bmp";
const char crossPicture[] = ":/artwork/cross.bmp";
const char retryGlyph[] = ":/artwork/BBRETRY.bmp";
const char ignoreGlyph[] = ":/artwork/BBIGNORE.bmp";
const char helpGlyph[] = ":/artwork/BBHELP.bmp";
const char closeGlyph[] = ":/artwork/BBCLOSE.bmp";
const char programIcon[] = ":/artwork/mainicon.ico";

const char retryGlyphPixels[] = ":/artwork/BBRETRY.pixels";
const char ignoreGlyphPixels[] = ":/artwork/BBIGNORE.pixels";
const char helpGlyphPixels[] = ":/artwork/BBHELP.pixels";
const char closeGlyphPixels[] = ":/artwork/BBCLOSE.pixels";
const char programIconPixels[] = ":/artwork/mainicon.pixels";
const char informationIconPixels[] = ":/artwork/information.pixels";
const char errorIconPixels[] = ":/artwork/error.pixels";

} // namespace artwork
