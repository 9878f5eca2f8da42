#pragma once
// The back end without a display: each top-level window paints into an image of its size in
// memory, which a test or a headless run reads back (WindowRendering.h). A size change keeps the
// pixels that the two sizes share, as a display's window would until the window repaints. Tests
// hand input to the windows as a display's devices would, through Input.h, and read back the
// areas that were presented and the cursor shown.

#include "platform/ui/BackEnd.h"

#include <map>
#include <mutex>
#include <vector>

class HeadlessBackEnd final : public BackEnd {
public:
    void TopLevelCreated(HWND window) override;
    void TopLevelChanged(HWND window) override;
    void TopLevelDestroyed(HWND window) override;
    std::shared_ptr<DrawingSurface> Surface(HWND window) override;
    void Present(HWND topLevel, const RECT& area) override;
    void ShowCursorShape(HCURSOR cursor) override;

    // The areas presented for the window since it was last asked, oldest first.
    std::vector<RECT> TakePresented(HWND topLevel);
    // The cursor that would show.
    HCURSOR ShownCursor();

private:
    void Fit(HWND window);

    std::mutex m_lock;
    std::map<HWND, std::shared_ptr<DrawingSurface>> m_surfaces;
    std::map<HWND, std::vector<RECT>> m_presented;
    HCURSOR m_cursor = nullptr;
};
