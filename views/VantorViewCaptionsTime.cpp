#include "views/VantorView.h"

#include "controls/CtrlButton.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/institution/ObjSchool.h"
#include "views/VantorBrowseFields.h"

#include <initializer_list>

namespace {

constexpr UINT kTermsDrop = 29512;
constexpr UINT kDaysListDrop = 20999;
constexpr UINT kOnlyScheduledDaysButton = 33593;
constexpr UINT kSelectedDaysButton = 33601;
constexpr DWORD kDayCheckStyle = 2;
// The rows above the days: weeks, months, years and terms, ticking their days.
constexpr DWORD kDayGroupCheckStyle = 514;
constexpr WORD kSpecialDayModes = 0x3F00;

bool IsDayKind(int kind)
{
    return kind == kKindDay || kind == kKindChangesDay;
}

}  // namespace

CCtrlTree* CVantorView::GetCaptionTree(UINT drop)
{
    return m_caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(m_caption.GetDropPageWnd(drop)) : nullptr;
}

void CVantorView::GetSelectedObjects(CDataObjs& out)
{
    out.RemoveAll(true);
    if (CCtrlTree* const tree = GetCaptionTree(kTermsDrop); tree != nullptr && tree->m_hWnd != nullptr)
        out.SetFromCountedList(tree->GetChoices(true), kKindTerm);
}

void CVantorView::GetSelectedDays(CDataObjs& out)
{
    out.RemoveAll(true);
    CCtrlTree* const list = GetCaptionTree(kDaysListDrop);
    if (list != nullptr && list->m_hWnd != nullptr) {
        CDataObjs checked;
        checked.SetFromCountedList(list->GetChoices(true), -1);
        for (const CDataObj& day : checked.GetElements())
            if (IsDayKind(day.GetKind()))
                out.Add(day);
    }
    const CCtrlButton* const onlyScheduled = m_caption.m_hWnd != nullptr ? m_caption.GetButton(kOnlyScheduledDaysButton) : nullptr;
    out.SetFlags(onlyScheduled != nullptr && onlyScheduled->GetCheck() != 0 ? kOnlyScheduledDays : kSelectedDays);
}

void CVantorView::FillDaysList(const CDataObjs& terms)
{
    CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    auto* const plannedDays = school != nullptr ? dynamic_cast<CObjsPlannedDays*>(school->GetObjs(kKindDay)) : nullptr;
    CCtrlTree* const list = GetCaptionTree(kDaysListDrop);
    if (plannedDays == nullptr || list == nullptr)
        return;
    if (m_pDayTree == nullptr || m_pDayTree->GetOwner() != plannedDays)
        m_pDayTree = std::make_unique<CDataTree>(plannedDays, 0);
    plannedDays->FillCalendarTree(m_pDayTree.get(), terms);
    list->SetDataTree(m_pDayTree.get(), true, true, true);
    for (const int kind : {kKindDay, kKindChangesDay})
        list->SetStyleForData(static_cast<DWORD>(kind), kDayCheckStyle, false);
    for (const int kind : {kKindWeek, kKindMonth, kKindYear, kKindTerm})
        list->SetStyleForData(static_cast<DWORD>(kind), kDayGroupCheckStyle, false);
    if (list->m_hWnd != nullptr)
        list->ExpandAll(CCtrlTree::kExpand);
}

void CVantorView::ShowDays(const CDataObjs& days)
{
    if (m_caption.m_hWnd == nullptr)
        return;
    const WORD mode = days.GetFlags();
    if (CCtrlButton* const selected = m_caption.GetButton(kSelectedDaysButton))
        selected->SetCheck((mode & kSelectedDays) != 0 ? 1 : 0, true, false);
    if (CCtrlButton* const onlyScheduled = m_caption.GetButton(kOnlyScheduledDaysButton))
        onlyScheduled->SetCheck((mode & kOnlyScheduledDays) != 0 ? 1 : 0, true, false);
    if (mode == kOnlyScheduledDays)
        return;
    CCtrlDrop* const drop = m_caption.GetDrop(kDaysListDrop);
    CCtrlTree* const list = GetCaptionTree(kDaysListDrop);
    if (list != nullptr && list->m_hWnd != nullptr && (drop == nullptr || !drop->IsDropped())) {
        CCtrlTreeChoices choices;
        days.FillTreeChoices(choices, true);
        list->SetChoices(choices, false);
        if (drop != nullptr)
            drop->UpdateText();
    }
}

void CVantorView::ShowTerms(const CDataObjs& terms)
{
    CCtrlTree* const tree = GetCaptionTree(kTermsDrop);
    CCtrlDrop* const drop = m_caption.m_hWnd != nullptr ? m_caption.GetDrop(kTermsDrop) : nullptr;
    if (tree == nullptr || tree->m_hWnd == nullptr || (drop != nullptr && drop->IsDropped()))
        return;
    CDataObjs checked;
    GetSelectedObjects(checked);
    if (checked.HasSameElements(terms) && terms.HasSameElements(checked))
        return;
    CCtrlTreeChoices choices;
    terms.FillTreeChoices(choices, true);
    tree->SetChoices(choices, false);
    if (drop != nullptr)
        drop->UpdateText();
    FillDaysList(terms);
}

void CVantorView::ApplyTermsAndDays()
{
    CSchedBrowse* const browse = m_pTabBrowse;
    if (browse == nullptr)
        return;
    CSchedFilter& filter = browse->m_filter;
    GetSelectedObjects(filter.m_terms);
    FillDaysList(filter.m_terms);
    if (!filter.m_terms.IsEmpty()) {
        CDataObjs days;
        for (const CDataObj& term : filter.m_terms.GetElements())
            if (const CDataObjs* const remembered = GetRememberedDays(term))
                days.AddArray(*remembered);
        const CDataObjs* const first = GetRememberedDays(filter.m_terms.GetAt(0));
        if (first != nullptr && first->GetFlags() == kOnlyScheduledDays && GetViewPage() == kPageTimetable) {
            days.SetFlags(kOnlyScheduledDays);
        } else {
            if (days.IsEmpty())
                days = GetDaysOfTerms(filter.m_terms);
            days.SetFlags(kSelectedDays);
        }
        ShowDays(days);
        filter.m_days.SetFlags(days.GetFlags());
    }
    if (filter.m_days.GetFlags() != kOnlyScheduledDays)
        GetSelectedDays(filter.m_days);
    SetActiveBrowse(browse, true, true, true);
}

void CVantorView::OnTermsChosen(UINT)
{
    if (GetViewPage() == kPageTimetable)
        ApplyTermsAndDays();
}

void CVantorView::OnDaysChosen(UINT)
{
    CSchedBrowse* const browse = m_pTabBrowse;
    if (browse == nullptr)
        return;
    CDataObjs& days = browse->m_filter.m_days;
    const WORD mode = days.GetFlags();
    GetSelectedDays(days);
    days.SetFlags((mode & kSpecialDayModes) != 0 ? mode : kSelectedDays);
    SetActiveBrowse(browse, true, true, false);
}

void CVantorView::OnSelectedDays()
{
    CSchedBrowse* const browse = m_pTabBrowse;
    if (browse == nullptr)
        return;
    CDataObjs& days = browse->m_filter.m_days;
    GetSelectedDays(days);
    if (days.HasNoLiveObj())
        days = GetDaysOfTerms(browse->m_filter.m_terms);
    days.SetFlags(kSelectedDays);
    SetActiveBrowse(browse, true, true, true);
}

void CVantorView::OnOnlyScheduledDays()
{
    if (m_pTabBrowse == nullptr)
        return;
    m_pTabBrowse->m_filter.m_days.SetFlags(kOnlyScheduledDays);
    RederiveBrowseDays(*m_pTabBrowse) = 1;
    SetActiveBrowse(m_pTabBrowse, true, true, true);
}
