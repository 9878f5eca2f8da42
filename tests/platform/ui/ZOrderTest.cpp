/*
 * Checks how top-level windows are ordered: topmost windows form a band above the normal ones, and
 * an owned popup stays above its owner. The fixture makes four windows covering the same area and
 * reads their order by walking the siblings and leaving out windows that aren't its own. Tests
 * move windows with SetWindowPos or BringWindowToTop and compare the whole order after a move, so
 * a window carried along or wrongly displaced shows up too. A separate test covers child windows,
 * where topmost has no band.
 */
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Made in this order: a topmost window, two normal ones, and a popup owned by the first of them,
// which are placed below the topmost one and the popup above its owner.
class ZOrderTest : public testing::Test {
protected:
    void SetUp() override
    {
        topmost = topmostScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, 0, WS_EX_TOPMOST);
        owner = ownerScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
        other = otherScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
        owned = ownedScript.Create(owner, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
        DrainMessages();
    }

    void TearDown() override
    {
        // The popup goes before its owner, because destroying the owner would destroy the popup as
        // well and leave a dead handle for the later call.
        for (const HWND window : {owned, other, owner, topmost})
            DestroyWindow(window);
    }

    // The four in the z-order, the topmost first; other top-level windows left out.
    std::vector<HWND> Order() const
    {
        // Serves only as a filter, so the order in this list has no effect on the result.
        const std::vector<HWND> ours{topmost, owner, other, owned};
        std::vector<HWND> order;
        // Starts from the first sibling and not from topmost itself, as a test may put another
        // window above it.
        for (HWND window = GetWindow(topmost, GW_HWNDFIRST); window; window = GetWindow(window, GW_HWNDNEXT)) {
            if (std::ranges::find(ours, window) != ours.end())
                order.push_back(window);
        }
        return order;
    }

    bool IsTopmost(HWND window) const { return (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

    ScriptedWindow topmostScript;
    ScriptedWindow ownerScript;
    ScriptedWindow otherScript;
    ScriptedWindow ownedScript;
    HWND topmost = nullptr;
    HWND owner = nullptr;
    HWND other = nullptr;
    HWND owned = nullptr;
};

TEST_F(ZOrderTest, CreationPlacesWindowsInTheirBandAndAboveTheirOwners)
{
    // A new normal window goes to the top of its band, so other lies above the older owner and the
    // popup, made last, above both.
    EXPECT_EQ(Order(), (std::vector{topmost, owned, other, owner}));
}

TEST_F(ZOrderTest, MovesStayInTheBandAndOwnedWindowsGoWithTheirOwner)
{
    // The table holds the addresses of handles, so these two constants need variables to point to.
    HWND top = HWND_TOP;
    HWND bottom = HWND_BOTTOM;
    // The moves add up, starting from topmost, owned, other, owner. A target outside the window's
    // band is limited to the band: with one window in the topmost band, sending that one to the
    // bottom changes nothing. A popup asked to go below its owner stays directly above it.
    const struct {
        const char* move;
        HWND* window;
        HWND* insertAfter;
        std::vector<HWND*> order;
    } cases[] = {
        {"the owner to the top: its popup goes along", &owner, &top, {&topmost, &owned, &owner, &other}},
        {"the topmost one to the bottom: of its band", &topmost, &bottom, {&topmost, &owned, &owner, &other}},
        {"the popup to the bottom: above its owner", &owned, &bottom, {&topmost, &owned, &owner, &other}},
        {"another to the top: below the topmost one", &other, &top, {&topmost, &other, &owned, &owner}},
        {"the owner to the bottom: its popup goes along", &owner, &bottom, {&topmost, &other, &owned, &owner}},
        {"the popup below its owner: above it", &owned, &owner, {&topmost, &other, &owned, &owner}},
        {"the topmost one below a normal one: of its band", &topmost, &other, {&topmost, &other, &owned, &owner}},
        {"a normal one below the topmost one", &owner, &topmost, {&topmost, &owned, &owner, &other}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetWindowPos(*c.window, *c.insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE))
            << c.move;
        std::vector<HWND> expected;
        for (HWND* each : c.order)
            expected.push_back(*each);
        EXPECT_EQ(Order(), expected) << c.move;
    }
}

TEST_F(ZOrderTest, TopmostAndNotTopmostSetAndClearTheStyle)
{
    ASSERT_TRUE(SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_TRUE(IsTopmost(other));
    // The window joins the topmost band at its top, above the one that was there already.
    EXPECT_EQ(Order(), (std::vector{other, topmost, owned, owner}));

    // Losing the style puts the window at the top of the normal band. That is the place right
    // below other, where it already was, so the order stays the same and only the style shows the
    // change.
    ASSERT_TRUE(SetWindowPos(topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_FALSE(IsTopmost(topmost));
    EXPECT_EQ(Order(), (std::vector{other, topmost, owned, owner}));

    // A window without the style keeps its place.
    ASSERT_TRUE(SetWindowPos(owner, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_EQ(Order(), (std::vector{other, topmost, owned, owner}));

    // The popup rises with its owner, and both pass the window that is no longer topmost. They
    // stop below other, which still has the style.
    ASSERT_TRUE(BringWindowToTop(owner));
    EXPECT_EQ(Order(), (std::vector{other, owned, owner, topmost}));
}

TEST(ZOrder, TopmostMeansTopForAChild)
{
    ScriptedWindow parentScript;
    ScriptedWindow firstScript;
    ScriptedWindow secondScript;
    const HWND parent = parentScript.Create(nullptr, WS_POPUP, RECT{0, 0, 100, 100});
    const HWND first = firstScript.Create(parent, WS_CHILD, RECT{0, 0, 10, 10});
    const HWND second = secondScript.Create(parent, WS_CHILD, RECT{0, 0, 10, 10});
    // Among children HWND_TOPMOST acts as HWND_TOP: second passes its sibling but doesn't get the
    // WS_EX_TOPMOST style.
    ASSERT_TRUE(SetWindowPos(second, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(GetWindow(parent, GW_CHILD), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);
    EXPECT_EQ(GetWindowLongPtr(second, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    DestroyWindow(parent);
}

}  // namespace
