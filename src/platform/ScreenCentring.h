#pragma once
// Puts a top-level window in the middle of the screen. The desktop's frame is known only once
// the window is framed, so the whole frame is centred again then, before the user can have
// moved it. Where the screen is smaller than the window, its edge goes to the screen's edge.

class QWidget;

// Call from the window's show event, after the toolkit has given it its size.
void centreOnScreen(QWidget& window);
