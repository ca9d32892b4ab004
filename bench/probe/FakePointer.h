#pragma once
// The mouse, through XTEST: the server turns these requests into the same input events a real
// device produces, so the program under test sees no difference.

#include "XSession.h"

#include <cstdint>

class FakePointer {
public:
    explicit FakePointer(XSession& session) : m_session(session) {}

    void moveTo(std::int16_t rootX, std::int16_t rootY);
    void press();
    void release();

private:
    void send(std::uint8_t type, std::uint8_t detail, std::int16_t rootX = 0, std::int16_t rootY = 0);

    XSession& m_session;
};
