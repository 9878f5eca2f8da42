#include "views/VantorView.h"

#include "controls/calendar/CtrlCalendar.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDoc.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr DWORD kCheckStyle = 2;
// A check box that shows its children's state and ticks them.
constexpr DWORD kGroupCheckStyle = 0x202;
constexpr int kChoicesTextMode = 3;
constexpr UINT kTimetableTermsDrop = 29512;
constexpr UINT kReportTermsDrop = 29513;
constexpr UINT kTimetableCalendarDrop = 20998;
constexpr UINT kReportCalendarDrop = 21852;
constexpr int kMaxCalendarDays = 365;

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

void AttachTree(CCtrlCaption& caption, UINT drop, CObjs& collection, KindStyles styles)
{
    auto* const tree = caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(caption.GetDropPageWnd(drop)) : nullptr;
    if (tree == nullptr)
        return;
    tree->SetDataTree(&collection.m_tree, true, true, true);
    for (const auto& [kind, style] : styles)
        tree->SetStyleForData(static_cast<DWORD>(kind), style, false);
    tree->SetChoicesTextMode(kChoicesTextMode);
}

}  // namespace

void CVantorView::SetupCaptionTrees()
{
    for (auto [caption, drop] : {std::pair{&m_caption, kTimetableCalendarDrop}, std::pair{&m_reportCaption, kReportCalendarDrop}})
        if (auto* const calendar = caption->m_hWnd != nullptr ? dynamic_cast<CCtrlCalendar*>(caption->GetDropPageWnd(drop)) : nullptr)
            calendar->SetMaxSelCount(kMaxCalendarDays);
    CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    if (school == nullptr)
        return;
    for (const ResourceTree& entry : kResourceTrees) {
        CObjs* const collection = school->GetObjs(entry.kind);
        if (collection == nullptr)
            continue;
        AttachTree(m_caption, entry.timetableDrop, *collection, entry.timetableStyles);
        AttachTree(m_reportCaption, entry.reportDrop, *collection, entry.reportStyles);
    }
    if (CObjs* const terms = school->GetObjs(kKindTerm)) {
        AttachTree(m_caption, kTimetableTermsDrop, *terms, {{kKindTerm, kCheckStyle}});
        AttachTree(m_reportCaption, kReportTermsDrop, *terms, {{kKindTerm, kCheckStyle}});
    }
}
