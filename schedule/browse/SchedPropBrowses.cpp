/*
 * Sorts the objects or cells of one selection into tabs by object kind, and runs the strip of kind
 * buttons that chooses which kind's tabs are shown. SetSelection stores a copy, FillTabs
 * distributes it over m_kindTabs, Refresh lays out the buttons and picks a kind, and ShowKind
 * hands that kind's browses to the tab control. UpdateSelection ends the chain by gathering the
 * shown tabs' objects into m_selected. A pressed button enters through SelectTab and a chosen tab
 * through OnTabSelected; neither refills the browses.
 */
#include "schedule/browse/SchedPropBrowses.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "schedule/browse/SchedPaneControls.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

enum : int {
    kPhraseCanceledCell = 6160,
    kPhraseNewCell = 5351,
    kPhraseDisplayCopyCell = 3924,
    kPhraseCell = 3881,
};

// The buttons' images, as the caption strip shows them.
constexpr int kButtonImageClass = 2;
// Where the first kind button stands on the strip.
constexpr int kButtonsLeft = 2;
constexpr int kButtonsTop = 1;

enum : int {
    kSelectionInstitution = 0,
    kSelectionVocabulary = 1,
    kSelectionPropertyRow = 2,
    kSelectionObjects = 6,
    kSelectionCells = 7,
};

// The kind that the selection kind's entry shows, for the entries of the institution, a vocabulary and
// a property row.
int ItemKindOf(int selectionKind)
{
    switch (selectionKind) {
    case kSelectionInstitution:
        return kKindInstitution;
    case kSelectionVocabulary:
        return kKindVocabulary;
    case kSelectionPropertyRow:
        return kKindPropertyInfo;
    default:
        return -1;
    }
}

// The live objects of the kind, or all of them when none is live.
CDataObjs SelectPreferringLive(const CDataObjs& objects, int kind)
{
    // Live objects push out the deleted ones, but a selection of deleted objects alone keeps them
    // and so still gets a tab.
    CDataObjs selected = objects.SelectKind(kind, true);
    if (selected.HasLiveObj())
        selected.RemoveDeleted();
    return selected;
}

// GetKindTabs returns a reference, so its empty answer has to outlive the call.
const std::vector<std::unique_ptr<CSchedBrowse>> g_noKindTabs;

}  // namespace

CSchedPropBrowses::CSchedPropBrowses(CSchedTabs* tabs, CSchedKindCaption* caption, bool vertical)
    : m_tabs(tabs)
    , m_vertical(vertical)
    , m_caption(caption)
{
    // operator[] creates the empty array of each kind. AddBrowse looks arrays up with find and
    // drops a browse whose kind has none, so only kinds entered here can hold tabs.
    for (const int kind : kKindOrder)
        m_kindTabs[kind];
}

void CSchedPropBrowses::SetSelection(const CSchedPropBrowse& selection, bool rebuild)
{
    // Without rebuild the browses still come from the previous selection, while IsKindShown and
    // GetTabTitle already read the new one's cells.
    m_current = selection;
    if (rebuild)
        FillTabs();
}

int CSchedPropBrowses::GetKindTab(int selectionKind) const
{
    return selectionKind >= 0 && selectionKind < kSelectionKinds ? m_lastKinds[static_cast<size_t>(selectionKind)] : -1;
}

void CSchedPropBrowses::SetKindTab(int selectionKind, int kind)
{
    if (selectionKind >= 0 && selectionKind < kSelectionKinds)
        m_lastKinds[static_cast<size_t>(selectionKind)] = kind;
}

std::vector<std::unique_ptr<CSchedBrowse>>* CSchedPropBrowses::FindKindTabs(int kind)
{
    const auto found = m_kindTabs.find(kind);
    return found != m_kindTabs.end() ? &found->second : nullptr;
}

const std::vector<std::unique_ptr<CSchedBrowse>>& CSchedPropBrowses::GetKindTabs(int kind) const
{
    const auto found = m_kindTabs.find(kind);
    return found != m_kindTabs.end() ? found->second : g_noKindTabs;
}

void CSchedPropBrowses::ClearKindTabs()
{
    // Only the arrays are emptied; without the map entries AddBrowse would drop every later
    // browse.
    for (auto& [kind, browses] : m_kindTabs)
        browses.clear();
}

bool CSchedPropBrowses::HasKindTab(int kind, const CDataObjs& objects, const CString& title) const
{
    return std::ranges::any_of(GetKindTabs(kind), [&](const std::unique_ptr<CSchedBrowse>& browse) {
        return browse->m_objects == objects && browse->m_title == title;
    });
}

void CSchedPropBrowses::AddBrowse(int kind, std::unique_ptr<CSchedBrowse> browse)
{
    if (std::vector<std::unique_ptr<CSchedBrowse>>* browses = FindKindTabs(kind); browses != nullptr)
        browses->push_back(std::move(browse));
}

void CSchedPropBrowses::AddObjectTab(const CDataObj& obj)
{
    const CDataObjs objects(obj);
    if (!HasKindTab(obj.GetKind(), objects, CString()))
        AddBrowse(obj.GetKind(), std::make_unique<CSchedBrowse>(objects, CString()));
}

void CSchedPropBrowses::AddObjectsTab(const CDataObjs& objects, bool onePerObject, const CString& title)
{
    if (onePerObject) {
        for (int i = 0; i < objects.GetCount(); ++i)
            AddObjectTab(*objects.GetPtrAt(i));
        return;
    }
    if (objects.IsEmpty())
        return;
    const int kind = objects.GetPtrAt(0)->GetKind();
    if (!HasKindTab(kind, objects, title))
        AddBrowse(kind, std::make_unique<CSchedBrowse>(objects, title));
}

void CSchedPropBrowses::AddKindObjectTabs(int kind, const CDataObjs& objects)
{
    AddObjectsTab(objects, m_onePerObject != 0 && kind <= kKindLastResource, CString());
}

void CSchedPropBrowses::FillActivityTabs()
{
    const CDataObjs activities = SelectPreferringLive(m_current.m_objects, kKindActivity);
    AddObjectsTab(SelectPreferringLive(m_current.m_objects, kKindSet), false, CString());
    AddObjectsTab(activities, false, CString());
    if (m_perKindTabs == 0)
        return;
    for (int kind = kKindTeacher; kind <= kKindActivity; ++kind) {
        CDataObjs named;
        for (int i = 0; i < activities.GetCount(); ++i)
            named.AddArray(static_cast<CObjActivity*>(activities.GetPtrAt(i)->m_pObj)->AccessRefs(kind, nullptr, nullptr, nullptr));
        // The activities tab is already in place when the loop reaches kKindActivity; if the
        // gathered list equals it, HasKindTab keeps it from appearing twice.
        AddKindObjectTabs(kind, named);
    }
}

void CSchedPropBrowses::FillCellTabs()
{
    if (m_cellObjectsFirst != 0)
        AddObjectsTab(m_current.m_objects, false, CString());
    if (m_perKindTabs != 0) {
        for (int kind = kKindTeacher; kind <= kKindActivity; ++kind)
            AddKindObjectTabs(kind, m_current.m_cells.GetObjects(kind));
        return;
    }
    // The selected cells and the new cell.
    AddBrowse(kKindCell, std::make_unique<CSchedBrowse>());
    // Position carries the meaning: GetTabTitle reads index 0 as the selected cells and a higher
    // index as the new cell. AddBrowse is called directly because the two browses are built alike
    // and HasKindTab would refuse the second.
    AddBrowse(kKindCell, std::make_unique<CSchedBrowse>());
    if (!m_changesMode)
        AddObjectsTab(m_current.m_cells.GetActivities(), false, CString());
}

void CSchedPropBrowses::FillTabs()
{
    // Without this the tabs of successive selections would pile up. A selection kind with no case
    // below, such as -1, leaves the arrays empty, and Refresh then clears the tab control.
    ClearKindTabs();
    const int selectionKind = m_current.m_kind;
    switch (selectionKind) {
    case kSelectionInstitution:
    case kSelectionVocabulary:
    case kSelectionPropertyRow:
        if (m_current.m_ownerItem != nullptr) {
            if (const CDataObj obj = m_current.m_ownerItem->GetObject(); obj.IsSet())
                AddBrowse(ItemKindOf(selectionKind), std::make_unique<CSchedBrowse>(CDataObjs(obj), CString()));
        }
        break;
    case kSelectionObjects:
        FillActivityTabs();
        break;
    case kSelectionCells:
        FillCellTabs();
        break;
    case 3:
    case 4:
    case 5:
        AddObjectsTab(m_current.m_objects, false, CString());
        break;
    default:
        break;
    }
}

void CSchedPropBrowses::CreateKindButtons()
{
    if (m_caption->HasButton(static_cast<UINT>(GetKindNamePhrase(kKindSubject).GetPhraseId())))
        return;
    for (const int kind : kKindOrder) {
        const UINT id = static_cast<UINT>(GetKindNamePhrase(kind).GetPhraseId());
        auto hint = m_kindHints.find(kind);
        // A kind's own hint wins over the one stored under -1. With neither, the text stays empty
        // and leaves out even the kind's name.
        if (hint == m_kindHints.end())
            hint = m_kindHints.find(-1);
        const CString text = hint != m_kindHints.end()
            ? GetKindName(kind) + L"\r" + CDataStringID(static_cast<int>(hint->second)).GetText()
            : CString();
        m_caption->AddButton(id, GetKindImage(kind, kButtonImageClass), text);
        m_caption->HideButton(id);
    }
}

bool CSchedPropBrowses::IsNewCellShown()
{
    const int count = m_tabs->GetTabCount();
    // The selected cells' tab is left out when there are none, so the new cell may be tab 0 or tab
    // 1; the last tab fits both cases.
    return m_currentKind == kKindCell && count > 0 && m_tabs->IsTabShown(count - 1);
}

void CSchedPropBrowses::UpdateCellButtonImage()
{
    const CSchedCellPtr& cells = m_current.m_cells;
    // The first match decides: an empty selection or a shown new cell outranks blocked cells, and
    // these outrank a display copy. Phrase 0 marks blocked cells, whose image is found by kind
    // instead of by phrase.
    UINT phrase = kPhraseCell;
    if (cells.GetCount(true) == 0 || IsNewCellShown())
        phrase = kPhraseNewCell;
    else if (cells.IsBlocked())
        phrase = 0;
    else if (cells.IsDisplayCopy())
        phrase = kPhraseDisplayCopyCell;
    const CGrfxImage image =
        phrase == 0 ? GetKindImage(kKindBlockedCell, kButtonImageClass) : GetPhraseImage(phrase, kButtonImageClass);
    m_caption->SetButtonImage(static_cast<UINT>(GetKindNamePhrase(kKindCell).GetPhraseId()), image);
}

bool CSchedPropBrowses::IsKindShown(int kind) const
{
    if (GetKindTabs(kind).empty())
        return false;
    // FillCellTabs can add its two cell browses even when no cell is selected, so a filled array
    // is not enough for the cell kind.
    return kind != kKindCell || m_current.m_cells.GetCount(true) > 0 || m_current.m_browse.m_objects.GetCount() > 0;
}

void CSchedPropBrowses::RefreshButtonImage(int kind)
{
    // Kinds that match no branch keep the image CreateKindButtons gave them.
    const UINT id = static_cast<UINT>(GetKindNamePhrase(kind).GetPhraseId());
    if (kind == kKindCell) {
        UpdateCellButtonImage();
    } else if (kind == kKindInstitution) {
        const CGrfxImage own = m_current.m_ownerItem != nullptr ? m_current.m_ownerItem->GetImage() : CGrfxImage();
        m_caption->SetButtonImage(id, own.GetImageList() != nullptr ? own : GetKindImage(kind, kButtonImageClass));
    } else if (kind >= kKindTeacher && kind <= kKindSet) {
        m_caption->SetButtonImage(id, GetKindImage(kind, kButtonImageClass));
    }
}

bool CSchedPropBrowses::Refresh(bool rebuild)
{
    if (rebuild)
        FillTabs();
    m_caption->SetRedraw(false);
    m_tabs->SetRedraw(false);
    CreateKindButtons();
    // Cleared before the layout so that IsNewCellShown does not judge the cell button by the
    // previous selection's tabs. UpdateSelection sets that image again once the new tabs are in
    // place.
    m_currentKind = -1;
    const CSize size = m_caption->GetButtonSize();
    const int spacing = m_caption->GetButtonSpacing();
    const CSize step = m_vertical ? CSize(0, size.cy + spacing) : CSize(size.cx + spacing, 0);
    CPoint at(kButtonsLeft, kButtonsTop);
    const int last = GetKindTab(m_current.m_kind);
    bool matched = false;
    int current = -1;
    const auto isObjectKind = [](int kind) { return kind >= kKindTeacher && kind <= kKindSubject; };
    const auto visit = [&](int kind) {
        const UINT id = static_cast<UINT>(GetKindNamePhrase(kind).GetPhraseId());
        if (!IsKindShown(kind)) {
            m_caption->HideButton(id);
            return;
        }
        m_caption->ShowButton(id, CRect(at, size));
        m_caption->SetPressed(id, false);
        RefreshButtonImage(kind);
        // The position advances only for shown kinds, so hidden ones leave no gap. In a row,
        // buttons 20 wide with a spacing of 2 start at x = 2, 24 and 46.
        at += step;
        if (matched)
            return;
        // The kind last pressed for this selection kind wins and ends the choice, though later
        // buttons are still laid out. Until it turns up, the first shown kind is taken, and if
        // that is an object kind, each later object kind replaces it. With three object kinds
        // shown and none remembered, the third one visited is pressed.
        if (kind == last) {
            current = kind;
            matched = true;
        } else if (current == -1 || (isObjectKind(current) && isObjectKind(kind))) {
            current = kind;
        }
    };
    if (m_vertical)
        std::for_each(kKindOrder.rbegin(), kKindOrder.rend(), visit);
    else
        std::ranges::for_each(kKindOrder, visit);
    if (current == -1) {
        m_tabs->DeleteAllTabs();
        m_selected.RemoveAll(true);
    } else {
        // Has to precede ShowKind, because UpdateSelection collects nothing while m_currentKind is
        // -1.
        SetCurrentKind(current);
        ShowKind(current);
    }
    m_tabs->SetRedraw(true);
    m_caption->SetRedraw(true);
    return m_tabs->GetTabCount() > 0;
}

void CSchedPropBrowses::SetCurrentKind(int kind)
{
    if (m_currentKind != -1)
        m_caption->SetPressed(static_cast<UINT>(GetKindNamePhrase(m_currentKind).GetPhraseId()), false);
    m_currentKind = kind;
    if (kind != -1)
        m_caption->SetPressed(static_cast<UINT>(GetKindNamePhrase(kind).GetPhraseId()), true);
}

bool CSchedPropBrowses::SelectTab(UINT commandId)
{
    const int kind = GetKindFromPhrase(commandId);
    if (kind == -1)
        return false;
    SetCurrentKind(kind);
    const int selectionKind = m_current.m_kind;
    SetKindTab(selectionKind, kind);
    // The sum less the selection kind gives the other of the two: 6 yields 7, and 7 yields 6.
    if (m_linkedKinds != 0 && (selectionKind == kSelectionObjects || selectionKind == kSelectionCells))
        SetKindTab(kSelectionObjects + kSelectionCells - selectionKind, kind);
    ShowKind(kind);
    return true;
}

CString CSchedPropBrowses::GetTabTitle(int kind, int index) const
{
    const std::vector<std::unique_ptr<CSchedBrowse>>& browses = GetKindTabs(kind);
    if (kind == kKindCell) {
        if (index > 0)
            return CDataStringID(kPhraseNewCell).GetText();
        const CSchedCellPtr& cells = m_current.m_cells;
        const int count = cells.GetCount(true);
        // The empty title makes ShowKind leave this tab out.
        if (count == 0)
            return CString();
        if (cells.IsBlocked())
            return GetKindName(kKindBlockedCell);
        if (cells.IsDisplayCopy())
            return FormatNameCount(count, CDataStringID(kPhraseCanceledCell).GetText(), false, CString(), CString());
        return FormatKindCount(count, kKindCell, false, CString(), CString());
    }
    const CSchedBrowse& browse = *browses[static_cast<size_t>(index)];
    if (!browse.m_title.IsEmpty())
        return browse.m_title;
    const int count = browse.m_objects.GetCount();
    const CString counted = FormatKindCount(count, kind, false, CString(), CString());
    // A lone list of, say, 4 objects is titled by its count. A single object, a second browse of
    // the kind or per-kind tabs call for a description, with the count as fallback when that comes
    // out empty.
    if (m_perKindTabs == 0 && browses.size() < 2 && count != 1)
        return counted;
    const CString described = CSchedBrowse::DescribeObjects(kind, browse.m_objects, kPropName, 3);
    return described.IsEmpty() ? counted : described;
}

void CSchedPropBrowses::ShowKind(int kind)
{
    if (kind == -1)
        return;
    m_tabs->DeleteAllTabs();
    const std::vector<std::unique_ptr<CSchedBrowse>>& browses = GetKindTabs(kind);
    for (size_t i = 0; i < browses.size(); ++i) {
        const CString title = GetTabTitle(kind, static_cast<int>(i));
        // Skipping a browse makes tab and browse indexes differ, so each tab is given its objects
        // and UpdateSelection reads them back from the tab.
        if (!title.IsEmpty())
            m_tabs->AddTab(title, browses[i]->m_objects);
    }
    const int count = m_tabs->GetTabCount();
    if (count == 0)
        return;
    // The remembered index may come from another kind: with 2 remembered and two tabs present, 2 <
    // 2 fails and tab 0 opens.
    m_tabs->ActivateTab(m_activeTab < count ? m_activeTab : 0);
    UpdateSelection();
}

void CSchedPropBrowses::OnTabSelected(int index)
{
    m_activeTab = index;
    UpdateSelection();
}

void CSchedPropBrowses::UpdateSelection()
{
    m_selected.RemoveAll(true);
    if (m_currentKind == -1)
        return;
    for (int i = 0; i < m_tabs->GetTabCount(); ++i) {
        if (m_tabs->IsTabShown(i))
            m_selected.AddArray(m_tabs->GetTabObjects(i));
    }
    // Moving between the selected cells' tab and the new cell's changes what IsNewCellShown
    // answers, and the button image follows it.
    UpdateCellButtonImage();
}
