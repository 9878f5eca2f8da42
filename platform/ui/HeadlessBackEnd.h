#pragma once
// The back end without a display: each top-level window paints into an image of its size in
// memory, which a test or a headless run reads back (WindowRendering.h). Tests hand input to the
// windows as a display's devices would, through Input.h.

#include "platform/ui/BackEnd.h"

#include <map>
#include <mutex>

class HeadlessBackEnd final : public BackEnd {
public:
    void TopLevelCreated(HWND window) override;
    void TopLevelChanged(HWND window) override;
    void TopLevelDestroyed(HWND window) override;
    std::shared_ptr<PixelImage> Surface(HWND window) override;

private:
    // A surface that no longer has the window's size is replaced by a blank one that has.
    void Fit(HWND window);

    std::mutex m_lock;
    std::map<HWND, std::shared_ptr<PixelImage>> m_surfaces;
};
