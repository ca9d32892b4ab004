#pragma once
// Works round a hang in the end of Qt 6.4's Wayland plugin (QtWaylandClient::QWaylandDisplay,
// seen with 6.4.2; no fixing release known). The toolkit reads the compositor's socket on a
// thread of its own, and the main thread announces each of that thread's reads for it
// (wl_display_prepare_read). When the toolkit goes while an announced read has not yet been
// taken up, that thread ends without it, and the toolkit's second reader (frame callbacks) then
// waits for it for ever. A round trip to the compositor cannot finish before every announced
// read has been taken up, and afterwards the main thread announces nothing more. Called last
// before the toolkit goes; nothing on any other platform.

void settleWaylandConnection();
