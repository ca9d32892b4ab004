#pragma once
// Places as screen readers and magnifiers take them: in the pixels of the screen. The toolkit's
// accessible interfaces give every rectangle in its scaled, device-independent pixels, and its
// AT-SPI bridge passes them on unchanged (Qt 6.4, QSpiAccessibleBridge's AtSpiAdaptor; later
// releases alike), while on X11 AT-SPI's screen coordinates are the X screen's pixels: at a text
// scale of 125 % every place came out a fifth too near the screen's corner and too small.

class QAccessibleInterface;

// An interface that answers as `shown` does, its rectangles and points in the screen's pixels.
// `shown` stays the toolkit's cache's to delete, as this one is.
QAccessibleInterface* inScreenPixels(QAccessibleInterface* shown);
