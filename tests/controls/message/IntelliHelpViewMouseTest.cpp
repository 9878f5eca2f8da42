/*
 * Drives a message view with simulated mouse, wheel and key input and checks what it reports and
 * how it looks afterwards. A test builds the view from a markup string, aims at rectangles the
 * view itself returns, and sends the input in screen coordinates. PumpUntilIdle then lets the
 * queued messages run, so it has to come before the state they change is read. What reaches the
 * owner and host is read from m_log in order of arrival, and tests that reuse the log clear it
 * between steps.
 */
#include "tests/controls/message/TestIntelliHelpView.h"

#include "graphics/GrfxFadeThread.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/KeyState.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/ui/ClipboardText.h"

#include <string>
#include <vector>

namespace {

using test::HelpEvent;
using test::IntelliHelpViewFixture;

// Far from white in green and blue (30 against 255), so the tolerances of 30 and 40 used below
// cannot take the lit cell for the text or the reverse.
constexpr COLORREF kAccent = RGB(200, 30, 30);

class IntelliHelpViewMouseTest : public IntelliHelpViewFixture {
protected:
    // Repeats one section to make content taller than the view, so that there is something to
    // scroll. A count of 0 gives an empty markup.
    CString TallMessage(int sections)
    {
        CString markup;
        for (int n = 0; n < sections; ++n)
            markup += L"|{5}";
        return markup;
    }
    // The number must be in the current markup: FindLink gives null for an absent one, and this
    // dereferences its result unchecked.
    CIntelliHelpView::CLink& Link(int number) { return *m_view->FindLink(number); }
    // Returns copies in log order, so index 0 is the earliest match and a saved result outlives
    // m_log.clear(). No match gives an empty vector, so check the size before indexing.
    std::vector<HelpEvent> Only(const char* what) const
    {
        std::vector<HelpEvent> found;
        for (const HelpEvent& event : m_log) {
            if (event.what == what)
                found.push_back(event);
        }
        return found;
    }
};

TEST_F(IntelliHelpViewMouseTest, HoverLightsTheLinkInWhiteOnTheAccentAndShowsItsTip)
{
    const ScopedValue<int> flat(CurrentImageStyle, 1);
    CIntelliHelpView& view = MakeView(400, 300, L"@{}+{Go on\rThe tip}+{7}+{Stay}+{8}");
    view.m_pictureColor = kAccent;
    const CRect go = Link(7).GetRect();
    ASSERT_FALSE(go.IsRectEmpty());

    MoveTo(Centre(go));
    PumpUntilIdle();
    // 10 is the fully lit level reached once the pump has run the fade, and 0 is unlit.
    EXPECT_EQ(Link(7).highlight, 10);
    EXPECT_EQ(view.GetHoveredLink(), &Link(7));
    ASSERT_EQ(m_host->hints, std::vector<CString>{L"The tip"});
    ASSERT_EQ(Only("hover").size(), 1u);
    EXPECT_EQ(Only("hover")[0].wParam, 7u);

    const PixelImage pixels = ViewPixels();
    // Two pixels in from the left edge, at mid height, samples the fill of the cell rather than
    // its text.
    EXPECT_TRUE(test::NearPixel(pixels.At(go.left + 2, go.CenterPoint().y), kAccent, 30)) << "the lit cell";
    EXPECT_TRUE(test::InkBox(pixels, go, [](std::uint32_t pixel) { return test::NearPixel(pixel, test::kWhite, 40); })
                    .has_value())
        << "white text";

    // Over the other link, which has no tip: the tip is cleared and the owner follows.
    MoveTo(Centre(Link(8).GetRect()));
    PumpUntilIdle();
    EXPECT_EQ(Link(7).highlight, 0);
    EXPECT_EQ(Link(8).highlight, 10);
    EXPECT_EQ(m_host->hints, (std::vector<CString>{L"The tip", L""}));
    ASSERT_EQ(Only("hover").size(), 2u);
    EXPECT_EQ(Only("hover")[1].wParam, 8u);

    // This point lies off both links, so the third hover event carries 0 and no link is left
    // hovered.
    MoveTo(Screen(CPoint(200, 250)));
    PumpUntilIdle();
    ASSERT_EQ(Only("hover").size(), 3u);
    EXPECT_EQ(Only("hover")[2].wParam, 0u);
    EXPECT_EQ(view.GetHoveredLink(), nullptr);
}

TEST_F(IntelliHelpViewMouseTest, AClickOnALinkTellsTheOwnerThenAnswersTheHost)
{
    CIntelliHelpView& view = MakeView(400, 300, L"@{}+{Seven}+{7}+{Nothing}+{0}");
    Click(Centre(Link(7).GetRect()));
    PumpUntilIdle();
    // Keeps just these two kinds, because moving to the link and clicking it can log other events
    // too. The comparison then tests their order as well as their presence.
    std::vector<std::string> answers;
    for (const HelpEvent& event : m_log) {
        if (event.what == "command" || event.what == "answer")
            answers.push_back(event.what);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"command", "answer"}));
    ASSERT_EQ(Only("answer").size(), 1u);
    EXPECT_EQ(Only("answer")[0].wParam, 7u);
    EXPECT_EQ(Only("answer")[0].lParam, reinterpret_cast<LPARAM>(&view));

    // A link numbered 0 answers nothing and toggles.
    m_log.clear();
    CIntelliHelpView::CLink& zero = Link(0);
    Click(Centre(zero.GetRect()));
    PumpUntilIdle();
    EXPECT_TRUE(zero.toggled);
    EXPECT_TRUE(Only("answer").empty());
    Click(Centre(zero.GetRect()));
    PumpUntilIdle();
    EXPECT_FALSE(zero.toggled);
}

TEST_F(IntelliHelpViewMouseTest, AnOptionBoxClearsTheOtherBoxesOfItsSection)
{
    // Boxes 0, 1 and 2 share the first section and box 3 is alone in the second. The digit after
    // the tilde becomes the kind, so boxes 0, 1 and 3 are of kind 2 and box 2 is of kind 0.
    CIntelliHelpView& view = MakeView(400, 300, L"|{}+{}+{~2 a\n~2 b\n~0 c}|{}+{}+{~2 d}");
    std::vector<CIntelliHelpView::CCtrlCheck*> boxes;
    for (POSITION at = view.GetCheckBoxes().GetHeadPosition(); at;)
        boxes.push_back(view.GetCheckBoxes().GetNext(at));
    ASSERT_EQ(boxes.size(), 4u);
    // One digit per box in list order: "0101" means that boxes 1 and 3 are ticked.
    auto ticked = [&] {
        std::string states;
        for (const CIntelliHelpView::CCtrlCheck* box : boxes)
            states += box->ticked ? '1' : '0';
        return states;
    };
    // The clicks build on each other. Box 2 gives 0010; box 0 clears it, 1000; box 3 is in the
    // other section and clears nothing, 1001; box 1 replaces box 0, 0101; a second click on box 1
    // unticks it, 0001.
    const struct {
        int box;
        const char* after;
    // An option box clears every other ticked box of its section, of any kind.
    } clicks[] = {{2, "0010"}, {0, "1000"}, {3, "1001"}, {1, "0101"}, {1, "0001"}};
    for (const auto& click : clicks) {
        Click(Centre(boxes[click.box]->boxRect));
        PumpUntilIdle();
        EXPECT_EQ(ticked(), click.after) << "after box " << click.box;
    }
    EXPECT_EQ(boxes[0]->kind, 2);
    EXPECT_EQ(boxes[2]->kind, 0);
}

TEST_F(IntelliHelpViewMouseTest, TheFooterBoxTellsTheHostItsNewState)
{
    CIntelliHelpView& view = MakeView(400, 300, L"|{}+{}+{Body}\v^Show at start");
    EXPECT_TRUE(view.IsFooterTicked());
    // A 16-pixel square that ends one pixel above the bottom of the view: 300 - 1 = 299 and 299 -
    // 16 = 283.
    EXPECT_EQ(view.GetFooterBox(), CRect(2, 283, 18, 299));
    Click(Centre(view.GetFooterBox()));
    PumpUntilIdle();
    ASSERT_EQ(Only("start").size(), 1u);
    EXPECT_EQ(Only("start")[0].wParam, 0u);
    EXPECT_FALSE(view.IsFooterTicked());
}

TEST_F(IntelliHelpViewMouseTest, AHeldArrowStepsFasterAndStopsOffTheArrow)
{
    // Forty sections leave room for the whole run: a shorter message would reach its end before
    // position 855 and the sums below would fail.
    CIntelliHelpView& view = MakeView(400, 300, TallMessage(40));
    const CRect down = view.GetDownArrow()->GetRect();
    MoveTo(Centre(down));
    PumpUntilIdle();
    Press(Centre(down));
    PumpUntilIdle();
    EXPECT_EQ(view.GetScrollPos(), 6);
    int expected = 6;
    // The press itself scrolls 6. Repeats 1 to 13 add 6 each (84), 14 to 60 add 15 each (789), and
    // 61 and 62 add 30 each (849).
    for (int repeat = 1; repeat <= 62; ++repeat) {
        Tick(15);
        expected += repeat > 60 ? 30 : repeat > 13 ? 15 : 6;
        // Stops at the first wrong repeat, since the sum carries on and later repeats would fail
        // as well.
        ASSERT_EQ(view.GetScrollPos(), expected) << "repeat " << repeat;
    }
    MoveTo(Screen(CPoint(200, 150)));
    PumpUntilIdle();
    // The button is still down here, so it is the cursor's place off the arrow that must stop the
    // repeats.
    Tick(15);
    Tick(15);
    EXPECT_EQ(view.GetScrollPos(), expected);
    Release(Screen(CPoint(200, 150)));
    PumpUntilIdle();

    // Back on the arrow, a press starts from the slow step again.
    MoveTo(Centre(down));
    PumpUntilIdle();
    Click(Centre(down));
    PumpUntilIdle();
    EXPECT_EQ(view.GetScrollPos(), expected + 6);
}

TEST_F(IntelliHelpViewMouseTest, TheThumbFollowsTheCursor)
{
    CIntelliHelpView& view = MakeView(400, 300, TallMessage(20));
    const CRect thumb = view.GetScrollBar()->GetHitRect();
    SCROLLINFO info;
    view.GetScrollInfo(info);
    // The ends of the range are both included, hence the 1.
    const int positions = info.nMax - info.nMin + 1;
    const CPoint grab = thumb.CenterPoint();
    MoveTo(Screen(grab));
    PumpUntilIdle();
    Press(Screen(grab));
    PumpUntilIdle();
    ASSERT_TRUE(view.IsDraggingThumb());
    // Distances are measured from the grab point, not from the previous move, and the view starts
    // at position 0. The last one runs far past the track, so the maximum position caps it.
    for (const int dy : {30, 60, 1000}) {
        MoveTo(Screen(grab + CPoint(0, dy)));
        PumpUntilIdle();
        const int expected = std::min(dy * positions / view.GetScrollTrackRect().Height(), view.GetMaxScrollPos());
        EXPECT_EQ(view.GetScrollPos(), expected) << dy;
    }
    Release(Screen(grab + CPoint(0, 1000)));
    PumpUntilIdle();
    EXPECT_FALSE(view.IsDraggingThumb());
}

// The track of a 34-pixel view has no height: a press where the thumb would be drags nothing.
TEST_F(IntelliHelpViewMouseTest, NoThumbDragOnATrackOfNoHeight)
{
    CIntelliHelpView& view = MakeView(400, 34, TallMessage(20));
    ASSERT_FALSE(view.GetScrollBar()->enabled);
    const POINT down = Centre(view.GetDownArrow()->GetRect());
    MoveTo(down);
    PumpUntilIdle();
    Press(down);
    MoveTo(POINT{down.x, down.y + 5});
    PumpUntilIdle();
    EXPECT_FALSE(view.IsDraggingThumb());
    Release(POINT{down.x, down.y + 5});
    PumpUntilIdle();
    // One press gives the single slow step of 6, and no Tick passes that could add a repeat.
    EXPECT_EQ(view.GetScrollPos(), 6) << "the arrows still scroll";
}

TEST_F(IntelliHelpViewMouseTest, AWheelNotchScrollsALineHoweverShort)
{
    CIntelliHelpView& view = MakeView(400, 300, TallMessage(20));
    // Windows sends wheel messages to the window with the focus.
    view.SetFocus();
    // A line is 37 pixels, and a delta below a full 120 still moves one line. From 0: one line
    // down is 37, -40 gives 74, -240 moves two lines to 148, then 120 goes back to 111 and 10 to
    // 74.
    const struct {
        int delta;
        int position;
    } notches[] = {{-120, 37}, {-40, 74}, {-240, 148}, {120, 111}, {10, 74}};
    for (const auto& notch : notches) {
        Wheel(Screen(CPoint(200, 150)), notch.delta);
        PumpUntilIdle();
        EXPECT_EQ(view.GetScrollPos(), notch.position) << notch.delta;
    }
}

TEST_F(IntelliHelpViewMouseTest, RightClicksOpenTheHostsMenusOverLinksAndSections)
{
    // The CString lets + join the two parts, as two wide literals cannot be added. At 120 pixels
    // high the view is too short for its sections.
    CIntelliHelpView& view = MakeView(400, 120, L"|{5}|{5}@{}+{Seven}+{7}" + CString(L"|{5}|{5}|{5}"));
    const CRect seven = Link(7).GetRect();
    const CIntelliHelpView::CSection* first = view.GetSections().GetHead();
    const struct {
        const char* name;
        POINT at;
        const char* posted;  // nothing when null
        WPARAM wParam;
    } clicks[] = {
        {"a link", Centre(seven), "file menu", 7},
        {"a section", Screen(CPoint(100, 10)), "server menu", reinterpret_cast<WPARAM>(first)},
        {"between sections", Screen(CPoint(100, 33)), nullptr, 0},
        {"an arrow", Centre(view.GetDownArrow()->GetRect()), nullptr, 0},
    };
    for (const auto& click : clicks) {
        m_log.clear();
        Click(click.at, MouseButton::Right);
        PumpUntilIdle();
        // Both kinds are gathered, so a menu of the wrong kind, or a second one, fails the checks
        // below.
        std::vector<HelpEvent> menus = Only("file menu");
        for (const HelpEvent& event : Only("server menu"))
            menus.push_back(event);
        if (!click.posted) {
            EXPECT_TRUE(menus.empty()) << click.name;
            continue;
        }
        ASSERT_EQ(menus.size(), 1u) << click.name;
        EXPECT_EQ(menus[0].what, click.posted) << click.name;
        EXPECT_EQ(menus[0].wParam, click.wParam) << click.name;
        EXPECT_EQ(menus[0].lParam, reinterpret_cast<LPARAM>(&view)) << click.name;
    }
}

TEST_F(IntelliHelpViewMouseTest, KeysGoToTheParentFirstAndAnswerOnlyWhenSet)
{
    CIntelliHelpView& view = MakeView(400, 300, L"|{}+{}+{Body}");
    const struct {
        const char* name;
        int escape, enter;
        WPARAM key;
        int answer;  // 0: none
    } cases[] = {
        {"Escape without its answer", 0, 4, VK_ESCAPE, 0},
        {"Escape with one", 3, 0, VK_ESCAPE, 3},
        {"Enter without its answer", 3, 0, VK_RETURN, 0},
        {"Enter with one", 0, 4, VK_RETURN, 4},
    };
    for (const auto& c : cases) {
        m_log.clear();
        view.m_escapeAnswer = c.escape;
        view.m_enterAnswer = c.enter;
        // The key is logged ahead of any answer, which is why index 0 is checked for it even when
        // an answer follows.
        view.SendMessage(WM_KEYDOWN, c.key, 1);
        PumpUntilIdle();
        ASSERT_FALSE(m_log.empty()) << c.name;
        EXPECT_EQ(m_log[0].what, "key") << c.name;
        EXPECT_EQ(m_log[0].wParam, c.key) << c.name;
        EXPECT_EQ(Only("answer").size(), c.answer ? 1u : 0u) << c.name;
        if (c.answer) {
            EXPECT_EQ(Only("answer")[0].wParam, static_cast<WPARAM>(c.answer)) << c.name;
        }
    }
    // These flags make a dialog's keyboard handling leave Enter, Escape and the arrows to the
    // view.
    EXPECT_EQ(view.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS));
}

TEST_F(IntelliHelpViewMouseTest, ShiftDoubleClickPastesTheClipboardAsTheMarkup)
{
    CIntelliHelpView& view = MakeView(400, 300, L"|{}+{}+{Before}");
    // The clipboard holds a backslash and an n, not a line break; the body checked below has a
    // real one, so the paste converts it.
    PutClipboardText(L"|{}+{Title}+{one\\ntwo}");
    Key(m_host->m_hWnd, {VK_SHIFT, true});
    DoubleClick(Screen(CPoint(200, 150)));
    // Pumped while Shift is still down, so that the double click is handled with the key held.
    PumpUntilIdle();
    Key(m_host->m_hWnd, {VK_SHIFT, false});
    PumpUntilIdle();
    // One section, not two: the pasted markup replaces the old content.
    ASSERT_EQ(view.GetSections().GetCount(), 1);
    const auto* section = static_cast<const CIntelliHelpView::CTextSection*>(view.GetSections().GetHead());
    EXPECT_EQ(section->GetTitle(), CString(L"Title"));
    EXPECT_EQ(section->GetBody(), CString(L"one\ntwo"));
}

TEST_F(IntelliHelpViewMouseTest, ItsOwnMessagesReachItsContentAndItsParent)
{
    CIntelliHelpView& view = MakeView(400, 300, L"@{}+{Seven}+{7}");

    // The text of another thread, which the view deletes.
    view.PostMessage(WM_APP_HELP_SET_TEXT, reinterpret_cast<WPARAM>(new CString(L"@{}+{Eight}+{8}")));
    PumpUntilIdle();
    ASSERT_NE(view.FindLink(8), nullptr);
    EXPECT_EQ(view.FindLink(7), nullptr);
    CRect screen = view.GetLinkScreenRect(8);
    EXPECT_EQ(screen, view.FindLink(8)->GetRect() + CPoint(kLeft, kTop));
    EXPECT_TRUE(view.GetLinkScreenRect(7).IsRectEmpty());

    // A fade step lights the link it names, and nothing else.
    view.SendMessage(WM_APP_FADE_STEP, reinterpret_cast<WPARAM>(view.FindLink(8)), 4);
    EXPECT_EQ(view.FindLink(8)->highlight, 4);
    // This value is the address of no link, so the view has to look it up among its links before
    // using it, as for a step that names a link already replaced.
    view.SendMessage(WM_APP_FADE_STEP, 12345, 4);

    m_log.clear();
    // The view must hold the focus before it can lose it; the event then names the window that
    // receives it.
    view.SetFocus();
    m_host->SetFocus();
    PumpUntilIdle();
    ASSERT_EQ(Only("focus lost").size(), 1u);
    EXPECT_EQ(Only("focus lost")[0].wParam, reinterpret_cast<WPARAM>(m_host->m_hWnd));
}

// The links move with the scroll position, and the mouse finds them where they are drawn.
TEST_F(IntelliHelpViewMouseTest, ALinkIsFoundWhereItIsDrawnAfterAScroll)
{
    CIntelliHelpView& view = MakeView(400, 300, TallMessage(10) + L"@{}+{Seven}+{7}");
    const CRect before = Link(7).GetRect();
    view.ScrollTo(view.GetMaxScrollPos());
    const CRect after = Link(7).GetRect();
    // GetRect already takes the scroll position into account, so the link moves up by exactly the
    // distance scrolled and its centre can be clicked without correction.
    EXPECT_EQ(after, before - CPoint(0, view.GetMaxScrollPos()));
    Click(Centre(after));
    PumpUntilIdle();
    ASSERT_EQ(Only("answer").size(), 1u);
    EXPECT_EQ(Only("answer")[0].wParam, 7u);
}

}  // namespace
