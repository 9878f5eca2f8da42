#pragma once
// The back end without a display: each top-level window paints into an image of its size in
// memory, which a test or a headless run reads back (WindowRendering.h). A size change keeps the
// pixels that the two sizes share, as a display's window would until the window repaints. Tests
// hand input to the windows as a display's devices would, through Input.h, and read back the
// areas that were presented and the cursor shown. It has one monitor of 1920 x 1080 at 96 dots per
// inch whose work area is the whole screen, and an English keyboard, until tests set others.

#include "platform/ui/display/BackEnd.h"

#include <atomic>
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
    void CaptureChanged(HWND capture) override;
    void SizeMoveLoop(HWND window, bool starts) override;
    void Activated(HWND topLevel) override;
    std::vector<DisplayMonitor> Monitors() override;
    LANGID KeyboardLanguage() override;
    // Only while a test drives it (SetDriven): a headless run has no one at its windows.
    bool SomeoneAnswers() override;

    // The areas presented for the window since it was last asked, oldest first.
    std::vector<RECT> TakePresented(HWND topLevel);
    // The cursor that would show.
    HCURSOR ShownCursor();
    // The window that the user moves or sizes now, or null.
    HWND SizeMoving();
    // The one monitor it starts with.
    static std::vector<DisplayMonitor> StartingMonitors();
    // As a display's monitors change: the windows hear of it. The list must not be empty.
    void SetMonitors(std::vector<DisplayMonitor> monitors);
    void SetKeyboardLanguage(LANGID language);
    void SetDriven(bool driven);

private:
    void Fit(HWND window);

    std::mutex m_lock;
    std::map<HWND, std::shared_ptr<DrawingSurface>> m_surfaces;
    std::map<HWND, std::vector<RECT>> m_presented;
    HCURSOR m_cursor = nullptr;
    HWND m_sizeMoving = nullptr;
    std::vector<DisplayMonitor> m_monitors = StartingMonitors();
    LANGID m_keyboardLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);
    std::atomic<bool> m_driven = false;
};
