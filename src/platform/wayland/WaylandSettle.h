#pragma once
// On Wayland the toolkit reads the compositor's socket on a thread of its own, and the main
// thread announces each of that thread's reads for it (wl_display_prepare_read). When the
// toolkit goes while an announced read has not yet been taken up, that thread ends without it,
// and the toolkit's second reader (frame callbacks) then waits for it for ever: the program
// hangs in its end. A round trip to the compositor cannot finish before every announced read
// has been taken up, and afterwards the main thread announces nothing more. Called last before
// the toolkit goes; nothing on any other platform.

void settleWaylandConnection();
