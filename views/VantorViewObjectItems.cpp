// The "Switch to" items that lead from a cell to the timetables of its objects, and the go-to
// commands that put a kind's objects, the selection's activities or a group level into a browse.
#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cell/GridCellIndices.h"
#include "grid/cells/GridCells.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/Menu.h"
#include "schedule/cells/SchedCell.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kAllOfKindItem = 28060;
constexpr UINT kActivitiesItem = 28061;
constexpr UINT kFirstObjectItem = 28062;
// The items take consecutive command numbers, 28062 to 28070, and OnGoToCellObject turns a number
// back into a position. Raising the count needs free numbers after them.
constexpr int kObjectItems = 9;
constexpr UINT kTopGroupsItem = 33885;
constexpr UINT kSubGroupsItem = 33886;
constexpr UINT kTopGroupsPhrase = 6391;
constexpr UINT kSubGroupsPhrase = 6392;
constexpr int kMenuIconSizeClass = 3;
// A view kind holds the object kind in its low 16 bits and the sort of browse above them:
// 0x00010005 is kind 5 in a side browse.
constexpr int kBrowseKindMask = 0xFFFF;
// A browse of this high word stands beside the tab's own: the go-to commands act on the tab's browse.
constexpr int kSideBrowse = 1;

CString IconItemText(const CGrfxImage& icon, const CString& text)
{
    CString item;
    item.Format(L"[%s]%s", static_cast<LPCTSTR>(icon.GetKeyText()), static_cast<LPCTSTR>(text));
    return item;
}

CObjs* GetCollection(const CVantorDoc* document, int kind)
{
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    return school != nullptr ? school->GetObjs(kind) : nullptr;
}

void CollectGroupLevel(CObjs& groups, bool top, CDataObjs& out)
{
    groups.CollectRefs(out, false, top, false, !top, true, false);
}

// Only when some groups stand below others is there a level to choose.
bool HasGroupLevels(CObjs* groups)
{
    if (groups == nullptr)
        return false;
    CDataObjs top;
    CDataObjs all;
    CollectGroupLevel(*groups, true, top);
    groups->CollectRefs(all, false, false, false, false, true, false);
    // Three top groups out of eight leave five below them, so there are levels; eight out of eight
    // leave none.
    return top.GetCount() < all.GetCount();
}

}  // namespace

BOOL CVantorView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The window that sent the command is remembered while the command runs, for GetGoToBrowse.
    // The previous value is put back afterwards, so a command run inside another does not lose the
    // outer one's source. Both values are kept in locals because the view may be gone by then.
    const HWND outer = m_hCommandSource;
    const HWND self = m_hWnd;
    m_hCommandSource = reinterpret_cast<HWND>(lParam);
    const BOOL handled = CBaseFormView::OnCommand(wParam, lParam);
    // The command may have closed the view (Close, Delete All's reload): nothing of it is touched then.
    if (CWnd::FromHandlePermanent(self) == this)
        m_hCommandSource = outer;
    return handled;
}

// The grid that sent the command decides first, then the active browse, with the tab's browse
// standing in for a side browse. The result can be null, which callers check.
CSchedBrowse* CVantorView::GetGoToBrowse() const
{
    if (m_hCommandSource != nullptr && IsInViewGridArea(m_hCommandSource)) {
        const auto* const grid = dynamic_cast<CGridCells*>(CWnd::FromHandlePermanent(m_hCommandSource));
        if (grid != nullptr && grid->m_pCurrentBrowse != nullptr)
            return grid->m_pCurrentBrowse;
    }
    if (m_pActiveBrowse != nullptr && (m_pActiveBrowse->m_viewKind >> 16) == kSideBrowse)
        return m_pTabBrowse;
    return m_pActiveBrowse;
}

bool CVantorView::AddCellObjectMenuItems(CMenu& menu)
{
    const bool listed = CellObjectItems(-1, &menu);
    if (m_pActiveBrowse == nullptr || (m_pActiveBrowse->m_viewKind & kBrowseKindMask) == kKindActivity)
        return true;
    // The activities item depends on the cell having listed an object, while the kind's own items
    // follow in either case.
    if (listed) {
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, kActivitiesItem, IconItemText(GetKindImage(kKindActivity, kMenuIconSizeClass),
                                                                 GetKindName(kKindActivity)));
    }
    AddKindMenuItems(menu, m_pActiveBrowse->m_viewKind & kBrowseKindMask);
    return true;
}

// The two group level items come only for groups, and only if HasGroupLevels finds a choice to
// offer.
void CVantorView::AddKindMenuItems(CMenu& menu, int kind)
{
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kAllOfKindItem, IconItemText(GetKindImage(kind, kMenuIconSizeClass), GetKindAllName(kind)));
    if (kind != kKindGroup || !HasGroupLevels(GetCollection(m_pDoc, kKindGroup)))
        return;
    const CGrfxImage groupIcon = GetKindImage(kKindGroup, kMenuIconSizeClass);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kTopGroupsItem, IconItemText(groupIcon, GetPhrase(kTopGroupsPhrase)));
    menu.AppendMenu(MF_STRING, kSubGroupsItem, IconItemText(groupIcon, GetPhrase(kSubGroupsPhrase)));
}

// Serves both the listing and the choice. An index below 1 appends up to nine items to the menu,
// which must not be null then, and tells whether there were any; an index from 1 up goes to the
// object at that position. Both walk the blocks with the same tests and order, and must go on
// doing so, or an item would lead to a different object than it names.
bool CVantorView::CellObjectItems(int index, CMenu* menu)
{
    CSchedBrowse* const browse = m_pActiveBrowse;
    CGridCells* const grid = browse != nullptr ? GetBrowseGrid(*browse) : nullptr;
    const CSchedBrowse* const filled = GetFilledBrowse(grid);
    if (filled == nullptr)
        return false;
    const CGridCellRange range = GetCurrentRange(*browse);
    if (!range.IsValid())
        return false;
    const bool listing = index < 1;
    // Counts down to the end of the menu or to the wanted object: for index 3 it goes 3, 2, 1 and
    // reaches 0 at the third object.
    int remaining = listing ? kObjectItems : index;
    UINT nextItem = kFirstObjectItem;
    CGridCellIndicesList blocks;
    grid->CollectInnerCellIndices(range, blocks, false, true);
    for (POSITION at = blocks.GetHeadPosition(); at != nullptr && remaining > 0;) {
        const CGridCellIndices& indices = blocks.GetNext(at);
        const CGridInnerTextCell* const block = grid->GetInnerCell(indices);
        if (block == nullptr || block->m_cells.IsEmpty() || block->m_cells.HasBlocked())
            continue;
        // The objects in the order the composed cell shows them, each once.
        CGridInnerTextCell composed;
        CDataObjs shown;
        FillGridCell(*filled, composed, true, block->m_cells.GetFirst(), GetCellObjects(grid, indices.m_nRow, indices.m_nCol),
                     nullptr, nullptr, -1, &shown, nullptr);
        // Starts anew for each block, so an object found in two blocks takes two items, and is
        // counted twice when one is chosen.
        CDataObjs objects;
        for (int i = 0; i < shown.GetCount(); ++i)
            if (shown.GetAt(i).m_pObj != nullptr && objects.Find(shown.GetAt(i)) < 0)
                objects.Add(shown.GetAt(i));
        for (int i = 0; i < objects.GetCount() && remaining > 0; ++i) {
            const CDataObj& object = objects.GetAt(i);
            if (listing) {
                const int kind = object.GetKind();
                CString name = object.m_pObj->GetName();
                if (name.IsEmpty())
                    name = GetKindName(kind);
                menu->AppendMenu(MF_STRING, nextItem++, IconItemText(GetKindImage(kind, kMenuIconSizeClass), name));
                --remaining;
            } else if (--remaining == 0) {
                // The block goes with the grid's refill.
                GoToCellObject(object, block->m_cells.GetTimeRange(CDataObj()));
                return true;
            }
        }
    }
    // When choosing, getting here means that no object stood at the index.
    return listing && nextItem != kFirstObjectItem;
}

void CVantorView::GoToCellObject(CDataObj object, const CSchedTime& time)
{
    CSchedBrowse* const from =
        m_pActiveBrowse != nullptr && (m_pActiveBrowse->m_viewKind >> 16) == kSideBrowse ? m_pTabBrowse : m_pActiveBrowse;
    if (from == nullptr)
        return;
    const int kind = object.GetKind();
    // Works on a copy, so the browse it starts from keeps its own kind and objects.
    CSchedBrowse browse(*from);
    // Replaces the kind and keeps the upper bits: 0x00020005 with kind 7 becomes 0x00020007.
    browse.m_viewKind = (from->m_viewKind & ~kBrowseKindMask) | kind;
    browse.m_objectKind = kind;
    browse.m_objects.RemoveAll(true);
    browse.m_objects.Add(object);
    GoToBrowse(browse, false, nullptr, true);
    // Read again after GoToBrowse, which may have made another browse the active one.
    if (m_pActiveBrowse != nullptr)
        SelectObjectTime(*m_pActiveBrowse, object, time, false, false);
}

void CVantorView::OnGoToAllOfKind()
{
    CSchedBrowse* const browse = GetGoToBrowse();
    if (browse == nullptr)
        return;
    const int kind = browse->m_viewKind & kBrowseKindMask;
    if (kind != kKindActivity)
        ShowTypeTimetable(kind, false, true, browse);
}

void CVantorView::OnGoToSelectionActivities()
{
    ShowTypeTimetable(kKindActivity, true, false, nullptr);
}

void CVantorView::OnGoToCellObject(UINT command)
{
    // Positions count from 1, as 0 would ask for a listing: command 28064 is the third object.
    CellObjectItems(static_cast<int>(command - kFirstObjectItem) + 1, nullptr);
}

// Changes the chosen browse itself, unlike GoToCellObject. Its kind and groups are set before
// ApplyOwnDays runs on it.
void CVantorView::OnShowGroupsCommand(UINT command)
{
    CSchedBrowse* const browse = GetGoToBrowse();
    CObjs* const groups = GetCollection(m_pDoc, kKindGroup);
    if (browse == nullptr || groups == nullptr)
        return;
    browse->m_viewKind = (browse->m_viewKind & ~kBrowseKindMask) | kKindGroup;
    browse->m_objectKind = kKindGroup;
    CollectGroupLevel(*groups, command == kTopGroupsItem, browse->m_objects);
    ApplyOwnDays(browse);
}
