#pragma once
// The font set-up is the largest single part of start-up: fontconfig reads its configuration
// (some fifty files) and its caches, then the toolkit builds its list of installed fonts from
// them. None of it draws anything, so it runs on a thread of its own: fontconfig's part while
// the toolkit starts, the toolkit's list while the main thread finishes the toolkit's set-up.
// The first font waits for it: fontconfig, asked for meanwhile on the main thread, would read
// everything a second time.

// Before the toolkit is created.
void startFontSetUp();
// Once the toolkit exists: the thread may go on to the toolkit's font list.
void fontSetUpMayUseToolkit();
// Before the first font is asked for, and before the toolkit ends. Returns at once when nothing
// was started; without the toolkit announced, the thread stops after fontconfig's part.
void awaitFontSetUp();
