#pragma once
// What a button asks of the window it sits on: to close, or to take the button's modal result.
// The forms answer it; the control kinds know no more of them.

#include "controls/Types.h"

class THostWindow {
public:
    virtual void Close() = 0;
    virtual void SetModalResult(morvane::TModalResult result) = 0;

protected:
    ~THostWindow() = default;
};
