#include "WindowReader.h"

#include <xcb/shm.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>

WindowReader::WindowReader(XSession& session, std::size_t maxBytes) : m_session(session), m_maxBytes(maxBytes)
{
    const int id = shmget(IPC_PRIVATE, maxBytes, IPC_CREAT | 0600);
    if (id < 0)
        throw std::runtime_error("shmget failed");
    m_memory = shmat(id, nullptr, SHM_RDONLY);
    xcb_connection_t* connection = session.connection();
    m_segment = xcb_generate_id(connection);
    xcb_void_cookie_t attached = xcb_shm_attach_checked(connection, m_segment, id, 0);
    xcb_generic_error_t* error = xcb_request_check(connection, attached);
    // Marked for removal now that both sides hold it: it goes with the last of them.
    shmctl(id, IPC_RMID, nullptr);
    if (error || m_memory == reinterpret_cast<void*>(-1)) {
        std::free(error);
        throw std::runtime_error("the X server cannot share memory with the probe");
    }
    // The first time the server writes into a page of the segment it takes a page fault; at the
    // first reading of a start-up that stalled the one server the program waits on too (1-3 ms).
    // So the server writes a screenful into the segment now, before any program starts: more
    // than any window on that screen needs.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint16_t width = screen->width_in_pixels;
    const std::uint16_t height = std::uint16_t(std::min<std::size_t>(screen->height_in_pixels, maxBytes / 4 / width));
    std::free(xcb_shm_get_image_reply(connection,
                                      xcb_shm_get_image(connection, session.root(), 0, 0, width, height, ~0u,
                                                        XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment, 0),
                                      nullptr));
}

WindowReader::~WindowReader()
{
    xcb_shm_detach(m_session.connection(), m_segment);
    xcb_flush(m_session.connection());
    shmdt(m_memory);
}

Snapshot WindowReader::read(xcb_window_t window, std::uint16_t width, std::uint16_t height)
{
    if (std::size_t(width) * height * 4 > m_maxBytes)
        throw std::runtime_error("window larger than the shared segment");
    xcb_connection_t* connection = m_session.connection();
    const xcb_shm_get_image_cookie_t cookie =
        xcb_shm_get_image(connection, window, 0, 0, width, height, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment, 0);
    xcb_generic_error_t* error = nullptr;
    xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(connection, cookie, &error);
    if (!reply) {
        std::free(error);
        throw std::runtime_error("cannot read the window's content");
    }
    const std::string_view pixels(static_cast<const char*>(m_memory), reply->size);
    std::free(reply);
    return {std::hash<std::string_view>{}(pixels)};
}
