/*
 * Runs a table of cases through one loop to pin down how calls and clicks change the active tab
 * and the selection, and what the owner is told about it. A case prepares a fresh strip, performs
 * one action and states three results: the notices sent, the active index and the selected flag of
 * the remaining tabs. The active tab and the selection are separate states, and many cases exist
 * to show one changing without the other.
 */
#include "controls/tabs/CtrlTabs.h"

#include "platform/ui/messages/WindowMessages.h"
#include "tests/controls/tabs/TestTabStrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using test::TabNotice;

// Stands for the strip's window handle in the expected notices.
constexpr LPARAM kStrip = -7;
// The -1 for "no tab", as it arrives in the unsigned wParam of a notice.
constexpr WPARAM kNone = static_cast<WPARAM>(-1);

class CtrlTabsSelectionTest : public test::TabStripTest {};

// One row of the table. Notices sent by `before` are dropped, so `told` lists just what `action`
// causes, in order; empty means that the owner must hear nothing.
struct SelectionCase {
    std::string name;
    int tabs;
    std::function<void(CCtrlTabs&)> before;  // not logged
    std::function<void(CtrlTabsSelectionTest&, CCtrlTabs&)> action;
    std::vector<TabNotice> told;
    // -1 when no tab is active.
    int active;
    // One flag for each tab left after the action, hidden ones included: deleting one of three
    // tabs leaves two entries, hiding one leaves three.
    std::vector<bool> selected;
};

}  // namespace

TEST_F(CtrlTabsSelectionTest, CallsAndClicksMoveTheActiveTabAndTellTheOwner)
{
    // Builds the action for a click. The index and flags are captured by value, because the inner
    // lambda runs long after this call has returned.
    const auto click = [](int index, UINT flags = 0) {
        return [index, flags](CtrlTabsSelectionTest& test, CCtrlTabs&) {
            test.ClickTab(index, flags);
        };
    };
    // Indexes in notices count after the change: with tab 1 of three deleted, the former tab 2 is
    // reported as 1. The last number tells where a change came from: 0 for a call that moves the
    // active tab, 1 for a click that activates or deactivates, and the strip's handle when the
    // selection was changed.
    const SelectionCase cases[] = {
        {"deleting the active last tab activates the new last one", 3, [](CCtrlTabs& s) { s.ActivateTab(2); },
            [](auto&, CCtrlTabs& s) { s.DeleteTab(2); }, {{WM_APP_TAB_SELECTED, 1, 0}}, 1, {false, true}},
        {"deleting the active middle tab activates the one after it", 3, [](CCtrlTabs& s) { s.ActivateTab(1); },
            [](auto&, CCtrlTabs& s) { s.DeleteTab(1); }, {{WM_APP_TAB_SELECTED, 1, 0}}, 1, {false, true}},
        {"deleting a tab before the active one moves the index with it", 3, [](CCtrlTabs& s) { s.ActivateTab(2); },
            [](auto&, CCtrlTabs& s) { s.DeleteTab(0); }, {}, 1, {false, true}},
        {"deleting the only tab leaves none active and tells nothing", 1, [](CCtrlTabs& s) { s.ActivateTab(0); },
            [](auto&, CCtrlTabs& s) { s.DeleteTab(0); }, {}, -1, {}},
        {"hiding the active tab activates the visible one before it", 3, [](CCtrlTabs& s) { s.ActivateTab(2); },
            [](auto&, CCtrlTabs& s) { s.HideTab(2, true); }, {{WM_APP_TAB_SELECTED, 1, 0}}, 1, {false, true, false}},
        {"hiding the active tab skips hidden tabs before it", 3,
            [](CCtrlTabs& s) {
                // With tab 1 hidden, the search back from tab 2 has to pass over it and end at 0.
                s.HideTab(1, true);
                s.ActivateTab(2);
            },
            [](auto&, CCtrlTabs& s) { s.HideTab(2, true); }, {{WM_APP_TAB_SELECTED, 0, 0}}, 0, {true, false, false}},
        {"with only tabs after it visible, the nearest after it", 3,
            [](CCtrlTabs& s) {
                // Nothing visible is left before tab 1, so the search turns to the tabs after it
                // and finds 2.
                s.HideTab(0, true);
                s.ActivateTab(1);
            },
            [](auto&, CCtrlTabs& s) { s.HideTab(1, true); }, {{WM_APP_TAB_SELECTED, 2, 0}}, 2, {false, false, true}},
        {"hiding the only visible tab keeps it active", 2,
            [](CCtrlTabs& s) {
                // With no visible tab to hand over to, the hidden one stays both active and
                // selected, and no notice is sent.
                s.HideTab(1, true);
                s.ActivateTab(0);
            },
            [](auto&, CCtrlTabs& s) { s.HideTab(0, true); }, {}, 0, {true, false}},
        {"disabling the active tab activates the nearest visible one", 3, [](CCtrlTabs& s) { s.ActivateTab(0); },
            [](auto&, CCtrlTabs& s) { s.DisableTab(0, true); }, {{WM_APP_TAB_SELECTED, 1, 0}}, 1, {false, true, false}},
        {"a click activates a tab and drops the other selections", 3,
            [](CCtrlTabs& s) {
                // Two tabs are selected but just one is active. The plain click must clear both,
                // not merely the former active one.
                s.ActivateTab(0);
                s.SetTabSelected(2, true, false);
            },
            click(1), {{WM_APP_TAB_SELECTED, 1, 1}}, 1, {false, true, false}},
        {"a click on the active tab drops the others and tells again", 3,
            [](CCtrlTabs& s) {
                // The active index doesn't change here, yet the notice is still expected.
                s.ActivateTab(0);
                s.SetTabSelected(2, true, false);
            },
            click(0), {{WM_APP_TAB_SELECTED, 0, 1}}, 0, {true, false, false}},
        {"a click on the active tab that deactivates leaves none active", 3,
            [](CCtrlTabs& s) {
                // The same click as above, but with this option it ends the activity: the notice
                // carries kNone and no tab stays selected.
                s.m_bClickDeactivates = true;
                s.ActivateTab(1);
            },
            click(1), {{WM_APP_TAB_SELECTED, kNone, 1}}, -1, {false, false, false}},
        {"Ctrl+click on the active tab hands it to the next selected one", 3,
            [](CCtrlTabs& s) {
                // Tab 1 isn't selected, so the activity passes over it to tab 2.
                s.ActivateTab(0);
                s.SetTabSelected(2, true, false);
            },
            click(0, MK_CONTROL), {{WM_APP_TAB_SELECTED, 2, kStrip}}, 2, {false, false, true}},
        {"Ctrl+click on the active tab alone leaves nothing selected", 3, [](CCtrlTabs& s) { s.ActivateTab(0); },
            click(0, MK_CONTROL), {{WM_APP_TABS_NONE_SELECTED, 0, kStrip}}, -1, {false, false, false}},
        {"Ctrl+click on another tab adds it to the selection", 3, [](CCtrlTabs& s) { s.ActivateTab(0); },
            click(2, MK_CONTROL), {{WM_APP_TAB_SELECTED, 2, kStrip}}, 0, {true, false, true}},
        {"Ctrl+click activates when Ctrl-click-selects is off", 3,
            [](CCtrlTabs& s) {
                // With the option off, Ctrl makes no difference: tab 0 loses its selection and the
                // notice ends in 1, as for a plain click.
                s.m_bCtrlClickSelects = FALSE;
                s.ActivateTab(0);
            },
            click(2, MK_CONTROL), {{WM_APP_TAB_SELECTED, 2, 1}}, 2, {false, false, true}},
        {"a click on a marked tab toggles it on", 3,
            [](CCtrlTabs& s) {
                // A marked tab is switched on and off by a plain click, while tab 0 stays active
                // and selected throughout.
                s.ActivateTab(0);
                s.MarkTab(1);
            },
            click(1), {{WM_APP_TAB_SELECTED, 1, kStrip}}, 0, {true, true, false}},
        {"a second click on a marked tab toggles it off and names the active tab", 3,
            [](CCtrlTabs& s) {
                // Switched off, the clicked tab can't be named as selected any more, so the notice
                // carries the active tab 0 instead of 1.
                s.ActivateTab(0);
                s.MarkTab(1);
                s.SetTabSelected(1, true, false);
            },
            click(1), {{WM_APP_TAB_SELECTED, 0, kStrip}}, 0, {true, false, false}},
        {"hiding a shown marked tab deselects it with a notice", 3,
            [](CCtrlTabs& s) {
                // Unlike the hiding cases above, the active tab isn't touched; the notice comes
                // from the lost selection and names tab 0.
                s.ActivateTab(0);
                s.MarkTab(2);
                s.SetTabSelected(2, true, false);
            },
            [](auto&, CCtrlTabs& s) { s.HideTab(2, true); }, {{WM_APP_TAB_SELECTED, 0, kStrip}}, 0,
            {true, false, false}},
        {"selecting with no tab active makes it the active one", 3, [](CCtrlTabs&) {},
            [](auto&, CCtrlTabs& s) { s.SetTabSelected(1, true, true); }, {{WM_APP_TAB_SELECTED, 1, kStrip}}, 1,
            {false, true, false}},
        {"DeleteAllTabs with an active tab tells nothing", 3, [](CCtrlTabs& s) { s.ActivateTab(1); },
            [](auto&, CCtrlTabs& s) { s.DeleteAllTabs(); }, {}, -1, {}},
        {"a click on a disabled tab does nothing", 3,
            [](CCtrlTabs& s) {
                // Tab 0 is active, so disabling tab 2 moves nothing and the click alone is on
                // trial.
                s.ActivateTab(0);
                s.DisableTab(2, true);
            },
            click(2), {}, 0, {true, false, false}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCtrlTabs& strip = MakeStrip();
        AddTabs(c.tabs);
        c.before(strip);
        // Has to come after `before` and ahead of the action, or the notices of the preparation
        // would be compared too.
        m_owner.told.clear();
        c.action(*this, strip);
        // A copy, since the table is const and the window handle differs from strip to strip. It
        // is known once MakeStrip has run, which is why the table holds kStrip in its place.
        std::vector<TabNotice> expected = c.told;
        for (TabNotice& notice : expected)
            if (notice.lParam == kStrip)
                notice.lParam = Handle();
        EXPECT_EQ(m_owner.told, expected);
        EXPECT_EQ(Active(), c.active);
        EXPECT_EQ(Selected(), c.selected);
    }
}
