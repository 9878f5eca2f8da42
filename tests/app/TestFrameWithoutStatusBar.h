#pragma once
// For the shell's tests: a main frame whose status bar cannot be made, and a document thread whose
// window run makes that frame.

#include "app/VantorMainFrame.h"
#include "app/VantorUIThread.h"

#include <memory>

namespace test {

class FrameWithoutStatusBar final : public CVantorMainFrame {
public:
    using CVantorMainFrame::CVantorMainFrame;

protected:
    bool CreateStatusBar() override { return false; }
};

class ThreadWithoutStatusBar final : public CVantorUIThread {
protected:
    std::unique_ptr<CVantorMainFrame> NewMainFrame() override { return std::make_unique<FrameWithoutStatusBar>(*this); }
};

}  // namespace test
