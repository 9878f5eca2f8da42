#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Progress.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/controls/UpDown.h"
#include "tests/platform/ui/controls/ControlHost.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/gdi/TestFonts.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr RECT kHostRect{16000, 16000, 16300, 16160};

struct PlacedLook {
    const wchar_t* className;
    DWORD style;
    const wchar_t* text;
    RECT rect;
    // The part where text is drawn, which reads the same way in a mirrored window.
    std::optional<RECT> textBox;
};

}  // namespace

class ControlPixels : public testing::Test {
protected:
    ControlPixels()
    {
        const LOGFONTW description = TestLogFont(L"Tahoma", -13);
        m_font = CreateFontIndirectW(&description);
    }
    ~ControlPixels() override { DeleteObject(m_font); }

    // Every default look of the classes: each kind of button, the statics' text, lines and frame,
    // an up-down with its lower half pressed and progress bars in blocks and smooth.
    std::optional<PixelImage> Render(DWORD layout) const
    {
        ControlHost host(kHostRect, layout);
        HWND pressedUpDown = nullptr;
        for (const PlacedLook& each : Looks()) {
            const HWND control = host.Add(each.className, each.style, each.text, each.rect);
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
            const DWORD type = each.style & BS_TYPEMASK;
            if (std::wstring_view(each.className) == kButtonClassName && (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON))
                SendMessage(control, BM_SETCHECK, BST_CHECKED, 0);
            if (std::wstring_view(each.className) == kProgressClassName)
                SendMessage(control, PBM_SETPOS, 45, 0);
            if (std::wstring_view(each.className) == kUpDownClassName)
                pressedUpDown = control;
        }
        Press(ScreenPoint(pressedUpDown, POINT{4, 25}));
        PumpUntilIdle();
        auto image = RenderWindow(host.Window());
        Release(ScreenPoint(pressedUpDown, POINT{4, 25}));
        PumpUntilIdle();
        return image;
    }

    static std::vector<PlacedLook> Looks()
    {
        return {
            {kButtonClassName, BS_PUSHBUTTON, L"Push", RECT{10, 10, 90, 36}, RECT{13, 13, 87, 33}},
            {kButtonClassName, BS_DEFPUSHBUTTON, L"Default", RECT{10, 42, 90, 68}, RECT{14, 46, 86, 64}},
            {kButtonClassName, BS_AUTOCHECKBOX, L"Checked", RECT{100, 10, 190, 30}, RECT{117, 10, 190, 30}},
            {kButtonClassName, BS_CHECKBOX, L"Clear", RECT{100, 34, 190, 54}, RECT{117, 34, 190, 54}},
            {kButtonClassName, BS_AUTORADIOBUTTON | WS_GROUP, L"Chosen", RECT{100, 58, 190, 78}, RECT{117, 58, 190, 78}},
            {kButtonClassName, BS_RADIOBUTTON, L"Other", RECT{100, 82, 190, 102}, RECT{117, 82, 190, 102}},
            {kButtonClassName, BS_GROUPBOX, L"Group", RECT{200, 10, 290, 70}, RECT{205, 10, 285, 28}},
            {kStaticClassName, SS_LEFT, L"A label", RECT{200, 76, 290, 96}, RECT{200, 76, 250, 96}},
            {kStaticClassName, SS_ETCHEDHORZ, L"", RECT{10, 76, 90, 78}, std::nullopt},
            {kStaticClassName, SS_ETCHEDVERT, L"", RECT{94, 10, 96, 100}, std::nullopt},
            {kStaticClassName, SS_ETCHEDFRAME, L"", RECT{10, 84, 60, 120}, std::nullopt},
            {kUpDownClassName, 0, L"", RECT{70, 84, 86, 114}, std::nullopt},
            {kProgressClassName, 0, L"", RECT{100, 110, 290, 126}, std::nullopt},
            {kProgressClassName, PBS_SMOOTH, L"", RECT{100, 132, 290, 148}, std::nullopt},
        };
    }

private:
    HFONT m_font = nullptr;
};

TEST_F(ControlPixels, TheDefaultLooks)
{
    const auto image = Render(0);
    ASSERT_TRUE(image);
    EXPECT_TRUE(MatchesGolden(*image, TestDataPath("goldens/control-looks.png"), 0, 0));
}

TEST_F(ControlPixels, AMirroredWindowShowsEachLookFlippedOutsideTheText)
{
    const auto plain = Render(0);
    const auto mirrored = Render(WS_EX_LAYOUTRTL);
    ASSERT_TRUE(plain && mirrored);
    const int width = plain->Width();
    const auto inText = [](int x, int y) {
        const POINT at{x, y};
        return std::ranges::any_of(Looks(), [&](const PlacedLook& each) { return each.textBox && PtInRect(&*each.textBox, at); });
    };
    for (const PlacedLook& each : Looks()) {
        int compared = 0;
        for (LONG y = each.rect.top; y < each.rect.bottom; ++y) {
            for (LONG x = each.rect.left; x < each.rect.right; ++x) {
                if (inText(x, y))
                    continue;
                ASSERT_EQ(plain->At(x, y), mirrored->At(width - 1 - x, y)) << each.text << " " << each.style << " at " << x << ", " << y;
                ++compared;
            }
        }
        EXPECT_GT(compared, 0) << each.text;
    }
}
