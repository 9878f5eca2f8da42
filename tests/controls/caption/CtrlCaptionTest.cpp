/*
 * Checks what a caption strip makes of each element added to it, and what it tells its owner
 * window. The tests add elements to the strip, then read the child windows, their painters and the
 * strip's own records by element id. For messages, a test sends one to the strip or clicks on it
 * and compares the list of messages the owner has recorded, which is cleared between steps. The
 * strip stands between its controls and the owner: some messages go on unchanged, some are
 * rewritten and some stop there. The last tests render the windows and compare pixels with theme
 * colours.
 */
#include "controls/caption/CtrlCaption.h"

#include "controls/calendar/CtrlCalendarDrop.h"
#include "graphics/theme/ThemeColors.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "platform/grid/GridDropDown.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/UpDown.h"
#include "tests/controls/TestPixels.h"
#include "tests/controls/caption/TestCaptionStrip.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "vocabulary/WindowTranslation.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using test::OwnerMessage;

class CtrlCaptionTest : public test::CaptionTest {
protected:
    // A child of the strip that reports as a control would, with no handling of its own.
    CWnd& MakeControl(UINT id)
    {
        // For a child window the menu argument carries the control's id, hence the cast of the id
        // to a menu handle.
        m_control.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, m_strip->m_hWnd,
            reinterpret_cast<HMENU>(UINT_PTR{id}));
        return m_control;
    }
    // WM_COMMAND carries the handle of its control in lParam, so the expected messages are built
    // with this.
    static LPARAM Handle(const CWnd* window) { return reinterpret_cast<LPARAM>(window->m_hWnd); }
    static CString TextOf(const CWnd& window)
    {
        CString text;
        window.GetWindowText(text);
        return text;
    }

    CWnd m_control;
};

// Every adder needs the strip's window as parent. Without one it returns early, leaves the
// caller's rectangle unmoved and records nothing, not even separators and radio texts, which have
// no window of their own.
TEST_F(CtrlCaptionTest, AddingBeforeTheStripHasAWindowAddsNothing)
{
    CCtrlCaption strip;
    RECT rect{10, 2, 42, 30};
    strip.AddButton(&rect, FALSE, CGrfxImage(), 1, L"Go", false);
    strip.AddColorCombo(rect, FALSE, 2);
    strip.AddEdit(rect, FALSE, 3, true);
    // The page is handed over with new, so AddDrop must delete it even when it makes no drop. The
    // counter shows that this happens exactly once.
    int deletions = 0;
    strip.AddDrop(rect, FALSE, 4, -1, CGrfxImage(), CSize(-1, -1), false,
        new test::DropPage(m_log, "page", 4, CSize(100, 80), &deletions));
    EXPECT_EQ(rect, (RECT{10, 2, 42, 30}));
    EXPECT_EQ(strip.GetButton(1), nullptr);
    EXPECT_EQ(strip.GetCombo(2), nullptr);
    EXPECT_EQ(strip.GetEdit(3), nullptr);
    EXPECT_EQ(strip.GetDrop(4), nullptr);
    strip.AddSeparator(120, FALSE, 0, 1);
    strip.AddRadioText(rect, 7, {1, 2});
    EXPECT_TRUE(strip.GetSeparators().empty());
    EXPECT_TRUE(strip.GetRadioTexts().empty());
    EXPECT_EQ(deletions, 1) << "the page goes, as the drop that would have owned it";
    EXPECT_TRUE(strip.GetElementRect(1).IsRectEmpty());
}

TEST_F(CtrlCaptionTest, TheStripTakesItsStylesAndItsParentAsOwnerAndIsMadeByItsRuntimeClass)
{
    EXPECT_NE(m_strip->GetStyle() & WS_CLIPCHILDREN, 0u);
    EXPECT_EQ(m_strip->ownerWindow, m_owner.m_hWnd);
    EXPECT_EQ(m_strip->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(5, 5)), HTCLIENT);

    // A strip on a dialog is made by the dialog and subclassed.
    CWnd made;
    ASSERT_TRUE(made.CreateEx(
        WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 50, 300, 30, m_owner.m_hWnd, nullptr));
    // Detach gives up the handle without destroying the window. Otherwise the destructor of made
    // would destroy it, and the strip could not become the one object attached to it.
    const HWND window = made.Detach();
    std::unique_ptr<CObject> object(RUNTIME_CLASS(CCtrlCaption)->CreateObject());
    auto* const strip = dynamic_cast<CCtrlCaption*>(object.get());
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->SubclassWindow(window));
    // The window was made with both edge styles. Subclassing takes them off and adds
    // WS_CLIPCHILDREN, so a strip from a dialog ends up like one that made its own window.
    EXPECT_EQ(strip->GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0u);
    EXPECT_NE(strip->GetStyle() & WS_CLIPCHILDREN, 0u);
    EXPECT_EQ(strip->ownerWindow, m_owner.m_hWnd);
}

TEST_F(CtrlCaptionTest, AButtonIsATransparentImageButtonThatATextWidensToItsPaintersWidth)
{
    // Face colour and font size are copied to a button when it is added, so they are set on the
    // strip first.
    m_strip->buttonFaceColor = RGB(1, 2, 3);
    m_strip->buttonFontSize = 120;
    const CGrfxImage image = GetPhraseImage(test::kImagePhrase, 2);
    RECT rect{10, 2, 42, 30};
    m_strip->AddButton(&rect, FALSE, image, 1, L"", false);
    EXPECT_EQ(rect, (RECT{10, 2, 42, 30})) << "no text, no growth";
    CCtrlButton* const plain = m_strip->GetButton(1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(WindowRect(*plain), (RECT{10, 2, 42, 30}));
    EXPECT_EQ(plain->GetStyle() & (WS_VISIBLE | BS_OWNERDRAW), WS_VISIBLE | BS_OWNERDRAW);
    EXPECT_EQ(plain->GetDlgCtrlID(), 1);
    EXPECT_TRUE(plain->transparent);
    EXPECT_TRUE(plain->pressedColorWhenTransparent[0]);
    EXPECT_FALSE(plain->pressedColorWhenTransparent[1]);
    EXPECT_TRUE(plain->noHoverWhileChecked);
    EXPECT_EQ(plain->imageLayout, CCtrlButton::kImageOnly);
    EXPECT_EQ(plain->faceColor, RGB(1, 2, 3));
    EXPECT_EQ(plain->painter.m_fontSize, 120);
    EXPECT_TRUE(plain->painter.m_image == image);
    EXPECT_FALSE(plain->painter.m_selected);

    ::OffsetRect(&rect, 34, 0);
    m_strip->AddButton(&rect, FALSE, image, 2, L"Upload", true);
    CCtrlButton* const upload = m_strip->GetButton(2);
    // Limits this large do not constrain the text, so the result is the width the painter wants
    // for it.
    const int width = upload->painter.CalcSize(100000, 100000).cx;
    ASSERT_GT(width, 32);
    EXPECT_EQ(m_strip->GetElementRect(2), (RECT{44, 2, 44 + width, 30}));
    EXPECT_EQ(WindowRect(*upload), (RECT{44, 2, 44 + width, 30}));
    // The caller's rectangle keeps its width of 32 but moves right by the growth. With a button of
    // 70, it goes from 44 to 76 to 82 to 114; a further step of 34 starts the next button at 116,
    // 2 behind the end of this one at 114. Callers can therefore place a row with a fixed step,
    // whatever the texts measure.
    EXPECT_EQ(rect, (RECT{44 + width - 32, 2, 44 + width, 30})) << "moved by the growth";
    EXPECT_TRUE(upload->painter.m_selected) << "bold";

    ::OffsetRect(&rect, 34, 0);
    m_strip->AddButton(&rect, FALSE, image, 3, L"New", false);
    EXPECT_EQ(m_strip->GetElementRect(3).left, m_strip->GetElementRect(2).right + 2) << "side by side";
}

TEST_F(CtrlCaptionTest, MirroredElementsStandAtTheirRectanglesMirroredWithinTheStrip)
{
    RECT button{10, 2, 42, 30};
    m_strip->AddButton(&button, TRUE, CGrfxImage(), 1, L"", false);
    m_strip->AddColorCombo(RECT{50, 5, 170, 28}, TRUE, 2);
    m_strip->AddEdit(RECT{200, 8, 260, 30}, TRUE, 3, false);
    AddDrop(RECT{300, 5, 380, 35}, 4, TRUE);
    // In a strip 400 wide, left and right become 400 - right and 400 - left: 10 to 42 is shown at
    // 358 to 390.
    EXPECT_EQ(WindowRect(*m_strip->GetButton(1)), (RECT{358, 2, 390, 30}));
    EXPECT_EQ(WindowRect(*m_strip->GetCombo(2)), (RECT{230, 5, 350, 28}));
    EXPECT_EQ(WindowRect(*m_strip->GetEdit(3)), (RECT{140, 8, 200, 30}));
    EXPECT_EQ(WindowRect(m_strip->GetDrop(4)->GetField()), (RECT{20, 5, 100, 35})) << "as high as asked";
    // The strip keeps the unmirrored rectangle, so a later layout can mirror it again within
    // another width.
    EXPECT_EQ(m_strip->GetElementRect(2), (RECT{50, 5, 170, 28})) << "the requested rectangle";

    // The layout after a change of size mirrors within the new width, the button at its ideal width.
    m_strip->MoveWindow(0, 0, 500, 40);
    const int ideal = m_strip->GetButton(1)->GetIdealSize().cx;
    // Until a layout runs, the button has its requested width of 32. Now it takes its ideal width,
    // and the combo behind it moves by the growth before both are mirrored.
    EXPECT_EQ(WindowRect(*m_strip->GetButton(1)), (RECT{500 - 10 - ideal, 2, 490, 30}));
    const int growth = ideal - 32;
    EXPECT_EQ(WindowRect(*m_strip->GetCombo(2)), (RECT{500 - 170 - growth, 5, 500 - 50 - growth, 28}));
}

TEST_F(CtrlCaptionTest, AnEditWithSpinTakesDigitsWithASpinButtonBesideItFromZeroTo99999)
{
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        g_bRightToLeft = rightToLeft;
        // A new strip in each pass, so that the spin button found below by its id belongs to this
        // direction's edit.
        MakeStrip(kStripRect);
        m_strip->AddEdit(RECT{100, 8, 160, 30}, FALSE, 7, true);
        CCtrlEdit* const edit = m_strip->GetEdit(7);
        ASSERT_NE(edit, nullptr);
        const DWORD style = edit->GetStyle();
        EXPECT_EQ(style & (WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL | ES_NUMBER),
            WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL | ES_NUMBER);
        EXPECT_EQ((style & ES_RIGHT) != 0, rightToLeft);
        EXPECT_NE(edit->GetExStyle() & WS_EX_STATICEDGE, 0u);
        EXPECT_EQ((edit->GetExStyle() & WS_EX_RTLREADING) != 0, rightToLeft);

        // FromHandlePermanent gives the object really attached to the window, or null. The cast
        // can then tell the spin button's class, which a temporary wrapper would not show.
        auto* const spin = dynamic_cast<CCtrlSpinButton*>(CWnd::FromHandlePermanent(::GetDlgItem(m_strip->m_hWnd, 20488)));
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetBuddy(), edit);
        // Starting from -1, a call that filled in nothing could not pass for a range from 0.
        int lower = -1;
        int upper = -1;
        spin->GetRange32(lower, upper);
        EXPECT_EQ(lower, 0);
        EXPECT_EQ(upper, 99999);
        // The themed spin button writes its buddy's number itself, so the common control's own writing is off.
        const DWORD side = rightToLeft ? UDS_ALIGNLEFT : UDS_ALIGNRIGHT;
        EXPECT_EQ(spin->GetStyle() & (UDS_ARROWKEYS | side), UDS_ARROWKEYS | side);
        // The edit and its spin button share the requested 100 to 160. The spin button takes the
        // outer end in the reading direction, on the right or, from right to left, on the left,
        // and the edit fills the rest up to it.
        const CRect spinRect = WindowRect(*spin);
        const CRect editRect = WindowRect(*edit);
        if (rightToLeft) {
            EXPECT_EQ(spinRect.left, 100);
            EXPECT_EQ(editRect.left, spinRect.right);
        } else {
            EXPECT_EQ(spinRect.right, 160);
            EXPECT_EQ(editRect.right, spinRect.left);
        }

        m_strip->AddEdit(RECT{200, 8, 260, 30}, FALSE, 8, false);
        EXPECT_EQ(m_strip->GetEdit(8)->GetStyle() & ES_NUMBER, 0u);
        EXPECT_EQ(WindowRect(*m_strip->GetEdit(8)), (RECT{200, 8, 260, 30}));
    }
}

TEST_F(CtrlCaptionTest, DropAndColourElementsGetTheStripsFontAndAColourElementItsOtherColourText)
{
    // Set before the adding, since the elements take the strip's font as they are made.
    m_strip->font = CGrfxFontDesc(90, L"Tahoma", false, false, false, false, 0);
    m_strip->AddColorCombo(RECT{10, 5, 130, 28}, FALSE, 2);
    test::DropPage* const page = AddDrop(RECT{140, 5, 220, 35}, 4);
    // The handles themselves are compared: the combo must have the font that the graphics layer
    // gives for this description, not merely one that looks like it.
    const HFONT expected = static_cast<HFONT>(GetGrfxFontByDesc(m_strip->font)->GetFontForDC(nullptr)->m_hObject);
    EXPECT_EQ(reinterpret_cast<HFONT>(m_strip->GetCombo(2)->SendMessage(WM_GETFONT)), expected);
    auto* const color = dynamic_cast<CCtrlColor*>(m_strip->GetCombo(2));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(color->GetDlgCtrlID(), 2);
    EXPECT_EQ(m_strip->GetDrop(4)->GetFontDesc().GetKey(), m_strip->font.GetKey());
    // The font reaches the page of the drop as well as its field.
    EXPECT_EQ(page->fontSize, 90);
    EXPECT_EQ(page->fontFaces, CString(L"Tahoma"));
}

TEST_F(CtrlCaptionTest, ADropIsACaptionModeFieldUnderTheElementsIdWithItsPainterSetUpForTheTextSize)
{
    for (const bool normalSize : {true, false}) {
        SCOPED_TRACE(normalSize);
        // In force before the strip and the drop are made, as the painter's font size is set then:
        // the number from the phrase, with 10 added when the percentage is 120 instead of 100.
        ScopedValue<int> fontSize(g_nFontSizePercent, normalSize ? 100 : 120);
        MakeStrip(kStripRect);
        auto* const page = new test::DropPage(m_log, "page", 4, CSize(100, 80));
        m_strip->AddDrop(RECT{140, 5, 220, 35}, FALSE, 4, 250, GetPhraseImage(test::kImagePhrase, 2), CSize(300, 200), true, page);
        CCtrlDrop* const drop = m_strip->GetDrop(4);
        ASSERT_NE(drop, nullptr);
        CCtrlDropUp& field = drop->GetField();
        EXPECT_EQ(field.GetDlgCtrlID(), 4);
        EXPECT_TRUE(field.m_bCaptionMode);
        EXPECT_EQ(field.m_button.m_fontSize, GetPhraseInt(264) + (normalSize ? 0 : 10));
        EXPECT_EQ(m_strip->buttonFontSize, field.m_button.m_fontSize) << "as the buttons'";
        EXPECT_TRUE(field.m_button.m_selected);
        EXPECT_EQ(field.m_button.m_marginLeft, 3);
        EXPECT_EQ(field.m_button.m_marginRight, 3);
        EXPECT_TRUE(field.m_button.m_image == GetPhraseImage(test::kImagePhrase, 2));
        // AddDrop takes a width and a size. The width of 250 replaces the 300 of the size, while
        // its height of 200 stays. The calls that pass -1 ask for no width of their own.
        EXPECT_EQ(drop->GetDropSize(), CSize(250, 200)) << "the width given apart wins";
        EXPECT_EQ(m_strip->GetDropPageWnd(4), page);
    }
}

TEST_F(CtrlCaptionTest, ACalendarDropIsAPlainCaptionModeDropWithTheCalendarAsItsPageAndText)
{
    m_strip->AddCalendarDrop(RECT{140, 5, 220, 35}, TRUE, 6, -1, CGrfxImage(), CSize(-1, -1));
    CCtrlDrop* const drop = m_strip->GetDrop(6);
    ASSERT_NE(drop, nullptr);
    auto* const calendar = dynamic_cast<CCtrlCalendarDrop*>(m_strip->GetDropPageWnd(6));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetDlgCtrlID(), 6);
    EXPECT_TRUE(drop->GetField().m_bCaptionMode);
    EXPECT_FALSE(drop->GetField().m_button.m_selected);
    // Added with mirroring, so 140 to 220 stands at 180 to 260 in the strip of 400.
    EXPECT_EQ(WindowRect(drop->GetField()), (RECT{180, 5, 260, 35}));
    ASSERT_FALSE(calendar->GetText().IsEmpty()) << "asks for a choice";
    EXPECT_EQ(TextOf(drop->GetField()), calendar->GetText());

    // As with the other adders, a strip without a window makes no drop.
    CCtrlCaption strip;
    strip.AddCalendarDrop(RECT{140, 5, 220, 35}, FALSE, 6, -1, CGrfxImage(), CSize(-1, -1));
    EXPECT_EQ(strip.GetDrop(6), nullptr);
}

// Ids need to be unique only within one kind. Here a button and a colour combo share the id 1:
// each reader finds its own kind, while GetElementRect has to choose and gives the colour's
// rectangle.
TEST_F(CtrlCaptionTest, ReadersFindEachKindByItsOwnIdAndRectanglesLookAtColoursFirst)
{
    RECT button{10, 2, 42, 30};
    m_strip->AddButton(&button, FALSE, CGrfxImage(), 1, L"", false);
    m_strip->AddColorCombo(RECT{50, 5, 170, 28}, FALSE, 1);
    test::DropPage* const page = AddDrop(RECT{180, 5, 260, 35}, 2);
    m_strip->AddEdit(RECT{270, 8, 330, 30}, FALSE, 3, false);

    EXPECT_NE(m_strip->GetButton(1), nullptr);
    EXPECT_NE(m_strip->GetCombo(1), nullptr);
    EXPECT_EQ(m_strip->GetButton(2), nullptr);
    EXPECT_EQ(m_strip->GetDrop(1), nullptr);
    EXPECT_EQ(m_strip->GetCombo(3), nullptr);
    EXPECT_EQ(m_strip->GetEdit(1), nullptr);
    EXPECT_EQ(m_strip->GetDropPageWnd(2), page);
    EXPECT_EQ(m_strip->GetDropPageWnd(3), nullptr);
    EXPECT_EQ(m_strip->GetElementRect(1), (RECT{50, 5, 170, 28}));
    EXPECT_EQ(m_strip->GetElementRect(3), (RECT{270, 8, 330, 30}));
    EXPECT_TRUE(m_strip->GetElementRect(9).IsRectEmpty());

    // One rectangle comes back for each id asked for, ordered from left to right and not as the
    // ids were given. Repeated ids give repeated rectangles, and the unknown 9 gives an empty one,
    // which sorts to the front. The output needs as many places as there are ids.
    std::array<CRect, 6> rects;
    m_strip->GetSortedElementRects({3, 2, 1, 9, 1, 2}, rects);
    EXPECT_EQ(rects, (std::array<CRect, 6>{RECT{0, 0, 0, 0}, RECT{50, 5, 170, 28}, RECT{50, 5, 170, 28},
                         RECT{180, 5, 260, 35}, RECT{180, 5, 260, 35}, RECT{270, 8, 330, 30}}));
}

TEST_F(CtrlCaptionTest, ElementTextsComeFromPhrasesOrAreGivenAndNeitherChangesNothing)
{
    RECT rect{10, 2, 42, 30};
    m_strip->AddButton(&rect, FALSE, CGrfxImage(), 1, L"Go", false);
    m_strip->AddEdit(RECT{270, 8, 330, 30}, FALSE, 3, false);
    CCtrlButton& button = *m_strip->GetButton(1);

    // Phrase 0 with an empty tip means that there is nothing to set, so the old text stays. Phrase
    // 0 with a tip means a button without text, so the text is emptied.
    m_strip->SetElementText(1, 0, CDataStringID());
    EXPECT_EQ(TextOf(button), CString(L"Go")) << "no phrase and no tip";
    m_strip->SetElementText(1, test::kUploadPhrase, CDataStringID());
    EXPECT_EQ(TextOf(button), CString(L"Upload"));
    // A button holds its text twice, as window text and in the painter that draws it. Both have to
    // change together, or the button would show something other than what its window reports.
    EXPECT_EQ(button.painter.GetText(), CString(L"Upload"));
    m_strip->SetElementText(1, 0, CDataStringID(L"A tip"));
    EXPECT_EQ(TextOf(button), CString()) << "a tip alone empties the text";
    EXPECT_EQ(button.painter.GetText(), CString());
    // UpdateElementText takes the text itself, which is used here as there is no phrase.
    m_strip->UpdateElementText(1, L"Given", 0, CDataStringID());
    EXPECT_EQ(TextOf(button), CString(L"Given"));

    m_strip->SetElementText(3, test::kUploadPhrase, CDataStringID());
    EXPECT_EQ(TextOf(*m_strip->GetEdit(3)), CString()) << "edits have no text here";
    m_strip->SetElementText(9, test::kUploadPhrase, CDataStringID());
    EXPECT_EQ(TextOf(button), CString(L"Given")) << "an unknown id changes nothing";
}

TEST_F(CtrlCaptionTest, ALanguageChangeFetchesThePhrasesOfButtonsInTheNewLanguage)
{
    RECT rect{10, 2, 42, 30};
    m_strip->AddButton(&rect, FALSE, CGrfxImage(), 1, L"", false);
    ::OffsetRect(&rect, 100, 0);
    m_strip->AddButton(&rect, FALSE, CGrfxImage(), 2, L"", false);
    ::OffsetRect(&rect, 100, 0);
    m_strip->AddButton(&rect, FALSE, CGrfxImage(), 3, L"", false);
    // Three sources of text: a phrase, a phrase with a tip, and a literal. The strip has to
    // remember the phrase of the first two to fetch it again, while the literal belongs to no
    // language and must survive the change.
    m_strip->SetElementText(1, test::kUploadPhrase, CDataStringID());
    m_strip->SetElementText(2, test::kNewPhrase, CDataStringID(L"A tip"));
    m_strip->UpdateElementText(3, L"Literal", 0, CDataStringID());

    const std::filesystem::path overlay = m_home.Path() / "Overlay.langx";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(overlay) << R"(<merova-language rtl="no"><phrases><phrase id="5205">Hochladen</phrase>)"
                           << R"(<phrase id="3906">Neu</phrase></phrases></merova-language>)";
    g_programLanguage.LoadVocabulary(CString(overlay.c_str()), true);
    // Makes sure that the overlay has taken effect. Without it, a button that kept its old text
    // could not be told from a vocabulary that did not change.
    ASSERT_EQ(GetPhrase(test::kUploadPhrase), CString(L"Hochladen"));
    EXPECT_EQ(m_strip->SendMessage(WM_APP_LANGUAGE_CHANGED, 0, 0), 0);
    EXPECT_EQ(TextOf(*m_strip->GetButton(1)), CString(L"Hochladen"));
    EXPECT_EQ(m_strip->GetButton(1)->painter.GetText(), CString(L"Hochladen"));
    EXPECT_EQ(TextOf(*m_strip->GetButton(2)), CString(L"Neu"));
    EXPECT_EQ(TextOf(*m_strip->GetButton(3)), CString(L"Literal"));
    // The vocabulary is a global object, so the overlay has to be replaced by the program's
    // language again for the tests that follow.
    g_programLanguage.LoadLanguage(m_app);
}

TEST_F(CtrlCaptionTest, HidingAnElementHidesItsWindowsAndLeavesTheLayoutToTheOwner)
{
    RECT rect{10, 2, 42, 30};
    m_strip->AddButton(&rect, FALSE, CGrfxImage(), 1, L"", false);
    m_strip->AddColorCombo(RECT{50, 5, 170, 28}, FALSE, 2);
    AddDrop(RECT{180, 5, 260, 35}, 3);
    m_strip->AddEdit(RECT{270, 8, 330, 30}, FALSE, 4, true);
    // The spin button has no element id of its own; it belongs to edit 4 and has to be hidden
    // along with it.
    CWnd* const spin = CWnd::FromHandle(::GetDlgItem(m_strip->m_hWnd, 20488));
    const struct {
        UINT id;
        CWnd* window;
    } elements[] = {{1, m_strip->GetButton(1)}, {2, m_strip->GetCombo(2)}, {3, &m_strip->GetDrop(3)->GetField()},
        {4, m_strip->GetEdit(4)}};
    for (const auto& element : elements) {
        SCOPED_TRACE(element.id);
        m_strip->HideElement(element.id, true, true);
        EXPECT_FALSE(element.window->IsWindowVisible());
        m_strip->HideElement(element.id, false, false);
        EXPECT_TRUE(element.window->IsWindowVisible());
    }
    m_strip->HideElement(4, true, false);
    EXPECT_FALSE(spin->IsWindowVisible()) << "with its edit";

    m_strip->HideElement(1, true, true);
    // The button is hidden and marked as collapsed, but HideElement does not lay out. An owner can
    // hide several elements and then call RecalcLayout once.
    EXPECT_EQ(WindowRect(*m_strip->GetCombo(2)).left, 50) << "until the owner lays out";
}

TEST_F(CtrlCaptionTest, AnElementsRectangleIsSetAtOnceWithoutMirroring)
{
    RECT rect{10, 2, 42, 30};
    m_strip->AddButton(&rect, TRUE, CGrfxImage(), 1, L"", false);
    m_strip->AddEdit(RECT{270, 8, 330, 30}, FALSE, 4, true);
    // The button was added with mirroring, which would put 50 to 90 at 310 to 350. SetElementRect
    // takes the rectangle as the final place and records it as the new request.
    m_strip->SetElementRect(1, 50, 2, 90, 30);
    EXPECT_EQ(WindowRect(*m_strip->GetButton(1)), (RECT{50, 2, 90, 30}));
    EXPECT_EQ(m_strip->GetElementRect(1), (RECT{50, 2, 90, 30}));
    // The rectangle covers the edit and its spin button together, so the edit ends where the spin
    // button begins and not at 180.
    m_strip->SetElementRect(4, 100, 8, 180, 30);
    const CRect spin = WindowRect(*CWnd::FromHandle(::GetDlgItem(m_strip->m_hWnd, 20488)));
    EXPECT_EQ(spin.right, 180) << "the spin button follows its edit";
    EXPECT_EQ(WindowRect(*m_strip->GetEdit(4)), (RECT{100, 8, spin.left, 30}));
}

TEST_F(CtrlCaptionTest, CommandsReachTheOwnerAsIfItHadMadeTheControls)
{
    const CWnd& control = MakeControl(12);
    // Clicks, changed selections and a colour's close-up all reach the owner as a plain command
    // with code 0, so it can handle them by id alone. Opening and editing keep their codes, and
    // the last two rows stop at the strip.
    const struct {
        WORD code;
        bool passed;
        WORD codeTold;
    } table[] = {{BN_CLICKED, true, 0}, {CBN_SELCHANGE, true, 0}, {WM_APP_COLOR_CLOSEUP, true, 0},
        {CBN_DROPDOWN, true, CBN_DROPDOWN}, {EN_CHANGE, true, EN_CHANGE}, {CBN_CLOSEUP, false, 0},
        {WM_APP_COLOR_SELECT_OK, false, 0}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.code);
        m_owner.told.clear();
        // The low word of wParam is the control's id and the high word its code. Only the code may
        // be rewritten; the id and the control's handle have to arrive as sent.
        m_strip->SendMessage(WM_COMMAND, MAKEWPARAM(12, row.code), Handle(&control));
        if (row.passed) {
            EXPECT_EQ(m_owner.told,
                (std::vector<OwnerMessage>{{WM_COMMAND, MAKEWPARAM(12, row.codeTold), Handle(&control)}}));
        } else {
            EXPECT_TRUE(m_owner.told.empty());
        }
    }

    // A button's click arrives as the button's command.
    RECT rect{10, 2, 42, 30};
    m_strip->AddButton(&rect, FALSE, CGrfxImage(), 1, L"", false);
    m_owner.told.clear();
    Click(POINT{20, 15});
    PumpUntilIdle();
    EXPECT_EQ(m_owner.Told(WM_COMMAND), (std::vector<OwnerMessage>{{WM_COMMAND, 1, Handle(m_strip->GetButton(1))}}));
}

TEST_F(CtrlCaptionTest, AColourElementOpensOnItsClickAndItsOwnerHearsOfTheCloseUp)
{
    m_strip->AddColorCombo(RECT{50, 5, 170, 28}, FALSE, 2);
    Click(POINT{100, 15});
    PumpUntilIdle();
    EXPECT_TRUE(IsGridDropDownOpen()) << "the click was the picker's";
    // The owner is not told of the opening, only of the end.
    EXPECT_TRUE(m_owner.Told(WM_COMMAND).empty());
    m_strip->GetCombo(2)->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    PumpUntilIdle();
    EXPECT_FALSE(IsGridDropDownOpen());
    // The close-up is reported even after Escape, so this command does not prove that a colour was
    // chosen. It carries no control handle: lParam is 0.
    EXPECT_EQ(m_owner.Told(WM_COMMAND), (std::vector<OwnerMessage>{{WM_COMMAND, 2, 0}}));
}

TEST_F(CtrlCaptionTest, APickersChangeBecomesACommandAndOneNotificationGoesOnUnchanged)
{
    const CWnd& control = MakeControl(12);
    NMHDR changed{control.m_hWnd, 12, DTN_DATETIMECHANGE};
    NMHDR passed{control.m_hWnd, 12, NM_APP_CAPTION_PASS_ON};
    NMHDR other{control.m_hWnd, 12, NM_CLICK};
    for (NMHDR* header : {&changed, &passed, &other})
        EXPECT_EQ(m_strip->SendMessage(WM_NOTIFY, 12, reinterpret_cast<LPARAM>(header)), 0);
    // The date change loses its header and becomes a command with the control's id. The passed one
    // arrives as the very same header, by address, and NM_CLICK does not arrive at all.
    EXPECT_EQ(m_owner.told, (std::vector<OwnerMessage>{{WM_COMMAND, 12, 0},
                                {WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&passed)}}));
}

TEST_F(CtrlCaptionTest, TheOwnersAnswerToADropsOpeningIsTheDropsAndItHearsOfItAsOfACombo)
{
    test::DropPage* const page = AddDrop(RECT{180, 5, 260, 35}, 31);
    CCtrlDrop& drop = *m_strip->GetDrop(31);
    // The strip hands the owner's answer back to the drop: 2 keeps it closed and 0 lets it open.
    // The question carries the element's id and the drop itself, so that the owner can still fill
    // it before it shows.
    m_owner.openingReply = 2;
    drop.ShowDropDown(true, 0, 0, 0, 0, false);
    EXPECT_FALSE(drop.IsDropped());
    EXPECT_EQ(m_owner.told, (std::vector<OwnerMessage>{{WM_APP_DROP_OPENING, 31, reinterpret_cast<LPARAM>(&drop)}}));

    m_owner.openingReply = 0;
    m_owner.told.clear();
    drop.ShowDropDown(true, 0, 0, 0, 0, false);
    EXPECT_TRUE(drop.IsDropped());
    // The page now reports a change as the drop closes. The owner hears of the opening with its
    // code and of the change as a plain command, both with the page's handle and not that of the
    // field.
    page->changes = true;
    drop.ShowDropDown(false, 0, 0, 0, 0, true);
    EXPECT_EQ(m_owner.Told(WM_COMMAND),
        (std::vector<OwnerMessage>{{WM_COMMAND, MAKEWPARAM(31, CBN_DROPDOWN), Handle(page)}, {WM_COMMAND, 31, Handle(page)}}))
        << "the close-up itself is the strip's";
}

TEST_F(CtrlCaptionTest, ATreeDropOpensItsTreePageAndPassesTheOwnersAnswerToItsOpening)
{
    m_strip->AddTreeDrop(RECT{180, 5, 260, 35}, FALSE, 32, 250, CGrfxImage(), CSize(-1, -1), true);
    CCtrlDrop* const drop = m_strip->GetDrop(32);
    ASSERT_NE(drop, nullptr);
    // The tree is both the drop's tree and its page, so either reader leads to the same object.
    auto* const tree = dynamic_cast<CCtrlTreeDrop*>(drop->GetDropTree());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(m_strip->GetDropPageWnd(32), tree);
    EXPECT_EQ(tree->GetDlgCtrlID(), 32);
    EXPECT_TRUE(drop->GetField().m_bCaptionMode);
    EXPECT_TRUE(drop->GetField().m_button.m_selected);
    EXPECT_EQ(drop->GetDropSize().cx, 250);

    m_owner.openingReply = 2;
    drop->ShowDropDown(true, 0, 0, 0, 0, false);
    EXPECT_FALSE(drop->IsDropped());
    EXPECT_EQ(m_owner.told, (std::vector<OwnerMessage>{{WM_APP_DROP_OPENING, 32, reinterpret_cast<LPARAM>(drop)}}));
    m_owner.openingReply = 0;
    drop->ShowDropDown(true, 0, 0, 0, 0, false);
    EXPECT_TRUE(drop->IsDropped());
    EXPECT_TRUE(tree->IsWindowVisible());
    // Closed again, so that no open drop is left when the fixture takes the strip down.
    drop->ShowDropDown(false, 0, 0, 0, 0, false);
}

TEST_F(CtrlCaptionTest, ElementMessagesGoOnToTheOwnerAndTheButtonsOwnNoticesStayWithTheStrip)
{
    for (const UINT message : {WM_APP_CAPTION_NOTIFY_2, WM_APP_CAPTION_NOTIFY_3, WM_APP_CAPTION_CONTEXT_MENU,
             WM_APP_BUTTON_RBUTTONDOWN}) {
        SCOPED_TRACE(message);
        m_owner.told.clear();
        // Ids and parameters are arbitrary here: the strip must pass both on without looking at
        // them, and answers 0 itself.
        EXPECT_EQ(m_strip->SendMessage(message, 5, 6), 0);
        EXPECT_EQ(m_owner.told, (std::vector<OwnerMessage>{{message, 5, 6}}));
    }
    m_owner.told.clear();
    // The state notice carries a pointer to a message record, so a real one is given rather than a
    // number.
    MSG record{};
    record.message = WM_MOUSEMOVE;
    EXPECT_EQ(m_strip->SendMessage(WM_APP_BUTTON_NOTIFY, 1, 0), 0);
    EXPECT_EQ(m_strip->SendMessage(WM_APP_BUTTON_STATE_CHANGED, reinterpret_cast<WPARAM>(&record), 0), 0);
    EXPECT_TRUE(m_owner.told.empty());

    // A right press on a button, and on a drop field.
    RECT rect{10, 2, 42, 30};
    m_strip->AddButton(&rect, FALSE, CGrfxImage(), 1, L"", false);
    AddDrop(RECT{180, 5, 260, 35}, 3);
    // The two right clicks reach the owner as different messages: a button's as its own notice, a
    // drop field's as a context menu request. In both, wParam is the handle of the window that was
    // clicked.
    Click(POINT{20, 15}, MouseButton::Right);
    Click(POINT{200, 15}, MouseButton::Right);
    PumpUntilIdle();
    // The count is asserted first, since the next line reads element 0, which must exist.
    ASSERT_EQ(m_owner.Told(WM_APP_BUTTON_RBUTTONDOWN).size(), 1u);
    EXPECT_EQ(m_owner.Told(WM_APP_BUTTON_RBUTTONDOWN)[0].wParam, static_cast<WPARAM>(Handle(m_strip->GetButton(1))));
    ASSERT_EQ(m_owner.Told(WM_APP_CAPTION_CONTEXT_MENU).size(), 1u);
    EXPECT_EQ(m_owner.Told(WM_APP_CAPTION_CONTEXT_MENU)[0].wParam,
        static_cast<WPARAM>(Handle(&m_strip->GetDrop(3)->GetField())));
}

TEST_F(CtrlCaptionTest, SeparatorsAndRadioTextsAreKeptForTheOwner)
{
    m_strip->AddSeparator(120, TRUE, 3, 4);
    // The two ids are the elements that belong to this text, and IsRadioTextElement searches them:
    // 12 is among them, 13 is not.
    m_strip->AddRadioText(RECT{1, 2, 3, 4}, 7, {11, 12});
    ASSERT_EQ(m_strip->GetSeparators().size(), 1u);
    const CCtrlCaptionSeparator& separator = *m_strip->GetSeparators()[0];
    EXPECT_EQ(separator.position, 120);
    EXPECT_TRUE(separator.mirror);
    EXPECT_EQ(separator.firstStyle, 3);
    EXPECT_EQ(separator.secondStyle, 4);
    ASSERT_EQ(m_strip->GetRadioTexts().size(), 1u);
    EXPECT_EQ(m_strip->GetRadioTexts()[0]->rect, (RECT{1, 2, 3, 4}));
    EXPECT_EQ(m_strip->GetRadioTexts()[0]->value, 7);
    EXPECT_TRUE(m_strip->IsRadioTextElement(12));
    EXPECT_FALSE(m_strip->IsRadioTextElement(13));
}

// Slot 1 differs from what the buttons' face and the edits' background would give.
class CtrlCaptionPaintingTest : public CtrlCaptionTest {
protected:
    // Brings a theme colour into the form in which the rendered pixels are read, so that the two
    // can be compared directly.
    static std::uint32_t Slot(int slot) { return PixelOf(GetThemeColor(slot)); }

    // Set while the fixture is constructed, hence before SetUp, and put back when the fixture
    // goes.
    ScopedValue<int> m_theme{CurrentThemeId, 1};
};

TEST_F(CtrlCaptionPaintingTest, TheStripATransparentButtonAndACaptionModeDropShowSlotOne)
{
    RECT rect{10, 2, 42, 30};
    m_strip->AddButton(&rect, FALSE, GetPhraseImage(test::kImagePhrase, 2), 1, L"", false);
    AddDrop(RECT{180, 5, 260, 35}, 3);
    const auto pixels = RenderWindow(m_strip->m_hWnd);
    ASSERT_TRUE(pixels);
    // Two points on the bare strip, then two near opposite corners of the button and two near
    // those of the drop, away from image and text, so that only the background is read.
    for (const POINT point : {POINT{2, 2}, POINT{395, 35}, POINT{11, 3}, POINT{40, 28}, POINT{181, 6}, POINT{258, 33}})
        EXPECT_EQ(pixels->At(point.x, point.y), Slot(THEME_WINDOW)) << point.x << ", " << point.y;

    // Over a context that held another colour: the button asks the strip.
    FrameworkCanvas canvas(32, 28);
    // A colour that the strip does not use: a button that left its background unpainted would show
    // it at the corners.
    canvas.Fill(RGB(255, 0, 255));
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_BUTTON;
    draw.hwndItem = m_strip->GetButton(1)->m_hWnd;
    draw.hDC = canvas.Dc();
    draw.rcItem = RECT{0, 0, 32, 28};
    // Drawn directly and not through the strip's own painting, so the background can come only
    // from what the button fetches for itself.
    m_strip->GetButton(1)->DrawItem(&draw);
    EXPECT_EQ(canvas.At(0, 0), Slot(THEME_WINDOW));
    EXPECT_EQ(canvas.At(31, 27), Slot(THEME_WINDOW));
}

TEST_F(CtrlCaptionPaintingTest, AnEditElementShowsItsTextInSlotEightOnSlotThree)
{
    m_strip->AddEdit(RECT{100, 5, 300, 35}, FALSE, 4, false);
    // Wide letters with thick strokes, so that some pixels are covered fully and come close to the
    // pure text colour.
    m_strip->GetEdit(4)->SetWindowText(L"MMMM");
    const auto pixels = RenderWindow(m_strip->GetEdit(4)->m_hWnd);
    ASSERT_TRUE(pixels);
    // The point lies to the right of the area searched for the text below, on the edit's bare
    // background.
    EXPECT_EQ(pixels->At(150, 15), Slot(THEME_FRAME)) << "behind the text";
    const auto text = test::InkBox(*pixels, RECT{2, 2, 100, 28}, GetThemeColor(THEME_FRAME));
    ASSERT_TRUE(text);
    // Smoothed edges mix text and background, so the darkest pixel is taken and may differ from
    // the text colour by up to 40.
    EXPECT_TRUE(test::NearPixel(test::DarkestPixel(*pixels, *text), GetThemeColor(THEME_TEXT), 40));
}

}  // namespace
