// Times the tree control on a model of top-level rows of 100 children each, four columns (text,
// number, colour, text), all rows expanded, in a control of 600 x 800 painted headless with the default
// options. Each figure at 100, 1,000 and 10,000 children side by side, best of five runs: the first
// layout and paint after SetDataTree; a page down with its repaint; the move to the last row, as a
// thumb dragged to the end, with its repaint; EnsureVisible of the last row; GetMaxItemWidth, which
// visits every row. Then, at 1,000 and 10,000 children, with a check box on every child: ExpandAll
// expanding every collapsed branch and collapsing them again; every row checked through SetCheck on
// the root and unchecked; SetCheckRange over all rows in one batch with the batch notices it sends; a
// text search for the last row; 1,000 hit tests over the last row in view; DeleteAllItems; and the
// name of the last of as many teachers of a document's institution typed into a tree of their rows. Used by
// tools/bench-tree.

#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/text/DataPhraseServices.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocObjModel.h"
#include "tests/document/TestTimetableFiles.h"
#include "tools/BenchSeconds.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Fills tree models of set sizes, shows them in a real control under a host window and prints the
// best time of each operation. BestOf pairs an untimed preparation with the timed work, and the
// measuring functions use it to bring the control back to a known state before each run. Measure
// covers layout, scrolling and painting, MeasureOperations covers expanding, checking, searching
// and deleting, and MeasureTypeAhead covers typed characters on a tree of document objects. All
// three borrow the one host that main creates, and each destroys its own control before it
// returns. Times stay in seconds until the print functions turn them into milliseconds.
constexpr int kWidth = 600;
constexpr int kHeight = 800;
constexpr int kRuns = 5;
constexpr int kChildren = 100;
// Each size must be a multiple of kChildren, as Fill drops a remainder. The smallest stands first
// and the largest last, because PrintRow divides the last figure by the first.
constexpr std::array<int, 3> kSizes = {100, 1000, 10000};

// Runs prepare before every run and leaves it out of the time, so work that changes the tree finds
// the same start each time. The minimum is kept because interruptions by other processes only add
// time.
double BestOf(const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        best = std::min(best, SecondsOf(work));
    }
    return best;
}

// Adds rows / kChildren parents on top of the rows asked for: 1,000 gives 10 parents with 100
// children each, 1,010 rows in all. The model must be empty, since the columns are added here too.
void Fill(CDataTree& model, int rows)
{
    model.AddColumn(1, L"Name", 0, -1, 40);
    model.AddColumn(2, L"Number", 1, 80, -1, 1);
    model.AddColumn(3, L"Colour", 0, 60, -1, 5);
    model.AddColumn(4, L"Note", 0, -1, 60);
    for (int top = 0; top < rows / kChildren; ++top) {
        CString text;
        text.Format(L"Group %d", top + 1);
        CDataTreeNode* const parent = model.InsertItem(text, TVI_ROOT, TVI_LAST, nullptr, false);
        for (int child = 0; child < kChildren; ++child) {
            // The numbers run on across parents, so every child has a text of its own: the first
            // child of the second parent is "Teacher 101". The text search in MeasureOperations
            // relies on this.
            text.Format(L"Teacher %d", top * kChildren + child + 1);
            CDataTreeNode* const node = model.InsertItem(text, parent, TVI_LAST, nullptr, false);
            CDataTreeItem& item = node->GetItem();
            item.SetCellNumber(1, child * 7);
            // With child at most 99, red stays within 0 to 198 and blue within 57 to 255, so
            // neither leaves its byte.
            item.SetCellNumber(2, static_cast<int>(RGB(child * 2, 100, 255 - child * 2)));
            item.SetCellText(3, L"A note on the row");
        }
        model.SetExpanded(parent, true);
    }
}

// Seconds, each the best of kRuns. PrintRow picks a field through a pointer to member.
struct Figures {
    double first = 0;
    double pageDown = 0;
    double toEnd = 0;
    double ensureVisible = 0;
    double maxItemWidth = 0;
};

Figures Measure(CWnd& host, int rows)
{
    // Declared before the control so that it is destroyed after it: the control works on this
    // model through a pointer.
    CDataTree model(nullptr, 1);
    Fill(model, rows);
    CCtrlTree tree;
    tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, kWidth, kHeight), &host, 100);
    const auto show = [&] {
        tree.SetDataTree(&model, true, true, true);
        model.UpdateControls(false, false);
        // Paints at once instead of leaving the paint to a later message, so that its cost falls
        // inside the timed work.
        tree.UpdateWindow();
    };
    Figures figures;
    // Detaching the model before each run makes every run a first one. The last run leaves the
    // model attached, which all the measurements below need.
    figures.first = BestOf([&] { tree.SetDataTree(nullptr, true, true, true); }, show);

    const int shown = model.GetRoot()->GetRowsBelow();
    const int page = tree.GetRowsInHeight();
    const HTREEITEM last = tree.GetItemAtDisplayIndex(shown - 1, nullptr);
    const auto topAt = [&](int index) { tree.SetFirstVisibleItem(tree.GetItemAtDisplayIndex(index, nullptr)); };
    // Paints the first page before the clock starts; otherwise that pending paint would be charged
    // to the timed move.
    const auto toStart = [&] {
        topAt(0);
        tree.UpdateWindow();
    };
    // From the middle, so that a whole page lies below.
    figures.pageDown = BestOf(
        [&] {
            topAt(shown / 2);
            tree.UpdateWindow();
        },
        [&] {
            topAt(shown / 2 + page);
            tree.UpdateWindow();
        });
    figures.toEnd = BestOf(toStart, [&] {
        topAt(shown - 1);
        tree.UpdateWindow();
    });
    figures.ensureVisible = BestOf(toStart, [&] {
        tree.EnsureVisible(last, false);
        tree.UpdateWindow();
    });
    int widest = 0;
    figures.maxItemWidth = BestOf([] {}, [&] { widest = tree.GetMaxItemWidth(); });
    static_cast<void>(widest);
    tree.DestroyWindow();
    return figures;
}

// The tree's parent: counts the batch notices.
class NoticeCounter : public CFrameWnd {
public:
    // Counts up until a caller sets it back to 0.
    int batches = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is tested first because lParam points to an NMHDR only for WM_NOTIFY.
        // Counted notices still go on to the base class.
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TREEN_UPDATED)
            ++batches;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Seconds, except checkRangeBatches, a plain count that main prints by itself because
// PrintOperation takes only double fields.
struct Operations {
    double expandAll = 0;
    double collapseAll = 0;
    double checkAll = 0;
    double uncheckAll = 0;
    double checkRange = 0;
    int checkRangeBatches = 0;
    double findText = 0;
    double hitTest = 0;
    double deleteAll = 0;
};

constexpr int kHitTests = 1000;

// The steps build on each other's state: the rows must be expanded before they are looked up by
// display index, and the deletion has to come last.
Operations MeasureOperations(NoticeCounter& host, int rows)
{
    std::unique_ptr<CDataTree> model;
    CCtrlTree tree;
    tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, kWidth, kHeight), &host, 100);
    const auto refill = [&] {
        // The old model is destroyed by the assignment below, so the control has to let go of it
        // first.
        tree.SetDataTree(nullptr, true, true, true);
        model = std::make_unique<CDataTree>(nullptr, 1);
        Fill(*model, rows);
        tree.SetDataTree(model.get(), true, true, true);
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextItem(item, nullptr, true, false, false, false))
            if (tree.GetParentItem(item) != nullptr)
                tree.SetItemCheckBox(item, true, false, false);
        // Lays out and paints now, so that the deletion timed after a refill does not pay for it.
        model->UpdateControls(false, false);
        tree.UpdateWindow();
    };
    refill();
    Operations figures;
    // Each preparation sets the opposite state, so every run has all the branches to change.
    // Unlike in Measure, no UpdateWindow follows, so a pending repaint is not forced into the
    // figure.
    figures.expandAll = BestOf([&] { tree.ExpandAll(CCtrlTree::kCollapse); }, [&] { tree.ExpandAll(CCtrlTree::kExpand); });
    figures.collapseAll = BestOf([&] { tree.ExpandAll(CCtrlTree::kExpand); }, [&] { tree.ExpandAll(CCtrlTree::kCollapse); });
    // The collapse runs end with every branch closed; the row lookups and hit tests below need
    // them open.
    tree.ExpandAll(CCtrlTree::kExpand);
    figures.checkAll = BestOf([&] { tree.SetCheck(TVI_ROOT, false, 1, false); }, [&] { tree.SetCheck(TVI_ROOT, true, 1, true); });
    figures.uncheckAll = BestOf([&] { tree.SetCheck(TVI_ROOT, true, 1, false); }, [&] { tree.SetCheck(TVI_ROOT, false, 1, true); });
    const HTREEITEM first = tree.GetRootItem();
    const int shown = model->GetRoot()->GetRowsBelow();
    const HTREEITEM last = tree.GetItemAtDisplayIndex(shown - 1, nullptr);
    figures.checkRange = BestOf(
        [&] {
            tree.SetCheck(TVI_ROOT, false, 1, false);
            // Cleared after the preparation's own SetCheck and before each run, so the count read
            // afterwards is that of the last run alone, not the sum of five.
            host.batches = 0;
        },
        [&] { tree.SetCheckRange(first, last, true, 1, true); });
    figures.checkRangeBatches = host.batches;
    // No other row has this text, "Teacher 10000" at the larger size, so an earlier match cannot
    // cut the search short.
    const CString lastText = tree.GetItemText(last, 0);
    HTREEITEM found = nullptr;
    figures.findText = BestOf([] {}, [&] { found = tree.FindItemByText(lastText, 0, TVI_ROOT, true); });
    static_cast<void>(found);
    const CRect items = tree.GetItemsRect();
    // Two pixels below the upper edge of the last row in view: with 38 rows of 20 pixels, 37 * 20
    // + 2 = 742 below the top of the items.
    const CPoint bottom(items.left + 200, items.top + (tree.GetRowsInHeight() - 1) * tree.GetRowHeight() + 2);
    int part = 0;
    // One call is too short to time well. With 1,000 calls a run, the printed milliseconds read as
    // microseconds per call.
    figures.hitTest = BestOf([] {}, [&] {
        for (int i = 0; i < kHitTests; ++i)
            tree.HitTestItem(bottom.x, bottom.y, &part);
    });
    // A deletion leaves nothing for the next run, so each starts from a refill. That replaces the
    // model, and first and last, taken from the old one, must not be used after this.
    figures.deleteAll = BestOf(refill, [&] { tree.DeleteAllItems(); });
    tree.DestroyWindow();
    return figures;
}

// The teachers' names have 13 characters: "Teacher 00001" and on.
double MeasureTypeAhead(NoticeCounter& host, int rows)
{
    // The thread is entered before the document is made and leaves the map only after it has left
    // the document.
    test::TestThreadMap map;
    test::TestAppThread thread;
    map.Enter(thread);
    CVantorDoc* const document = GetOrCreateDocument(test::TimetableDesc(L"", L""), nullptr);
    CObjSchool& school = *document->GetSchool();
    school.CreateCollections();
    double seconds = 0;
    {
        test::TestDocObjModel objects;
        CDataTree model(nullptr, 1);
        model.AddColumn(1, L"Name", 0, -1, 100);
        // Declared outside the loop because after it the last teacher's name is still needed: it
        // is the text typed below.
        CString name;
        for (int row = 1; row <= rows; ++row) {
            name.Format(L"Teacher %05d", row);
            std::unique_ptr<CObj> made = CObj::CreateObj(kKindTeacher);
            made->m_strId = made->m_strName = name;
            // The pointer goes to the school's collection and to a tree row; nothing in this
            // function deletes it.
            CObj* const teacher = made.release();
            school.GetObjs(kKindTeacher)->Add(teacher, false, nullptr, false);
            model.InsertObjectItem(teacher, TVI_ROOT, TVI_LAST, false);
        }
        CCtrlTree tree;
        tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, kWidth, kHeight), &host, 100);
        tree.SetDataTree(&model, true, true, true);
        model.UpdateControls(false, false);
        tree.UpdateWindow();
        const auto type = [&](const CString& text) {
            // SendMessage returns only once the character is handled, so the time covers the
            // control's whole answer to each key.
            for (int i = 0; i < text.GetLength(); ++i)
                tree.SendMessage(WM_CHAR, text[i], 0);
        };
        // Twenty backspaces outnumber the 13 characters typed by the run before. The names part
        // late: at 1,000 rows all share "Teacher 0", and only the last goes on with "01".
        seconds = BestOf([&] { type(CString(L'\b', 20)); }, [&] { type(name); });
        tree.DestroyWindow();
        model.ClearAll(true);
    }
    LeaveDocument(thread);
    map.Leave(thread);
    return seconds;
}

// The goal is only printed beside the figures, not compared with them.
void PrintOperation(const char* name, const std::array<Operations, 2>& figures, double Operations::*field, const char* goal)
{
    std::printf("%-44s %9.3f %9.3f  %s\n", name, figures[0].*field * 1e3, figures[1].*field * 1e3, goal);
}

// The closing ratio shows how the cost grows: near 1 it does not depend on the number of rows,
// near 100 it grows in step with them, as 10,000 is 100 times 100.
void PrintRow(const char* name, const std::array<Figures, kSizes.size()>& figures, double Figures::*field)
{
    std::printf("%-36s", name);
    for (const Figures& f : figures)
        std::printf(" %9.3f", f.*field * 1e3);
    std::printf("  (%.2f times the 100-row figure)\n", figures.back().*field / figures.front().*field);
}

}  // namespace

int main()
{
    CWinApp app(L"TreeBench");
    app.SetRegistryKey(L"Vantor");
    // Written before LoadLanguage, which is handed this app, so that the run does not depend on a
    // language chosen earlier.
    app.WriteProfileString(L"Options", L"Language", L"English");
    g_programLanguage.LoadLanguage(app);
    SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
    {
        CGrfxServices services;
        InitUiMetrics();  // the row height and the glyph sizes of the UI font
        auto* host = new NoticeCounter;  // deletes itself as its window goes
        // Visible, because Windows sends no paint messages to the children of a hidden window and
        // the repaint figures would then hold no painting.
        host->CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);

        std::array<Figures, kSizes.size()> figures;
        for (size_t i = 0; i < kSizes.size(); ++i)
            figures[i] = Measure(*host, kSizes[i]);

        std::printf("A tree of %d x %d, top-level rows of %d children, all expanded, best of %d, in ms:\n", kWidth,
            kHeight, kChildren, kRuns);
        std::printf("%-36s %9s %9s %9s\n", "rows below the top level", "100", "1,000", "10,000");
        PrintRow("first layout and paint", figures, &Figures::first);
        PrintRow("page down with its repaint", figures, &Figures::pageDown);
        PrintRow("thumb to the end with its repaint", figures, &Figures::toEnd);
        PrintRow("EnsureVisible of the last row", figures, &Figures::ensureVisible);
        PrintRow("GetMaxItemWidth", figures, &Figures::maxItemWidth);

        // Braces evaluate from left to right, so the smaller size is measured first and lands in
        // the first column.
        const std::array<Operations, 2> operations = {MeasureOperations(*host, 1000), MeasureOperations(*host, 10000)};
        std::printf("\nWith a check box on every child, best of %d, in ms:\n", kRuns);
        std::printf("%-44s %9s %9s  %s\n", "rows below the top level", "1,000", "10,000", "goal at 10,000");
        PrintOperation("ExpandAll(2) of every collapsed branch", operations, &Operations::expandAll, "< 50");
        PrintOperation("ExpandAll(1) back", operations, &Operations::collapseAll, "none");
        PrintOperation("SetCheck(TVI_ROOT) checking every row", operations, &Operations::checkAll, "< 100");
        PrintOperation("SetCheck(TVI_ROOT) unchecking", operations, &Operations::uncheckAll, "none");
        PrintOperation("SetCheckRange over every row", operations, &Operations::checkRange, "one batch notice");
        std::printf("%-44s %9d %9d  %s\n", "  its batch notices (TREEN_UPDATED)", operations[0].checkRangeBatches,
            operations[1].checkRangeBatches, "1");
        PrintOperation("FindItemByText of the last row", operations, &Operations::findText, "none");
        PrintOperation("1,000 HitTestItem over the last row in view", operations, &Operations::hitTest, "none");
        PrintOperation("DeleteAllItems", operations, &Operations::deleteAll, "< 30");
        // The two calls may run in either order, which does no harm: each makes and leaves its own
        // document.
        std::printf("%-44s %9.3f %9.3f  %s\n", "the last teacher's name typed (13 characters)",
            MeasureTypeAhead(*host, 1000) * 1e3, MeasureTypeAhead(*host, 10000) * 1e3, "none");
        // The window goes before the fonts and image lists, and all of them while the graphics
        // services of this block still exist.
        host->DestroyWindow();
        DeleteAllImageLists();
        DeleteAllFonts();
    }
    SetDataPhraseServices({});
    return 0;
}
