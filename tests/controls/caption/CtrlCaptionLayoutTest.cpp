/*
 * Checks where a caption strip puts its elements once it has laid them out: which give up width
 * when the row is too long, and what hidden, widened and mirrored elements do to their neighbours.
 * Each test adds elements at requested rectangles, lets the strip lay out through RecalcLayout or
 * a change of size, and compares the real window rectangles. A layout starts from the requests and
 * not from the last result, so a test can change a state and lay out again. Buttons are measured
 * first, and the expected places are worked out from their ideal widths.
 */
#include "controls/caption/CtrlCaption.h"

#include "platform/ui/Rectangles.h"
#include "tests/controls/caption/TestCaptionStrip.h"

#include <gtest/gtest.h>

namespace {

// A colour combo of 120 at 10 and a drop of 80 at 140, so that the row ends at 220.
class CtrlCaptionLayoutTest : public test::CaptionTest {
protected:
    // The widths differ by 40, so a shortage up to 40 falls on the colour combo alone and a larger
    // one on both.
    static constexpr RECT kColor{10, 5, 130, 28};
    static constexpr RECT kDrop{140, 5, 220, 35};

    // Makes the strip anew, so that a table row does not start from the widths the row before it
    // left.
    void MakeFields(int stripWidth)
    {
        MakeStrip(RECT{0, 0, stripWidth, 40});
        m_strip->AddColorCombo(kColor, FALSE, 1);
        AddDrop(kDrop, 2);
    }
    RECT ColorRect() const { return WindowRect(*m_strip->GetCombo(1)); }
    RECT DropRect() const { return WindowRect(m_strip->GetDrop(2)->GetField()); }
    RECT ButtonRect(UINT id) const { return WindowRect(*m_strip->GetButton(id)); }
    // A button of the image alone at its ideal width; its width.
    int AddImageButton(UINT id, int left)
    {
        RECT rect{left, 2, left + 32, 30};
        m_strip->AddButton(&rect, FALSE, GetPhraseImage(test::kImagePhrase, 2), id, L"", false);
        const int width = m_strip->GetButton(id)->GetIdealSize().cx;
        // A layout brings a button to its ideal width and moves what follows by the difference.
        // With the ideal width as the request there is no difference, and the neighbours stay
        // where the test put them.
        m_strip->SetElementRect(id, left, 2, left + width, 30);
        return width;
    }
};

TEST_F(CtrlCaptionLayoutTest, ARowThatFitsKeepsItsPlacesWithButtonsAtTheirIdealWidths)
{
    MakeFields(400);
    RECT rect{230, 2, 262, 30};
    m_strip->AddButton(&rect, FALSE, GetPhraseImage(test::kImagePhrase, 2), 3, L"", false);
    m_strip->AddEdit(RECT{300, 8, 360, 30}, FALSE, 4, false);
    const int ideal = m_strip->GetButton(3)->GetIdealSize().cx;
    // At an ideal width of 32 the edit would not move, and the check of its place would prove
    // nothing.
    ASSERT_NE(ideal, 32);
    m_strip->RecalcLayout();
    EXPECT_EQ(ColorRect(), kColor);
    EXPECT_EQ(DropRect(), kDrop);
    EXPECT_EQ(ButtonRect(3), (RECT{230, 2, 230 + ideal, 30}));
    EXPECT_EQ(WindowRect(*m_strip->GetEdit(4)), (RECT{300 + ideal - 32, 8, 360 + ideal - 32, 30}))
        << "moved with the button's right edge";
}

TEST_F(CtrlCaptionLayoutTest, FieldsGiveWayFromTheWiderDownToTheNarrowestThenShareTheRestDownToTheMinimum)
{
    // At 170 the row is 50 over: the colour gives 40 to reach the drop's 80, then each gives 5,
    // leaving 75 and 75. At 169 the drop gives one more and ends at 74 wide. At 60 both stop at
    // the minimum and the row runs on to 84, past the strip's edge.
    const struct {
        const char* name;
        int stripWidth;
        int minimum;
        RECT color;
        RECT drop;
    } table[] = {
        {"fits", 220, 32, kColor, kDrop},
        {"30 over: the wider gives them", 190, 32, {10, 5, 100, 28}, {110, 5, 190, 35}},
        {"50 over: 40, then 5 each", 170, 32, {10, 5, 85, 28}, {95, 5, 170, 35}},
        {"51 over: the last takes the odd pixel", 169, 32, {10, 5, 85, 28}, {95, 5, 169, 35}},
        {"never below the minimum", 60, 32, {10, 5, 42, 28}, {52, 5, 84, 35}},
        {"a larger minimum for a larger text", 60, 40, {10, 5, 50, 28}, {60, 5, 100, 35}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        ScopedValue<CSize> minimum(UiBarButtonSize, CSize(row.minimum, 32));
        MakeFields(row.stripWidth);
        m_strip->RecalcLayout();
        EXPECT_EQ(ColorRect(), row.color);
        EXPECT_EQ(DropRect(), row.drop);
    }
}

TEST_F(CtrlCaptionLayoutTest, ButtonsWithTextsGoDownToTheMinimumOnlyOnceTheFieldsCannot)
{
    // With 100 over, the colour gives 40, then each field gives 30; both are 50 wide and the
    // button moves from 230 to 130 at full width. In a strip of 100 the fields stop at 32, which
    // brings the button to 94, and only then does it shrink.
    const struct {
        const char* name;
        int over;  // of the row's end; 0: a strip 100 wide
        int minimum;
        RECT color;
        RECT drop;
        int buttonLeft;
        bool buttonShrunk;
    } table[] = {
        {"the fields take 100", 100, 32, {10, 5, 60, 28}, {70, 5, 120, 35}, 130, false},
        {"the button takes the rest", 0, 32, {10, 5, 42, 28}, {52, 5, 84, 35}, 94, true},
        {"to the larger minimum", 0, 40, {10, 5, 50, 28}, {60, 5, 100, 35}, 110, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        ScopedValue<CSize> minimum(UiBarButtonSize, CSize(row.minimum, 32));
        MakeFields(400);
        RECT rect{230, 2, 262, 30};
        m_strip->AddButton(&rect, FALSE, CGrfxImage(), 3, L"Upload", false);
        const int ideal = m_strip->GetButton(3)->GetIdealSize().cx;
        ASSERT_GT(ideal, row.minimum);
        // The change of size alone brings the layout about. Measuring from 230 + ideal makes the
        // shortage the same whatever the text's width is.
        m_strip->MoveWindow(0, 0, row.over != 0 ? 230 + ideal - row.over : 100, 40);
        EXPECT_EQ(ColorRect(), row.color);
        EXPECT_EQ(DropRect(), row.drop);
        const int width = row.buttonShrunk ? row.minimum : ideal;
        EXPECT_EQ(ButtonRect(3), (RECT{row.buttonLeft, 2, row.buttonLeft + width, 30}));
    }

    // A row of text buttons alone shrinks them too.
    MakeStrip(RECT{0, 0, 60, 40});
    RECT rect{10, 2, 42, 30};
    m_strip->AddButton(&rect, FALSE, CGrfxImage(), 1, L"Upload", false);
    ::OffsetRect(&rect, 34, 0);
    m_strip->AddButton(&rect, FALSE, CGrfxImage(), 2, L"New", false);
    // Even at the minimum the two need 10 + 32 + 2 + 32 = 76 of the 60, so both go all the way
    // down.
    m_strip->RecalcLayout();
    EXPECT_EQ(ButtonRect(1), (RECT{10, 2, 42, 30}));
    EXPECT_EQ(ButtonRect(2).right - ButtonRect(2).left, 32);
}

TEST_F(CtrlCaptionLayoutTest, AHiddenButtonKeepsItsPlaceUnlessItCollapsesAndThenTheRestMoveLeftByItsWidthAndTwo)
{
    const int width = AddImageButton(1, 10);
    AddImageButton(2, 12 + width);
    const RECT color{20 + 2 * width, 5, 140 + 2 * width, 28};
    m_strip->AddColorCombo(color, FALSE, 3);
    const RECT second = ButtonRect(2);

    // Hidden without collapsing: the last argument decides whether the place is given up.
    m_strip->HideElement(1, true, false);
    m_strip->RecalcLayout();
    EXPECT_EQ(ButtonRect(2), second);
    EXPECT_EQ(WindowRect(*m_strip->GetCombo(3)), color);

    m_strip->HideElement(1, true, true);
    m_strip->RecalcLayout();
    EXPECT_EQ(ButtonRect(2), (RECT{10, 2, 10 + width, 30}));
    RECT moved = color;
    ::OffsetRect(&moved, -(width + 2), 0);
    EXPECT_EQ(WindowRect(*m_strip->GetCombo(3)), moved);

    m_strip->layoutSuspended = true;
    m_strip->HideElement(1, false, false);
    m_strip->RecalcLayout();
    EXPECT_EQ(ButtonRect(2), (RECT{10, 2, 10 + width, 30})) << "while suspended";
    m_strip->layoutSuspended = false;
    // The second button returns to its old place, which works only because the collapse did not
    // overwrite its requested rectangle.
    m_strip->RecalcLayout();
    EXPECT_EQ(ButtonRect(2), second);
}

TEST_F(CtrlCaptionLayoutTest, ExtraWidthsWidenTheirElementsAndTakeUpTheRoomThatCollapsedButtonsLeft)
{
    const int width = AddImageButton(1, 10);
    const RECT drop{20 + width, 5, 100 + width, 35};
    const RECT color{130 + width, 5, 250 + width, 28};
    AddDrop(drop, 2);
    m_strip->AddColorCombo(color, FALSE, 3);
    // Extra width goes into the gap behind an element: 6 of the 10 before the drop, 20 of the 30
    // before the colour, so nothing is pushed.
    m_strip->SetElementExtraWidth(1, 6);
    m_strip->SetElementExtraWidth(2, 20);
    m_strip->RecalcLayout();
    EXPECT_EQ(ButtonRect(1), (RECT{10, 2, 16 + width, 30}));
    EXPECT_EQ(WindowRect(m_strip->GetDrop(2)->GetField()), (RECT{drop.left, 5, drop.right + 20, 35}));
    EXPECT_EQ(WindowRect(*m_strip->GetCombo(3)), color);

    m_strip->HideElement(1, true, true);
    // With a button of 28, the collapse moves the drop left by 30, from 48 to 18, and the extra 30
    // keeps its right edge at 128, so the colour has no reason to move.
    m_strip->SetElementExtraWidth(2, width + 2);
    m_strip->RecalcLayout();
    EXPECT_EQ(WindowRect(m_strip->GetDrop(2)->GetField()), (RECT{18, 5, drop.right, 35}));
    EXPECT_EQ(WindowRect(*m_strip->GetCombo(3)), color) << "the drop took what the button left";
}

TEST_F(CtrlCaptionLayoutTest, MirroredElementsStandAtTheirLaidOutRectanglesMirrored)
{
    MakeStrip(RECT{0, 0, 190, 40});
    m_strip->AddColorCombo(kColor, TRUE, 1);
    AddDrop(kDrop, 2, TRUE);
    m_strip->RecalcLayout();
    // The fields shrink first and are mirrored afterwards: the colour is laid out at 10 to 100,
    // which in a strip of 190 becomes 90 to 180.
    EXPECT_EQ(ColorRect(), (RECT{90, 5, 180, 28}));
    EXPECT_EQ(DropRect(), (RECT{0, 5, 80, 35}));
}

}  // namespace
