/*
 * Runs the job that hides rows by the ticked categories and the selected objects, and records what
 * it sends to the list. Each start queues a pass over the same rows; the pass works out a flag for
 * every row, sends the flags in ranges, and then has the empty text updated and the list redrawn.
 * A pass that finds a newer one queued behind it leaves the work to that one. Results are read
 * after the window has been served until the queue is done.
 */
#include "views/panes/lists/VantorViolationsFilterJob.h"

#include "model/ObjTeacher.h"
#include "tests/document/TestDocSchool.h"
#include "tests/views/panes/lists/TestPaneListWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace test {
namespace {

namespace ViolationsOp = ViolationsListOperation;

// Rows of two teachers, each once violated and once fulfilled; the list's operations answered by a
// headless window that records what the passes sent.
class ViolationsFilterJob : public DocSchoolTest {
protected:
    // The rows stand as first violated, first fulfilled, second violated, second fulfilled; the
    // four digits expected in the tests follow this order.
    ViolationsFilterJob()
    {
        for (CObjTeacher* teacher : {first, second}) {
            for (const int count : {2, 0}) {
                CVantorViolationRow row;
                row.kind = 3;
                row.score = {0, 0, count, 0, 0};
                row.resources.Add(teacher->m_selfRef);
                rows.push_back(row);
            }
        }
    }

    void Answer(int code, CUtilWorkingThreadMessageData& data)
    {
        if (code != ViolationsOp::kShowRows)
            return;
        // The state given at the start travels with the flags, which shows what pass they came
        // from.
        states.push_back(Argument<int>(data, 0));
        // The callback is taken out before it is called, so it runs once although more ranges or
        // passes follow.
        if (onFirstShow)
            std::exchange(onFirstShow, nullptr)();
        const int firstRow = Argument<int>(data, 1);
        // The flags begin at the first row of the range, not of the list, and the last row is
        // included: rows 3 to 4 use flags 0 and 1.
        const int* flags = static_cast<const int*>(data.m_slots[3]);
        for (int row = firstRow; row <= Argument<int>(data, 2); ++row)
            hidden[row] = flags[row - firstRow] != 0;
    }
    bool Start(const CDataObjs& objects, int mask, int state = 1)
    {
        return CVantorViolationsFilterJob::Start(queue, *m_document, window.Handle(), rows, objects, mask, state);
    }

    CObjTeacher* first = &AddObject<CObjTeacher>(kKindTeacher, L"T1");
    CObjTeacher* second = &AddObject<CObjTeacher>(kKindTeacher, L"T2");
    std::vector<CVantorViolationRow> rows;
    std::map<int, bool> hidden;
    std::vector<int> states;
    std::function<void()> onFirstShow;
    // The handler refers to the members above, which are therefore declared, and ready, before the
    // window.
    TestPaneListWindow window{[this](int code, CUtilWorkingThreadMessageData& data) { Answer(code, data); }};
    CListThreads queue;
};

TEST_F(ViolationsFilterJob, HidesByTheMaskAndTheSelectedTeacher)
{
    const CDataObjs none;
    const CDataObjs firstSelected(first->m_selfRef);
    struct Case {
        const char* name;
        const CDataObjs& objects;
        int mask;
        const wchar_t* hidden;
    };
    // A digit 1 means hidden. The default mask hides the fulfilled rows, 0101; selecting the first
    // teacher also hides the second one's violated row, 0111.
    for (const Case& c : {
             Case{"the default filter", none, CVantorViolationRow::kDefaultMask, L"0101"},
             Case{"fulfilled ticked too", none, CVantorViolationRow::kDefaultMask | CVantorViolationRow::kFulfilled,
                  L"0000"},
             Case{"the first teacher selected", firstSelected, CVantorViolationRow::kDefaultMask, L"0111"},
             Case{"nothing ticked", none, 0, L"1111"},
         }) {
        SCOPED_TRACE(c.name);
        hidden.clear();
        ASSERT_TRUE(Start(c.objects, c.mask));
        ASSERT_TRUE(window.ServeUntilDone(queue));
        EXPECT_EQ(HiddenText(hidden, 4), CString(c.hidden));
    }
    // The empty text and the redraw come once for each of the four passes, also when every row is
    // hidden.
    EXPECT_EQ(window.Count(ViolationsOp::kUpdateEmptyText), 4);
    EXPECT_EQ(window.Count(ViolationsOp::kRedraw), 4);
}

TEST_F(ViolationsFilterJob, ThreeQuickChangesGiveTwoPassesTheLastOneWinning)
{
    const CDataObjs none;
    // Two more changes come while the first pass is at work; the second then finds the third queued
    // behind it and does no work.
    onFirstShow = [this, &none] {
        // Both starts come from within the first pass's own message, so that pass is surely still
        // running.
        EXPECT_TRUE(Start(none, 0, 2));
        EXPECT_TRUE(Start(none, CVantorViolationRow::kFulfilled, 3));
    };
    ASSERT_TRUE(Start(none, CVantorViolationRow::kDefaultMask, 1));
    ASSERT_TRUE(window.ServeUntilDone(queue));
    // State 2 never appears, so the second pass sent no flags. The last mask ticks fulfilled rows
    // only, which hides the violated ones: 1010.
    EXPECT_EQ(states, (std::vector<int>{1, 3}));
    EXPECT_EQ(HiddenText(hidden, 4), CString(L"1010"));
}

TEST_F(ViolationsFilterJob, NoRowsStillUpdateTheEmptyText)
{
    rows.clear();
    ASSERT_TRUE(Start(CDataObjs(), CVantorViolationRow::kDefaultMask));
    ASSERT_TRUE(window.ServeUntilDone(queue));
    // Without rows there is no range to send, but the text shown in the empty list may depend on
    // the filter and must still be renewed.
    EXPECT_EQ(window.Count(ViolationsOp::kShowRows), 0);
    EXPECT_EQ(window.Count(ViolationsOp::kUpdateEmptyText), 1);
}

}  // namespace
}  // namespace test
