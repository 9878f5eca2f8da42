#include "controls/tree/CtrlTree.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "tests/controls/tree/TestImageUpdates.h"
#include "tests/controls/tree/TestTreeWindow.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the gated callback saw of each run, and the gate that holds runs until the test opens it.
struct GatedRuns {
    struct Run {
        int generation;
        std::set<HTREEITEM> items;
        bool stopped = false;  // ended by the stop flag rather than the gate
    };

    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int finished = 0;
    std::vector<Run> runs;

    // True once the count of runs has begun, within a few seconds.
    bool WaitForRuns(size_t count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return runs.size() >= count; });
    }
    bool WaitForFinished(int count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return finished >= count; });
    }
    void Open()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

GatedRuns* g_gated = nullptr;

void GatedCallback(CDataTree*, CCtrlTreeUpdateImagesParam* request, int generation, const std::atomic<bool>* stop)
{
    std::unique_lock lock(g_gated->mutex);
    GatedRuns::Run run{generation, {}};
    for (int i = 0; i < request->items.GetCount(); ++i)
        run.items.insert(request->items.GetAt(i));
    g_gated->runs.push_back(run);
    g_gated->changed.notify_all();
    while (!g_gated->open && !stop->load())
        g_gated->changed.wait_for(lock, 5ms);
    g_gated->runs.back().stopped = !g_gated->open;
    ++g_gated->finished;
    g_gated->changed.notify_all();
}

// Writes every row's state and stamp over and over until it is told to stop, as a long update does.
void BusyCallback(CDataTree* model, CCtrlTreeUpdateImagesParam*, int generation, const std::atomic<bool>* stop)
{
    {
        std::lock_guard lock(g_gated->mutex);
        g_gated->runs.push_back({generation, {}});
        g_gated->changed.notify_all();
    }
    while (!stop->load()) {
        for (CDataTreeNode* row = model->GetRoot()->GetNextNode(nullptr, true, false); row != nullptr && !stop->load();
             row = row->GetNextNode(nullptr, true, false)) {
            row->GetItem().SetImageOptions(3);
            row->GetItem().SetImageStamp(generation);
        }
    }
    std::lock_guard lock(g_gated->mutex);
    ++g_gated->finished;
    g_gated->changed.notify_all();
}

// A tree of four rows, Alpha to Delta, Bravo with two children, showing a model of the test.
class TreeImageUpdateThreadsTest : public test::TreeWindowTest {
protected:
    void SetUp() override
    {
        TreeWindowTest::SetUp();
        Make(m_tree, CRect(0, 0, 300, 200));
        m_model.AddColumn(0, CDataStringID(L"Name"), 0, -1, 1);
        m_tree.SetDataTree(&m_model, true, false, true);
        for (const wchar_t* name : {L"Alpha", L"Bravo", L"Charlie", L"Delta"})
            rows.push_back(m_tree.InsertItem(name, TVI_ROOT, TVI_LAST));
        for (const wchar_t* name : {L"One", L"Two"})
            children.push_back(m_tree.InsertItem(name, rows[1], TVI_LAST));
    }
    void TearDown() override
    {
        m_gated.Open();
        m_tree.DestroyWindow();
        TreeWindowTest::TearDown();
    }
    void Queue(CtrlTreeUpdateImagesCallback callback, std::initializer_list<HTREEITEM> items = {},
        bool showPending = false)
    {
        m_tree.UpdateImages(callback, std::make_unique<test::TestImagesRequest>(items), showPending);
    }
    HTREEITEM Root() { return m_model.GetRoot(); }

    GatedRuns m_gated;
    ScopedValue<GatedRuns*> m_installed{g_gated, &m_gated};
    CDataTree m_model{nullptr, 1};
    CCtrlTree m_tree;
    std::vector<HTREEITEM> rows;
    std::vector<HTREEITEM> children;
};

TEST_F(TreeImageUpdateThreadsTest, RequestsQueuedWhileOneRunsCollapseIntoTheLastWithTheUnionOfTheirRows)
{
    Queue(&GatedCallback);
    ASSERT_TRUE(m_gated.WaitForRuns(1));
    const int first = m_tree.GetImageGeneration();
    Queue(&GatedCallback);
    Queue(&GatedCallback);
    const int third = m_tree.GetImageGeneration();
    EXPECT_EQ(third, first + 2) << "each full update raises the model's generation";
    m_gated.Open();
    ASSERT_TRUE(m_gated.WaitForFinished(2));
    m_tree.StopImageUpdates();
    ASSERT_EQ(m_gated.runs.size(), 2u) << "the second was absorbed";
    EXPECT_EQ(m_gated.runs[0].generation, first);
    EXPECT_EQ(m_gated.runs[1].generation, third);
    EXPECT_EQ(m_gated.runs[1].items, std::set<HTREEITEM>{Root()});

    // Partial requests keep the generation, and the later one visits the rows of both.
    m_gated.open = false;
    m_gated.runs.clear();
    m_gated.finished = 0;
    Queue(&GatedCallback);
    ASSERT_TRUE(m_gated.WaitForRuns(1));
    const int full = m_tree.GetImageGeneration();
    Queue(&GatedCallback, {rows[0]});
    Queue(&GatedCallback, {rows[2], children[1]});
    EXPECT_EQ(m_tree.GetImageGeneration(), full);
    m_gated.Open();
    ASSERT_TRUE(m_gated.WaitForFinished(2));
    m_tree.StopImageUpdates();
    ASSERT_EQ(m_gated.runs.size(), 2u);
    EXPECT_EQ(m_gated.runs[1].generation, full);
    EXPECT_EQ(m_gated.runs[1].items, (std::set<HTREEITEM>{rows[0], rows[2], children[1]}));
    ASSERT_NE(m_tree.GetLastImageRequest(), nullptr);
    EXPECT_EQ(m_tree.GetLastImageRequest()->items.GetCount(), 2) << "as it was asked, before the merge";
    EXPECT_EQ(m_tree.GetLastImageCallback(), &GatedCallback);
}

TEST_F(TreeImageUpdateThreadsTest, StatesOfAnotherGenerationAreStaleBlankWhilePendingAndNoneWithout)
{
    for (DWORD state = 1; state <= 4; ++state)
        CCtrlTree::GetItemPtr(rows[state - 1])->SetImageOptions(state);
    CGrfxImage image;
    EXPECT_FALSE(m_tree.GetItemDrawImage(rows[0], image)) << "no generation yet: no state";

    test::MakeStatesCurrent(m_tree);
    ASSERT_TRUE(m_tree.GetItemDrawImage(rows[2], image));
    EXPECT_EQ(image.GetExtra(), 3);
    CCtrlTree::GetItemPtr(rows[3])->SetImageStamp(-1);

    struct Case {
        bool showPending;
        int stale;
    };
    for (const Case c : {Case{true, CCtrlTree::kPendingImageState}, Case{false, 0}}) {
        // Counted before the worker starts: it may have run by the time Queue returns.
        const size_t before = m_gated.runs.size();
        Queue(&GatedCallback, {}, c.showPending);
        ASSERT_TRUE(m_gated.WaitForRuns(before + 1));
        EXPECT_EQ(m_tree.GetItemDrawImage(rows[2], image), c.stale != 0) << c.showPending;
        EXPECT_EQ(image.GetExtra(), c.stale) << c.showPending;
        EXPECT_EQ(m_tree.GetItemImageRect(rows[2]).IsRectEmpty(), c.stale == 0) << "the marker's room";
        ASSERT_TRUE(m_tree.GetItemDrawImage(rows[3], image)) << "a stamp of -1 never goes stale";
        EXPECT_EQ(image.GetExtra(), 4);
        m_tree.StopImageUpdates();
    }
}

// What the painting shows of a stale state while the update that renews it runs: the marker's room
// left blank when pending states are shown, no room at all when not.
TEST_F(TreeImageUpdateThreadsTest, AStaleStatePaintsABlankMarkerWhilePendingAndNoMarkerWithout)
{
    m_tree.m_nMinRowHeight = 20;
    m_tree.UpdateRowHeight();
    m_model.UpdateControls(false, false);
    CCtrlTree::GetItemPtr(rows[2])->SetImageOptions(3);
    test::MakeStatesCurrent(m_tree);
    const CRect room = m_tree.GetItemImageRect(rows[2]);
    ASSERT_FALSE(room.IsRectEmpty());
    const POINT marker{room.right - 4, room.top + room.Height() / 2};
    const auto painted = [&](POINT at) {
        m_tree.Invalidate(FALSE);
        PumpUntilIdle();
        return PixelsOf(m_parent.m_hWnd).At(at.x, at.y);
    };
    const std::uint32_t background = painted(POINT{150, 190});
    const std::uint32_t current = painted(marker);
    EXPECT_NE(current, background) << "the current state's marker";

    Queue(&GatedCallback, {}, true);
    ASSERT_TRUE(m_gated.WaitForRuns(1));
    EXPECT_EQ(m_tree.GetItemImageRect(rows[2]), room);
    EXPECT_EQ(painted(marker), background) << "blank while pending";
    m_tree.StopImageUpdates();

    Queue(&GatedCallback, {}, false);
    ASSERT_TRUE(m_gated.WaitForRuns(2));
    EXPECT_TRUE(m_tree.GetItemImageRect(rows[2]).IsRectEmpty());
    EXPECT_NE(painted(marker), current) << "no marker without pending states";
    m_tree.StopImageUpdates();
}

TEST_F(TreeImageUpdateThreadsTest, DestroyingTheControlWaitsForTheRunningCallbackWhichSeesTheStopFlag)
{
    auto tree = std::make_unique<CCtrlTree>();
    Make(*tree, CRect(0, 0, 100, 100), 101);
    tree->SetDataTree(&m_model, true, false, true);
    tree->UpdateImages(&GatedCallback, std::make_unique<test::TestImagesRequest>(), false);
    tree->UpdateImages(&GatedCallback, std::make_unique<test::TestImagesRequest>(), false);
    ASSERT_TRUE(m_gated.WaitForRuns(1));
    tree.reset();
    std::lock_guard lock(m_gated.mutex);
    EXPECT_EQ(m_gated.finished, static_cast<int>(m_gated.runs.size())) << "nothing runs past the destructor";
    ASSERT_FALSE(m_gated.runs.empty());
    EXPECT_TRUE(m_gated.runs.front().stopped);
}

// Rows that go while an update walks them: the control stops the update before they go, and the
// next update starts over on what is left.
TEST_F(TreeImageUpdateThreadsTest, RowsLostWhileAnUpdateRunsStopItFirst)
{
    CDataTree other(nullptr, 2);
    other.AddColumn(0, CDataStringID(L"Name"), 0, -1, 1);
    other.InsertItem(CDataStringID(L"Elsewhere"), TVI_ROOT, TVI_LAST, nullptr, false);
    const auto loseRows = std::vector<std::pair<const char*, std::function<void()>>>{
        {"a row deleted", [&] { m_tree.DeleteItem(rows[1]); }},
        {"the model cleared", [&] { m_model.ClearAll(false); }},
        {"another model attached", [&] { m_tree.SetDataTree(&other, true, false, true); }},
    };
    for (const auto& [what, lose] : loseRows) {
        const int started = static_cast<int>(m_gated.runs.size());
        Queue(&BusyCallback);
        ASSERT_TRUE(m_gated.WaitForRuns(static_cast<size_t>(started) + 1)) << what;
        std::this_thread::sleep_for(5ms);
        lose();
        std::lock_guard lock(m_gated.mutex);
        EXPECT_EQ(m_gated.finished, started + 1) << what << ": stopped before the rows went";
    }
    m_tree.StopImageUpdates();
}

// The tree of the fixture on a thread that holds a document.
class TreeImageUpdateDocumentThreadsTest : public TreeImageUpdateThreadsTest {
protected:
    void SetUp() override
    {
        m_map.Enter(m_thread);
        m_document = GetOrCreateDocument(test::TimetableDesc(L"", L""), nullptr);
        TreeImageUpdateThreadsTest::SetUp();
    }
    void TearDown() override
    {
        TreeImageUpdateThreadsTest::TearDown();
        LeaveDocument(m_thread);
        m_map.Leave(m_thread);
    }

    test::TestThreadMap m_map;
    test::TestAppThread m_thread;
    CVantorDoc* m_document = nullptr;
};

// The worker reads under the document's read lock: an editing step begins only once it is done.
TEST_F(TreeImageUpdateDocumentThreadsTest, AnEditingStepWaitsForTheWorkersReadLock)
{
    Queue(&GatedCallback);
    ASSERT_TRUE(m_gated.WaitForRuns(1));
    std::atomic<bool> opened = false;
    std::thread opener([&] {
        std::this_thread::sleep_for(100ms);
        opened = true;
        m_gated.Open();
    });
    const bool begun = m_document->GetUndo().BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{});
    EXPECT_TRUE(opened) << "the step began while the worker read";
    {
        std::lock_guard lock(m_gated.mutex);
        EXPECT_EQ(m_gated.finished, 1);
    }
    opener.join();
    ASSERT_TRUE(begun);
    m_document->GetUndo().EndStep();
    m_tree.StopImageUpdates();
}

}  // namespace
