#pragma once
// For the view's tests on the program's sample: a copy of it opened in the timetable view, with the
// grid and browse of its first tab, a week of one class; and a lesson of one position there with a
// free position of its object on another day; a pair of a Simultaneously set; the caption's buttons
// and drop-downs used as the user uses them.

#include "controls/CtrlButton.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "platform/mfc/CmdUI.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/cells/SchedCell.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"
#include "tests/views/TestTimetableWindow.h"

#include <optional>

namespace test {

// The state a command's update routing gives it, as a menu item would get it.
class SampleWeekCommandState final : public CCmdUI {
public:
    explicit SampleWeekCommandState(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on != FALSE; }

    bool enabled = false;
};

class SampleWeekTest : public TimetableWindowTest {
protected:
    bool m_readOnly = false;
    struct LessonCase {
        CGridRowCol lesson;
        CGridRowCol free;  // the same period of another day
        CSchedCell cell;
    };

    void SetUp() override
    {
        OpenSampleCopy(VANTOR_SAMPLE, m_readOnly);
        if (HasFatalFailure())
            return;
        m_grid = m_view->m_gridView.GetGrid();
        m_browse = m_view->GetTabBrowse(0);
        ASSERT_NE(m_grid, nullptr);
        ASSERT_NE(m_browse, nullptr);
        m_grid->UpdateWindow();
    }

    bool IsEnabled(UINT command) const
    {
        SampleWeekCommandState state(command);
        m_view->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.enabled;
    }
    bool IsBody(const CGridRowCol& cell) const
    {
        return cell.m_nRow >= m_grid->GetFixedRowCount() && cell.m_nCol >= m_grid->GetFixedColCount()
            && cell.m_nRow < m_grid->GetRowCount() && cell.m_nCol < m_grid->GetColCount();
    }
    bool IsSinglePosition(const CGridRowCol& cell) const
    {
        const CGridBase::CMergedCells block = m_grid->GetMergedRange(cell);
        return block.m_first == cell && block.m_last == cell;
    }
    // The first lesson alone at a position of its own, not a block, whose next line across the days
    // is free.
    std::optional<LessonCase> FindCase() const
    {
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(*m_browse, row, col);
                if (!lessons.IsSingle() || lessons.GetFirst()->IsBlocked() || !IsSinglePosition(CGridRowCol(row, col)))
                    continue;
                for (const CGridRowCol free : {CGridRowCol(row, col + 1), CGridRowCol(row + 1, col)}) {
                    if (!IsBody(free) || !m_view->GetGridPositionCells(*m_browse, free.m_nRow, free.m_nCol).IsEmpty()
                        || m_view->GetCellDay(m_grid, free.m_nRow, free.m_nCol).IsSame(m_view->GetCellDay(m_grid, row, col)))
                        continue;
                    return LessonCase{CGridRowCol(row, col), free, *lessons.GetFirst()};
                }
            }
        }
        return std::nullopt;
    }

    // The sample's language lessons are pairs of a Simultaneously set, each with a teacher of its own.
    struct Pair {
        CObjActivity* own = nullptr;
        CObj* partner = nullptr;
        CGridRowCol at;  // the own lesson in its teachers' timetable
    };
    // The first position of the active grid with a lesson of the activity.
    std::optional<CGridRowCol> FindLessonOf(const CObj& activity) const
    {
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                if (!m_view->GetGridPositionCells(*m_browse, row, col).SelectByObject(activity.m_selfRef).IsEmpty())
                    return CGridRowCol(row, col);
            }
        }
        return std::nullopt;
    }
    void ShowTimetableOf(int kind, const CDataObjs& objects)
    {
        CSchedBrowse browse(kind, objects, objects);
        browse.m_viewKind = kind;
        m_view->GoToBrowse(browse, false, nullptr, false);
        m_view->RefreshBrowse(true, true, m_view->GetActiveBrowse(), false);
        DrainMessages();
        m_grid = m_view->m_gridView.GetGrid();
        m_browse = m_view->GetActiveBrowse();
        m_grid->UpdateWindow();
    }
    // A pair's member shown in the timetable of its teachers, where its partner's lesson is not.
    std::optional<Pair> ShowPairMember()
    {
        CObjs* const sets = m_view->GetDoc()->GetSchool()->GetObjs(kKindSet);
        for (POSITION at = sets->m_list.GetHeadPosition(); at != nullptr;) {
            auto* const set = dynamic_cast<CObjSet*>(sets->m_list.GetNext(at));
            const CDataObjs* const members = set != nullptr ? set->GetChildren() : nullptr;
            if (members == nullptr || members->GetCount() != 2 || set->m_setType != CObjSet::SET_SIMULTANEOUS)
                continue;
            auto* const own = dynamic_cast<CObjActivity*>(members->GetAt(0).m_pObj);
            CObj* const partner = members->GetAt(1).m_pObj;
            if (own == nullptr || own->GetRefs(kKindTeacher).IsEmpty())
                continue;
            ShowTimetableOf(kKindTeacher, own->GetRefs(kKindTeacher));
            const std::optional<CGridRowCol> lesson = FindLessonOf(*own);
            if (lesson && m_view->GetGridPositionCells(*m_browse, lesson->m_nRow, lesson->m_nCol)
                              .SelectByObject(partner->m_selfRef)
                              .IsEmpty())
                return Pair{own, partner, *lesson};
        }
        return std::nullopt;
    }

    CDataObjs Teachers() const
    {
        CDataObjs teachers;
        m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher)->CollectRefs(teachers, false, true, false, false, true,
                                                                            false);
        return teachers;
    }
    void ClickCaptionButton(UINT id)
    {
        CCtrlButton* const button = m_view->m_caption.GetButton(id);
        ASSERT_NE(button, nullptr);
        CRect rect;
        button->GetWindowRect(&rect);
        Click(rect.CenterPoint());
        PumpUntilIdle();
    }
    // Opened, the object alone checked in its tree, and closed accepting, as the user chooses it.
    void ChooseInDrop(UINT id, const CDataObjs& objects)
    {
        CCtrlDrop* const drop = m_view->m_caption.GetDrop(id);
        auto* const tree = dynamic_cast<CCtrlTree*>(m_view->m_caption.GetDropPageWnd(id));
        ASSERT_NE(drop, nullptr);
        ASSERT_NE(tree, nullptr);
        drop->ShowDropDown(true, 0, 0, 0, 0, false);
        PumpUntilIdle();
        ASSERT_TRUE(drop->IsDropped());
        tree->SetCheck(TVI_ROOT, false, 0, true);
        for (const CDataObj& object : objects.GetElements()) {
            CDataTreeNode* const item = tree->GetDataTree()->GetObjectItem(object.m_pObj);
            ASSERT_NE(item, nullptr);
            tree->SetCheck(item, true, 1, true);
        }
        drop->ShowDropDown(false, 0, 0, 0, 0, true);
        PumpUntilIdle();
    }
    // Ctrl+Z to the main window, as the user types it.
    void TypeUndo()
    {
        const HWND top = m_frame->GetSafeHwnd();
        Key(top, {VK_CONTROL, true});
        Tap(top, 'Z');
        Key(top, {VK_CONTROL, false});
        // The accelerators are the frame's pre-translation.
        PumpThroughThread();
        DrainMessages();
    }

    CGridCells* m_grid = nullptr;
    CSchedBrowse* m_browse = nullptr;
};

}  // namespace test
