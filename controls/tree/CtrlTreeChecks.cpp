// The tree's check boxes and radio buttons: the checked entries with their flags word, how the user's
// clicks change them, and the texts that sum them up.

#include "controls/tree/CtrlTree.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjTextFormat.h"
#include "platform/ui/input/KeyState.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

// Joined to kAltCheck by SetItemCheckBoxAlt when the box should have the radio look. Behaviour
// still follows kAltCheck alone.
constexpr DWORD kRadioLook = 0x4000;
// With one of these bits set, SetCheck redraws the whole row and not just its box.
constexpr DWORD kCheckValueStyles = 0x0800 | 0x1000 | 0x2000;
// Rows of resource choices: their style has the bits of the choice rows.
constexpr DWORD kChoiceModeStyles = 0x04 | 0x10 | 0x40 | 0x80;
// The limit GetChoicesText passes to FormatChoices, where a negative limit means no limit.
constexpr int kMostSummaryEntries = 10;

bool IsKeyDown(int key)
{
    // GetKeyState sets the high bit while a key is down, which makes the SHORT negative. The low
    // toggle bit does not affect the sign.
    return ::GetKeyState(key) < 0;
}

// The flags once every entry has gone or come: "All" gives way to the entries.
WORD WithoutAll(WORD flags, int count)
{
    // With no entries the flags stay as they are, so an empty list can keep kAllChosen. With one
    // or more, kAllChosen is swapped for kSpecificChosen and the other bits survive.
    return count > 0 && (flags & CCtrlTree::kAllChosen) != 0
        ? static_cast<WORD>((flags & ~CCtrlTree::kAllChosen) | CCtrlTree::kSpecificChosen)
        : flags;
}

}  // namespace

// Builds the key used to search, add and remove entries. The node must not be null, as its item is
// read for the object.
CCtrlTreeChoice CCtrlTree::EntryOf(CDataTreeNode* node, int value)
{
    CCtrlTreeChoice entry(node, value);
    entry.object = node->GetItem().GetObject();
    return entry;
}

// The style goes first, and if it is refused the check stays untouched. Taking the box away does
// not uncheck by itself: the checked argument still decides, so pass false along with hasBox
// false.
bool CCtrlTree::SetItemCheckBox(HTREEITEM item, bool hasBox, bool checked, bool radio)
{
    if (!SetItemStyle(item, hasBox ? (radio ? kRadioKind : kCheckBoxKind) : 0))
        return false;
    SetCheck(item, checked, 1, false);
    return true;
}

bool CCtrlTree::SetItemCheckBoxAlt(HTREEITEM item, bool hasBox, bool checked, bool radioLook)
{
    if (!SetItemStyle(item, hasBox ? kAltCheck | (radioLook ? kRadioLook : 0) : 0))
        return false;
    SetCheck(item, checked, 1, false);
    return true;
}

// For TVI_ROOT the answer is whether anything at all is checked, and value stays 0. For a row,
// value receives the stored number, or 0 if the row is unchecked or has no node.
bool CCtrlTree::GetCheck(HTREEITEM item, int* value) const
{
    if (value != nullptr)
        *value = 0;
    if (item == TVI_ROOT)
        return !m_choices.IsEmpty();
    CDataTreeNode* const node = GetNode(item);
    const CCtrlTreeChoice* const entry = node != nullptr ? m_choices.Lookup(EntryOf(node, 1)) : nullptr;
    if (entry != nullptr && value != nullptr)
        *value = entry->value;
    return entry != nullptr;
}

// All changes to a single entry end up here. TVI_ROOT stands for the whole tree: checking it goes
// through the expanded rows, unchecking it empties the list. BeginUpdate and EndUpdate must stay
// paired on each path, which is why the early returns come before BeginUpdate.
void CCtrlTree::SetCheck(HTREEITEM item, bool checked, int value, bool notify)
{
    if (item == TVI_ROOT) {
        BeginUpdate();
        if (checked)
            CheckAll(TVI_ROOT, true, true);
        else
            ClearChoices();
        UpdateHeaderCheck();
        EndUpdate(notify);
        return;
    }
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return;
    int current = 0;
    const bool wasChecked = GetCheck(item, &current);
    // An item that is already checked can still take another positive value. Stored 1 and asked
    // for 3, the entry is changed in place to 3; asked for 1 again, or for 0, nothing happens and
    // the method returns.
    const bool newValue = checked && wasChecked && value > 0 && value != current;
    if (checked == wasChecked && !newValue)
        return;
    BeginUpdate();
    const CCtrlTreeChoice entry = EntryOf(node, value);
    if (!checked)
        m_choices.Remove(entry);
    else if (wasChecked)
        m_choices.Lookup(entry)->value = value;
    else
        m_choices.Add(entry);

    // Several rows can show the same object, so an entry with an object redraws the box of each
    // such row in view. Otherwise the box alone is enough, unless a value style, full-row mode or
    // check-list mode calls for the whole row.
    const DWORD style = GetItemStyle(item);
    if (entry.object != nullptr)
        InvalidateObjectChecks(item);
    else if ((style & kCheckValueStyles) == 0 && !m_bFullRowMode && !m_bCheckListMode)
        InvalidateCheckItem(item);
    else
        InvalidateItem(item);

    // Children follow if the row has kParentCheck, or if the user holds Ctrl during a notifying
    // call. The children are set with notify false, so Ctrl reaches one level only; deeper levels
    // follow just where a child has kParentCheck itself.
    if ((style & kParentCheck) != 0 || (notify && IsKeyDown(VK_CONTROL)))
        for (CDataTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext())
            if (GetItemStyle(child) != 0 && CanCheckItem(child))
                SetCheck(child, checked, 1, false);
    // Runs after the children have been set, so that the parent and the header are worked out from
    // the final list.
    UpdateParentCheck(GetParentItem(item));
    UpdateHeaderCheck();
    EndUpdate(notify);
}

// With exclusive, the other kAltCheck rows under the same parent are unchecked first; siblings
// whose first cell is disabled keep their check. Bold covers column 0 to the last column and moves
// along with the check. Unchecking an item does not take its own bold away.
void CCtrlTree::CheckItem(HTREEITEM item, bool checked, bool notify, bool exclusive, bool bold)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return;
    BeginUpdate();
    const int last = GetColumnCount() - 1;
    if (checked && exclusive) {
        for (CDataTreeNode* sibling = node->GetParent()->GetFirstChild(); sibling != nullptr;
             sibling = sibling->GetNext()) {
            if (sibling == node || (GetItemStyle(sibling) & kAltCheck) == 0 || sibling->GetItem().IsCellDisabled(0))
                continue;
            SetCheck(sibling, false, 1, false);
            if (bold)
                SetItemBold(sibling, 0, false, true, last);
        }
    }
    SetCheck(item, checked, 1, false);
    if (checked && bold)
        SetItemBold(item, 0, true, true, last);
    EndUpdate(notify);
}

// Covers the nodes below the start, not the start itself, and skips hidden nodes and those without
// a style. It passes notify true, so a held Ctrl also carries each check to the node's children.
void CCtrlTree::CheckAll(HTREEITEM item, bool checked, bool onlyExpanded)
{
    CDataTreeNode* const start = item == TVI_ROOT ? m_pTree->GetRoot() : FindShownNode(item);
    if (start == nullptr)
        return;
    for (CDataTreeNode* node = start->GetNextNode(start, true, onlyExpanded); node != nullptr;
         node = node->GetNextNode(start, true, onlyExpanded))
        if (node->IsVisible() && GetItemStyle(node) != 0)
            SetCheck(node, checked, 1, true);
}

// Looks at direct children only. An unknown item gives null, just like a parent without checked
// children.
HTREEITEM CCtrlTree::GetFirstCheckedChild(HTREEITEM item) const
{
    const CDataTreeNode* const node = item == TVI_ROOT ? m_pTree->GetRoot() : FindShownNode(item);
    for (CDataTreeNode* child = node != nullptr ? node->GetFirstChild() : nullptr; child != nullptr;
         child = child->GetNext())
        if (GetItemStyle(child) != 0 && IsItemChecked(child))
            return child;
    return nullptr;
}

// The ends may come in either order, since OrderRange sorts them, and both are included. The walk
// also enters collapsed branches but leaves hidden nodes alone.
void CCtrlTree::SetCheckRange(HTREEITEM from, HTREEITEM to, bool check, int value, bool notify)
{
    CDataTreeNode* first = nullptr;
    CDataTreeNode* last = nullptr;
    if (!OrderRange(from, to, first, last))
        return;
    BeginUpdate();
    for (CDataTreeNode* node = first; node != nullptr; node = node->GetNextNode(nullptr, true, false)) {
        if (node->IsVisible())
            SetCheck(node, check, value, false);
        // Tested after the node is handled, so that the last one is still set.
        if (node == last)
            break;
    }
    EndUpdate(notify);
}

// Empties the list and marks the boxes in view for redrawing, but leaves the header's box to the
// caller: SetCheck updates it afterwards.
void CCtrlTree::ClearChoices()
{
    InvalidateChecksInView();
    m_choices.RemoveAll(false);
}

void CCtrlTree::InvalidateChecksInView()
{
    HTREEITEM row = GetFirstVisibleItem();
    for (int rows = CountRowsInView(false); rows > 0 && row != nullptr; --rows) {
        InvalidateCheckItem(row);
        row = GetNextDisplayedItem(row, true);
    }
}

// Rows are matched by object pointer. SetCheck calls this only for an entry with an object; with a
// null one, all rows without an object would match.
void CCtrlTree::InvalidateObjectChecks(HTREEITEM item)
{
    CObj* const object = GetItemObject(item);
    HTREEITEM row = GetFirstVisibleItem();
    for (int rows = CountRowsInView(false); rows > 0 && row != nullptr; --rows) {
        if (GetItemObject(row) == object)
            InvalidateCheckItem(row);
        row = GetNextDisplayedItem(row, true);
    }
}

// Mode 0 means the first column's header has no box. Otherwise the box is ticked as soon as one
// entry exists, not only when all are checked.
void CCtrlTree::UpdateHeaderCheck()
{
    const int mode = m_header.GetCheckMode(0);
    if (mode != 0)
        m_header.SetColumnCheck(0, !m_choices.IsEmpty(), m_choices.GetCount(), static_cast<DWORD>(mode));
}

// An equal list causes no redraw or header update, though the update bracket still runs with the
// caller's notify.
void CCtrlTree::SetChoices(const CCtrlTreeChoices& choices, bool notify)
{
    BeginUpdate();
    if (!(choices == m_choices)) {
        InvalidateChecksInView();
        m_choices = choices;
        UpdateHeaderCheck();
        UpdateChoiceRows();
    }
    EndUpdate(notify);
}

// Returns the live list, which changes with the next check. A caller that needs the old state must
// copy it, as OnItemCheckClicked does.
const CCtrlTreeChoices& CCtrlTree::GetChoices(bool refresh)
{
    if (refresh)
        RefreshChoiceItems();
    return m_choices;
}

// Fills in the node of entries known only by their object. An entry whose object is not found
// keeps a null item, and FormatChoices passes over it.
void CCtrlTree::RefreshChoiceItems()
{
    for (int i = 0; i < m_choices.GetCount(); ++i) {
        CCtrlTreeChoice& entry = *m_choices.GetPtrAt(i);
        if (entry.object != nullptr && entry.item == nullptr)
            entry.item = m_pTree->FindItemByObject(entry.object, nullptr, true);
    }
}

// A row is locked either by its own item or by being listed in m_readOnlyChoices.
bool CCtrlTree::IsItemReadOnlyChoice(HTREEITEM item) const
{
    CDataTreeNode* const node = GetNode(item);
    return node != nullptr && (node->GetItem().IsReadOnly() || m_readOnlyChoices.Find(EntryOf(node, 1)) >= 0);
}

void CCtrlTree::SetChoicesFlags(WORD flags, bool notify)
{
    BeginUpdate();
    m_choices.SetFlags(flags);
    UpdateChoiceRows();
    EndUpdate(notify);
}

// Works out what a click means from the row's style and the Shift and Ctrl keys, applies it, then
// lets the notified handler undo it. False means the click was refused before anything changed; a
// click that was undone still returns true.
bool CCtrlTree::OnItemCheckClicked(HTREEITEM item, DWORD style, bool checked)
{
    if (item != TVI_ROOT && (!CanCheckItem(item) || IsItemReadOnlyChoice(item)))
        return false;
    // A full copy, taken before any change, so that a handler's revert can restore the list.
    const CCtrlTreeChoices before = m_choices;
    const bool check = !checked;
    const CCtrlTreeChoice* const lastEntry = m_choices.GetPtrAt(m_choices.GetCount() - 1);
    // Shift extends from the entry at the end of the list to the clicked row. The start is copied
    // into rangeStart because the list, and with it lastEntry, may change below.
    const bool range = item != TVI_ROOT && IsKeyDown(VK_SHIFT) && lastEntry != nullptr && lastEntry->item != nullptr
        && lastEntry->item != item;
    const HTREEITEM rangeStart = range ? lastEntry->item : nullptr;
    const bool alternative = (style & kAltCheck) != 0;
    if ((style & kChoiceModeStyles) != 0) {
        if (range)
            SetCheckRange(rangeStart, item, check, 1, true);
        else
            SetCheck(item, check, 1, true);
        const int count = m_choices.GetCount();
        const int previous = before.GetCount();
        WORD flags = m_choices.GetFlags();
        if (count > 0)
            flags = WithoutAll(static_cast<WORD>(flags & ~kAvailableChosen), count);
        // kAnyChosen gives way when the first entry arrives (0 to 1) or when several shrink to one
        // or none (3 to 1). Going from 1 to 2, or from 1 to 0, keeps it.
        if ((flags & kAnyChosen) != 0 && ((previous == 0 && count == 1) || (previous > 1 && count <= 1)))
            flags = static_cast<WORD>((flags & ~kAnyChosen) | kSpecificChosen);
        if (flags != m_choices.GetFlags())
            SetChoicesFlags(flags, true);
    } else {
        // The low two bits hold the kind of box. Clicking an unchecked radio button empties the
        // whole list first, not just its siblings; clicking a checked one unchecks it and leaves
        // the other entries.
        if ((style & 3) == kRadioKind) {
            if (!checked)
                ClearChoices();
            SetCheck(item, check, 1, true);
        } else if (alternative) {
            // Siblings are unchecked unless m_bCtrlTogglesRadio is set and Ctrl is down; then the
            // row toggles on its own.
            CheckItem(item, check, true, !m_bCtrlTogglesRadio || !IsKeyDown(VK_CONTROL), false);
        } else if (range) {
            SetCheckRange(rangeStart, item, check, 1, true);
        } else {
            SetCheck(item, check, 1, true);
        }
        const WORD flags = WithoutAll(m_choices.GetFlags(), m_choices.GetCount());
        if (flags != m_choices.GetFlags())
            SetChoicesFlags(flags, true);
    }
    CCtrlTreeNotify changed;
    changed.item = item;
    changed.value = check ? 1 : 0;
    changed.control = this;
    // The handler may set revert in the structure, so it is read only after the send.
    SendNotify(alternative ? TREEN_CHECKCHANGED : TREEN_UPDATED, changed);
    if (changed.revert)
        SetChoices(before, false);
    return true;
}

void CCtrlTree::SetChoicesTextMode(int mode)
{
    m_nChoicesTextMode = mode;
    UpdateSearchText();
}

// The model's owner may supply the text itself. Only if there is no owner, or it returns false,
// are the entries' names joined.
CString CCtrlTree::GetChoicesText()
{
    CString text;
    if (CDataTreeOwner* const owner = m_pTree->GetOwner();
        owner != nullptr && owner->GetChoicesText(this, m_pTree, m_choices, m_nChoicesTextMode, text))
        return text;
    return FormatChoices(m_choices, kMostSummaryEntries);
}

// The limit counts collected names, not entries looked at: with a limit of 10 and 12 entries of
// which 3 are skipped, 9 names result. Names are sorted only afterwards, so the limit keeps the
// first in list order, not the first in the alphabet.
CString CCtrlTree::FormatChoices(const CCtrlTreeChoices& choices, int most)
{
    std::vector<CDataTreeNode*> items;
    for (int i = 0; i < choices.GetCount() && (most < 0 || static_cast<int>(items.size()) < most); ++i) {
        CDataTreeNode* const item = choices.GetAt(i).item;
        if (item == nullptr)
            continue;
        // A checked parent that follows its children stands for them.
        const HTREEITEM parent = GetParentItem(item);
        if (parent != nullptr && (GetItemStyle(parent) & kParentCheck) != 0 && IsItemChecked(parent))
            continue;
        items.push_back(item);
    }
    return JoinNameTexts(items, choices.GetFlags());
}

CString CCtrlTree::GetSelectionText(const CDataArrMap<HTREEITEM>& items)
{
    std::vector<CDataTreeNode*> nodes;
    for (int i = 0; i < items.GetCount(); ++i)
        if (CDataTreeNode* const node = GetNode(items.GetAt(i)))
            nodes.push_back(node);
    return JoinNameTexts(nodes, items.GetFlags());
}

CString CCtrlTree::JoinNameTexts(const std::vector<CDataTreeNode*>& items, WORD flags)
{
    const bool withValues = m_nCheckValueColumn >= 0 && m_nCheckValueColumn < GetColumnCount();
    std::vector<CString> texts;
    for (CDataTreeNode* const item : items) {
        CString text = GetItemText(item, m_nNameColumn);
        if (withValues && ResolveEditKind(item, m_nCheckValueColumn) == kEditNumber)
            text += L":" + GetItemText(item, 1);
        texts.push_back(text);
    }
    // Sorting makes the text independent of the order in which rows were checked or selected.
    std::sort(texts.begin(), texts.end());
    CDataObjStrs list;
    for (const CString& text : texts)
        list.Add(text);
    list.SetFlags(flags);
    return list.Format(g_DefaultTextFormat);
}

// Typed search text wins over choices and selection while there is any. It is known not to be
// empty here, so its first character can be raised to upper case.
CString CCtrlTree::GetDisplayText()
{
    if (!m_strTypeAhead.IsEmpty()) {
        CString text = m_strTypeAhead;
        text.SetAt(0, static_cast<wchar_t>(std::towupper(text[0])));
        return text;
    }
    return m_bChoicesTextShown ? GetChoicesText() : GetSelectionText(m_selection);
}

// The item itself is left as it is; with onlyAltStyle, so are siblings without kAltCheck.
void CCtrlTree::SetSiblingsBold(HTREEITEM item, int column, bool bold, bool onlyAltStyle)
{
    const CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return;
    for (CDataTreeNode* sibling = node->GetParent()->GetFirstChild(); sibling != nullptr;
         sibling = sibling->GetNext())
        if (sibling != node && (!onlyAltStyle || (GetItemStyle(sibling) & kAltCheck) != 0))
            SetItemBold(sibling, column, bold);
}
