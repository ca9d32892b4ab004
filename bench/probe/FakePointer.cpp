#include "FakePointer.h"

#include <xcb/xtest.h>

namespace {
constexpr std::uint8_t kLeftButton = 1;
}

void FakePointer::send(std::uint8_t type, std::uint8_t detail, std::int16_t rootX, std::int16_t rootY)
{
    xcb_test_fake_input(m_session.connection(), type, detail, XCB_CURRENT_TIME, m_session.root(), rootX, rootY, 0);
    xcb_flush(m_session.connection());
}

void FakePointer::moveTo(std::int16_t rootX, std::int16_t rootY)
{
    send(XCB_MOTION_NOTIFY, 0, rootX, rootY); // detail 0: absolute position
}

void FakePointer::press()
{
    send(XCB_BUTTON_PRESS, kLeftButton);
}

void FakePointer::release()
{
    send(XCB_BUTTON_RELEASE, kLeftButton);
}
