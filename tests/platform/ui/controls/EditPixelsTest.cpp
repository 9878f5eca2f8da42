#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/EditCaret.h"
#include "tests/platform/ui/controls/EditFixture.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/gdi/TestFonts.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// A font for the life of a test.
class EditFont {
public:
    EditFont()
    {
        const LOGFONTW description = TestLogFont(L"Tahoma", -13);
        m_font = CreateFontIndirectW(&description);
    }
    ~EditFont() { DeleteObject(m_font); }
    EditFont(const EditFont&) = delete;
    EditFont& operator=(const EditFont&) = delete;

    HFONT Handle() const { return m_font; }

private:
    HFONT m_font = nullptr;
};

// The caret's column in the host's pixels, at mid-height of its line.
POINT CaretPixel(HWND edit, std::size_t position)
{
    const auto answer = static_cast<DWORD>(SendMessage(edit, EM_POSFROMCHAR, position, 0));
    POINT at{static_cast<SHORT>(LOWORD(answer)), static_cast<SHORT>(HIWORD(answer)) + 6};
    MapWindowPoints(edit, GetParent(edit), &at, 1);
    return at;
}

bool HasNoTimerMessage(const std::vector<UINT>& taken)
{
    return std::ranges::none_of(taken, [](UINT message) { return message == WM_TIMER || message == WM_SYSTIMER; });
}

}  // namespace

TEST(EditPixels, TheCaretBlinksOnTheClockOnlyWithTheFocus)
{
    ManualClock clock;
    EditFont font;
    EditHost host;
    const struct {
        const char* name;
        DWORD exStyle;
        std::size_t caret;
    } orders[] = {
        {"left to right, at the end", 0, 5},
        {"right to left, at the start", WS_EX_RTLREADING | WS_EX_RIGHT, 0},
    };
    for (const auto& order : orders) {
        const HWND edit = host.AddEdit(0, order.exStyle, L"\u05D0\u05D1 ab");
        SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), TRUE);
        SetFocus(edit);
        SendMessage(edit, EM_SETSEL, order.caret, order.caret);
        PumpUntilIdle();
        const POINT caret = CaretPixel(edit, order.caret);
        EXPECT_EQ(PixelsOf(host.Window()).At(caret.x, caret.y), kBlack) << order.name << ": shown at once";
        clock.Advance(GetCaretBlinkTime());
        EXPECT_TRUE(HasNoTimerMessage(PumpUntilIdle())) << order.name;
        EXPECT_EQ(PixelsOf(host.Window()).At(caret.x, caret.y), kWhite) << order.name << ": hidden";
        clock.Advance(GetCaretBlinkTime());
        PumpUntilIdle();
        EXPECT_EQ(PixelsOf(host.Window()).At(caret.x, caret.y), kBlack) << order.name << ": shown again";

        // A paint keeps it where it is.
        InvalidateRect(edit, nullptr, TRUE);
        PumpUntilIdle();
        EXPECT_EQ(PixelsOf(host.Window()).At(caret.x, caret.y), kBlack) << order.name << ": painted over";

        SetFocus(host.Window());
        PumpUntilIdle();
        for (int blink = 0; blink < 3; ++blink) {
            EXPECT_EQ(PixelsOf(host.Window()).At(caret.x, caret.y), kWhite) << order.name << ": without the focus";
            clock.Advance(GetCaretBlinkTime());
            PumpUntilIdle();
        }
        DestroyWindow(edit);
    }
}

TEST(EditPixels, TheDefaultLooks)
{
    EditFont font;
    EditHost host(RECT{16000, 16000, 16240, 16190});
    const auto add = [&](DWORD style, DWORD exStyle, const wchar_t* text, int row) {
        const HWND edit = host.AddEdit(style, exStyle, text, RECT{10, 10 + row * 30, 230, 34 + row * 30});
        SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), FALSE);
        return edit;
    };
    add(0, WS_EX_CLIENTEDGE, L"Normal text", 0);
    const HWND selected = add(ES_NOHIDESEL, WS_EX_STATICEDGE, L"Selected part", 1);
    SendMessage(selected, EM_SETSEL, 0, 8);
    add(ES_READONLY | ES_CENTER, WS_EX_CLIENTEDGE, L"Read-only, centred", 2);
    EnableWindow(add(0, WS_EX_CLIENTEDGE, L"Disabled", 3), FALSE);
    add(ES_PASSWORD, WS_EX_CLIENTEDGE | WS_EX_RIGHT, L"secret", 4);
    const auto image = RenderWindow(host.Window());
    ASSERT_TRUE(image);
    EXPECT_TRUE(MatchesGolden(*image, TestDataPath("goldens/edit-looks.png"), 0, 0));
}

TEST(EditPixels, AMirroredWindowShowsTheFlippedLookOutsideTheText)
{
    const RECT hostRect{16000, 16000, 16200, 16080};
    const RECT editRect{20, 10, 150, 34};
    const auto render = [&](DWORD layout) {
        EditHost host(hostRect, layout);
        host.AddEdit(0, WS_EX_CLIENTEDGE, L"text", editRect);
        host.AddEdit(ES_READONLY, WS_EX_STATICEDGE, L"more", RECT{20, 40, 150, 64});
        return RenderWindow(host.Window());
    };
    const auto plain = render(0);
    const auto mirrored = render(WS_EX_LAYOUTRTL);
    ASSERT_TRUE(plain && mirrored);
    const int width = plain->Width();
    int compared = 0;
    for (int y = 0; y < plain->Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            // The text boxes: the edits' client areas, inside their two-pixel edges.
            const bool inText = x >= editRect.left + 2 && x < editRect.right - 2
                                && ((y >= 12 && y < 32) || (y >= 41 && y < 63));
            if (inText)
                continue;
            ASSERT_EQ(plain->At(x, y), mirrored->At(width - 1 - x, y)) << x << ", " << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}
