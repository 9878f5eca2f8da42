#include "tests/controls/message/TestIntelliHelpDlg.h"

#include "platform/gdi/DcState.h"
#include "platform/gdi/Region.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowRegion.h"

#include <array>
#include <optional>
#include <vector>

namespace {

using test::IntelliHelpDlgFixture;

class IntelliHelpDlgPlacementTest : public IntelliHelpDlgFixture {
protected:
    // A body of 300 x 200 that keeps its height.
    CIntelliHelpDlg& Place(const RECT& anchor, int preferred)
    {
        return Open(kOneLink, [&](CIntelliHelpDlg& made) {
            made.width = 300;
            made.height = 200;
            made.autoHeight = false;
            made.anchorRect = anchor;
            made.preferredSide = preferred;
        });
    }

    // The window's region less the expected one, and the other way round, is empty.
    static bool RegionIs(HWND window, const RECT& body, const std::optional<std::array<POINT, 3>>& triangle)
    {
        CRgn actual;
        actual.CreateRectRgn(0, 0, 0, 0);
        if (::GetWindowRgn(window, static_cast<HRGN>(actual.GetSafeHandle())) == ERROR)
            return false;
        CRgn expected;
        expected.CreateRectRgnIndirect(&body);
        if (triangle) {
            CRgn pointer;
            pointer.CreatePolygonRgn(triangle->data(), 3, ALTERNATE);
            expected.CombineRgn(&expected, &pointer, RGN_OR);
        }
        CRgn difference;
        difference.CreateRectRgn(0, 0, 0, 0);
        return difference.CombineRgn(&actual, &expected, RGN_XOR) == NULLREGION;
    }
};

// A body of 300 x 200 on a work area of (0, 40) to (1100, 960) that the screen exceeds.
TEST_F(IntelliHelpDlgPlacementTest, AnchorsAndPreferredSidesGiveTheWindowItsRectanglePointerAndRegion)
{
    struct Case {
        const char* name;
        RECT anchor;
        int preferred;
        RECT window;
        int side;
        int offset;
        RECT body;
        std::optional<std::array<POINT, 3>> triangle;
    };
    const RECT middle{500, 500, 540, 520};
    const Case cases[] = {
        {"no anchor: centred on the work area", {}, 2, {400, 400, 700, 600}, 0, 0, {0, 0, 300, 200}, {}},
        {"below as preferred", middle, 2, {370, 520, 670, 737}, 2, 150, {0, 17, 300, 217},
            std::array<POINT, 3>{{{150, 17}, {150, 0}, {167, 17}}}},
        {"above as preferred", middle, 4, {370, 283, 670, 500}, 4, 150, {0, 0, 300, 200},
            std::array<POINT, 3>{{{150, 200}, {167, 200}, {150, 217}}}},
        {"right as preferred, though above fits first", middle, 1, {540, 410, 857, 610}, 1, 100, {17, 0, 317, 200},
            std::array<POINT, 3>{{{17, 100}, {0, 100}, {17, 117}}}},
        {"left as preferred", middle, 3, {183, 410, 500, 610}, 3, 100, {0, 0, 300, 200},
            std::array<POINT, 3>{{{300, 100}, {317, 100}, {300, 117}}}},
        {"below does not fit by the corner: above, clamped to the right", {1000, 900, 1040, 920}, 2,
            {800, 683, 1100, 900}, 4, 220, {0, 0, 300, 200},
            std::array<POINT, 3>{{{220, 200}, {237, 200}, {220, 217}}}},
        {"the top pointer 20 pixels short of the right end", {1080, 100, 1100, 110}, 2, {800, 110, 1100, 327}, 2,
            280, {0, 17, 300, 217}, std::array<POINT, 3>{{{280, 17}, {280, 0}, {297, 17}}}},
        {"the top pointer at the very left", {-30, 100, -10, 110}, 2, {0, 110, 300, 327}, 2, 0, {0, 17, 300, 217},
            std::array<POINT, 3>{{{0, 17}, {0, 0}, {17, 17}}}},
        {"a side pointer 20 pixels below the top", {500, 40, 540, 44}, 1, {540, 40, 857, 240}, 1, 20,
            {17, 0, 317, 200}, std::array<POINT, 3>{{{17, 20}, {0, 20}, {17, 37}}}},
        {"a side pointer 20 pixels above the bottom", {500, 950, 540, 958}, 3, {183, 760, 500, 960}, 3, 180,
            {0, 0, 300, 200}, std::array<POINT, 3>{{{300, 180}, {317, 180}, {300, 197}}}},
        {"no side fits: clamped into the corner, never centred", {0, 40, 1100, 960}, 2, {0, 40, 300, 257}, 4, 280,
            {0, 0, 300, 200}, std::array<POINT, 3>{{{280, 200}, {297, 200}, {280, 217}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIntelliHelpDlg& dialog = Place(c.anchor, c.preferred);
        EXPECT_EQ(WindowRect(dialog), CRect(c.window));
        EXPECT_EQ(dialog.GetPointerSide(), c.side);
        EXPECT_EQ(dialog.GetPointerOffset(), c.offset);
        EXPECT_TRUE(RegionIs(dialog.m_hWnd, c.body, c.triangle));
        dialog.DestroyWindow();
    }
}

TEST_F(IntelliHelpDlgPlacementTest, TheViewFillsTheBodyUnderTheCaptionAwayFromThePointer)
{
    const struct {
        RECT anchor;
        int preferred;
        RECT view;
    } cases[] = {
        {{}, 0, {3, 25, 297, 197}},
        {{500, 500, 540, 520}, 1, {20, 25, 314, 197}},
        {{500, 500, 540, 520}, 2, {3, 42, 297, 214}},
        {{500, 500, 540, 520}, 3, {3, 25, 297, 197}},
        {{500, 500, 540, 520}, 4, {3, 25, 297, 197}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferred);
        CIntelliHelpDlg& dialog = Place(c.anchor, c.preferred);
        EXPECT_EQ(dialog.GetViewRect(), CRect(c.view));
        CRect view;
        dialog.GetView()->GetWindowRect(&view);
        dialog.ScreenToClient(&view);
        EXPECT_EQ(view, CRect(c.view));
        dialog.DestroyWindow();
    }
}

TEST_F(IntelliHelpDlgPlacementTest, AWindowWhoseCaptionLeavesTheWorkAreaIsPulledBackUp)
{
    CIntelliHelpDlg& dialog = Place(RECT{}, 0);
    // The caption is 16 + 6 high: 22 + 17 below 960 would leave it.
    for (const int top : {921, 922, 950}) {
        SCOPED_TRACE(top);
        dialog.SetWindowPos(nullptr, 100, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        dialog.UpdateWindowShape(false);
        EXPECT_EQ(WindowRect(dialog), CRect(100, 921, 400, 1121));
    }
}

}  // namespace
