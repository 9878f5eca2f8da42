/*
 * Hands callers the block the installed lookup finds for their thread, or else a thread-local
 * block of defaults.
 */
#include "graphics/GrfxTextSettings.h"

#include <array>
#include <atomic>

namespace {

constexpr size_t kExtentBufferSize = 2048;

std::atomic<CGrfxTextSettingsLookup*> g_textSettingsLookup{nullptr};

}  // namespace

void SetGrfxTextSettingsLookup(CGrfxTextSettingsLookup* lookup)
{
    g_textSettingsLookup.store(lookup);
}

CGrfxTextSettings& GetGrfxTextSettings()
{
    // Loaded once, so the null test and the call use one pointer even if another thread swaps it
    // meanwhile.
    if (CGrfxTextSettingsLookup* lookup = g_textSettingsLookup.load()) {
        if (CGrfxTextSettings* settings = lookup->GetThreadTextSettings())
            return *settings;
    }
    thread_local CGrfxTextSettings defaults;
    return defaults;
}

std::span<int> GetGrfxExtentBuffer()
{
    thread_local std::array<int, kExtentBufferSize> extents{};
    return extents;
}
