#pragma once
// A memory canvas (MemoryCanvas.h) with a framework context attached to it for its life.

#include "platform/mfc/DC.h"
#include "tests/support/gdi/MemoryCanvas.h"

class FrameworkCanvas : public MemoryCanvas {
public:
    FrameworkCanvas(int width, int height);
    ~FrameworkCanvas();

    CDC dc;
};
