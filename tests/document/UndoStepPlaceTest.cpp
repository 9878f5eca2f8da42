// Where a step is placed and what it keeps of the main frame: the grid of its browse when it has no
// place of its own, the toolbar buttons of Undo and Redo, the properties pane's selection; nothing of
// them without a main frame.

#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestUndoDocument.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// RECT has no operator== for EXPECT_EQ to use, so the sides go into an array in the order left,
// top, right, bottom; a failed check then prints all four numbers.
std::array<LONG, 4> StepPlaceCorners(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

class UndoStepPlaceTest : public testing::Test, public test::TestUndoDocument {
protected:
    UndoStepPlaceTest()
    {
        // The grid is found through the selected tab: m_selections[1] holds 2 and the rectangle is
        // stored under 2, so a step of this browse finds 10, 20, 110, 220. Changing one of the two
        // without the other leaves the browse with no grid.
        m_thread.m_hasView = true;
        m_map.Enter(m_thread);
        browse.m_selections[1] = 2;
        m_thread.m_browseRects[2] = RECT{10, 20, 110, 220};
    }
    // Leaves in the destructor's body, while the map and the thread, both members, still exist.
    ~UndoStepPlaceTest() override { m_map.Leave(m_thread); }

    // A step that renames the teacher, begun at the rectangle.
    void RenameAt(const RECT& rect)
    {
        // A failed ASSERT here ends only this helper; the calling test runs on.
        ASSERT_TRUE(journal.BeginStep(&browse, L"Rename", 0xFABFFF, rect));
        CString name;
        // The counter gives "Name 1", "Name 2" and so on, so each call changes the value of the
        // property.
        name.Format(L"Name %d", ++m_renames);
        teacher.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(name)));
        ASSERT_TRUE(journal.EndStep());
    }

    test::TestThreadMap m_map;
    test::TestAppThread m_thread;
    CSchedBrowse browse;
    CObj& teacher = Add(kKindTeacher, L"T1");
    int m_renames = 0;
};

TEST_F(UndoStepPlaceTest, AStepWithoutAPlaceOfItsOwnIsPlacedAtTheGridOfItsBrowse)
{
    RenameAt(RECT{});
    EXPECT_EQ(StepPlaceCorners(journal.GetUndoSteps().back().m_rect), (std::array<LONG, 4>{10, 20, 110, 220}));
    // The first lock of the step gets the same rectangle as the step itself.
    ASSERT_FALSE(m_lockRects.empty());
    EXPECT_EQ(StepPlaceCorners(m_lockRects.front()), (std::array<LONG, 4>{10, 20, 110, 220}));

    // Only a rectangle of four zeros counts as no place. This one has no width, yet its bottom of
    // 4 is enough for it to be kept as given.
    RenameAt(RECT{0, 0, 0, 4});
    EXPECT_EQ(StepPlaceCorners(journal.GetUndoSteps().back().m_rect), (std::array<LONG, 4>{0, 0, 0, 4}));
}

TEST_F(UndoStepPlaceTest, WithoutAMainFrameOrAGridAStepHasNoPlace)
{
    struct StepPlaceCase {
        const char* name;
        bool hasView;
        bool entered;
        int tab;
    };
    // Each row takes away one condition and leaves the other two in order; tab 3 has no entry in
    // m_browseRects.
    for (const StepPlaceCase& placeCase : {StepPlaceCase{"no view", false, true, 2},
                                           StepPlaceCase{"no application thread", true, false, 2},
                                           StepPlaceCase{"no grid shows the browse", true, true, 3}}) {
        SCOPED_TRACE(placeCase.name);
        m_thread.m_hasView = placeCase.hasView;
        if (!placeCase.entered)
            m_map.Leave(m_thread);
        browse.m_selections[1] = placeCase.tab;
        RenameAt(RECT{});
        EXPECT_EQ(StepPlaceCorners(journal.GetUndoSteps().back().m_rect), (std::array<LONG, 4>{0, 0, 0, 0}));
        // Puts the thread back for the next row, which must fail for its own reason and not for
        // the one before.
        m_map.Enter(m_thread);
    }
    // The view and the thread are both there again after the last row, so what is missing here is
    // the browse.
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Rename", 0xFABFFF, RECT{}));
    journal.EndStep();
    EXPECT_EQ(StepPlaceCorners(m_lockRects.back()), (std::array<LONG, 4>{0, 0, 0, 0}));
}

TEST_F(UndoStepPlaceTest, UndoAndRedoWaitAtTheirToolbarButtonsAndTheirStepsHaveNoPlace)
{
    // Undo is expected at the rectangle of 3922 and Redo at that of 3923; the two differ, so a
    // mix-up of the buttons shows.
    m_thread.m_buttonRects[3922] = RECT{1, 2, 21, 22};
    m_thread.m_buttonRects[3923] = RECT{31, 2, 51, 22};
    RenameAt(RECT{});
    journal.UndoLastStep();
    EXPECT_EQ(StepPlaceCorners(m_lockRects.back()), (std::array<LONG, 4>{1, 2, 21, 22}));
    ASSERT_EQ(journal.GetRedoCount(), 1);
    // The inverse step gets no place although the grid of the browse could still be found.
    EXPECT_EQ(StepPlaceCorners(journal.GetRedoSteps().back().m_rect), (std::array<LONG, 4>{0, 0, 0, 0}));
    journal.RedoLastStep();
    EXPECT_EQ(StepPlaceCorners(m_lockRects.back()), (std::array<LONG, 4>{31, 2, 51, 22}));

    // The button rectangles stay registered, so the zeros below come from the missing view alone.
    m_thread.m_hasView = false;
    journal.UndoLastStep();
    EXPECT_EQ(StepPlaceCorners(m_lockRects.back()), (std::array<LONG, 4>{0, 0, 0, 0}));
}

TEST_F(UndoStepPlaceTest, AStepAndItsInverseKeepThePropertiesPaneSelection)
{
    CDataObjs shown;
    shown.Add(teacher.m_selfRef);
    m_thread.m_propertiesSelection = CSchedPropBrowse(6, shown);
    RenameAt(RECT{});
    EXPECT_TRUE(journal.GetUndoSteps().back().m_propertiesSelection == m_thread.m_propertiesSelection);
    // The pane is changed before the undo, so the 6 found in the redo step can only have come from
    // the undone step and not from the pane's present state.
    m_thread.m_propertiesSelection = CSchedPropBrowse(-1);
    journal.UndoLastStep();
    ASSERT_EQ(journal.GetRedoCount(), 1);
    EXPECT_EQ(journal.GetRedoSteps().back().m_propertiesSelection.m_kind, 6);
    EXPECT_EQ(journal.GetRedoSteps().back().m_propertiesSelection.m_objects.GetText(), shown.GetText());

    // The pane still offers kind 6, but without a view the step records -1.
    m_thread.m_hasView = false;
    m_thread.m_propertiesSelection = CSchedPropBrowse(6, shown);
    RenameAt(RECT{});
    EXPECT_EQ(journal.GetUndoSteps().back().m_propertiesSelection.m_kind, -1);
}

}  // namespace
