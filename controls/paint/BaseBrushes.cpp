/*
 * Makes four solid brushes once and hands the same handles to every caller, so no caller may
 * delete one. The handles are atomic, so a getter can run on another thread while the brushes are
 * being made; it may then find some set and others still null.
 */
#include "controls/paint/BaseBrushes.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/Brush.h"
#include "vocabulary/WindowTranslation.h"

#include <atomic>
#include <mutex>

namespace {

struct BaseBrushes {
    std::atomic<HBRUSH> window = nullptr;
    std::atomic<HBRUSH> light = nullptr;
    std::atomic<HBRUSH> line = nullptr;
    std::atomic<HBRUSH> edit = nullptr;
};

BaseBrushes g_baseBrushes;

}  // namespace

void CreateBaseBrushes()
{
    static std::once_flag made;
    // A second caller waits here until the first has finished, so all four assignments are done
    // when CreateBaseBrushes returns.
    std::call_once(made, [] {
        g_baseBrushes.window = ::CreateSolidBrush(GetThemeColor(THEME_WINDOW));
        g_baseBrushes.light = ::CreateSolidBrush(GetThemeColor(THEME_WINDOW_LIGHT));
        g_baseBrushes.line = ::CreateSolidBrush(GetThemeColor(THEME_LINE));
        g_baseBrushes.edit = ::CreateSolidBrush(RGB(255, 255, 255));
        SetThemeBackgroundBrush(g_baseBrushes.window);
    });
}

HBRUSH GetWindowBrush()
{
    return g_baseBrushes.window;
}

HBRUSH GetWindowLightBrush()
{
    return g_baseBrushes.light;
}

HBRUSH GetLineBrush()
{
    return g_baseBrushes.line;
}

HBRUSH GetEditBrush()
{
    return g_baseBrushes.edit;
}
