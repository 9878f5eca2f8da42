#include "tests/controls/message/TestIntelliHelpDlg.h"

#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"

#include <vector>

namespace {

using test::IntelliHelpDlgFixture;

// A body of 300 x 300 without a pointer, centred on the work area at (400, 350) to (700, 650).
class IntelliHelpDlgMoveTest : public IntelliHelpDlgFixture {
protected:
    CIntelliHelpDlg& Centred()
    {
        return Open(kOneLink, [](CIntelliHelpDlg& made) { made.autoHeight = false; });
    }
    // Each step taken before the next comes, unless the mouse went on before the press was taken.
    static void SizeBy(POINT from, POINT to, bool pressTakenLate)
    {
        MoveTo(from);
        PumpUntilIdle();
        Press(from);
        if (!pressTakenLate)
            PumpUntilIdle();
        for (int step = 1; step <= 4; ++step) {
            MoveTo(POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
            PumpUntilIdle();
        }
        Release(to);
        PumpUntilIdle();
    }
};

TEST_F(IntelliHelpDlgMoveTest, DraggingAnEdgeSizesTheBodyDownToItsLeastKeepingTheOppositeEdges)
{
    const struct {
        const char* name;
        POINT from;
        POINT to;
        RECT window;
        bool pressTakenLate = false;
    } cases[] = {
        {"left edge past the least width", {401, 500}, {551, 500}, {500, 350, 700, 650}},
        {"right edge out", {699, 500}, {749, 500}, {400, 350, 750, 650}},
        {"right edge, the press taken after the mouse went on", {699, 500}, {749, 500}, {400, 350, 750, 650}, true},
        {"bottom edge past the least height", {550, 649}, {550, 449}, {400, 350, 700, 520}},
        {"top-left corner out", {401, 351}, {381, 321}, {380, 320, 700, 650}},
        {"bottom-right corner out", {699, 649}, {739, 659}, {400, 350, 740, 660}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIntelliHelpDlg& dialog = Centred();
        ASSERT_EQ(WindowRect(dialog), CRect(400, 350, 700, 650));
        SizeBy(c.from, c.to, c.pressTakenLate);
        EXPECT_EQ(WindowRect(dialog), CRect(c.window));
        EXPECT_EQ(dialog.width, CRect(c.window).Width());
        EXPECT_EQ(dialog.height, CRect(c.window).Height());
        EXPECT_EQ(::GetCapture(), nullptr) << "the release ends the drag";
        CRect view;
        dialog.GetView()->GetWindowRect(&view);
        EXPECT_EQ(view, CRect(dialog.GetViewRect()) + WindowRect(dialog).TopLeft()) << "the view follows the body";
        dialog.DestroyWindow();
    }
}

TEST_F(IntelliHelpDlgMoveTest, TheCursorShowsTheEdgeUnderIt)
{
    CIntelliHelpDlg& dialog = Centred();
    const struct {
        POINT at;
        LPCWSTR cursor;
    } cases[] = {{{401, 351}, IDC_SIZENWSE}, {{699, 351}, IDC_SIZENESW}, {{401, 500}, IDC_SIZEWE},
        {{550, 649}, IDC_SIZENS}, {{550, 500}, IDC_ARROW}};
    for (const auto& c : cases) {
        MoveTo(c.at);
        PumpUntilIdle();
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, c.cursor)) << c.at.x << ", " << c.at.y;
    }
    EXPECT_TRUE(dialog.IsWindowVisible());
}

// The caption's press hands the window to the system's move, which runs inside the press's dispatch;
// the whole drag is queued before the press is taken, and the moves go to the capture that loop
// takes, wherever they go.
TEST_F(IntelliHelpDlgMoveTest, DraggingTheCaptionMovesTheWindowAndThePointerFollowsOnceTheButtonIsUp)
{
    CIntelliHelpDlg& dialog = Open(kOneLink, [](CIntelliHelpDlg& made) {
        made.autoHeight = false;
        made.anchorRect = RECT{530, 150, 570, 170};
        made.preferredSide = 2;
    });
    ASSERT_EQ(dialog.GetPointerSide(), 2);
    ASSERT_EQ(dialog.GetPointerOffset(), 150);
    const CRect before = WindowRect(dialog);
    const POINT onCaption{before.left + 100, before.top + 17 + dialog.captionHeight / 2};
    MoveTo(onCaption);
    Press(onCaption);
    MoveTo(POINT{onCaption.x + 200, onCaption.y + 100});
    MoveTo(POINT{onCaption.x + 400, onCaption.y + 300});
    Release(POINT{onCaption.x + 400, onCaption.y + 300});
    PumpUntilIdle();
    const CRect moved = WindowRect(dialog);
    EXPECT_EQ(moved.TopLeft(), before.TopLeft() + CSize(400, 300));
    EXPECT_EQ(dialog.GetPointerOffset(), 150) << "the pointer waits for the timer";
    Tick(100);
    // Now right of and below the anchor, the body points back up at it from its top edge's start.
    EXPECT_EQ(dialog.GetPointerSide(), 2);
    EXPECT_EQ(dialog.GetPointerOffset(), 0);
    EXPECT_EQ(WindowRect(dialog).TopLeft(), moved.TopLeft());
}

}  // namespace
