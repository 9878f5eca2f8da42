#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/images/Icon.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Static.h"
#include "tests/platform/ui/controls/ControlHost.h"
#include "tests/support/gdi/TestFonts.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr RECT kLabelRect{20, 20, 180, 60};
constexpr COLORREF kLabelText = RGB(200, 0, 0);
constexpr COLORREF kLabelBack = RGB(0, 0, 160);
constexpr COLORREF kParentFill = RGB(0, 150, 0);

void SetStyleBits(HWND window, DWORD bits, bool on)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
    SetWindowLongPtr(window, GWL_STYLE, static_cast<LONG_PTR>(on ? style | bits : style & ~bits));
}

// Within a step of rounding in each channel, as text drawn over a background leaves its core.
bool IsNear(std::uint32_t pixel, COLORREF colour)
{
    const std::uint32_t wanted = PixelOf(colour);
    for (const int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((wanted >> shift) & 0xFF)) > 2)
            return false;
    }
    return true;
}

// Counts the host's pixels of the colour inside the rectangle of its client area.
int CountIn(HWND host, const RECT& rect, COLORREF colour)
{
    const PixelImage pixels = PixelsOf(host);
    int count = 0;
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x)
            count += IsNear(pixels.At(x, y), colour) ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(Static, SsNotifyTurnedOnAndOffStartsAndStopsItsClicks)
{
    ControlHost host;
    const HWND label = host.Add(kStaticClassName, SS_LEFT, L"Label", kLabelRect, 31);
    const auto clickLabel = [&] {
        host.Clear();
        Click(ScreenCentre(label));
        PumpUntilIdle();
    };
    clickLabel();
    EXPECT_EQ(host.Count(STN_CLICKED), 0);
    EXPECT_EQ(host.Seen({WM_LBUTTONDOWN}).size(), 1u) << "the parent takes the click";

    SetStyleBits(label, SS_NOTIFY, true);
    clickLabel();
    ASSERT_EQ(host.Commands().size(), 1u);
    EXPECT_EQ(host.Commands()[0].id, 31u);
    EXPECT_EQ(host.Commands()[0].code, STN_CLICKED);
    EXPECT_TRUE(host.Seen({WM_LBUTTONDOWN}).empty());
    host.Clear();
    DoubleClick(ScreenCentre(label));
    PumpUntilIdle();
    EXPECT_EQ(host.Count(STN_DBLCLK), 1);

    SetStyleBits(label, SS_NOTIFY, false);
    clickLabel();
    EXPECT_TRUE(host.Commands().empty());
    EXPECT_EQ(host.Seen({WM_LBUTTONDOWN}).size(), 1u);
}

TEST(Static, AClickPassesThroughALabelToTheWindowBelowIt)
{
    // Made before the host, so that they outlive the windows inside it.
    InputLog log;
    LoggedWindow below(log, false);
    ControlHost host;
    const HWND under = below.Create(host.Window(), WS_CHILD | WS_VISIBLE, RECT{10, 10, 200, 100});
    const HWND label = host.Add(kStaticClassName, SS_LEFT, L"Over it", kLabelRect);
    SetWindowPos(label, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_EQ(WindowFromPoint(ScreenCentre(label)), label);
    host.Clear();
    Click(ScreenCentre(label));
    PumpUntilIdle();
    const auto got = log.Of(under, {WM_LBUTTONDOWN});
    ASSERT_EQ(got.size(), 1u);
    POINT expected = ScreenCentre(label);
    ScreenToClient(under, &expected);
    EXPECT_EQ(GET_X_LPARAM(got[0].lParam), expected.x) << "in the client coordinates of the window below";
    EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), expected.y);
    EXPECT_TRUE(host.Seen({WM_LBUTTONDOWN}).empty());
}

TEST(Static, TheParentsBrushAndTextColourShowInTheLabel)
{
    const HBRUSH back = CreateSolidBrush(kLabelBack);
    ControlHost host(RECT{16000, 16000, 16300, 16150}, 0, [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CTLCOLORSTATIC)
            return std::nullopt;
        SetTextColor(reinterpret_cast<HDC>(wParam), kLabelText);
        return reinterpret_cast<LRESULT>(back);
    });
    const LOGFONTW description = TestLogFont(L"Tahoma", -24, FW_BOLD);
    const HFONT font = CreateFontIndirectW(&description);
    const HWND label = host.Add(kStaticClassName, SS_CENTER, L"WWW", kLabelRect);
    SendMessage(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    PumpUntilIdle();
    const int area = (kLabelRect.right - kLabelRect.left) * (kLabelRect.bottom - kLabelRect.top);
    const int text = CountIn(host.Window(), kLabelRect, kLabelText);
    const int background = CountIn(host.Window(), kLabelRect, kLabelBack);
    EXPECT_GT(text, 50) << "the text in the parent's colour";
    EXPECT_GT(background, area / 2) << "the background in the parent's brush";
    DestroyWindow(label);
    DeleteObject(font);
    DeleteObject(back);
}

TEST(Static, ATransparentLabelLeavesItsBackgroundToTheParent)
{
    const HBRUSH fill = CreateSolidBrush(kParentFill);
    ControlHost host(RECT{16000, 16000, 16300, 16150}, 0, [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT client{};
        GetClientRect(window, &client);
        FillRect(dc, &client, fill);
        EndPaint(window, &paint);
        return 0;
    });
    const int area = (kLabelRect.right - kLabelRect.left) * (kLabelRect.bottom - kLabelRect.top);
    const HWND opaque = host.Add(kStaticClassName, SS_LEFT, L"", kLabelRect);
    EXPECT_EQ(CountIn(host.Window(), kLabelRect, GetSysColor(COLOR_BTNFACE)), area);
    DestroyWindow(opaque);
    const HWND transparent = host.Add(kStaticClassName, SS_LEFT, L"", kLabelRect, 100, WS_EX_TRANSPARENT);
    EXPECT_EQ(CountIn(host.Window(), kLabelRect, kParentFill), area);

    // Its text drawn over the parent's, and changed: the parent's background shows again under it.
    const LOGFONTW description = TestLogFont(L"Tahoma", -24, FW_BOLD);
    const HFONT font = CreateFontIndirectW(&description);
    SendMessage(transparent, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowText(transparent, L"WWW");
    PumpUntilIdle();
    const int underText = CountIn(host.Window(), kLabelRect, kParentFill);
    EXPECT_LT(underText, area - 50) << "the text shows";
    EXPECT_GT(underText, area / 2) << "over the parent's background";
    SetWindowText(transparent, L".");
    PumpUntilIdle();
    EXPECT_GT(CountIn(host.Window(), kLabelRect, kParentFill), area - 40) << "the old text is gone";
    DestroyWindow(transparent);
    DeleteObject(font);
    DeleteObject(fill);
}

TEST(Static, TheTypeAlignsTheTextAndCentreImageCentresItsLine)
{
    ControlHost host;
    const LOGFONTW description = TestLogFont(L"Tahoma", -13);
    const HFONT font = CreateFontIndirectW(&description);
    constexpr RECT kTallLabel{20, 20, 220, 80};
    const struct {
        DWORD style;
        LONG left;    // where the ink's middle lies, in pixels from the label's left and top
        LONG top;
    } cases[] = {
        {SS_LEFT, 20, 8},
        {SS_CENTER, 100, 8},
        {SS_RIGHT, 180, 8},
        {SS_LEFT | SS_CENTERIMAGE, 20, 30},
        {SS_RIGHT | SS_CENTERIMAGE, 180, 30},
    };
    for (const auto& each : cases) {
        const HWND label = host.Add(kStaticClassName, each.style, L"Text", kTallLabel);
        SendMessage(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        PumpUntilIdle();
        const PixelImage pixels = PixelsOf(host.Window());
        RECT ink{kTallLabel.right, kTallLabel.bottom, kTallLabel.left, kTallLabel.top};
        for (LONG y = kTallLabel.top; y < kTallLabel.bottom; ++y) {
            for (LONG x = kTallLabel.left; x < kTallLabel.right; ++x) {
                if (IsNear(pixels.At(x, y), GetSysColor(COLOR_BTNFACE)))
                    continue;
                ink = RECT{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
            }
        }
        ASSERT_LT(ink.left, ink.right) << each.style << ": the text shows";
        EXPECT_NEAR((ink.left + ink.right) / 2 - kTallLabel.left, each.left, 12) << each.style;
        EXPECT_NEAR((ink.top + ink.bottom) / 2 - kTallLabel.top, each.top, 4) << each.style;
        DestroyWindow(label);
    }
    DeleteObject(font);
}

TEST(Static, IconsAndBitmapsAreKeptByKindAndDrawn)
{
    ControlHost host;
    const HWND label = host.Add(kStaticClassName, SS_ICON | SS_CENTERIMAGE, L"", kLabelRect);
    const HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    const int face = (kLabelRect.right - kLabelRect.left) * (kLabelRect.bottom - kLabelRect.top);
    EXPECT_EQ(CountIn(host.Window(), kLabelRect, GetSysColor(COLOR_BTNFACE)), face);
    EXPECT_EQ(SendMessage(label, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
    EXPECT_EQ(SendMessage(label, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(SendMessage(label, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    PumpUntilIdle();
    EXPECT_LT(CountIn(host.Window(), kLabelRect, GetSysColor(COLOR_BTNFACE)), face) << "the icon shows";
    EXPECT_EQ(SendMessage(label, STM_SETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
    PumpUntilIdle();
    EXPECT_EQ(CountIn(host.Window(), kLabelRect, GetSysColor(COLOR_BTNFACE)), face) << "and goes with it";
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    DestroyWindow(label);
    DestroyIcon(icon);
}
