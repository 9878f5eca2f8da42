// The database dialog of the program's main frame on the virtual X server, on a copy of the sample: the
// rooms entry of the side list clicked shows the rooms page as the layer composes it, a room's name typed
// into the properties tree reaches the document with OK, and the window comes back; the file saved and
// read again holds the new name. On the days page the Add menu's Dates asks for a range in the date
// range dialog, whose weeks and days the page's tree then shows. On the activities page a length typed
// into the grid, copied and pasted with the keys reads in both rows, and a teacher's tab of the filter
// strip hides the rows without that teacher.

#include "app/VantorIconStrips.h"
#include "app/VantorMainFrame.h"
#include "controls/BaseDialog.h"
#include "controls/BaseDialogBase.h"
#include "controls/ThreadMainWindow.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "platform/grid/controls/GridControl.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/Timers.h"
#include "platform/win/NativeText.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/views/TestTimetableWindow.h"
#include "model/ObjActivity.h"
#include "views/database/VantorDbActivitiesList.h"
#include "views/database/VantorDbActivitiesView.h"
#include "views/database/VantorDbDlg.h"
#include "views/database/VantorDbDlgDatesFromTo.h"
#include "views/database/VantorDbServices.h"
#include "views/database/VantorDbView.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

namespace fs = std::filesystem;

constexpr DWORD kDbStepPatience = 10000;

// What the script saw while the dialog ran.
struct DbDialogRun {
    bool pageShown = false;
    bool composed = false;
    bool roomSelected = false;
    bool nameTyped = false;
    CString roomId;
};

// What the script saw on the activities page.
struct ActivitiesRun {
    bool typed = false;
    bool pasted = false;
    bool totalsFollow = false;
    bool filtered = false;
    CString copiedLength;
    CString pastedLength;
};

// The script that runs once the frame's modal loop serves its first timer.
std::function<void(CVantorDbDlg&)> g_dbScript;

// Until the dialog is the frame's modal dialog; a script that leaves it open ends it as Cancel.
void RunDbScript(HWND, UINT, UINT_PTR timer, DWORD)
{
    CThreadMainWindow* const main = GetThreadMainWindow();
    CBaseDialogBase* const head = main != nullptr ? main->GetModalDialogHead() : nullptr;
    auto* const dialog = head != nullptr ? dynamic_cast<CVantorDbDlg*>(head->owner) : nullptr;
    if (dialog == nullptr || !::IsWindowVisible(dialog->m_hWnd))
        return;
    KillTimer(nullptr, timer);
    g_dbScript(*dialog);
    if (dialog->ContinueModal())
        dialog->EndDialog(IDCANCEL);
}

// The step that runs inside the date range dialog once it is the modal dialog; it ends the dialog.
std::function<void(CVantorDbDlgDatesFromTo&)> g_dbDatesStep;

void RunDbDatesStep(HWND, UINT, UINT_PTR timer, DWORD)
{
    CThreadMainWindow* const main = GetThreadMainWindow();
    CBaseDialogBase* const head = main != nullptr ? main->GetModalDialogHead() : nullptr;
    auto* const dialog = head != nullptr ? dynamic_cast<CVantorDbDlgDatesFromTo*>(head->owner) : nullptr;
    if (dialog == nullptr || !::IsWindowVisible(dialog->m_hWnd))
        return;
    KillTimer(nullptr, timer);
    g_dbDatesStep(*dialog);
    if (dialog->ContinueModal())
        dialog->EndDialog(IDCANCEL);
}

void ClickAt(const CPoint& point)
{
    RunCommand("xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click 1");
}

// The middle of a grid cell on the screen, scrolled into view first.
CPoint CellPoint(CVantorDbActivitiesList& grid, int row, int col)
{
    grid.ScrollCellIntoView(row, col);
    grid.UpdateWindow();
    CRect cell = grid.CalcRectFromRowCol(row, col);
    grid.ClientToScreen(&cell);
    return cell.CenterPoint();
}

// As the dialog's modal loop takes them, each message offered to the windows' PreTranslateMessage
// first, where the grid takes its keys.
bool PumpTranslatedUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDbStepPatience);
    for (;;) {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!AfxPumpMessage(&message))
                return false;
        }
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The first shown stand-alone activity after the row.
int NextPlainRow(const CVantorDbActivitiesList& grid, int after)
{
    CVantorDbActivitiesList::SetBlock block;
    for (int row = after + 1; row <= grid.GetRowCount(); ++row) {
        if (!grid.GetCells().IsRowHidden(row) && grid.GetRowActivity(row) != nullptr && !grid.GetSetBlock(row, block))
            return row;
    }
    return 0;
}

class X11DatabaseDialogTest : public test::TimetableWindowTest {
protected:
    X11DatabaseDialogTest()
    {
        // As the program's start makes them.
        LoadFirstIconStrip();
        LoadOtherIconStrips();
        RegisterBaseDialogClass();
        InstallVantorDatabase();
    }
    ~X11DatabaseDialogTest() override
    {
        g_dbScript = nullptr;
        g_dbDatesStep = nullptr;
        RemoveVantorDatabase();
    }

    // The frame's Database command, with the script run inside its dialog.
    void RunDatabase(std::function<void(CVantorDbDlg&)> script)
    {
        g_dbScript = std::move(script);
        SetTimer(nullptr, 0, 50, &RunDbScript);
        m_frame->SendMessage(WM_COMMAND, ID_DATABASE, 0);
        DrainMessages();
    }

    const fs::path m_sample = fs::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
};

TEST_F(X11DatabaseDialogTest, ARoomRenamedOnTheDisplayReachesTheDocumentWithOkAndTheSavedFile)
{
    if (!Needed("xdotool") || !Needed("xwd"))
        GTEST_SKIP() << "xdotool and xwd drive and read the display (tools/apt-packages.txt)";
    OpenSampleCopy(m_sample);
    DbDialogRun run;
    RunDatabase([&run](CVantorDbDlg& dialog) {
        if (!PumpUntil([] { return XWindowTitled(WideToUtf8(static_cast<LPCWSTR>(GetPhrase(CVantorDbDlg::kTitlePhrase)))) != 0; }))
            return;
        // The rooms entry is the second of the second side list.
        ClickAt(dialog.GetSheet().SecondList().GetItemScreenRect(1).CenterPoint());
        run.pageShown = PumpUntil([&] { return dialog.GetSheet().GetActivePage() == CVantorDbDlg::kRooms; });
        if (!run.pageShown)
            return;
        CRect window;
        dialog.GetWindowRect(&window);
        run.composed = ShowsAsComposed(window);

        CVantorDbView& page = *dialog.GetPageView(CVantorDbDlg::kRooms);
        // The collection lists the buildings too.
        CObj* room = nullptr;
        for (POSITION pos = dialog.GetSchool().GetObjs(kKindRoom)->m_list.GetHeadPosition(); pos != nullptr && room == nullptr;)
            if (CObj* obj = dialog.GetSchool().GetObjs(kKindRoom)->m_list.GetNext(pos); !obj->IsDeleted() && dialog.GetSchool().FindObjectById(obj->m_strId, kKindRoom) == obj)
                room = obj;
        if (room == nullptr)
            return;
        run.roomId = room->m_strId;
        CCtrlTree& objects = *page.GetObjectsTree();
        const HTREEITEM item = objects.GetDataTree()->GetObjectItem(room);
        // The row's columns may have no width of their own: the click goes a little into the window.
        CRect tree;
        objects.GetWindowRect(&tree);
        ClickAt(CPoint(tree.left + 60, objects.GetItemScreenRect(item, false, -1, false).CenterPoint().y));
        run.roomSelected = PumpUntil([&] { return page.GetSelection().GetCount() == 1 && page.GetSelection().GetAt(0).m_pObj == room; });
        if (!run.roomSelected)
            return;

        // The name's cell clicked at its right end, where the caret goes after the text.
        CCtrlTree& properties = *page.GetPropertiesTree();
        const HTREEITEM nameRow = properties.FindItemByData(static_cast<DWORD>(kPropName), TVI_ROOT, true);
        const CRect cell = properties.GetItemScreenRect(nameRow, true, 1, false);
        ClickAt(CPoint(cell.right - 4, cell.CenterPoint().y));
        if (!PumpUntil([&] { return properties.GetVisibleEdit().IsWindowVisible(); }))
            return;
        RunCommand("xdotool key --delay 10 --repeat " + std::to_string(room->m_strName.GetLength() + 2) + " BackSpace");
        RunCommand("xdotool type --delay 10 'Great Hall'");
        PumpUntil([&] {
            CString text;
            properties.GetVisibleEdit().GetWindowText(text);
            return text == L"Great Hall";
        });
        RunCommand("xdotool key Return");
        run.nameTyped = PumpUntil([&] { return room->m_strName == L"Great Hall"; });

        CRect ok;
        dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
        ClickAt(ok.CenterPoint());
        PumpUntil([&] { return !dialog.ContinueModal(); }, kDbStepPatience);
    });

    EXPECT_TRUE(run.pageShown) << "the click on the side list shows the rooms page";
    EXPECT_TRUE(run.composed) << "the dialog's pixels are those the layer composes";
    ASSERT_TRUE(run.roomSelected) << "the click on the room selects it";
    EXPECT_TRUE(run.nameTyped) << "the typed name is stored in the working copy";
    m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
    ASSERT_NE(m_view, nullptr) << "the timetable window is back";
    CVantorDoc& document = *m_view->GetDoc();
    CObj* const renamed = document.GetSchool()->FindObjectById(run.roomId, kKindRoom);
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->m_strName, L"Great Hall");

    // An offline file is never saved in its place: the institution goes into the container, written whole.
    {
        const CObjInstitutionScope scope(document.GetSchool());
        document.GetSchool()->SaveXml(*document.GetContainer());
    }
    const CString saved = m_folder.Path(L"Saved.plorx8").c_str();
    ASSERT_TRUE(document.SaveAs(saved));
    OpenFile(saved);
    CObj* const again = m_view->GetDoc()->GetSchool()->FindObjectById(run.roomId, kKindRoom);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_strName, L"Great Hall") << "the file read again holds the new name";
}

// The pickers take no typed keys on this platform (the picker keeps its date and opens its month
// popup only), so the step sets the two dates as the month popup would and clicks OK on the display.
TEST_F(X11DatabaseDialogTest, DatesFromTheDaysPagesAddMenuMakesTheWeeksAndDaysThatItsTreeShows)
{
    if (!Needed("xdotool") || !Needed("xwd"))
        GTEST_SKIP() << "xdotool and xwd drive and read the display (tools/apt-packages.txt)";
    OpenSampleCopy(m_sample);
    bool datesComposed = false;
    bool datesShown = false;
    bool capturedElsewhere = true;
    std::vector<CString> weeksOfDays;
    RunDatabase([&](CVantorDbDlg& dialog) {
        if (!PumpUntil([] { return XWindowTitled(WideToUtf8(static_cast<LPCWSTR>(GetPhrase(CVantorDbDlg::kTitlePhrase)))) != 0; }))
            return;
        // The days entry is the second of the main side list.
        ClickAt(dialog.GetSheet().MainList().GetItemScreenRect(1).CenterPoint());
        if (!PumpUntil([&] { return dialog.GetSheet().GetActivePage() == CVantorDbDlg::kDays; }))
            return;
        CVantorDbView& page = *dialog.GetPageView(CVantorDbDlg::kDays);

        g_dbDatesStep = [&](CVantorDbDlgDatesFromTo& dates) {
            datesShown = true;
            CRect window;
            dates.GetWindowRect(&window);
            datesComposed = ShowsAsComposed(window);
            // From a Wednesday to the Tuesday 13 days later.
            dates.GetStartPicker().SetTime(COleDateTime(2027, 1, 6, 0, 0, 0));
            dates.GetEndPicker().SetTime(COleDateTime(2027, 1, 19, 0, 0, 0));
            CRect ok;
            dates.GetDlgItem(IDOK)->GetWindowRect(&ok);
            capturedElsewhere = ::GetCapture() != nullptr;
            ClickAt(ok.CenterPoint());
            PumpUntil([&] { return !dates.ContinueModal(); }, kDbStepPatience);
        };
        SetTimer(nullptr, 0, 50, &RunDbDatesStep);
        // The menu runs its own loop as the click is served: Up from no item chooses its last, Dates.
        // The pointer leaves the button first: a strip button under the pointer takes the mouse for its
        // hover, and the disabled dialog's button would keep it from the date range dialog.
        CRect add = page.GetCaption().GetElementRect(ID_DB_ADD);
        page.GetCaption().ClientToScreen(&add);
        ClickAt(add.CenterPoint());
        RunCommand("(sleep 1; xdotool key Up mousemove 1000 900; sleep 0.3; xdotool key Return) >/dev/null 2>&1 &");
        PumpUntil([&] { return datesShown; }, kDbStepPatience);

        // Each new day under its week in the page's tree.
        CObjs& days = *dialog.GetSchool().GetObjs(kKindDay);
        CCtrlTree& tree = *page.GetObjectsTree();
        for (const wchar_t* name : {L"06/01/2027", L"09/01/2027", L"10/01/2027", L"16/01/2027", L"17/01/2027", L"19/01/2027"}) {
            CString week;
            for (POSITION pos = days.m_list.GetHeadPosition(); pos != nullptr;) {
                CObj* const day = days.m_list.GetNext(pos);
                auto* const node = day->m_strName == name ? tree.GetDataTree()->GetObjectItem(day) : nullptr;
                CObj* const parent = node != nullptr && node->GetParent() != nullptr ? node->GetParent()->GetItem().GetItemObject() : nullptr;
                if (parent != nullptr && parent->m_kind == kKindWeek)
                    week = parent->m_strId;
            }
            weeksOfDays.push_back(week);
        }
        dialog.EndDialog(IDCANCEL);
    });

    EXPECT_TRUE(datesShown) << "Dates opens the date range dialog";
    EXPECT_TRUE(datesComposed) << "the date range dialog's pixels are those the layer composes";
    EXPECT_FALSE(capturedElsewhere) << "no window of the database dialog holds the mouse";
    ASSERT_EQ(weeksOfDays.size(), 6u);
    for (const CString& week : weeksOfDays)
        EXPECT_FALSE(week.IsEmpty()) << "every day stands under a week";
    // Sunday-based weeks: Wednesday to Saturday, Sunday to Saturday, Sunday to Tuesday.
    EXPECT_EQ(weeksOfDays[0], weeksOfDays[1]);
    EXPECT_EQ(weeksOfDays[2], weeksOfDays[3]);
    EXPECT_EQ(weeksOfDays[4], weeksOfDays[5]);
    EXPECT_NE(weeksOfDays[1], weeksOfDays[2]);
    EXPECT_NE(weeksOfDays[3], weeksOfDays[4]);
}

TEST_F(X11DatabaseDialogTest, ALengthTypedCopiedAndPastedWithTheKeysReadsInBothRowsAndATeachersTabFiltersTheGrid)
{
    if (!Needed("xdotool") || !Needed("xwd"))
        GTEST_SKIP() << "xdotool and xwd drive and read the display (tools/apt-packages.txt)";
    OpenSampleCopy(m_sample);
    ActivitiesRun run;
    RunDatabase([&](CVantorDbDlg& dialog) {
        if (!PumpUntil([] { return XWindowTitled(WideToUtf8(static_cast<LPCWSTR>(GetPhrase(CVantorDbDlg::kTitlePhrase)))) != 0; }))
            return;
        dialog.GetSheet().SetActivePage(CVantorDbDlg::kActivities);
        auto& page = dynamic_cast<CVantorDbActivitiesView&>(*dialog.GetPageView(CVantorDbDlg::kActivities));
        CVantorDbActivitiesList& grid = *page.GetGrid();
        const int length = grid.GetPropertyColumns(kPropLengthText);
        const int first = NextPlainRow(grid, 0);
        const int second = NextPlainRow(grid, first);
        if (length == 0 || first == 0 || second == 0)
            return;
        CObjActivity& activity = *grid.GetRowActivity(first);

        ClickAt(CellPoint(grid, first, length));
        PumpUntil([&] { return grid.IsCurrentCell(first, length); });
        RunCommand("xdotool type --delay 10 '2'");
        PumpUntil([&] { return grid.GetControl(first, length).GetCurrentText(first, length) == L"2"; });
        RunCommand("xdotool key Return");
        run.typed = PumpUntil([&] { return activity.GetLengthText() == L"2" && grid.GetCells().GetValue(first, length) == L"2"; });
        if (!run.typed)
            return;
        RunCommand("xdotool key ctrl+c");
        if (!PumpTranslatedUntil([&] { return grid.GetClipboard().GetRowCount() == 1; }))
            return;
        ClickAt(CellPoint(grid, second, length));
        PumpUntil([&] { return grid.IsCurrentCell(second, length); });
        const CString totalsBefore = page.GetTotalsText();
        const int rows = grid.GetRowCount();
        RunCommand("xdotool key ctrl+v");
        run.pasted = PumpTranslatedUntil([&] { return grid.GetRowCount() == rows + 1; });
        if (!run.pasted)
            return;
        run.copiedLength = grid.GetCells().GetValue(first, length);
        run.pastedLength = grid.GetCells().GetValue(second + 1, length);
        CString periods;
        periods.Format(L"%d", grid.GetShownTotals().periods);
        run.totalsFollow = page.GetTotalsText() != totalsBefore && page.GetTotalsText().Find(periods) >= 0;

        // The teacher's cell makes its tab, whose click shows only that teacher's rows.
        const int teachers = grid.GetPropertyColumns(kPropActivityTeachers);
        if (teachers == 0 || activity.m_teachers.IsEmpty())
            return;
        ClickAt(CellPoint(grid, first, teachers));
        CCtrlTabs& strip = page.GetFilterStrip();
        if (!PumpUntil([&] { return strip.GetTabCount() > 1; }))
            return;
        ClickAt(strip.GetTabScreenRect(1).CenterPoint());
        PumpUntil([&] { return !strip.IsTabShown(0); });
        CObj* const teacher = activity.m_teachers.GetAt(0).m_pObj;
        run.filtered = grid.GetShownTotals() != grid.GetTotals();
        for (int row = 1; row <= grid.GetRowCount(); ++row) {
            CObjActivity* const each = grid.GetRowActivity(row);
            if (each == nullptr || grid.IsSetHeadRow(row) || grid.GetCells().IsRowHidden(row))
                continue;
            CVantorDbActivitiesList::SetBlock block;
            bool named = false;
            int last = row;
            if (grid.GetSetBlock(row, block)) {
                last = block.last;
                for (int member = block.head + 1; member <= block.last; ++member)
                    named = named || grid.GetRowActivity(member)->m_teachers.Find(teacher->m_selfRef) >= 0;
            } else {
                named = each->m_teachers.Find(teacher->m_selfRef) >= 0;
            }
            run.filtered = run.filtered && named;
            row = last;
        }
    });

    EXPECT_TRUE(run.typed) << "the typed length is the activity's and its cell's";
    ASSERT_TRUE(run.pasted) << "Ctrl+V pastes a row after the clicked one";
    EXPECT_EQ(run.copiedLength, L"2");
    EXPECT_EQ(run.pastedLength, L"2") << "the pasted row reads the copied length";
    EXPECT_TRUE(run.totalsFollow) << "the totals pane tells the new totals";
    EXPECT_TRUE(run.filtered) << "the teacher's tab shows only the rows that name the teacher";
}

}  // namespace
