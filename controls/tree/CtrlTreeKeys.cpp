// What the tree does with the keyboard: moving and extending the selection, expanding and
// collapsing, Space on checks, and the type-ahead search of the institution's names.

#include "controls/tree/CtrlTree.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "model/Obj.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessageClock.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

// Within this time a character goes on with the type-ahead text, and Space joins it.
constexpr DWORD kTypeAheadMilliseconds = 1500;

}  // namespace

void CCtrlTree::MoveSelectionTo(HTREEITEM item, bool extend)
{
    // The stepping functions return null at either end of the tree, so a key pressed there leaves
    // the selection as it was.
    if (item != nullptr)
        SelectItem(item, kSelectAdd, !extend, true, true, true);
}

HTREEITEM CCtrlTree::StepPage(HTREEITEM from, bool down, bool extend)
{
    HTREEITEM reached = from;
    // Stops early at the end of the tree: with 10 rows in the height and 4 left, it moves 4. If
    // there is no row to move to, `from` itself is returned and never null. When extending, the
    // rows passed are selected here, and the caller then finishes with MoveSelectionTo on the last
    // one.
    for (int rows = GetRowsInHeight(); rows > 0; --rows) {
        const HTREEITEM next = down ? GetNextDisplayedItem(reached, true) : GetPrevDisplayedItem(reached, true);
        if (next == nullptr)
            break;
        reached = next;
        if (extend)
            SelectItem(reached, kSelectAdd, false, false, false, false);
    }
    return reached;
}

void CCtrlTree::OnKeyDown(UINT key, UINT, UINT)
{
    // While a cell is being edited the keys belong to the editor: no selection moves and no
    // TREEN_KEYDOWN is sent.
    if (m_hEditItem != nullptr) {
        if (GetCapture() == this)
            GetVisibleEdit().SendMessage(WM_KEYDOWN, key, 0);
        else
            OnEditKey(0, key);
        return;
    }
    // The last selected item is the starting point, so repeated Shift steps go on from where the
    // previous one ended.
    const HTREEITEM reference = GetSelectedItem(true);
    if (m_bFullRowMode)
        m_suppressedCursor = CursorPosition();
    // GetKeyState sets the top bit of a signed short while the key is down, hence the test for a
    // negative value.
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    const UINT forward = g_bRightToLeft ? VK_LEFT : VK_RIGHT;
    const UINT backward = g_bRightToLeft ? VK_RIGHT : VK_LEFT;
    // The first visible top-level item is where an arrow or page key lands when nothing is
    // selected, and where the backward key ends from a top-level row.
    HTREEITEM first = GetRootItem();
    if (first != nullptr && IsItemHidden(first))
        first = GetNextSiblingItem(first, true);

    if (key == 'A' && GetKeyState(VK_CONTROL) < 0) {
        if (!m_bFullRowMode)
            SelectAll();
    } else if (key == VK_SPACE) {
        // Soon after a typed character Space belongs to the search text and OnChar adds it, so
        // nothing is toggled here. With the last character at 1000, a Space at 2000 is text and
        // one at 2500 acts on the row.
        if (reference != nullptr && MessageClock::Ticks() - m_dwTypeAheadTime >= kTypeAheadMilliseconds) {
            const DWORD style = GetItemStyle(reference);
            if (style != 0)
                OnItemCheckClicked(reference, style, GetCheck(reference));
            else
                Expand(reference, kToggle, true, true, false);
        }
    } else if (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) {
        const bool down = key == VK_NEXT || key == VK_DOWN;
        if (reference == nullptr) {
            MoveSelectionTo(first, false);
        } else if (key == VK_PRIOR || key == VK_NEXT) {
            MoveSelectionTo(StepPage(reference, down, extend), extend);
        } else {
            MoveSelectionTo(down ? GetNextDisplayedItem(reference, true) : GetPrevDisplayedItem(reference, true),
                extend);
        }
    } else if (key == VK_END || key == VK_HOME) {
        const bool toEnd = key == VK_END;
        HTREEITEM target = toEnd ? GetLastRootItem() : GetRootItem();
        if (target != nullptr && IsItemHidden(target))
            target = toEnd ? GetPrevSiblingItem(target, true) : GetNextSiblingItem(target, true);
        // With Shift, the rows between the reference and the end are selected one by one without
        // notifying; MoveSelectionTo below then makes the notified step.
        if (extend && reference != nullptr)
            for (HTREEITEM item = reference; item != nullptr;) {
                item = toEnd ? GetNextDisplayedItem(item, true) : GetPrevDisplayedItem(item, true);
                if (item != nullptr)
                    SelectItem(item, kSelectAdd, false, false, false, false);
            }
        MoveSelectionTo(target, extend);
    } else if (key == forward && reference != nullptr) {
        // The first press opens a node, the next goes to its first child. A node whose children
        // are still pending has none to show yet, but can be expanded all the same.
        if (IsItemExpanded(reference) && GetChildItem(reference) != nullptr)
            MoveSelectionTo(GetChildItem(reference), false);
        else if (ItemHasChildren(reference) || IsItemChildrenPending(reference))
            Expand(reference, kExpand, true, true, false);
    } else if (key == backward && reference != nullptr) {
        // Collapses when there is something to collapse; otherwise moves to the parent, or from a
        // top-level row to the first one.
        if (IsItemExpanded(reference) && HasExpandableChildren(reference))
            Expand(reference, kCollapse, true, false, false);
        else
            MoveSelectionTo(GetParentItem(reference) != nullptr ? GetParentItem(reference) : first, false);
    }

    // Sent after the tree has acted on the key, so the receiver sees the new selection, and sent
    // for keys the tree doesn't handle as well.
    CCtrlTreeNotify told;
    told.value = static_cast<int>(key);
    told.enter = key == VK_RETURN;
    told.control = this;
    SendNotify(TREEN_KEYDOWN, told);
}

void CCtrlTree::OnKeyUp(UINT key, UINT, UINT)
{
    if (m_hEditItem != nullptr && GetCapture() == this)
        GetVisibleEdit().SendMessage(WM_KEYUP, key, 0);
}

void CCtrlTree::OnChar(UINT character, UINT, UINT)
{
    if (m_hEditItem != nullptr && GetCapture() == this)
        GetVisibleEdit().SendMessage(WM_CHAR, character, 0);
    // During editing the character goes no further than the editor, and Escape never becomes
    // search text.
    if (m_hEditItem != nullptr || character == VK_ESCAPE)
        return;
    if (character == VK_RETURN) {
        int kind = 0;
        const HTREEITEM selected = GetSelectedItem(false);
        if (selected != nullptr && GetItemEditKind(selected, 0, kind, false))
            EditItem(selected, 0, false, kind);
        return;
    }
    // Ctrl and Alt combinations are commands and not text, and without any kinds in the model
    // there is nothing to search.
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || m_pTree->GetKinds().GetCount() == 0)
        return;
    const DWORD now = MessageClock::Ticks();
    // A pause starts the text afresh: "a" at 1000 and "b" at 2400 make "ab", but "b" at 2500
    // reaches the limit and stands alone. The time is renewed below for Backspace too, so
    // correcting the text keeps it alive.
    if (now - m_dwTypeAheadTime >= kTypeAheadMilliseconds)
        m_strTypeAhead.Empty();
    m_dwTypeAheadTime = now;
    if (character == VK_BACK) {
        if (!m_strTypeAhead.IsEmpty())
            m_strTypeAhead = m_strTypeAhead.Left(m_strTypeAhead.GetLength() - 1);
    } else if (character != L' ' || !m_strTypeAhead.IsEmpty()) {
        // A space gets here only after other text, so names of several words can be typed while a
        // leading space is left out.
        m_strTypeAhead += static_cast<wchar_t>(character);
    }
    UpdateSearchText();
    SearchTypeAhead();
}

UINT CCtrlTree::OnGetDlgCode()
{
    // Asking for arrows and characters keeps a dialog from using them for its own navigation. The
    // remaining keys, such as Tab and Return, are claimed only if the parent wants all keys
    // itself.
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (CWnd* const parent = GetParent(); parent != nullptr && (parent->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS) != 0)
        code |= DLGC_WANTALLKEYS;
    return static_cast<UINT>(code);
}

void CCtrlTree::SearchTypeAhead()
{
    CVantorDoc* const doc = GetCurrentDoc();
    const CObjSchool* const school = doc != nullptr ? doc->GetSchool() : nullptr;
    if (m_strTypeAhead.IsEmpty() || school == nullptr)
        return;
    const CDataArrMap<int>& kinds = m_pTree->GetKinds();
    // The order of the kinds is their priority: the first kind whose match is not deleted and has
    // an item in this tree wins, and later kinds are not tried. When none fits, the selection
    // stays where it is.
    for (int index = 0; index < kinds.GetCount(); ++index) {
        CObj* const object = school->GetNameIndex().FindPrefix(m_strTypeAhead, kinds.GetAt(index));
        if (object == nullptr || object->IsDeleted())
            continue;
        if (CDataTreeNode* const item = m_pTree->GetObjectItem(object)) {
            SelectItem(item, kSelectAdd, true, true, true, true);
            return;
        }
    }
}
