/*
 * Rests a simulated pointer on the elements of a caption strip and checks which tip appears, when,
 * where and with what text. The base fixture supplies the owner window and the strip, and each
 * test then puts a button, a colour combo and a drop on it. Time passes when a test calls for it,
 * so a test can stop just short of the second a tip takes to show.
 */
#include "controls/caption/CtrlCaption.h"

#include "platform/ui/input/KeyState.h"
#include "tests/controls/caption/TestCaptionStrip.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/WindowTranslation.h"

#include <gtest/gtest.h>

namespace {

// A button at (10, 2), a colour combo at (50, 5) and a drop at (180, 5), each with a tip of its own.
class CtrlCaptionTipTest : public test::CaptionTest {
protected:
    // The first three points lie inside their elements in strip coordinates, which equal screen
    // coordinates because strip and owner both start at the origin. kOff is outside the 400 x 40
    // strip but still on the 800 x 600 owner.
    static constexpr POINT kOnButton{20, 15};
    static constexpr POINT kOnColor{100, 15};
    static constexpr POINT kOnDrop{200, 15};
    static constexpr POINT kOff{600, 300};

    void MakeElements()
    {
        RECT rect{10, 2, 42, 30};
        m_strip->AddButton(&rect, FALSE, GetPhraseImage(test::kImagePhrase, 2), 1, L"", false);
        m_strip->AddColorCombo(RECT{50, 5, 170, 28}, FALSE, 2);
        AddDrop(RECT{180, 5, 260, 35}, 3);
        m_strip->SetElementText(1, 0, CDataStringID(L"Button tip"));
        m_strip->SetElementText(2, 0, CDataStringID(L"Colour tip"));
        m_strip->SetElementText(3, 0, CDataStringID(L"Drop tip"));
        PumpUntilIdle();
    }
    // Off every element until a tip shown has gone.
    void LeaveElements()
    {
        MoveTo(kOff);
        PumpThroughThread();
        Pass(1000);
    }
    // The pointer rested there for a second; the text of the tip then shown, empty for none. Each
    // rest is a pixel further right, as the tip takes no move back to where it last showed for one.
    CString RestOn(POINT point)
    {
        LeaveElements();
        MoveTo(POINT{point.x + m_rests++, point.y});
        PumpThroughThread();
        Pass(1000);
        return Shown(Current()) ? CurrentTip()->Text() : CString();
    }

    // Counts across all elements of one test: the button's three rests in the language test land
    // at x = 20, 21 and 22, and the colour combo's then at 103. The button ends at x = 42, which
    // leaves room for 22 rests.
    int m_rests = 0;
};

TEST_F(CtrlCaptionTipTest, EachElementsTipShowsBelowItAfterASecondAtRestWithTheInformationImage)
{
    MakeElements();
    const struct {
        POINT at;
        const wchar_t* text;
        RECT element;
    } table[] = {{kOnButton, L"Button tip", {10, 2, 42, 30}}, {kOnColor, L"Colour tip", {50, 5, 170, 28}},
        {kOnDrop, L"Drop tip", {180, 5, 260, 35}}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.at.x);
        LeaveElements();
        // RestOn would let the whole second pass at once, so the steps are written out here to
        // look at 990 ms as well.
        MoveTo(row.at);
        PumpThroughThread();
        Pass(990);
        EXPECT_FALSE(Shown(Current())) << "not before a second";
        Pass(10);
        ASSERT_TRUE(Shown(Current()));
        CCtrlTip* const tip = CurrentTip();
        EXPECT_EQ(tip->Text(), CString(row.text));
        EXPECT_EQ(tip->ActualPointerSide(), CCtrlTip::kBelow);
        RECT shown{};
        ::GetWindowRect(Current(), &shown);
        // For the button, whose bottom is 30, the tip's window starts at y = 20.
        EXPECT_EQ(shown.top + 10, row.element.bottom) << "its pointer at the element's bottom";
        EXPECT_GE(tip->TextRect().left - tip->BubbleRect().left, GetPhraseImage(3466, 2).GetSize().cx)
            << "beside the image";
    }
}

TEST_F(CtrlCaptionTipTest, AButtonsPressReportedToTheStripHidesItsTip)
{
    MakeElements();
    ASSERT_EQ(RestOn(kOnButton), CString(L"Button tip"));
    // The strip gets the address of this local message, which is valid because SendMessage returns
    // after the strip has handled it.
    MSG press{};
    press.hwnd = m_strip->GetButton(1)->m_hWnd;
    press.message = WM_LBUTTONDOWN;
    press.wParam = MK_LBUTTON;
    m_strip->SendMessage(WM_APP_BUTTON_STATE_CHANGED, reinterpret_cast<WPARAM>(&press), 0);
    PumpThroughThread();
    EXPECT_FALSE(Shown(Current()));
}

TEST_F(CtrlCaptionTipTest, ANewTextIsTheToolsAndALanguageChangeMakesATipThatDifferedFromItsTextTheText)
{
    MakeElements();
    m_strip->UpdateElementText(1, L"Renamed", 0, CDataStringID());
    EXPECT_EQ(RestOn(kOnButton), CString(L"Renamed"));

    // The tip starts with a text other than the phrase's own, "Upload", so the language change has
    // something to replace.
    m_strip->SetElementText(1, test::kUploadPhrase, CDataStringID(L"Sends the file"));
    EXPECT_EQ(RestOn(kOnButton), CString(L"Sends the file"));
    m_strip->SendMessage(WM_APP_LANGUAGE_CHANGED, 0, 0);
    EXPECT_EQ(RestOn(kOnButton), CString(L"Upload"));
    EXPECT_EQ(RestOn(kOnColor), CString(L"Colour tip")) << "given without a phrase, kept";
}

TEST_F(CtrlCaptionTipTest, AStripOnADialogHasItsTipToo)
{
    m_strip.reset();
    CWnd made;
    // Same place and size as the fixture's strip, so the element points still hold. Detach hands
    // the window over; otherwise the destructor of made would destroy it under the strip.
    ASSERT_TRUE(made.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 40, m_owner.m_hWnd, nullptr));
    m_strip = std::make_unique<CCtrlCaption>();
    ASSERT_TRUE(m_strip->SubclassWindow(made.Detach()));
    MakeElements();
    EXPECT_EQ(RestOn(kOnButton), CString(L"Button tip"));
}

}  // namespace
