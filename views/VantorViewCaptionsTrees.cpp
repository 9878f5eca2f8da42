/*
 * Fills the two caption strips with their trees, tabs and calendars. SetupCaptionTrees first gives
 * the drops their extra tabs, then limits the calendars, and last connects the tree controls to
 * the data trees of the school's collections through AttachTree, with check styles taken mostly
 * from kResourceTrees. The tabs and limits need only the strips, so they are set even without a
 * school, while the trees need one. A drop, tree or collection that is missing is skipped and the
 * rest is still set up.
 */
#include "views/VantorView.h"

#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDoc.h"
#include "model/Objs.h"
#include "model/collections/ObjsHumans.h"
#include "model/institution/ObjSchool.h"
#include "reports/RepUserData.h"
#include "views/VantorCaptionTypes.h"
#include "vocabulary/PhraseLookup.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr DWORD kCheckStyle = 2;
// A check box that shows its children's state and ticks them.
constexpr DWORD kGroupCheckStyle = 0x202;
constexpr int kChoicesTextMode = 3;
// Equal to kMostCalendarDays, the cap used when the chosen dates are turned into days and back.
constexpr int kMaxCalendarDays = 365;
constexpr int kTreeTabImageSize = 2;
// The report kinds carry the reports' own large icons.
constexpr int kReportKindsImageSize = 3;
constexpr UINT kPeriodsTreeDrop = 20436;
constexpr UINT kReportKindsDrop = 20429;
constexpr int kTreeListPhrase = 3300;
constexpr int kTreeListTip = 5669;
constexpr int kTreeByPhrase = 3636;
constexpr int kTreeGroupsPhrase = 2501;
constexpr int kTreeSubjectsPhrase = 2500;
constexpr int kTreeByGroupsTip = 5670;
constexpr int kTreeStudentsBySubjectsTip = 5671;
constexpr int kTreeTeachersBySubjectsTip = 5672;
constexpr UINT kTreeGroupImage = 2575;
constexpr UINT kTreeSubjectImage = 2576;
constexpr UINT kTreeDayImage = 3615;
constexpr UINT kTreeCalendarImage = 5513;
constexpr UINT kTreePeriodImage = 3616;
constexpr UINT kTreeStartTimeImage = 3355;
// The second state of the periods' tree: the start and end time.
constexpr INT_PTR kTreeTimeRangeState = 1;

using KindStyles = std::initializer_list<std::pair<int, DWORD>>;

// One resource tree of both strips: its collection, its element on each page and the check styles of
// its rows' kinds there.
struct ResourceTree {
    int kind;
    UINT timetableDrop;
    UINT reportDrop;
    KindStyles timetableStyles;
    KindStyles reportStyles;
};

// The pages differ in what can be ticked: the student and teacher trees have check boxes on group
// and subject rows in the timetable strip but not in the reports strip. An initializer_list only
// refers to its pairs; these last because the table itself is static.
const ResourceTree kResourceTrees[] = {
    {kKindGroup, 20411, 20431, {{kKindGroup, kCheckStyle}}, {{kKindGroup, kCheckStyle}}},
    {kKindStudent, 20412, 20432,
     {{kKindStudent, kCheckStyle}, {kKindGroup, kCheckStyle}, {kKindGroupStudents, kGroupCheckStyle},
      {kKindSubject, kCheckStyle}, {33, kGroupCheckStyle}, {kKindTerm, kGroupCheckStyle}},
     {{kKindStudent, kCheckStyle}, {kKindGroupStudents, kGroupCheckStyle}, {33, kGroupCheckStyle},
      {kKindTerm, kGroupCheckStyle}}},
    {kKindTeacher, 20414, 20430,
     {{kKindTeacher, kCheckStyle}, {kKindGroup, kCheckStyle}, {kKindGroupTeachers, kGroupCheckStyle},
      {kKindSubject, kCheckStyle}, {40, kGroupCheckStyle}},
     {{kKindTeacher, kCheckStyle}, {kKindGroupTeachers, kGroupCheckStyle}, {40, kGroupCheckStyle}}},
    {kKindRoom, 20413, 20433, {{kKindRoom, kCheckStyle}}, {{kKindRoom, kCheckStyle}}},
    {kKindEquipment, 20415, 20434, {{kKindEquipment, kCheckStyle}}, {{kKindEquipment, kCheckStyle}}},
    {kKindSubject, 29502, 20435, {{kKindSubject, kCheckStyle}}, {{kKindSubject, kCheckStyle}}},
};

// Shows a collection's own tree in one drop. Both strips get the same m_tree, while the check
// styles are set on the control, which lets each strip tick different kinds of rows. The braced
// styles live only until the call ends, so they must not be kept.
void AttachTree(CCtrlCaption& caption, UINT drop, CObjs& collection, KindStyles styles)
{
    auto* const tree = caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(caption.GetDropPageWnd(drop)) : nullptr;
    if (tree == nullptr)
        return;
    // A collection's tree that nothing has shown yet has neither its columns nor its rows' texts.
    if (collection.m_tree.GetColumnCount() == 0)
        collection.RefreshTree(&collection.m_tree);
    tree->SetDataTree(&collection.m_tree, true, true, true);
    for (const auto& [kind, style] : styles)
        tree->SetStyleForData(static_cast<DWORD>(kind), style, false);
    tree->SetChoicesTextMode(kChoicesTextMode);
}

// The drop's one tree page shown in the collection's arrangements: the list, by groups, by subjects.
// The collection hides an arrangement that the institution does not offer as the drop opens.
void AddArrangementTabs(CCtrlCaption& caption, UINT id, int kind)
{
    CCtrlDrop* const drop = caption.m_hWnd != nullptr ? caption.GetDrop(id) : nullptr;
    CCtrlDropCtrl* const page = drop != nullptr ? drop->GetCurCtrl() : nullptr;
    if (page == nullptr)
        return;
    drop->SetTabsVisible(true);
    CCtrlTabs& tabs = drop->GetTabs();
    tabs.AddTab(CDataStringID(kTreeListPhrase), GetPhraseImage(kTreeListPhrase, kTreeTabImageSize), nullptr, nullptr, nullptr,
                CDataStringID(kTreeListPhrase, L"\r", kTreeListTip));
    // The same page is added again for each further tab. With the page already there, two
    // additions make three pages for three tabs, all the one control; the tab's data value tells
    // the arrangements apart, and the list tab has none.
    drop->AddCtrl(page);
    tabs.AddTab(CDataStringID(kTreeByPhrase, L" ", kTreeGroupsPhrase), GetPhraseImage(kTreeGroupImage, kTreeTabImageSize), nullptr,
                nullptr, reinterpret_cast<void*>(INT_PTR{CObjsHumans::kByGroupsChoice}),
                CDataStringID(kTreeByPhrase, L" ", kTreeGroupsPhrase, L"\r", kTreeByGroupsTip));
    drop->AddCtrl(page);
    // Any kind but students gets the teachers' tip, so a third kind of tree would need its own
    // case here.
    const int subjectsTip = kind == kKindStudent ? kTreeStudentsBySubjectsTip : kTreeTeachersBySubjectsTip;
    tabs.AddTab(CDataStringID(kTreeByPhrase, L" ", kTreeSubjectsPhrase), GetPhraseImage(kTreeSubjectImage, kTreeTabImageSize), nullptr,
                nullptr, reinterpret_cast<void*>(INT_PTR{CObjsHumans::kBySubjectsChoice}),
                CDataStringID(kTreeByPhrase, L" ", kTreeSubjectsPhrase, L"\r", subjectsTip));
    drop->SelectCtrl(page);
}

// A second tab, labelled by images only, after the drop's first page: a page of its own, or the first
// page again in another state of its tree.
void AddImageTabs(CCtrlCaption& caption, UINT id, UINT firstImage, UINT secondImage, CCtrlDropCtrl* second,
                  void* secondState)
{
    CCtrlDrop* const drop = caption.m_hWnd != nullptr ? caption.GetDrop(id) : nullptr;
    CCtrlDropCtrl* const first = drop != nullptr ? drop->GetCurCtrl() : nullptr;
    if (first == nullptr) {
        // The caller hands over a newly made page. With no drop to take it, nothing else holds it,
        // so it is deleted here; deleting null is harmless.
        delete second;
        return;
    }
    drop->SetTabsVisible(true);
    // The order matters: GetDaysCalendar looks the calendar up by kCaptionDaysCalendarTab, so the
    // calendar's place among the pages must agree with that constant. Without a second page the
    // first is added twice, and secondState marks the difference.
    drop->AddCtrl(second != nullptr ? second : first);
    CCtrlTabs& tabs = drop->GetTabs();
    tabs.AddTab(CDataStringID(), GetPhraseImage(firstImage, kTreeTabImageSize), nullptr, nullptr, nullptr, CDataStringID());
    tabs.AddTab(CDataStringID(), GetPhraseImage(secondImage, kTreeTabImageSize), nullptr, nullptr, secondState,
                CDataStringID());
    drop->SelectCtrl(first);
}

// The report types the user picks from, every type that stands under another ticked.
void AttachReportKinds(CCtrlCaption& caption, CDataTree& types)
{
    auto* const tree = caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(caption.GetDropPageWnd(kReportKindsDrop)) : nullptr;
    if (tree == nullptr)
        return;
    tree->SetDataTree(&types, true, true, true);
    tree->SetImageSize(kReportKindsImageSize);
    tree->SetChoicesTextMode(kChoicesTextMode);
    tree->ExpandAll(CCtrlTree::kExpand);
    // Walks the whole tree and ticks each item that has a parent. For a root with three types
    // under it, the loop makes three calls and none for the root.
    for (HTREEITEM item = tree->GetRootItem(); item != nullptr;
         item = tree->GetNextItem(item, nullptr, true, false, false, false))
        if (CCtrlTree::GetParentItem(item) != nullptr)
            tree->SetCheck(item, true, 1, false);
}

}  // namespace

// Call this once for a pair of strips, after their windows exist. Nothing here checks for earlier
// tabs, so a second call would add them again, and without windows the helpers do nothing.
void CVantorView::SetupCaptionTrees()
{
    AddArrangementTabs(m_caption, 20412, kKindStudent);
    AddArrangementTabs(m_caption, 20414, kKindTeacher);
    AddArrangementTabs(m_reportCaption, 20432, kKindStudent);
    AddArrangementTabs(m_reportCaption, 20430, kKindTeacher);
    for (const int page : {kPageTimetable, kPageReports}) {
        const CVantorCaptionTime& time = CaptionTimeOf(page);
        // The calendar is created here but belongs to AddImageTabs from the call on, which adds it
        // to the drop or deletes it.
        AddImageTabs(CaptionOf(page), time.days, kTreeDayImage, kTreeCalendarImage,
                     new CCtrlCalendarDrop(static_cast<int>(time.daysCalendar)), nullptr);
    }
    // The periods drop gets no new page: its second tab shows the same tree with the start and end
    // time.
    AddImageTabs(m_reportCaption, kPeriodsTreeDrop, kTreePeriodImage, kTreeStartTimeImage, nullptr,
                 reinterpret_cast<void*>(kTreeTimeRangeState));
    // Must follow the loop that adds the calendar tabs, since GetDaysCalendar finds nothing before
    // that and the limit would be skipped.
    for (const int page : {kPageTimetable, kPageReports})
        for (CCtrlCalendar* const calendar : {GetDaysCalendar(page), GetCalendarDrop(page)})
            if (calendar != nullptr)
                calendar->SetMaxSelCount(kMaxCalendarDays);
    CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    if (school == nullptr)
        return;
    // A collection the school does not have leaves its two drops without a tree and does not stop
    // the others.
    for (const ResourceTree& entry : kResourceTrees) {
        CObjs* const collection = school->GetObjs(entry.kind);
        if (collection == nullptr)
            continue;
        AttachTree(m_caption, entry.timetableDrop, *collection, entry.timetableStyles);
        AttachTree(m_reportCaption, entry.reportDrop, *collection, entry.reportStyles);
    }
    // Terms are not in the table because their drop ids come from the caption time constants,
    // which the view's other methods use too.
    if (CObjs* const terms = school->GetObjs(kKindTerm)) {
        AttachTree(m_caption, kTimetableCaptionTime.terms, *terms, {{kKindTerm, kCheckStyle}});
        AttachTree(m_reportCaption, kReportCaptionTime.terms, *terms, {{kKindTerm, kCheckStyle}});
    }
    // m_pDoc can be dereferenced here, as a school was found and it can only have come from a
    // document.
    if (CRepUserData* const reports = CRepUserData::Of(*m_pDoc))
        AttachReportKinds(m_reportCaption, reports->GetReportTypesTree());
    // Periods appear in the reports strip only, in the drop that received its second tab above.
    if (CObjs* const periods = school->GetObjs(kKindPeriod))
        AttachTree(m_reportCaption, kPeriodsTreeDrop, *periods,
                   {{kKindPeriod, kCheckStyle}, {kKindPeriodList, kGroupCheckStyle}, {kKindTimeScale, kGroupCheckStyle}});
}
