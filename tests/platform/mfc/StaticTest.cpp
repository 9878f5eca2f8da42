/*
 * Runs the label class against real windows, checking that clicks are reported just while asked
 * for and that one image slot serves both icon and bitmap. The fixture opens a visible, active
 * parent for each test and destroys it afterwards. The click test pumps messages after creating
 * and clicking, so the counter is read once the notification has been handled.
 */
#include "platform/mfc/controls/Static.h"

#include "platform/gdi/images/Icon.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Static.h"
#include "tests/platform/ui/controls/ControlHost.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace static_test {

// The program's label, which turns its clicks on and off as its owner asks.
class CClickLabel : public CStatic {
public:
    int clicks = 0;

    // One argument is SS_NOTIFY and the other 0, because ModifyStyle takes the bits to remove
    // first and those to add second.
    void SetClickNotify(bool on) { ModifyStyle(on ? 0 : SS_NOTIFY, on ? SS_NOTIFY : 0); }

protected:
    void OnClicked() { ++clicks; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClickLabel, CStatic)
    ON_CONTROL_REFLECT(STN_CLICKED, &CClickLabel::OnClicked)
END_MESSAGE_MAP()

class MfcStaticTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_VISIBLE, 19000, 19000, 300, 120, nullptr, nullptr));
        SetActiveWindow(parent.m_hWnd);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        PumpUntilIdle();
    }

    CWnd parent;
};

}  // namespace static_test

using static_test::MfcStaticTest;

TEST_F(MfcStaticTest, ALabelHearsItsClicksWhileItAsksForThem)
{
    static_test::CClickLabel label;
    ASSERT_TRUE(label.Create(L"Click me", WS_VISIBLE | SS_LEFT, RECT{10, 10, 150, 30}, &parent, 501));
    PumpUntilIdle();
    // The label is created without SS_NOTIFY, so the first pass needs the style to work when added
    // later, and the third needs it to come back after being off.
    for (const bool on : {true, false, true}) {
        label.SetClickNotify(on);
        const int before = label.clicks;
        Click(ScreenCentre(label.m_hWnd));
        PumpUntilIdle();
        EXPECT_EQ(label.clicks - before, on ? 1 : 0) << on;
    }
    label.DestroyWindow();
}

TEST_F(MfcStaticTest, AStaticKeepsItsIconAndBitmap)
{
    CStatic label;
    ASSERT_TRUE(label.Create(L"", WS_VISIBLE | SS_ICON, RECT{10, 40, 42, 72}, &parent));
    EXPECT_EQ(label.GetDlgCtrlID(), 0xFFFF);
    EXPECT_TRUE(label.IsKindOf(RUNTIME_CLASS(CStatic)));
    const HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    EXPECT_EQ(label.SetIcon(icon), nullptr);
    EXPECT_EQ(label.GetIcon(), icon);
    const auto bitmap = reinterpret_cast<HBITMAP>(std::uintptr_t{0x66});
    // SetBitmap hands back the image held so far, here the icon, after which GetIcon gives null.
    EXPECT_EQ(label.SetBitmap(bitmap), reinterpret_cast<HBITMAP>(icon));
    EXPECT_EQ(label.GetBitmap(), bitmap);
    EXPECT_EQ(label.GetIcon(), nullptr);
    // The invented handle is taken out before the window goes.
    label.SetBitmap(nullptr);
    label.DestroyWindow();
    DestroyIcon(icon);
}
