#include "platform/ui/BackEnd.h"
#include "platform/ui/Invalidation.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/WindowGeometry.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowRendering.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A window that fills its client area on its top-level window's surface with one colour.
class FillingWindow {
public:
    FillingWindow(std::uint32_t colour, std::vector<HWND>& painted)
        : m_script([this, colour, &painted](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            painted.push_back(window);
            Fill(window, colour);
            ValidateRect(window, nullptr);
            return 0;
        })
    {
    }

    HWND Create(HWND parent, DWORD style, RECT rect) { return m_script.Create(parent, style, rect); }
    void SetTopLevel(HWND topLevel) { m_topLevel = topLevel; }

private:
    void Fill(HWND window, std::uint32_t colour) const
    {
        const auto surface = BackEnd::Current().Surface(m_topLevel);
        RECT rect;
        GetWindowRect(window, &rect);
        RECT top;
        GetWindowRect(m_topLevel, &top);
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                surface->At(x - top.left, y - top.top) = colour;
        }
    }

    ScriptedWindow m_script;
    HWND m_topLevel = nullptr;
};

}  // namespace

TEST(Painting, RenderingPaintsParentsFirstAndGivesBackTheirPixels)
{
    std::vector<HWND> painted;
    FillingWindow topFill(0xFF000010, painted);
    FillingWindow lowFill(0xFF002000, painted);
    FillingWindow highFill(0xFF300000, painted);
    FillingWindow hiddenFill(0xFFFFFFFF, painted);
    const HWND top = topFill.Create(nullptr, 0, RECT{100, 100, 140, 130});
    for (FillingWindow* fill : {&topFill, &lowFill, &highFill, &hiddenFill})
        fill->SetTopLevel(top);
    const HWND high = highFill.Create(top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 30, 20});
    const HWND low = lowFill.Create(top, WS_CHILD | WS_VISIBLE, RECT{5, 5, 20, 15});
    hiddenFill.Create(top, WS_CHILD, RECT{0, 0, 40, 30});

    const auto image = RenderWindow(top);
    ASSERT_TRUE(image);
    EXPECT_EQ(painted, (std::vector<HWND>{top, low, high})) << "a hidden top-level window renders too";
    ASSERT_EQ(image->Width(), 40);
    ASSERT_EQ(image->Height(), 30);
    EXPECT_EQ(image->At(0, 0), 0xFF000010u);
    EXPECT_EQ(image->At(6, 6), 0xFF002000u);
    EXPECT_EQ(image->At(15, 12), 0xFF300000u) << "the higher sibling paints last";
    EXPECT_EQ(image->At(39, 29), 0xFF000010u);

    const auto part = RenderWindow(high);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Width(), 20);
    EXPECT_EQ(part->At(0, 0), 0xFF300000u);
    EXPECT_EQ(part->At(19, 9), 0xFF300000u);
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE)) << "every window painted was validated";

    DestroyWindow(top);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(RenderWindow(top));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(BackEnd::Current().Surface(top), nullptr) << "the surface went with its window";
}

TEST(Painting, ATopLevelWindowsSurfaceFollowsItsSize)
{
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, 0, RECT{0, 0, 30, 20});
    ASSERT_NE(BackEnd::Current().Surface(window), nullptr);
    EXPECT_EQ(BackEnd::Current().Surface(window)->Width(), 30);
    MoveWindow(window, 5, 5, 60, 10, TRUE);
    EXPECT_EQ(BackEnd::Current().Surface(window)->Width(), 60);
    EXPECT_EQ(BackEnd::Current().Surface(window)->Height(), 10);
    ScriptedWindow childScript;
    const HWND child = childScript.Create(window, WS_CHILD, RECT{0, 0, 5, 5});
    EXPECT_EQ(BackEnd::Current().Surface(child), nullptr) << "child windows are the layer's own";
    DestroyWindow(window);
}

TEST(Painting, InvalidatedAreasGatherUntilValidated)
{
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{0, 0, 100, 100});
    ValidateRect(window, nullptr);
    const RECT first{10, 10, 20, 20};
    const RECT second{50, 60, 70, 80};
    const RECT outside{90, 90, 300, 300};
    InvalidateRect(window, &first, FALSE);
    InvalidateRect(window, &second, FALSE);
    InvalidateRect(window, &outside, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update, (RECT{10, 10, 100, 100})) << "gathered, and cut to the client area";

    ValidateRect(window, &first);
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE)) << "a part validated leaves the rest";
    const RECT all{0, 0, 100, 100};
    ValidateRect(window, &all);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update, (RECT{}));

    ShowWindow(window, SW_HIDE);
    InvalidateRect(window, nullptr, FALSE);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "a hidden window takes no paint request";
    DestroyWindow(window);
}

TEST(Painting, APaintRequestGivesPaintUntilItIsValidated)
{
    int paints = 0;
    ScriptedWindow script([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        if (++paints == 2)
            ValidateRect(window, nullptr);
        return 0;
    });
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{0, 0, 10, 10});
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&message);
    EXPECT_EQ(paints, 2);
    InvalidateRect(window, nullptr, FALSE);
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_EQ(paints, 3) << "painted at once";
    DestroyWindow(window);
}
