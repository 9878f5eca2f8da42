/*
 * Runs the print and export dialog in its modal loop and checks its sets, tabs, pages, runs and
 * balloons from inside that loop. A typical test prepares sets in the opened document's options,
 * builds a ScriptedDialog or OwnPageDialog and hands Run a lambda, which WindowProc calls at the
 * second idle time. Messages sent from the lambda are handled before the next line, so results can
 * be checked at once. The fixture installs the view services and the file chooser in its
 * constructor and removes them in its destructor. Tests that change other globals put them back
 * themselves.
 */
#include "export/PrintExpDlg.h"

#include "export/PrintExpMainViewServices.h"

#include "app/AppSampleReport.h"
#include "app/VantorAppThreadGlobals.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "controls/BaseDialog.h"
#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/ControlMessages.h"
#include "controls/CtrlFileChooser.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "schedule/cells/SchedCell.h"
#include "export/PrintExpPreviewView.h"
#include "export/PrintExpPreviewWaitThread.h"
#include "export/PrintExpSendPage.h"
#include "export/PrintExpSettingItems.h"
#include "export/PrintExpSettingsView.h"
#include "export/pages/PrintExpTitlesView.h"
#include "export/run/PrintExpRunHost.h"
#include "options/export/OptPortableRoots.h"
#include "import/ImpExportDefinitions.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjDay.h"
#include "model/ObjSemester.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "options/Opts.h"
#include "options/dialog/OptPageReportColumns.h"
#include "options/dialog/OptSampleReport.h"
#include "options/export/OptExports.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/mfc/runtime/OleDispatchException.h"
#include "platform/print/PrinterList.h"
#include "platform/print/VSPdf.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/export/PresentationReadBack.h"
#include "tests/grid/CellsGridLayout.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/platform/print/PrivateCups.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScratchFolder.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/win/processes/Thread.h"
#include "tests/views/TestTimetableWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Differs from IDOK (1) and IDCANCEL (2), so the result of DoModal tells a dialog that the script
// had to end from one that a button or a tab ended.
constexpr INT_PTR kNotEnded = 77;

// What the file printers' save dialog is asked, and the file it answers; an empty one cancels.
std::vector<CCtrlFileRequest> g_printFileRequests;
CString g_printFile;

// The request is recorded before the answer is decided, so a cancelled choice counts as a request
// too. With g_printFile empty the function returns false, which stands for the user's Cancel.
bool ChoosePrintFile(const CCtrlFileRequest& request, CCtrlFileAnswer& answer)
{
    g_printFileRequests.push_back(request);
    answer.paths = g_printFile;
    return !g_printFile.IsEmpty();
}

// A page of the senders that counts what the dialog asks of it, and refuses its values when told.
class CountingSendPage final : public CPrintExpSendPage {
public:
    // The page borrows the Settings page's dialog template. The counting does not depend on the
    // controls in it.
    CountingSendPage()
        : CPrintExpSendPage(CPrintExpSettingsView::kTemplate)
    {
    }

    // A page shows the current set when it is shown.
    int OnSetActive() override
    {
        // Reloading depends on the flag, so showing the page a second time without a switch of
        // sets in between adds nothing to the counter.
        if (m_reloadPending)
            ReloadSettings();
        return 1;
    }
    void ReloadSettings() override
    {
        ++reloads;
        // Clearing the flag here serves both ways in: a direct call by the dialog and the call
        // from OnSetActive. If it stayed set, the next showing would reload and count again.
        m_reloadPending = false;
    }
    bool StoreSettings() override
    {
        // A refused store is counted as well, since the counter tells how often the dialog asked,
        // not how often it succeeded.
        ++stores;
        return !refuse;
    }

    // These are static because the dialog makes the pages through a plain function pointer and
    // both sender pages add to the same numbers. They outlive a test, which is why the fixture's
    // constructor resets them.
    static inline int reloads = 0;
    static inline int stores = 0;
    static inline bool refuse = false;
};

CPrintExpSendPage* MakeCountingPage(COptExports&)
{
    // The sets passed in are ignored; a counting page shows no values from them. The new page goes
    // to the caller.
    return new CountingSendPage;
}

// The dialog with checks that run once inside its modal loop, at the idle time after the one that
// shows it; a dialog that they leave open ends with kNotEnded.
class ScriptedDialog : public CPrintExpDlg {
public:
    using CPrintExpDlg::CPrintExpDlg;

    // Resets the idle count along with the checks, so the same object could be run again. The
    // result is kNotEnded if the checks left the dialog open, otherwise the code with which it was
    // ended.
    INT_PTR Run(std::function<void()> checks)
    {
        m_checks = std::move(checks);
        m_idleTimes = 0;
        return DoModal();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // MFC's modal loop sends WM_KICKIDLE when its queue is empty. ContinueModal is false once
        // EndDialog was called, and m_checks is empty once the script has started, so later idle
        // times fall through to the base class.
        if (message == WM_KICKIDLE && ContinueModal() && m_checks) {
            // The first idle time makes the count 1 and posts WM_NULL, which wakes the loop and
            // leads to another idle time. Without that message the loop could wait for input that
            // never comes in a test. The second idle time makes the count 2 and runs the checks.
            if (++m_idleTimes < 2) {
                ::PostMessage(m_hWnd, WM_NULL, 0, 0);
            } else {
                // The member is emptied before the call because the checks pump messages, and
                // another WM_KICKIDLE could arrive during them. The local copy keeps the running
                // function alive; the empty member stops a second start.
                const std::function<void()> checks = std::exchange(m_checks, nullptr);
                checks();
                // The checks may have closed the dialog themselves. Ending it again would replace
                // their result, for example IDCANCEL, by kNotEnded.
                if (ContinueModal())
                    EndDialog(kNotEnded);
            }
        }
        return CPrintExpDlg::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void()> m_checks;
    int m_idleTimes = 0;
};

// Fixture with an opened timetable and installed print sets. Its data members are built before the
// constructor's body runs, so the address of m_viewServices handed out there is that of a finished
// object.
class PrintExpDlgTest : public test::TimetableWindowTest {
protected:
    PrintExpDlgTest()
    {
        // The counters belong to the class and not to a page, so values left by an earlier test in
        // the same process would spoil the comparisons.
        CountingSendPage::reloads = CountingSendPage::stores = 0;
        CountingSendPage::refuse = false;
        RegisterBaseDialogClass();
        CPrintExpViewServices::Install(&m_viewServices);
        // The requests and the answer are globals too. An empty answer is the starting state, so a
        // test that sets no file gets a cancelled file dialog.
        g_printFileRequests.clear();
        g_printFile.Empty();
        SetFileChooser(&ChoosePrintFile);
        OpenTimetable();
        // The options belong to the opened document. Opening another document makes this pointer
        // out of date, so OpenSample fetches it again.
        options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
    }
    ~PrintExpDlgTest() override
    {
        // The hooks are taken out in the body of the destructor, while m_viewServices still
        // exists; members are destroyed only after the body has ended.
        SetFileChooser(nullptr);
        CPrintExpViewServices::Install(nullptr);
    }

    // The program's sample, copied, in place of the opened timetable.
    void OpenSample()
    {
        OpenCopy(VANTOR_SAMPLE_FILE);
        // A fatal assertion inside OpenCopy returns from that function alone. This test stops the
        // code from going on to a view whose document may not have been opened.
        if (HasFatalFailure())
            return;
        options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
    }

    // Looks the collection up through the options at each call, so it follows the document that
    // OpenSample put in place of the first one.
    COptExports& Sets() { return *COptExports::Of(*options); }
    // The sample opened with its first set printing on the PDF file printer.
    COptExport& OpenSampleOnPdfPrinter()
    {
        OpenSample();
        // A reference into the document's own collection: what a test writes through it is what
        // the dialog reads, with no step to save it.
        COptExport& set = Sets().GetAt(0);
        set.m_exportTo = COptExport::kExportPrinter;
        // With a file printer as the device, a print asks ChoosePrintFile for its file and needs
        // no print queue.
        set.m_device = kPdfFilePrinter;
        return set;
    }
    COptExport& AddNamed(const wchar_t* name)
    {
        COptExport named;
        named.m_name = name;
        // The returned reference is the one that Add gives and not one to the local set, so a test
        // can go on in the same expression, as in AddNamed(L"Week").m_marginTop = 30.
        return Sets().Add(named);
    }
    int ActiveIndex()
    {
        // Compares addresses, not names or values, because a set added as a copy may equal its
        // source in nearly everything. The result is -1 if the active set is not in the
        // collection.
        for (int index = 0; index < Sets().GetCount(); ++index) {
            if (&Sets().GetAt(index) == &Sets().GetActive())
                return index;
        }
        return -1;
    }
    static int ActiveTab(CCtrlTabs& tabs)
    {
        // GetActiveTab reports success by its return value and the index through its argument;
        // both are folded into one number here, with -1 for no active tab.
        int index = -1;
        return tabs.GetActiveTab(index) ? index : -1;
    }
    // The message carries no index, so the tests first activate the tab they want closed.
    // SendMessage returns after the dialog has handled it, and the counts can be compared right
    // away.
    void CloseTab(CPrintExpDlg& dialog) { dialog.SendMessage(WM_APP_TABS_CLOSE, 0, 0); }
    // Opens the item's drop-down, checks the entry that entryOf finds alone and closes the drop-down
    // accepting it.
    void Pick(CCtrlTree& tree, DWORD id, const std::function<HTREEITEM(CCtrlTree&)>& entryOf)
    {
        // The assertions in this helper leave only the helper. After a failed pick the calling
        // test goes on, and its own checks then fail as well.
        const HTREEITEM item = tree.FindItemByData(id, TVI_ROOT, true);
        ASSERT_NE(item, nullptr) << id;
        // The editor is opened on the item in the second column, so the groups above the item are
        // opened first to have it displayed.
        tree.ExpandParents(item, false);
        ASSERT_TRUE(tree.EditItem(item, 1, false, 0)) << id;
        CCtrlTree& list = *tree.GetEditDrop()->GetDropTree();
        // The callback runs while the list is open and before its checks are changed. Some tests
        // use that moment to check what the list shows on opening.
        const HTREEITEM entry = entryOf(list);
        ASSERT_NE(entry, nullptr) << id;
        // Clearing the choices first makes the picked entry the single one, even in lists that
        // allow several. Picking Rooms after three files were checked therefore leaves just Rooms.
        list.SetChoices(CCtrlTreeChoices(), false);
        list.SetCheck(entry, true, 1, false);
        // Marks the drop-down as changed by hand, since the check above was set by code and not by
        // a click.
        tree.GetEditDrop()->SetChanged();
        tree.GetEditDrop()->ShowDropDown(false, 0, 0, 0, 0, true);
        // Lets the messages that closing has queued be handled, so that callers find the set and
        // the tree already updated.
        DrainMessages();
    }
    // The texts of the entries checked as the item's drop-down opens.
    static std::vector<CString> CheckedOnOpening(CCtrlTree& tree, DWORD id)
    {
        std::vector<CString> checked;
        const HTREEITEM item = tree.FindItemByData(id, TVI_ROOT, true);
        tree.ExpandParents(item, false);
        if (item == nullptr || !tree.EditItem(item, 1, false, 0))
            return checked;
        // The choices belong to the open drop-down, so their texts are copied into strings before
        // the edit is ended below.
        const CCtrlTreeChoices& choices = tree.GetEditDrop()->GetDropTree()->GetChoices();
        for (int index = 0; index < choices.GetCount(); ++index)
            checked.push_back(choices.GetPtrAt(index)->item->GetItem().GetText());
        // A first argument of false ends the edit without taking over a value. Tests that only
        // look at an editor use this form; the one that types values passes true.
        tree.EndEdit(false, true, false, false);
        return checked;
    }

    const test::InstalledPrintSets m_printSets;
    // The usual services of the main view. A test that installs its own puts these back before its
    // object goes out of scope.
    const CPrintExpMainViewServices m_viewServices;
    // Not owned: it points into the document of the view.
    COpts* options = nullptr;
};

TEST_F(PrintExpDlgTest, ItOpensOnTheFirstSetWithATabPerSetAndTheAddTabAndAddsACopyAsTheThirdSet)
{
    AddNamed(L"Week").m_exportTo = COptExport::kExportImages;
    // Makes the second set the active one beforehand, so the check for index 0 further down shows
    // that opening with -1 moved it to the first set.
    Sets().SetActive(1);
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CCtrlTabs& tabs = dialog.GetTabs();
        // Two sets give two tabs, and the tab for adding a set comes last, which makes three.
        ASSERT_EQ(tabs.GetTabCount(), 3);
        EXPECT_EQ(tabs.GetTabLabel(0), L"Settings");
        EXPECT_EQ(tabs.GetTabLabel(1), L"Week");
        EXPECT_TRUE(tabs.GetTabRecord(2).IsNewTab());
        EXPECT_EQ(ActiveIndex(), 0);
        EXPECT_EQ(ActiveTab(tabs), 0);
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, L"Print/Export");
        CString ok;
        dialog.GetDlgItem(IDOK)->GetWindowText(ok);
        EXPECT_EQ(ok, L"Print");

        // OK takes its text from the target of the active set: the first set prints, while Week
        // exports images, so the text must change with the tab.
        tabs.ActivateTabByUser(1);
        EXPECT_EQ(ActiveIndex(), 1);
        dialog.GetDlgItem(IDOK)->GetWindowText(ok);
        EXPECT_EQ(ok, L"Export \u00BB");

        // With two sets, index 2 is the add tab. Activating it appends a copy of the active set
        // Week, hence the images target, and the name takes the new count of 3. The add tab itself
        // moves on to index 3.
        tabs.ActivateTabByUser(2);
        ASSERT_EQ(Sets().GetCount(), 3);
        EXPECT_EQ(ActiveIndex(), 2);
        EXPECT_EQ(Sets().GetAt(2).m_name, L"Settings 3");
        EXPECT_EQ(Sets().GetAt(2).m_exportTo, COptExport::kExportImages);
        ASSERT_EQ(tabs.GetTabCount(), 4);
        EXPECT_EQ(tabs.GetTabLabel(2), L"Settings 3");
        EXPECT_EQ(ActiveTab(tabs), 2);
        EXPECT_TRUE(tabs.GetTabRecord(3).IsNewTab());
    });
}

TEST_F(PrintExpDlgTest, ClosingATabRemovesItsSetButNeverTheFirstAndTheLastCloseStoresThePages)
{
    AddNamed(L"Week");
    AddNamed(L"Term");
    ScriptedDialog dialog(*options, 2, m_frame);
    const INT_PTR result = dialog.Run([&] {
        CCtrlTabs& tabs = dialog.GetTabs();
        EXPECT_EQ(ActiveIndex(), 2);
        // The set at index 2 is active and is the last one. Removing it leaves two sets and, with
        // the add tab, three tabs; as nothing follows it, index 1 becomes active.
        CloseTab(dialog);
        EXPECT_EQ(Sets().GetCount(), 2);
        EXPECT_EQ(ActiveIndex(), 1) << "the previous set follows the last one";
        EXPECT_EQ(tabs.GetTabCount(), 3);

        // While other sets exist, closing the first tab neither removes its set nor ends the
        // dialog, so the count stays at 2.
        tabs.ActivateTabByUser(0);
        CloseTab(dialog);
        EXPECT_EQ(Sets().GetCount(), 2) << "the first tab stays";
        EXPECT_TRUE(dialog.ContinueModal());

        tabs.ActivateTabByUser(1);
        CloseTab(dialog);
        EXPECT_EQ(Sets().GetCount(), 1);
        EXPECT_EQ(ActiveIndex(), 0);
        // The removals above may have marked the options as modified. Clearing the mark here means
        // that the check after the run can be met only by what the last close does.
        options->SetModified(false, false);

        // One set is left now, so the same message closes the dialog instead of a tab, and it does
        // so with the result of Close.
        CloseTab(dialog);
        EXPECT_FALSE(dialog.ContinueModal());
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(options->IsModified()) << "the pages were stored";
}

TEST_F(PrintExpDlgTest, TheSendersPagesShowByTargetReloadOnASwitchAndARefusalKeepsTheDialogOpen)
{
    // Both senders get the same counting page, so the static counters add up over the two. The
    // struct is handed over by address and stays in scope until the makers are reset below.
    const CPrintExpSendPageMakers makers{&MakeCountingPage, &MakeCountingPage};
    SetPrintExpSendPageMakers(&makers);
    Sets().GetAt(0).m_exportTo = COptExport::kExportEmail;
    AddNamed(L"Chat").m_exportTo = COptExport::kExportTelegram;
    ScriptedDialog dialog(*options, -1, m_frame);
    const INT_PTR result = dialog.Run([&] {
        CCtrlBarSheet& sheet = *dynamic_cast<CCtrlBarSheet*>(dialog.GetDlgItem(IDC_SHEET_PLACEHOLDER));
        // The two pages of the senders, in their order among the dialog's pages.
        std::vector<int> sending;
        // GetPage returns null past the last page, which ends the loop. The type of the page, not
        // a fixed index, picks out the senders, so other pages may come before them.
        for (int index = 0; CCtrlBarSheetView* view = sheet.GetPage(index, false); ++index) {
            if (dynamic_cast<CountingSendPage*>(view) != nullptr)
                sending.push_back(index);
        }
        ASSERT_EQ(sending.size(), 2u);
        CCtrlBarSheetView* email = sheet.GetPage(sending[0], false);
        CCtrlBarSheetView* message = sheet.GetPage(sending[1], false);
        sheet.SetActivePage(sending[0]);
        ASSERT_TRUE(email->m_bCreated);

        // Showing the page may already have reloaded it, so the switch is measured against this
        // number and not against zero.
        const int reloads = CountingSendPage::reloads;
        dialog.GetTabs().ActivateTabByUser(1);
        EXPECT_EQ(CountingSendPage::stores, 1) << "the e-mail page stored before the switch";
        EXPECT_EQ(CountingSendPage::reloads, reloads + 1) << "the shown page showed the new set";
        // The page that is not on show is not reloaded at the switch but only flagged; it reloads
        // in OnSetActive when it is shown.
        EXPECT_TRUE(static_cast<CPrintExpSendPage*>(message)->m_reloadPending);
        CString ok;
        dialog.GetDlgItem(IDOK)->GetWindowText(ok);
        EXPECT_EQ(ok, L"Send \u00BB");

        dialog.GetTabs().ActivateTabByUser(0);
        // Back to the first set and its e-mail page, so that the page asked to store when Close is
        // pressed is one that has been created and shown.
        sheet.SetActivePage(sending[0]);
        CountingSendPage::refuse = true;
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(dialog.ContinueModal()) << "a page that refuses keeps Close from ending";
        // The refusal is lifted before the lambda returns, because the dialog is about to be ended
        // and the flag is shared by the pages.
        CountingSendPage::refuse = false;
    });
    // The makers are global and point to a local struct, so they must be reset before the test
    // returns.
    SetPrintExpSendPageMakers(nullptr);
    // IDCANCEL here would mean that Close got through despite the refusal.
    EXPECT_EQ(result, kNotEnded);
}

// A dialog whose Settings page is the test's.
class OwnPageDialog final : public ScriptedDialog {
public:
    using MakePage = std::function<CPrintExpSettingsView*(COpts&, CPrintExpRunHost&)>;

    // The callback is only stored here. It is called when the dialog builds its pages, so a test's
    // lambda may refer to the dialog variable that is still being constructed.
    OwnPageDialog(COpts& options, CWnd* parent, MakePage makePage)
        : ScriptedDialog(options, -1, parent)
        , m_options(options)
        , m_makePage(std::move(makePage))
    {
    }

private:
    void AddPages() override
    {
        // This page is the sheet's single page: the override does not call the base version, so
        // tests with this dialog have no sender, title, column or preview pages.
        CPrintExpSettingsView* page = m_makePage(m_options, m_host);
        // The page gets the dialog's own print control, so what its run generates can be read
        // through GetPrintControl. SetSettingsPage then makes it the page that the dialog runs its
        // exports on.
        page->SetPrintControl(&GetPrintControl());
        SetSettingsPage(page);
        m_sheet.AddPage(page, L"Settings", CGrfxImage(), 0, 0);
    }

    COpts& m_options;
    MakePage m_makePage;
    // The page holds on to this host, so it is a member and is there for the whole modal loop. It
    // has no window: notices are recorded and not shown.
    CPrintExpHeadlessHost m_host;
};

// While it writes a set's text, it presses OK and Close of its dialog.
class PressingPage final : public CPrintExpSettingsView {
public:
    // Takes the dialog in addition to what the base needs, because the page presses that dialog's
    // buttons in the middle of its own run.
    PressingPage(CWnd& dialog, COpts& options, CPrintExpRunHost& host)
        : CPrintExpSettingsView(options, *COptExports::Of(options), host)
        , m_dialog(dialog)
    {
    }

    int textRuns = 0;
    bool endedInRun = false;

protected:
    bool ExportCsv(bool) override
    {
        // SendMessage handles both buttons inside this call, while the run is still going. If the
        // dialog accepted OK now, it would start another run and come here again, and the count
        // would pass 1.
        ++textRuns;
        m_dialog.SendMessage(WM_COMMAND, IDOK, 0);
        m_dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        // The state is noted here and checked by the test after the run, since the dialog could
        // also end later for other reasons.
        endedInRun = !m_dialog.ContinueModal();
        return true;
    }

private:
    CWnd& m_dialog;
};

// Its text writer fails as a failing call of the print control does.
class FailingPage final : public CPrintExpSettingsView {
public:
    using CPrintExpSettingsView::CPrintExpSettingsView;

protected:
    // The MFC function throws and does not return, so no value is needed after it. The exception
    // travels up through the run as one from the print control would.
    bool ExportCsv(bool) override { AfxThrowOleDispatchException(1, L"the printer went away"); }
};

// Its export grid shows the name of the table's first object in one cell.
class FillingPage : public CPrintExpSettingsView {
public:
    using CPrintExpSettingsView::CPrintExpSettingsView;

protected:
    void FillExportGrid(CSchedBrowse& browse, CGridCells& grid) override
    {
        // Replaces the composing of the real timetable by a small fixed layout, so that the text
        // expected in the printed file is known exactly.
        LayOutCellsGrid(grid, 1);
        CGridInnerTextCell inner;
        inner.m_span = CRect(1, 0, 2, 10);
        // Reads the first object without testing for one, so the table must have objects. The
        // tests that search for this name first assert that the view's tab has some.
        inner.m_blocks[0].AppendFormattedTextSection(TextSection(browse.m_objects.GetPtrAt(0)->m_pObj->GetName()));
        PutInnerCell(grid, 1, 1, inner);
    }
};

// Its PDF writer counts the pages it is given.
class NamingPage final : public FillingPage {
public:
    using FillingPage::FillingPage;

    bool ExportDocuments(bool) override
    {
        // Notes the page count at the moment the documents would be written and reports success
        // without writing a file. The grid still comes from FillingPage, so the run has something
        // to put on its pages.
        documentPages.push_back(GetRunPageCount());
        return true;
    }

    std::vector<int> documentPages;
};

TEST_F(PrintExpDlgTest, OkAndCloseDoNothingWhileARunIsInProgress)
{
    OpenSample();
    // The text target leads an OK into ExportCsv, the method that PressingPage overrides.
    Sets().GetAt(0).m_exportTo = COptExport::kExportText;
    PressingPage* page = nullptr;
    OwnPageDialog dialog(*options, m_frame, [&](COpts& opened, CPrintExpRunHost& host) {
        // The assignment inside the return keeps a pointer to the page for the checks. It is null
        // until the dialog builds its pages and is used only inside the modal loop.
        return page = new PressingPage(dialog, opened, host);
    });
    dialog.Run([&] {
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // The one press of OK by the test gives one run. The press from inside the run was ignored
        // and not queued either, or the count would be 2.
        EXPECT_EQ(page->textRuns, 1) << "OK during the run started no other";
        EXPECT_FALSE(page->endedInRun) << "Close during the run did not end the dialog";
        EXPECT_FALSE(dialog.IsRunInProgress());
    });
}

TEST_F(PrintExpDlgTest, ARunThatTheControlEndsLeavesOkAndCloseWorking)
{
    OpenSample();
    Sets().GetAt(0).m_exportTo = COptExport::kExportText;
    OwnPageDialog dialog(*options, m_frame, [](COpts& opened, CPrintExpRunHost& host) {
        return new FailingPage(opened, *COptExports::Of(opened), host);
    });
    const INT_PTR result = dialog.Run([&] {
        // The exception thrown in ExportCsv must not leave DoExport but turn into false. The
        // progress mark has to be cleared on that path as well; if it stayed set, the Close below
        // would be ignored as one during a run.
        EXPECT_FALSE(dialog.DoExport(true));
        EXPECT_FALSE(dialog.IsRunInProgress());
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(PrintExpDlgTest, OkOnAFilePrinterPrintsTheViewsTabIntoTheFileTheUserChooses)
{
    // Skips the test where the tool is missing; the second argument names the package that brings
    // it.
    SKIP_WITHOUT("pdftotext", "poppler-utils");
    OpenSample();
    const CSchedBrowse& tab = *m_view->GetActiveBrowse();
    ASSERT_GT(tab.m_objects.GetCount(), 0);
    const std::string name = WideToUtf8(std::wstring(tab.m_objects.GetPtrAt(0)->m_pObj->GetName()));
    const struct {
        const wchar_t* printer;
        const wchar_t* extension;
        const char* magic;
    } printers[] = {{kPdfFilePrinter, L"pdf", "%PDF-"}, {kXpsFilePrinter, L"xps", "PK"}};
    for (const auto& printer : printers) {
        SCOPED_TRACE(WideToUtf8(printer.printer));
        ScratchFolder scratch;
        // The extension belongs to neither format, so the content of the file can only follow from
        // the chosen printer and not from the file's name.
        const std::filesystem::path file = scratch.Path() / "printed.out";
        // The list is emptied for each printer, so the check for exactly one request holds in the
        // second round too.
        g_printFileRequests.clear();
        g_printFile = WindowsPathFromNative(file.native()).c_str();
        COptExport& set = Sets().GetAt(0);
        set.m_exportTo = COptExport::kExportPrinter;
        set.m_device = printer.printer;
        NamingPage* page = nullptr;
        // The page pointer is captured by reference and filled when the dialog makes its page. The
        // page fills the grid with the name that is searched for below.
        OwnPageDialog dialog(*options, m_frame, [&page](COpts& opened, CPrintExpRunHost& host) {
            return page = new NamingPage(opened, *COptExports::Of(opened), host);
        });
        dialog.Run([&] {
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            // The run covers the view's one tab, which gives one table. The assertions come before
            // the file is opened, so a run that found nothing reports the item that caused it.
            ASSERT_EQ(page->GetTables().size(), 1u);
            ASSERT_GT(page->GetRunPageCount(), 0) << "nothing to export at item " << page->GetNothingToExportItem();
            ASSERT_EQ(g_printFileRequests.size(), 1u);
            EXPECT_FALSE(g_printFileRequests[0].open);
            EXPECT_EQ(g_printFileRequests[0].defaultExtension, printer.extension);
            EXPECT_NE(g_printFileRequests[0].flags & OFN_OVERWRITEPROMPT, 0u);
            std::ifstream written(file, std::ios::binary);
            // The buffer is as long as the expected start, five characters for PDF and two for
            // XPS, so the comparison covers just those bytes.
            std::string start(std::string_view(printer.magic).size(), '\0');
            written.read(start.data(), static_cast<std::streamsize>(start.size()));
            EXPECT_EQ(start, printer.magic);
            // The table stores the constant itself, so comparing pointers is enough. The page
            // count and the text are read with PDF tools and are therefore checked for that
            // printer alone.
            if (printer.printer == kPdfFilePrinter) {
                EXPECT_EQ(PdfPages(file).size(), static_cast<std::size_t>(page->GetRunPageCount()));
                EXPECT_NE(RunCommand({"pdftotext", file.string(), "-"}).output.find(name), std::string::npos) << name;
            }
            // The chosen file holds for one print. If it stayed in the control, the next OK would
            // write over it without asking.
            EXPECT_TRUE(dialog.GetPrintControl().GetOutputFile().empty()) << "the next print asks again";
            EXPECT_TRUE(dialog.ContinueModal()) << "OK leaves the dialog open";
        });
    }
}

TEST_F(PrintExpDlgTest, AFilePrinterWritesNothingWhenTheChoiceIsCancelledAndTellsOfAFileItCannotWrite)
{
    COptExport& set = OpenSampleOnPdfPrinter();
    ScratchFolder scratch;
    // The folder named missing is never created, so the path is well formed but the file cannot be
    // made.
    const std::filesystem::path unwritable = scratch.Path() / "missing" / "printed.pdf";
    const struct {
        CString answer;
        bool notified;
    } cases[] = {{CString(), false}, {WindowsPathFromNative(unwritable.native()).c_str(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(std::wstring(c.answer)));
        g_printFile = c.answer;
        set.m_exportTo = COptExport::kExportPrinter;
        ScriptedDialog dialog(*options, -1, m_frame);
        dialog.Run([&] {
            EXPECT_FALSE(dialog.DoPrint());
            // The cast holds because this test does not call UseWindowHost, so the dialog still
            // has the host that records its notices.
            const auto& host = static_cast<CPrintExpHeadlessHost&>(dialog.GetHost());
            EXPECT_EQ(host.m_filesNotCreated, c.notified ? std::vector<CString>{c.answer} : std::vector<CString>{});
            // The folder must stay entirely empty, which also shows that the print did not create
            // the missing folder.
            EXPECT_TRUE(std::filesystem::is_empty(scratch.Path())) << "nothing was written";
            EXPECT_FALSE(dialog.IsRunInProgress());
        });
    }
}

TEST_F(PrintExpDlgTest, PrintingOnAQueueSpoolsTheViewsTabAndAQueueThatRefusesShowsThePrinterProblem)
{
    SKIP_WITHOUT("cupsd", "cups-daemon");
    SKIP_WITHOUT("lpadmin", "cups-client");
    SKIP_WITHOUT("pdftotext", "poppler-utils");
    // The queues are added to a CUPS server of the test's own, so no print can reach a real
    // printer.
    const PrivateCups cups;
    ASSERT_TRUE(cups.Running()) << cups.Failure();
    ASSERT_TRUE(cups.AddQueue("Office"));
    ASSERT_TRUE(cups.AddQueue("Annex"));
    // Annex exists but rejects jobs. The print therefore fails at the queue itself and not because
    // its name is unknown.
    ASSERT_EQ(RunCommand({"cupsreject", "Annex"}).exitCode, 0);
    OpenSample();
    const CSchedBrowse& tab = *m_view->GetActiveBrowse();
    ASSERT_GT(tab.m_objects.GetCount(), 0);
    const std::string name = WideToUtf8(std::wstring(tab.m_objects.GetPtrAt(0)->m_pObj->GetName()));
    for (const bool accepting : {true, false}) {
        SCOPED_TRACE(accepting);
        COptExport& set = Sets().GetAt(0);
        set.m_exportTo = COptExport::kExportPrinter;
        set.m_device = accepting ? L"Office" : L"Annex";
        ScriptedDialog dialog(*options, -1, m_frame);
        dialog.Run([&] {
            EXPECT_EQ(dialog.DoPrint(), accepting);
            const auto& host = static_cast<CPrintExpHeadlessHost&>(dialog.GetHost());
            // The problem is reported with the name of the queue. The accepting queue must leave
            // the list empty, so a notice after a successful print would fail as well.
            EXPECT_EQ(host.m_printerProblems, accepting ? std::vector<CString>{} : std::vector<CString>{L"Annex"});
            EXPECT_TRUE(g_printFileRequests.empty()) << "a queue asks for no file";
        });
    }
    // Looked at after both rounds: exactly one document means that Office got its job and that
    // nothing of the refused one was left in the spool.
    const std::vector<std::filesystem::path> spooled = cups.SpooledDocuments();
    ASSERT_EQ(spooled.size(), 1u);
    EXPECT_NE(RunCommand({"pdftotext", spooled[0].string(), "-"}).output.find(name), std::string::npos) << name;
}

TEST_F(PrintExpDlgTest, OkOnThePdfTargetWritesTheSamplesTimetableAsAPdfDocumentShownInItsFolder)
{
    SKIP_WITHOUT("qpdf", "qpdf");
    OpenSample();
    const CSchedBrowse& tab = *m_view->GetActiveBrowse();
    ASSERT_GT(tab.m_objects.GetCount(), 0);
    const std::string name = WideToUtf8(std::wstring(tab.m_objects.GetPtrAt(0)->m_pObj->GetName()));
    ScratchFolder scratch;
    COptExport& set = Sets().GetAt(0);
    set.m_exportTo = COptExport::kExportPdf;
    set.m_pdfXpsDevice = L"vsPDF";
    set.m_folderType = 2;
    // Together with the folder type above, this sends the output into the scratch folder. The
    // subfolder Run is created by the export, not by the test.
    set.m_otherFolder = WindowsPathFromNative(scratch.Path().native()).c_str();
    set.m_createSubfolder = true;
    set.m_subfolder = L"Run";
    FillingPage* page = nullptr;
    OwnPageDialog dialog(*options, m_frame, [&page](COpts& opened, CPrintExpRunHost& host) {
        return page = new FillingPage(opened, *COptExports::Of(opened), host);
    });
    dialog.Run([&] {
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_GT(page->GetRunPageCount(), 0) << "nothing to export at item " << page->GetNothingToExportItem();
        std::vector<std::filesystem::path> files;
        // The search goes through the folders below Run and collects plain files, so the test does
        // not depend on how the export names or nests them. Exactly one may be found.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Path() / "Run")) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        ASSERT_EQ(files.size(), 1u);
        const std::filesystem::path& file = files[0];
        // The comparison is case sensitive: the exported file carries the extension spelled .Pdf.
        EXPECT_EQ(file.extension(), ".Pdf");
        EXPECT_EQ(PdfPages(file).size(), static_cast<std::size_t>(page->GetRunPageCount()));
        // Exit code 0 of qpdf's check means that it found neither errors nor warnings in the
        // file's structure.
        EXPECT_EQ(RunCommand({"qpdf", "--check", file.string()}).exitCode, 0);
        EXPECT_NE(RunCommand({"pdftotext", file.string(), "-"}).output.find(name), std::string::npos) << name;
        // The table records its document as a Windows path, which has to be turned back into a
        // native one before it can be compared with the file found on disk.
        EXPECT_EQ(NativePathFromWindows(page->GetTables()[0]->GetExportData(true)->m_documentFile), file.string());
    });
}

TEST_F(PrintExpDlgTest, OkOnTheCheckBoxPresentationOfTheSampleNamesOnlyFilesItWroteAndFramesItsFooter)
{
    OpenSample();
    ScratchFolder scratch;
    COptExport& set = Sets().GetAt(0);
    set.m_exportTo = COptExport::kExportPresentation;
    set.m_contentType = 1;
    set.m_htmlMultipleSelection = true;
    // This value comes back as the height of the footer row in the expected frame set below,
    // [rows=*, 40: ...].
    set.m_marginFooterHtml = 40;
    set.m_imageWidth = 480;
    set.m_imageHeight = 270;
    set.m_folderType = 2;
    set.m_otherFolder = WindowsPathFromNative(scratch.Path().native()).c_str();
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        std::filesystem::path folder;
        // The export chooses its own folder below the scratch folder; the test finds it by the
        // start page index.htm. The variable stays empty if no such page was written.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Path())) {
            if (entry.path().filename() == "index.htm")
                folder = entry.path().parent_path();
        }
        ASSERT_FALSE(folder.empty()) << "nothing to export at item " << dialog.GetSettingsPage()->GetNothingToExportItem();
        // The view lays out no lines for a table without objects, so the empty timetable may be missing;
        // the display frame then names no image.
        EXPECT_EQ(std::filesystem::exists(folder / "Empty.Png"),
                  test::ReadPresentationFile(folder / "schedule.Htm").find("<img src=") != std::string::npos);
        const std::vector<std::string> lines = test::ReadBackPresentation(folder);
        EXPECT_EQ(test::ReadBackLines(lines, "FRAMES"),
                  std::vector<std::string>{"FRAMES index.htm | [rows=*, 40: [cols=250, 100%: selection.htm, schedule.Htm], footer.Htm]"});
        // The selection page offers one check box for each table of the run, so the two counts
        // must match.
        EXPECT_EQ(test::ReadBackLines(lines, "CHECKBOX").size(), dialog.GetSettingsPage()->GetTables().size());
    });
}

TEST_F(PrintExpDlgTest, OkOnThePdfTargetHasTheSettingsPageWriteThePagesTheRunMade)
{
    OpenSample();
    Sets().GetAt(0).m_exportTo = COptExport::kExportPdf;
    NamingPage* page = nullptr;
    OwnPageDialog dialog(*options, m_frame, [&page](COpts& opened, CPrintExpRunHost& host) {
        return page = new NamingPage(opened, *COptExports::Of(opened), host);
    });
    dialog.Run([&] {
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // One entry means that the writing was asked for once. The recorded number above zero
        // shows that the run had made its pages before that.
        ASSERT_EQ(page->documentPages.size(), 1u);
        EXPECT_GT(page->documentPages[0], 0);
        EXPECT_TRUE(dialog.ContinueModal()) << "OK leaves the dialog open";
    });
}

TEST_F(PrintExpDlgTest, TheSamplesSettingsTreeShowsTheTargetsSectionAndTypedValuesReachTheSet)
{
    OpenSample();
    // A margin that differs from the value typed later, so the check for 15 cannot be met by what
    // the set began with.
    AddNamed(L"Week").m_marginTop = 30;
    // Index 1 opens the dialog on Week. The edits below must therefore reach the second set and
    // the second tab.
    ScriptedDialog dialog(*options, 1, m_frame);
    dialog.Run([&] {
        CPrintExpSettingsView& page = *dialog.GetSettingsPage();
        CCtrlTree& tree = page.GetTree();
        ASSERT_EQ(tree.GetDataTree(), &page.GetSectionTree(COptExport::kExportPrinter));
        EXPECT_GT(tree.GetDataTree()->GetRoot()->GetDescendantCount(), 60);
        const HTREEITEM resources = tree.FindItemByData(kSetResources, TVI_ROOT, true);
        ASSERT_NE(resources, nullptr);
        EXPECT_TRUE(CCtrlTree::IsItemExpanded(resources));
        EXPECT_GT(CCtrlTree::GetNode(resources)->GetChildCount(), 2) << "the sample's kinds";
        EXPECT_EQ(Sets().GetAt(0).m_pdfXpsDevice, kPdfFilePrinter) << "the first set, current at the opening, takes the PDF printer";

        // Opens the editor of an item, replaces its text and accepts it. The assertions inside
        // leave only this lambda, so a failed edit shows up again in the checks that follow.
        const auto type = [&](DWORD id, const wchar_t* text) {
            const HTREEITEM item = tree.FindItemByData(id, TVI_ROOT, true);
            ASSERT_NE(item, nullptr) << id;
            ASSERT_TRUE(tree.EditItem(item, 1, false, 0)) << id;
            tree.GetVisibleEdit().SetWindowText(text);
            tree.EndEdit(true, false, false, false);
        };
        type(kSetName, L"Weekly");
        EXPECT_EQ(Sets().GetAt(1).m_name, L"Weekly");
        // The tab's label follows the set's name as soon as the edit is accepted, without a switch
        // of tabs.
        EXPECT_EQ(dialog.GetTabs().GetTabLabel(1), L"Weekly");
        type(kSetMarginTop, L"1.5");
        // The margin is kept in tenths of the unit shown: 1.5 typed becomes 15 in the set and is
        // displayed as 1.5 cm.
        EXPECT_EQ(Sets().GetAt(1).m_marginTop, 15);
        EXPECT_EQ(tree.GetItemText(tree.FindItemByData(kSetMarginTop, TVI_ROOT, true), 1), L"1.5 cm");
    });
}

TEST_F(PrintExpDlgTest, PicksOfTheSettingsTreeChangeTargetContentAndKinds)
{
    OpenSample();
    COptExport& set = Sets().GetAt(0);
    set.m_exportTo = COptExport::kExportPrinter;
    set.m_device = kPdfFilePrinter;
    // The teachers' lists of groups and subjects, which their picker's arrangements need.
    for (const int list : {kPropTeacherGroups, kPropTeacherSubjects})
        GetCurrentSchool()->GetObjs(kKindTeacher)->m_infos.Find(list)->m_bEnabled = true;
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSettingsView& page = *dialog.GetSettingsPage();
        CCtrlTree& tree = page.GetTree();
        const auto pick = [&](DWORD id, const std::function<HTREEITEM(CCtrlTree&)>& entryOf) { Pick(tree, id, entryOf); };

        pick(kSetTarget, [&](CCtrlTree& list) {
            EXPECT_EQ(list.GetDataTree(), &page.GetChoiceList(CPrintExpSettingsView::kTargetList));
            const CCtrlTreeChoices& checked = list.GetChoices();
            EXPECT_EQ(checked.GetCount(), 1);
            // EXPECT_EQ does not stop the lambda, so the count is tested again before the first
            // choice is read; an empty list would have none.
            if (checked.GetCount() == 1) {
                EXPECT_EQ(checked.GetPtrAt(0)->item->GetItem().GetText(), kPdfFilePrinter) << "the set's printer";
            }
            return list.FindItemByData(COptExport::kExportText, TVI_ROOT, false);
        });
        EXPECT_EQ(set.m_exportTo, COptExport::kExportText);
        // The pick of the text target changes more than the target: the set goes from timetables
        // to a report of the schedule, and the tree changes to the text section.
        EXPECT_EQ(set.m_contentType, 2);
        EXPECT_EQ(set.m_reportType, kReportOfSchedule);
        EXPECT_EQ(tree.GetDataTree(), &page.GetSectionTree(COptExport::kExportText));

        const HTREEITEM timetables = tree.FindItemByData(kSetSchedule, TVI_ROOT, true);
        ASSERT_NE(timetables, nullptr);
        // Timetables cannot go out as text, so checking them takes the content type back to 1 and
        // also brings back the printer, which was the target before the pick.
        tree.OnItemCheckClicked(timetables, tree.GetItemStyle(timetables), false);
        EXPECT_EQ(set.m_contentType, 1);
        EXPECT_EQ(set.m_exportTo, COptExport::kExportPrinter) << "the target before the text comes back";
        EXPECT_EQ(tree.GetDataTree(), &page.GetSectionTree(COptExport::kExportPrinter));

        // Rooms chosen as a kind without rooms go when teachers are picked.
        set.m_objTypes.RemoveAll(true);
        // The state before the pick is built by hand: rooms are the one chosen kind, and their
        // choice holds no objects and no flags.
        set.m_objTypes.Add(kKindRoom);
        set.m_choices.Lookup(kKindRoom)->RemoveAll(true);
        set.m_choices.Lookup(kKindRoom)->SetFlags(0);
        // The items of the kinds have consecutive numbers, the first one plus the kind. The
        // arrangements by groups and by subjects depend on the two lists enabled before the dialog
        // was made.
        pick(kSetFirstKind + kKindTeacher, [&](CCtrlTree& list) {
            CCtrlDrop& drop = *tree.GetEditDrop();
            EXPECT_EQ(drop.GetTabs().GetTabCount(), 3) << "the list, by groups and by subjects";
            EXPECT_EQ(drop.GetCtrlCount(), drop.GetTabs().GetTabCount()) << "a tab for each arrangement";
            EXPECT_EQ(drop.GetCurSel(), 0) << "the plain list first";
            return list.GetRootItem();
        });
        // Just one kind is left, so picking teachers both added their kind and removed the rooms,
        // which had nothing chosen.
        EXPECT_EQ(set.m_objTypes.GetCount(), 1);
        EXPECT_GE(set.m_objTypes.Find(kKindTeacher), 0);
        EXPECT_EQ(set.m_choices.Lookup(kKindTeacher)->GetCount(), 1);
        EXPECT_TRUE(tree.IsItemChecked(tree.FindItemByData(kSetFirstKind + kKindTeacher, TVI_ROOT, true)));
    });
}

TEST_F(PrintExpDlgTest, PickingADefinitionOfTheDataBaseGroupMakesItTheSetsWithItsFilesAndOpensOnIt)
{
    // The order of these locals matters: the file is written first, the definitions are read from
    // its folder, and the dialog is opened after that, so its target list can contain them.
    const FileTestFolder folder;
    folder.WriteFile("school.expx",
                     R"(<merova-export><databases><db id="o" name="Office" files="Teachers,Rooms"/>)"
                     R"(<db id="v" name="Vault" type="vault" files="Teachers,Planning,Rooms"/></databases></merova-export>)");
    CImpExportDefinitions definitions(folder.Path().c_str());
    COptExport& set = OpenSampleOnPdfPrinter();
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSettingsView& page = *dialog.GetSettingsPage();
        CCtrlTree& tree = page.GetTree();
        const auto entryNamed = [](const wchar_t* name) {
            // Looks the entry up by its text, because the test knows the definitions of the file
            // by name. The name is copied into the inner lambda as a pointer to a literal, which
            // stays valid.
            return [name](CCtrlTree& list) { return list.FindItemByText(name, 0, TVI_ROOT, true); };
        };
        Pick(tree, kSetTarget, entryNamed(L"Vault"));
        EXPECT_EQ(set.m_exportTo, COptExport::kExportDatabase);
        // A fatal check, since the lines below read the definition through this pointer.
        ASSERT_NE(set.m_vault, nullptr);
        EXPECT_EQ(set.m_vault->GetName(), L"Vault");
        // The three files of the definition all come into the set, and the list is written with a
        // space after the comma: Teachers,Planning,Rooms becomes Teachers, Planning, Rooms.
        EXPECT_EQ(set.m_vaultFiles, L"Teachers, Planning, Rooms") << "every file of the definition";
        EXPECT_EQ(tree.GetDataTree(), &page.GetSectionTree(COptExport::kExportDatabase));
        EXPECT_EQ(tree.GetItemText(tree.FindItemByData(kSetTarget, TVI_ROOT, true), 1), L"Vault");
        EXPECT_TRUE(CCtrlTree::IsItemDisplayed(tree.FindItemByData(kSetVaultUser, TVI_ROOT, true)));
        EXPECT_EQ(CheckedOnOpening(tree, kSetTarget), std::vector<CString>{L"Vault"}) << "its entry, not the group";

        Pick(tree, kSetVaultFiles, entryNamed(L"Rooms"));
        // Pick clears the other checks first, so of the three files one remains. The two picks
        // that follow build on this shorter list.
        EXPECT_EQ(set.m_vaultFiles, L"Rooms");
        EXPECT_EQ(CheckedOnOpening(tree, kSetVaultFiles), std::vector<CString>{L"Rooms"});

        // The same definition again keeps the files chosen; another brings its own.
        Pick(tree, kSetTarget, entryNamed(L"Vault"));
        // A pick that refilled the files each time would give the three of Vault here and lose the
        // user's choice.
        EXPECT_EQ(set.m_vaultFiles, L"Rooms");
        Pick(tree, kSetTarget, entryNamed(L"Office"));
        EXPECT_EQ(set.m_vault->GetName(), L"Office");
        EXPECT_EQ(set.m_vaultFiles, L"Teachers, Rooms");
        // The item stays in the tree but is not displayed, so the test asks for its display and
        // not for its existence. Office has no vault type in the file, unlike Vault above.
        EXPECT_FALSE(CCtrlTree::IsItemDisplayed(tree.FindItemByData(kSetVaultUser, TVI_ROOT, true)))
            << "files written to disk need no account";
        Pick(tree, kSetTarget, [](CCtrlTree& list) { return list.FindItemByData(COptExport::kExportPdf, TVI_ROOT, false); });
        EXPECT_EQ(set.m_exportTo, COptExport::kExportPdf);
    });
    // The definitions go before the document.
    set.m_vault = nullptr;
}

TEST_F(PrintExpDlgTest, AGroupExpandedByAClickStaysExpandedAfterAnotherTabAndBack)
{
    OpenSample();
    // The second set is needed for another tab to switch to. Its expanded state is checked as well
    // as that of the first.
    AddNamed(L"Week");
    ScriptedDialog dialog(*options, 0, m_frame);
    dialog.Run([&] {
        CCtrlTree& tree = dialog.GetSettingsPage()->GetTree();
        // The item is looked up at each use, because a switch of tabs can put another section's
        // tree on show, and a kept handle would belong to the earlier one.
        const auto group = [&] { return tree.FindItemByData(kSetOptions, TVI_ROOT, true); };
        ASSERT_NE(group(), nullptr);
        ASSERT_FALSE(CCtrlTree::IsItemExpanded(group()));
        // As a click on the expand button does it.
        tree.Expand(group(), CCtrlTree::kExpand, true, true, false);
        // The expansion was made by code, so the notice of a click on the expand button is sent
        // separately. It names the item and the tree as its source.
        CCtrlTreeNotify told;
        told.item = group();
        told.value = 1;
        told.control = &tree;
        tree.SendNotify(TREEN_CLICKEXPAND, told);
        dialog.GetTabs().ActivateTabByUser(1);
        // The switch may leave work in the queue; the state is compared after that has been
        // handled.
        DrainMessages();
        EXPECT_TRUE(CCtrlTree::IsItemExpanded(group())) << "the other set's section too";
        dialog.GetTabs().ActivateTabByUser(0);
        DrainMessages();
        EXPECT_TRUE(CCtrlTree::IsItemExpanded(group()));
    });
}

TEST_F(PrintExpDlgTest, TheColumnsPageShowsTheReportOfTheFirstKindAndGoesIntoTheSetItBelongsTo)
{
    // The sample reports that the program installs for the Columns page.
    SetOptSampleReportMaker(&CAppSampleReport::Make);
    OpenSample();
    COptExport& set = Sets().GetAt(0);
    // Both sets start without columns of their own, so checking the item below is what gives the
    // first set its own, and the second remains without.
    set.m_specialColumnOptions = false;
    AddNamed(L"Plain").m_specialColumnOptions = false;
    ScriptedDialog dialog(*options, 0, m_frame);
    dialog.Run([&] {
        CPrintExpSettingsView& page = *dialog.GetSettingsPage();
        CCtrlTree& tree = page.GetTree();
        COptPageReportColumns* const columns = dialog.GetColumnsPage();
        ASSERT_NE(columns, nullptr);
        ASSERT_NE(dialog.GetContentsPage(), nullptr);
        CCtrlBarSheet& sheet = *dynamic_cast<CCtrlBarSheet*>(dialog.GetDlgItem(IDC_SHEET_PLACEHOLDER));
        // The opening fitted the set to the view's timetable.
        set.m_contentType = 2;
        set.m_reportType = kReportOfSchedule;
        page.ShowTargetSection();
        const HTREEITEM own = tree.FindItemByData(kSetOwnColumns, TVI_ROOT, true);
        ASSERT_NE(own, nullptr);
        tree.ExpandParents(own, false);
        // Cleared by hand, so that the flag found after the click can come only from the click.
        columns->m_reloadPending = false;
        tree.OnItemCheckClicked(own, tree.GetItemStyle(own), false);
        EXPECT_TRUE(set.m_specialColumnOptions);
        EXPECT_TRUE(columns->m_reloadPending) << "the page shows the set's own columns when it is next shown";

        // Without other kinds in the set, the teachers picked next are the first kind, which
        // decides the report that the Columns page shows.
        set.m_objTypes.RemoveAll(true);
        Pick(tree, kSetFirstKind + kKindTeacher, [](CCtrlTree& list) { return list.GetRootItem(); });
        EXPECT_EQ(columns->GetShownType(), kReportOfSchedule);
        EXPECT_EQ(columns->GetShownKind(), kKindTeacher);

        sheet.SetActivePage(sheet.GetPageIndex(columns));
        // Showing the page used up the pending reload. An edit made before that would be
        // overwritten by the values of the set.
        ASSERT_FALSE(columns->m_reloadPending);
        // The page's block gets the opposite of the set's value. If the set holds true, the page
        // now holds false, so a store is visible as a change whatever the value was at first.
        columns->GetBlock().m_vertLines = !set.m_reportsOptions.m_vertLines;
        const bool edited = columns->GetBlock().m_vertLines;
        // The set without columns of its own sends the page back to the settings.
        dialog.GetTabs().ActivateTabByUser(1);
        DrainMessages();
        // The page must be stored before the active set changes. In the other order the edit would
        // land in the second set, which the last check of this block rules out.
        EXPECT_EQ(set.m_reportsOptions.m_vertLines, edited) << "the page went into its set before the switch";
        // The second set has no columns of its own, so the Columns page cannot stay on show, and
        // the sheet goes back to its first page.
        EXPECT_EQ(sheet.GetActivePage(), 0);
        EXPECT_EQ(Sets().GetAt(1).m_reportsOptions.m_vertLines, !edited) << "and not into the other";
    });
    // The maker is global, so it is taken out again for the tests that follow.
    SetOptSampleReportMaker(nullptr);
}

TEST_F(PrintExpDlgTest, InARightToLeftInterfaceTheBotTokenIsEditedWholeAndLeftToRight)
{
    OpenSample();
    COptExport& set = Sets().GetAt(0);
    set.m_exportTo = COptExport::kExportTelegram;
    set.m_telegramBotToken = L"123:abc";
    // The flag is global and is read while the dialog is built and edited, so it is changed before
    // the dialog is constructed. A failing assertion in the checks leaves only their lambda, and
    // the line that restores it is still reached.
    const bool wasRightToLeft = std::exchange(g_bRightToLeft, true);
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CCtrlTree& tree = dialog.GetSettingsPage()->GetTree();
        const HTREEITEM token = tree.FindItemByData(kSetBotToken, TVI_ROOT, true);
        ASSERT_NE(token, nullptr);
        // The tree shows just the beginning of the token followed by dots. The editor has to load
        // the full value, or accepting it would replace 123:abc by the shortened text.
        EXPECT_EQ(tree.GetItemText(token, 1), L"123...");
        tree.ExpandParents(token, false);
        ASSERT_TRUE(tree.EditItem(token, 1, false, 0));
        CCtrlTreeEdit& edit = tree.GetVisibleEdit();
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(text, L"123:abc") << "the editor holds the whole token";
        // Both styles must be missing although the interface runs from right to left; a single one
        // of them would make the result nonzero.
        EXPECT_EQ(edit.GetExStyle() & (WS_EX_RTLREADING | WS_EX_RIGHT), 0u);
        tree.EndEdit(false, true, false, false);
    });
    g_bRightToLeft = wasRightToLeft;
}

TEST_F(PrintExpDlgTest, TheSettingsDropDownsOpenOnTheSetsValueWithTheEntriesTheSetAllows)
{
    OpenSample();
    COptExport& set = Sets().GetAt(0);
    set.m_exportTo = COptExport::kExportPdf;
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CCtrlTree& tree = dialog.GetSettingsPage()->GetTree();
        // The texts of the drop-down's shown entries and of its checked ones.
        const auto open = [&](DWORD id, std::vector<CString>& shown, std::vector<CString>& checked) {
            // The two lists are used again for each drop-down, so entries of the one before are
            // removed first.
            shown.clear();
            checked.clear();
            const HTREEITEM item = tree.FindItemByData(id, TVI_ROOT, true);
            ASSERT_NE(item, nullptr) << id;
            tree.ExpandParents(item, false);
            ASSERT_TRUE(tree.EditItem(item, 1, false, 0)) << id;
            CCtrlTree& list = *tree.GetEditDrop()->GetDropTree();
            // Walks the entries of the top level from the root item along its siblings; entries
            // nested below them are not collected.
            for (HTREEITEM entry = list.GetRootItem(); entry != nullptr; entry = CCtrlTree::GetNextSiblingItem(entry, true))
                shown.push_back(list.GetItemText(entry, 0));
            for (int index = 0; index < list.GetChoices().GetCount(); ++index)
                checked.push_back(list.GetChoices().GetPtrAt(index)->item->GetItem().GetText());
            tree.EndEdit(false, true, false, false);
        };
        std::vector<CString> shown;
        std::vector<CString> checked;
        // An empty device stands for no choice yet, and the list must then open on the built-in
        // PDF writer instead of on nothing.
        set.m_pdfXpsDevice.Empty();
        open(kSetPdfDevice, shown, checked);
        EXPECT_EQ(checked, std::vector<CString>{L"vsPDF (English only)"});

        set.m_color = false;
        set.m_allCellsSameColor = true;
        open(kSetColor, shown, checked);
        // Two flags, colour and same colour, give two times two entries. Here no colour and the
        // same colour select the entry for white cells.
        EXPECT_EQ(shown.size(), 4u);
        EXPECT_EQ(checked, std::vector<CString>{L"No; All cells are white"});
        set.m_contentType = 2;
        open(kSetColor, shown, checked);
        // A report has three entries where the timetable has four. The order is compared too,
        // since the vector must match element by element.
        EXPECT_EQ(shown, (std::vector<CString>{L"Yes", L"No; Alternating gray and white rows", L"No; All rows are white"}));
        // The images read their own pair.
        set.m_contentType = 1;
        set.m_exportTo = COptExport::kExportImages;
        set.m_colorImages = true;
        set.m_allCellsSameColorImages = true;
        // The test writes the target straight into the set, and the page does not learn of that by
        // itself. This call brings the matching section into the tree before an item is looked up
        // in it.
        dialog.GetSettingsPage()->ShowTargetSection();
        open(kSetColor, shown, checked);
        EXPECT_EQ(checked, std::vector<CString>{L"Yes; All cells have the same color"});
        set.m_exportTo = COptExport::kExportPdf;
        dialog.GetSettingsPage()->ShowTargetSection();

        set.m_contentType = 1;
        // The value 2 opens the list on its third entry, Activity. The website's list has only the
        // first two of the three.
        set.m_objectPerPage = 2;
        open(kSetPerPage, shown, checked);
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_EQ(checked, std::vector<CString>{L"Activity"});
        set.m_exportTo = COptExport::kExportWebsite;
        dialog.GetSettingsPage()->ShowTargetSection();
        open(kSetPerPage, shown, checked);
        EXPECT_EQ(shown, (std::vector<CString>{L"Resource", L"Department"})) << "no activities on the website";

        // Whether a click on the checked entry takes the pick back.
        const auto togglesOnOpening = [&](DWORD id) {
            const HTREEITEM item = tree.FindItemByData(id, TVI_ROOT, true);
            tree.ExpandParents(item, false);
            EXPECT_TRUE(tree.EditItem(item, 1, false, 0)) << id;
            // The flag is read while the drop-down is open, because it is set for the list that is
            // being opened.
            const bool toggles = tree.GetEditDrop()->GetDropTree()->m_bRowClickToggles;
            tree.EndEdit(false, true, false, false);
            return toggles;
        };
        EXPECT_TRUE(togglesOnOpening(kSetPerPage));
        EXPECT_FALSE(togglesOnOpening(kSetTarget)) << "a target is always picked";
        // The drop-down is asked a third time after the target's list, which shows that the
        // setting for targets does not stay behind for the next item.
        EXPECT_TRUE(togglesOnOpening(kSetPerPage)) << "the next list takes picks back again";
    });
}

TEST_F(PrintExpDlgTest, InTheChangesModeTheDaysArePickedByTheirDatesInTheCalendar)
{
    OpenSample();
    COptExport& set = Sets().GetAt(0);
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSettingsView& page = *dialog.GetSettingsPage();
        CCtrlTree& tree = page.GetTree();
        set.m_changes = true;
        set.m_filter.m_days.RemoveAll(true);
        // The mode and the emptied days were written straight into the set, so the section is
        // shown anew before the days item is looked up.
        page.ShowTargetSection();
        const HTREEITEM days = tree.FindItemByData(kSetDays, TVI_ROOT, true);
        ASSERT_NE(days, nullptr);
        tree.ExpandParents(days, false);
        ASSERT_TRUE(tree.EditItem(days, 1, false, 0));
        CCtrlDrop& drop = *tree.GetEditDrop();
        // In this mode the calendar is the current control from the start, with no tab to choose
        // first.
        auto* const calendar = dynamic_cast<CCtrlCalendarDrop*>(drop.GetCurCtrl());
        ASSERT_NE(calendar, nullptr);
        calendar->SelectDates({COleDateTime(2026, 3, 4, 0, 0, 0), COleDateTime(2026, 3, 5, 0, 0, 0)});
        // The dates were selected by code, so the drop-down is marked as changed before it is
        // closed with its value accepted.
        drop.SetChanged();
        drop.ShowDropDown(false, 0, 0, 0, 0, true);
        DrainMessages();
        EXPECT_EQ(set.m_filter.m_days.GetCount(), 2);
        // Find gives the position or -1, so a result above zero means that the count in brackets
        // follows the item's own name.
        EXPECT_TRUE(tree.GetItemText(days, 0).Find(L"(2)") > 0) << LPCTSTR(tree.GetItemText(days, 0));

        ASSERT_TRUE(tree.EditItem(days, 1, false, 0));
        std::vector<COleDateTime> shown;
        int kind = 0;
        auto* const reopened = dynamic_cast<CCtrlCalendarDrop*>(tree.GetEditDrop()->GetCurCtrl());
        ASSERT_NE(reopened, nullptr);
        EXPECT_TRUE(reopened->GetSelectedDates(shown, kind));
        // Opening again checks the way back: the set holds days, and the calendar has to find the
        // dates that belong to them.
        EXPECT_EQ(shown.size(), 2u) << "the calendar opens on the chosen days' dates";
        tree.EndEdit(false, true, false, false);
    });
}

TEST_F(PrintExpDlgTest, TheDaysPickerOfDatedTermsOffersTheCalendarTab)
{
    OpenSample();
    COptExport& set = Sets().GetAt(0);
    auto* const term = dynamic_cast<CObjSemester*>(GetCurrentSchool()->GetObjs(kKindTerm)->FindFirstObj(false, nullptr, true));
    ASSERT_NE(term, nullptr);
    // Gives the term a start and an end. The date selected later, 4 March 2026, lies between the
    // two.
    term->m_startDate = COleDateTime(2026, 2, 2, 0, 0, 0);
    term->m_endDate = COleDateTime(2026, 6, 26, 0, 0, 0);
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSettingsView& page = *dialog.GetSettingsPage();
        CCtrlTree& tree = page.GetTree();
        set.m_changes = false;
        set.m_filter.m_terms.RemoveAll(true);
        // The set is limited to this one term and loses its days, so the picker starts with a
        // dated term and no date chosen.
        set.m_filter.m_terms.Add(term->m_selfRef);
        set.m_filter.m_days.RemoveAll(true);
        page.ShowTargetSection();
        const HTREEITEM days = tree.FindItemByData(kSetDays, TVI_ROOT, true);
        ASSERT_NE(days, nullptr);
        tree.ExpandParents(days, false);
        ASSERT_TRUE(tree.EditItem(days, 1, false, 0));
        CCtrlDrop& drop = *tree.GetEditDrop();
        // A fatal check, because the control at index 1 is read below. The first control is the
        // list of days, the second the calendar.
        ASSERT_EQ(drop.GetCtrlCount(), 2);
        EXPECT_EQ(drop.GetTabs().GetTabCount(), 2);
        EXPECT_EQ(drop.GetCurSel(), 0) << "no dates yet: the days tab";
        auto* const calendar = dynamic_cast<CCtrlCalendarDrop*>(drop.GetCtrlWnd(1));
        ASSERT_NE(calendar, nullptr);
        // The drop-down opened on the days tab, so the calendar is made current before its date is
        // chosen.
        drop.SelectCtrl(calendar);
        calendar->SelectDates({COleDateTime(2026, 3, 4, 0, 0, 0)});
        drop.SetChanged();
        drop.ShowDropDown(false, 0, 0, 0, 0, true);
        DrainMessages();
        EXPECT_EQ(set.m_filter.m_days.GetCount(), 1);
        ASSERT_TRUE(tree.EditItem(days, 1, false, 0));
        // The tab on opening follows the set: index 0 while it had no date, index 1 now that a
        // date was chosen in the calendar.
        EXPECT_EQ(tree.GetEditDrop()->GetCurSel(), 1) << "with a date chosen it opens on the calendar";
        tree.EndEdit(false, true, false, false);

        const HTREEITEM name = tree.FindItemByData(kSetPerTime, TVI_ROOT, true);
        ASSERT_NE(name, nullptr);
        tree.ExpandParents(name, false);
        ASSERT_TRUE(tree.EditItem(name, 1, false, 0));
        // The drop-down must lose the calendar again for another item; two controls here would
        // mean that it was left over from the days.
        EXPECT_EQ(tree.GetEditDrop()->GetCtrlCount(), 1) << "another item's list has no calendar";
        tree.EndEdit(false, true, false, false);
    });
}

// The names of the groups of every lesson that the view's tab shows.
std::set<std::string> TabGroupNames(CVantorView& view)
{
    std::set<std::string> names;
    const CSchedBrowse& tab = *view.GetActiveBrowse();
    const CGridCells& grid = *view.m_gridView.GetGrid();
    // Starts behind the fixed rows and columns, which hold the grid's headings and no lessons.
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row) {
        for (int col = grid.GetFixedColCount(); col < grid.GetColCount(); ++col) {
            const CSchedCellPtr lessons = view.GetGridPositionCells(tab, row, col);
            // One position of the grid can hold several lessons, chained through m_next; an empty
            // position gives a null first lesson and is skipped. The set keeps a group that occurs
            // in many lessons once.
            for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
                const CDataObjs groups = lesson->GetObjects(kKindGroup);
                for (int index = 0; index < groups.GetCount(); ++index)
                    names.insert(WideToUtf8(std::wstring(groups.GetPtrAt(index)->m_pObj->GetName())));
            }
        }
    }
    return names;
}

TEST_F(PrintExpDlgTest, PrintingTheSamplesTabOrItsPdfFromTheDialogHoldsItsLessonsAsTheViewComposesThem)
{
    SKIP_WITHOUT("pdftotext", "poppler-utils");
    OpenSample();
    // Taken before the first run, both as the names expected in the output and as the picture of
    // the view to compare with afterwards.
    const std::set<std::string> groups = TabGroupNames(*m_view);
    ASSERT_FALSE(groups.empty());
    const CSchedBrowse* const tab = m_view->GetActiveBrowse();
    for (const int target : {COptExport::kExportPrinter, COptExport::kExportPdf}) {
        SCOPED_TRACE(target);
        ScratchFolder scratch;
        COptExport& set = Sets().GetAt(0);
        set.m_exportTo = target;
        set.m_device = kPdfFilePrinter;
        set.m_pdfXpsDevice = L"vsPDF";
        set.m_folderType = 2;
        set.m_otherFolder = WindowsPathFromNative(scratch.Path().native()).c_str();
        ScriptedDialog dialog(*options, -1, m_frame);
        dialog.Run([&] {
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            // This test uses the dialog's own Settings page and not one of the test pages, so the
            // grid is filled by the code that composes the real timetable.
            const CPrintExpSettingsView& page = *dialog.GetSettingsPage();
            ASSERT_GT(page.GetRunPageCount(), 0) << "nothing to export at item " << page.GetNothingToExportItem();
            std::filesystem::path file = scratch.Path() / "printed.pdf";
            // On the printer target the pages are taken from the print control's document and
            // converted to PDF, since the chooser has no file set and answers with a cancel. On
            // the PDF target the file written by the export is searched for instead.
            if (target == COptExport::kExportPrinter) {
                ASSERT_EQ(CVSPdf().ConvertDocument(dialog.GetPrintControl().GetDispatch(), file), ERROR_SUCCESS);
            } else {
                for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Path())) {
                    if (entry.is_regular_file() && entry.path().extension() == ".Pdf")
                        file = entry.path();
                }
            }
            const std::string printed = RunCommand({"pdftotext", file.string(), "-"}).output;
            // Checks each name and goes on after a miss, so one run lists the groups that are
            // absent together with the text that was found.
            for (const std::string& group : groups)
                EXPECT_NE(printed.find(group), std::string::npos) << group << " in\n" << printed;
            ASSERT_NE(page.GetExportGrid(), nullptr);
            // The export grid must not keep pointing to the table of a finished run.
            EXPECT_EQ(page.GetExportGrid()->m_pCurrentBrowse, nullptr) << "the grid let the run's table go";
        });
    }
    // The runs must leave the view as it was: the same active tab, the same table in its grid and
    // the same lessons.
    EXPECT_EQ(m_view->GetActiveBrowse(), tab);
    EXPECT_EQ(m_view->m_gridView.GetGrid()->m_pCurrentBrowse, tab) << "the view's own grid still shows its tab";
    EXPECT_EQ(TabGroupNames(*m_view), groups);
}

TEST_F(PrintExpDlgTest, PrintedTextGrowsByTheSetsStepsLessTheLanguagesOwnEnlargement)
{
    OpenSample();
    COptExport& set = Sets().GetAt(0);
    set.m_exportTo = COptExport::kExportPrinter;
    set.m_device = kPdfFilePrinter;
    const int saved = g_nFontSizePercent;
    const struct {
        int languagePercent;
        int sizeDelta;
    } cases[] = {{100, 20}, {120, 0}, {90, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languagePercent);
        // Set before the dialog is made, so that the opening and the run both see the same
        // percentage.
        g_nFontSizePercent = c.languagePercent;
        ScriptedDialog dialog(*options, -1, m_frame);
        dialog.Run([&] {
            Sets().GetActive().m_incFontSize = 2;
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            // Makes sure that the run produced pages; otherwise the offset below could be left
            // from the round before.
            ASSERT_GT(dialog.GetSettingsPage()->GetRunPageCount(), 0);
            EXPECT_EQ(m_view->m_printGridOptions.textSizeOffset, c.sizeDelta);
        });
    }
    // The percentage is global and goes back to its old value for the tests that follow. The
    // checks run in a lambda, so a failed assertion there does not skip this line.
    g_nFontSizePercent = saved;
}

TEST_F(PrintExpDlgTest, PointingAtASettingRevealsItsItemBeforeTheBalloonAndAMissingItemShowsNothing)
{
    constexpr int kPointedItem = 9096;
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CCtrlTree& tree = dialog.GetSettingsPage()->GetTree();
        ASSERT_NE(tree.m_hWnd, nullptr);
        // The item is put at the end of a long collapsed group: sixty rows, of which the variable
        // keeps the last. It is therefore out of view until the group is opened and the tree
        // scrolled.
        const HTREEITEM group = tree.InsertItem(CDataStringID(L"Group"), nullptr, nullptr);
        HTREEITEM item = nullptr;
        for (int row = 0; row < 60; ++row)
            item = tree.InsertItem(CDataStringID(L"Row"), group, nullptr);
        // Numbers that no settings item of the filled tree has.
        tree.SetItemData(item, kPointedItem);
        // The pointed item gets a child, because only an item with something below it can show
        // whether it was expanded.
        tree.InsertItem(CDataStringID(L"Detail"), item, nullptr);
        ASSERT_FALSE(tree.IsItemInView(item));

        // A balloon comes up after its delay.
        const auto awaitTip = [] {
            // Waits at most 100 times 10 milliseconds, about a second, and returns as soon as a
            // balloon is there. Messages are handled in between, as the balloon's delay runs on
            // the dialog's thread.
            for (int wait = 0; wait < 100 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
                DrainMessages();
                ::Sleep(10);
            }
            return CCtrlTip::CurrentTipWindow();
        };
        // The number one higher belongs to no item. The request still counts as handled and
        // returns true, but no balloon may follow.
        EXPECT_TRUE(dialog.PointAtSetting({.item = kPointedItem + 1, .text = L"Elsewhere."}));
        EXPECT_EQ(awaitTip(), nullptr) << "a missing item shows nothing";

        EXPECT_TRUE(dialog.PointAtSetting({.item = kPointedItem, .timeout = 6000, .text = L"Here."}));
        // Pointing opens the item and scrolls it into view before the delay of the balloon is
        // over, so both can be checked without waiting.
        EXPECT_TRUE(CCtrlTree::IsItemExpanded(item));
        EXPECT_TRUE(tree.IsItemInView(item));
        awaitTip();
        // The lookup in the permanent map gives the tip's own object; a window that is not a
        // CCtrlTip ends as null in the cast.
        const auto* tip = dynamic_cast<const CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
        ASSERT_NE(tip, nullptr) << "the balloon shows";
        EXPECT_EQ(tip->Text(), L"Here.");
        // Takes the balloon down, so that it does not stay for the next test, which could mistake
        // it for its own.
        HideTip();
    });
}

// The Preview page, the sheet's last, and the print control's window on it.
struct PrintExpPreviewShown {
    // The pointers are not owned; they hold as long as the dialog's windows exist, so the struct
    // is used only inside the checks.
    CCtrlBarSheet* sheet = nullptr;
    CCtrlBarSheetView* preview = nullptr;
    int index = -1;
};

PrintExpPreviewShown FindPreviewPage(CPrintExpDlg& dialog)
{
    PrintExpPreviewShown shown;
    shown.sheet = dynamic_cast<CCtrlBarSheet*>(dialog.GetDlgItem(IDC_SHEET_PLACEHOLDER));
    // Goes on to the first missing page and so leaves the index of the last one, where the preview
    // is expected. Without a sheet or without pages the index stays -1 and the preview null.
    for (int index = 0; shown.sheet != nullptr && shown.sheet->GetPage(index, false) != nullptr; ++index)
        shown.index = index;
    if (shown.index >= 0)
        shown.preview = shown.sheet->GetPage(shown.index, false);
    return shown;
}

TEST_F(PrintExpDlgTest, ThePreviewPageShowsThePagesOfTheSetAndKeepsItsControlBesideItsEdgesAsTheDialogGrows)
{
    OpenSample();
    COptExport& set = Sets().GetAt(0);
    set.m_exportTo = COptExport::kExportPrinter;
    set.m_device = kPdfFilePrinter;
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        const PrintExpPreviewShown shown = FindPreviewPage(dialog);
        ASSERT_NE(shown.preview, nullptr);
        EXPECT_NE(dynamic_cast<CPrintExpPreviewView*>(shown.preview), nullptr) << "Preview is the last page";
        CVSPrinter8& control = dialog.GetPrintControl();
        ASSERT_NE(control.m_hWnd, nullptr) << "the control's window is made before any page shows";
        EXPECT_EQ(control.GetParent(), shown.preview);
        EXPECT_EQ(control.GetStyle() & WS_BORDER, 0u);
        EXPECT_EQ(control.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
        EXPECT_TRUE(CCtrlScrollBars::IsAttachedTarget(control.m_hWnd)) << "the program's scroll bars";
        EXPECT_EQ(control.GetBackColor(), GetThemeColor(CPrintExpPrinter::kBackgroundSlot));
        EXPECT_EQ(shown.sheet->GetActivePage(), 0);
        // The document is made when the page is shown, not when the dialog opens; opening the
        // dialog costs no run.
        EXPECT_EQ(control.GetDispatch(), nullptr) << "nothing is generated before the page is shown";

        // Showing the page starts a run and returns after it, so the page count and the document
        // are ready on the next lines.
        shown.sheet->SetActivePage(shown.index);
        EXPECT_EQ(shown.sheet->GetActivePage(), shown.index);
        const CPrintExpSettingsView& settings = *dialog.GetSettingsPage();
        ASSERT_GT(settings.GetRunPageCount(), 0) << "nothing to export at item " << settings.GetNothingToExportItem();
        ASSERT_NE(control.GetDispatch(), nullptr);
        EXPECT_EQ(static_cast<int>(control.GetDispatch()->Pages().size()), settings.GetRunPageCount());
        EXPECT_TRUE(control.IsWindowVisible());
        EXPECT_FALSE(dialog.IsRunInProgress()) << "the wait window went with the run";

        CRect outer;
        dialog.GetWindowRect(&outer);
        // Enlarges the dialog by 120 by 80 pixels. The new layout must reach the sheet, its page
        // and the control on it.
        dialog.MoveWindow(outer.left, outer.top, outer.Width() + 120, outer.Height() + 80);
        DrainMessages();
        CRect page;
        shown.preview->GetClientRect(&page);
        CRect placed;
        control.GetWindowRect(&placed);
        shown.preview->ScreenToClient(&placed);
        // The control keeps 2 pixels from the sides and 1 from the top and bottom. In a page of
        // 400 by 300 it would reach from (2, 1) to (398, 299). Its rectangle was first turned from
        // screen into page coordinates.
        EXPECT_EQ(placed, CRect(2, 1, page.right - 2, page.bottom - 1));
    });
}

// A title file of the text, in the folder that set paths resolve into.
CString WriteDlgTitleFile(const wchar_t* name, const char* text)
{
    const CString path = COptPortableRoots::Get().InFirst(name);
    const std::filesystem::path file = *NativePathFromWindows(path);
    // The folder for titles need not exist yet; creating one that is already there does no harm.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before its path is returned. The text goes in as it is and must not contain braces or
    // backslashes, which have a meaning in RTF.
    std::ofstream(file) << "{\\rtf1\\ansi " << text << "\\par}";
    return path;
}

TEST_F(PrintExpDlgTest, TheTitlesPageShowsForPagesOnlyAndTheNextPreviewCarriesTheHeaderOfTheSetSwitchedTo)
{
    SKIP_WITHOUT("pdftotext", "poppler-utils");
    OpenSample();
    COptExport& first = Sets().GetAt(0);
    first.m_exportTo = COptExport::kExportPrinter;
    first.m_device = kPdfFilePrinter;
    first.SetHeaderFile(WriteDlgTitleFile(L"DlgTest First.rtf", "Heading of the first set"));
    AddNamed(L"Second");
    AddNamed(L"Images").m_exportTo = COptExport::kExportImages;
    ScratchFolder scratch;
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        // The first set as the opening fitted it to the view, with a title of its own.
        COptExport& second = Sets().GetAt(1);
        // Copies the whole set, including its name and header file, so both are given anew on the
        // next lines. Without that, the two previews could not be told apart.
        second = Sets().GetAt(0);
        second.m_name = L"Second";
        second.SetHeaderFile(WriteDlgTitleFile(L"DlgTest Second.rtf", "Heading of the second set"));
        CPrintExpTitlesView* titles = dialog.GetTitlesPage();
        ASSERT_NE(titles, nullptr);
        // A page's window is normally made when it is first shown. The titles are needed for a
        // print even if the user never opens their page, so this one is made early.
        EXPECT_TRUE(titles->m_bCreated) << "the titles are there to print before the page is shown";
        const PrintExpPreviewShown shown = FindPreviewPage(dialog);
        ASSERT_NE(shown.preview, nullptr);
        EXPECT_EQ(shown.sheet->GetPageIndex(titles), 1);
        // The page is hidden through its entry in the sheet's side list, so the test looks at that
        // entry; the page itself remains in the sheet.
        const auto hidden = [&] { return shown.sheet->MainList().GetItem(titles->m_nSideEntry, false)->m_bHidden; };
        EXPECT_FALSE(hidden());
        const auto previewed = [&] {
            // Each preview goes into the same file, which the next conversion replaces. The text
            // is returned and not kept in the file for later.
            const std::filesystem::path file = scratch.Path() / "preview.pdf";
            EXPECT_EQ(CVSPdf().ConvertDocument(dialog.GetPrintControl().GetDispatch(), file), ERROR_SUCCESS);
            return RunCommand({"pdftotext", file.string(), "-"}).output;
        };

        shown.sheet->SetActivePage(shown.index);
        ASSERT_EQ(shown.sheet->GetActivePage(), shown.index);
        EXPECT_NE(previewed().find("Heading of the first set"), std::string::npos);
        // The preview stays on show during the switch, so it must be generated again with the
        // titles reloaded first. Old titles in the control would print the first set's heading
        // under the second set.
        dialog.GetTabs().ActivateTabByUser(1);
        ASSERT_EQ(shown.sheet->GetActivePage(), shown.index);
        EXPECT_FALSE(titles->m_reloadPending);
        const std::string switched = previewed();
        EXPECT_NE(switched.find("Heading of the second set"), std::string::npos) << switched;
        EXPECT_EQ(switched.find("Heading of the first set"), std::string::npos);

        // The third set exports images, so the side entry for titles has to go, while it was
        // visible for the two printing sets.
        dialog.GetTabs().ActivateTabByUser(2);
        EXPECT_TRUE(hidden()) << "images have no titles";
    });
}

TEST_F(PrintExpDlgTest, APreviewOfNothingKeepsThePageShownBeforeAndASwitchToSuchASetShowsTheSettingsPage)
{
    OpenSample();
    COptExport& set = Sets().GetAt(0);
    set.m_exportTo = COptExport::kExportPrinter;
    set.m_device = kPdfFilePrinter;
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        const PrintExpPreviewShown shown = FindPreviewPage(dialog);
        ASSERT_NE(shown.preview, nullptr);
        // A second set with nothing chosen.
        dialog.GetTabs().ActivateTabByUser(1);
        ASSERT_EQ(Sets().GetCount(), 2);
        COptExport& empty = Sets().GetAt(1);
        // Empties the choice of each kind, which leaves the run of this set without a table to
        // show.
        for (int index = 0; index < empty.m_choices.GetCount(); ++index)
            empty.m_choices.GetValueAt(index)->RemoveAll(true);
        shown.sheet->SetActivePage(shown.index);
        // Showing the preview started a run that made nothing, so the sheet refuses the change and
        // stays on page 0.
        EXPECT_EQ(shown.sheet->GetActivePage(), 0) << "the page shown before stays";
        EXPECT_NE(dialog.GetSettingsPage()->GetNothingToExportItem(), 0) << "the run names the setting to blame";

        dialog.GetTabs().ActivateTabByUser(0);
        shown.sheet->SetActivePage(shown.index);
        // The first set has content, so its preview can be shown. This puts the preview on show
        // for the switch that follows.
        ASSERT_EQ(shown.sheet->GetActivePage(), shown.index);
        dialog.GetTabs().ActivateTabByUser(1);
        // The switch happens while the preview is on show. Since the new set's run makes no pages,
        // staying would leave the old set's pages on view.
        EXPECT_EQ(shown.sheet->GetActivePage(), 0) << "the set's preview made nothing";
    });
}

// The balloon that comes up after its delay, null when none does.
const CCtrlTip* PrintExpHostAwaitTip()
{
    // Gives the balloon up to about a second. A test that expects none spends that whole time
    // here.
    for (int wait = 0; wait < 100 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
        DrainMessages();
        ::Sleep(10);
    }
    return dynamic_cast<const CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
}

TEST_F(PrintExpDlgTest, OnTheScreenTheRunsNoticesAreBalloonsAtTheirItemAtOkAndBesideThePage)
{
    OpenSample();
    COptExport& set = Sets().GetAt(0);
    set.m_exportTo = COptExport::kExportPrinter;
    set.m_device = kPdfFilePrinter;
    ScriptedDialog dialog(*options, -1, m_frame);
    // Called before Run, so that the notices of the runs go to windows; the recorded lists of the
    // headless host are not available in this test.
    dialog.UseWindowHost();
    dialog.Run([&] {
        CPrintExpRunHost& host = dialog.GetHost();
        EXPECT_TRUE(host.HasWindow());
        // Empties the first set's choices inside the dialog, after the opening had fitted the set
        // to the view.
        for (int index = 0; index < set.m_choices.GetCount(); ++index)
            set.m_choices.GetValueAt(index)->RemoveAll(true);
        EXPECT_FALSE(dialog.RunExport(true));
        const int blamed = dialog.GetSettingsPage()->GetNothingToExportItem();
        // Zero is the number of the OK button for balloons, so a blamed setting must have another
        // number.
        ASSERT_NE(blamed, 0);
        const CCtrlTip* tip = PrintExpHostAwaitTip();
        ASSERT_NE(tip, nullptr) << "a run of nothing says so";
        EXPECT_EQ(tip->Text(), L"It turned out there was nothing to export because of this setting.");
        CCtrlTree& tree = dialog.GetSettingsPage()->GetTree();
        const HTREEITEM item = tree.FindItemByData(static_cast<DWORD>(blamed), nullptr, true);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(tree.IsItemInView(item));
        // Each balloon is taken down before the next is asked for. Otherwise the wait would end at
        // once with the old one still in place.
        HideTip();

        host.PointAtSetting(CPrintExpDlg::kOkButtonItem, L"Warning\rExported.", 4000);
        tip = PrintExpHostAwaitTip();
        ASSERT_NE(tip, nullptr) << "item 0 is the OK button";
        EXPECT_EQ(tip->Text(), L"Warning\rExported.");
        HideTip();

        host.ShowTipWithButton(blamed, L"Not installed.", 5499, 33883, 6000);
        tip = PrintExpHostAwaitTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->Text(), L"Not installed.");
        EXPECT_EQ(tip->Buttons().size(), 1u) << "the tip carries its button";
        HideTip();
        host.ShowTipWithButton(9097, L"Nowhere.", 5499, 33883, 6000);
        // The section has no item 9097, so the tip is dropped together with its button, as
        // PointAtSetting does it for a missing item.
        EXPECT_EQ(PrintExpHostAwaitTip(), nullptr) << "an item the section lacks shows nothing";

        // This notice is given by numbers and not by its text, so the test looks for a part of the
        // words that come up.
        host.ShowTipOnce(5837, 5731, 33618, 10000);
        tip = PrintExpHostAwaitTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_NE(tip->Text().Find(L"some cells are very narrow"), -1);
        HideTip();
    });
}

TEST_F(PrintExpDlgTest, ShowMeOfTheNarrowCellsTipPointsAtTheAxesAndThenAtSpanningTheTableOverPages)
{
    Sets().GetAt(0).m_exportTo = COptExport::kExportPrinter;
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CCtrlTree& tree = dialog.GetSettingsPage()->GetTree();
        const HTREEITEM spanning = tree.FindItemByData(kSetPagesPerTable, nullptr, true);
        ASSERT_NE(tree.FindItemByData(kSetAxes, nullptr, true), nullptr);
        ASSERT_NE(spanning, nullptr);
        // A number next to the real command shows that the dialog compares the command and does
        // not answer every tip message with balloons.
        dialog.SendMessage(WM_APP_TIP_COMMAND, CPrintExpRun::kCommandShowMe + 1, 0);
        EXPECT_EQ(PrintExpHostAwaitTip(), nullptr) << "another command shows nothing";

        dialog.SendMessage(WM_APP_TIP_COMMAND, CPrintExpRun::kCommandShowMe, 0);
        const CCtrlTip* tip = PrintExpHostAwaitTip();
        ASSERT_NE(tip, nullptr);
        // The balloons come one after the other, the axes first. The one for the spanning item
        // replaces the first, so it is the one found when the wait is over.
        EXPECT_EQ(tip->Text(), L"Or here.\r") << "the last balloon is the spanning item's";
        EXPECT_TRUE(tree.IsItemInView(spanning));
        HideTip();
    });
}

// The main window's answers, with what the dialog asks of the panes recorded; the panes answer that
// the day was selected.
class PrintExpDlgPaneServices final : public CPrintExpViewServices {
public:
    // The interface declares these methods const, so what they record is kept in mutable members.
    bool SelectPaneObject(int kind, const std::function<bool(const CObj&)>& accepted) const override
    {
        selectedKind = kind;
        tested = static_cast<bool>(accepted);
        // The filter is called only if there is one, as calling an empty function would throw. It
        // has to accept the day without weekdays and turn down the day that has one, so a filter
        // that takes everything fails.
        if (accepted)
            acceptsLackingWeekday = accepted(lacking) && !accepted(weekly);
        return true;
    }
    bool PointAtPropertyRow(int propId, const CString& text, int timeout) const override
    {
        pointed.push_back(propId);
        pointedText = text;
        pointedTimeout = timeout;
        return true;
    }

    // Two days without data behind them. The test gives the second a weekday, which is the only
    // difference between them that it sets.
    CObjPlannedDay lacking{CDataObj()};
    CObjPlannedDay weekly{CDataObj()};
    mutable int selectedKind = -1;
    mutable bool tested = false;
    mutable bool acceptsLackingWeekday = false;
    mutable std::vector<int> pointed;
    mutable CString pointedText;
    mutable int pointedTimeout = 0;
};

TEST_F(PrintExpDlgTest, TheCalendarsShowMeClosesTheDialogAndPointsAtTheDayOrTheTermsDatesBesideTheView)
{
    for (const UINT command : {CPrintExpRun::kCommandDayOfWeek, CPrintExpRun::kCommandTermDates}) {
        SCOPED_TRACE(command);
        PrintExpDlgPaneServices panes;
        panes.weekly.m_weekdays.Add(1);
        CPrintExpViewServices::Install(&panes);
        // Clears the mark, so that finding the options modified after the run shows that closing
        // stored the pages.
        options->SetModified(false, false);
        ScriptedDialog dialog(*options, -1, m_frame);
        const INT_PTR result = dialog.Run([&] { dialog.SendMessage(WM_APP_TIP_COMMAND, command, 0); });
        // Puts the fixture's services back before panes goes out of scope at the end of this
        // round; the installed pointer would otherwise lead to a destroyed object.
        CPrintExpViewServices::Install(&m_viewServices);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(options->IsModified()) << "closed as Close closes it, the pages stored";
        EXPECT_EQ(panes.selectedKind, kKindDay);
        const bool dayOfWeek = command == CPrintExpRun::kCommandDayOfWeek;
        // The command for the weekday passes a filter to find a day that lacks one. The command
        // for the term's dates passes an empty function, so for it both recorded values must be
        // false.
        EXPECT_EQ(panes.tested, dayOfWeek) << "the term's dates are at the first day, whichever it is";
        EXPECT_EQ(panes.acceptsLackingWeekday, dayOfWeek);
        EXPECT_EQ(panes.pointed, std::vector<int>{dayOfWeek ? kPropDayWeekdays : kPropStartDate});
        EXPECT_EQ(panes.pointedText, L"Here.");
        EXPECT_EQ(panes.pointedTimeout, 4000);
    }
}

// Records the messages it is sent.
class PrintExpHostRecordingWindow final : public CWnd {
public:
    std::vector<UINT> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Records just the three kinds that the test posts. Messages that Windows sends for
        // creation, text or painting would make the comparison depend on the system.
        if (message == WM_KEYDOWN || message == WM_LBUTTONDOWN || message == WM_APP + 7)
            received.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(PrintExpDlgTest, OnTheScreenProgressGoesIntoItsWindowAndTheQueueIsServedWithoutTheUsersInput)
{
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.UseWindowHost();
    dialog.Run([&] {
        PrintExpHostRecordingWindow window;
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 80, 40, nullptr, nullptr));
        // Messages left over from creating the window are handled and forgotten first, so the
        // queue then holds only the three that are posted below.
        DrainMessages();
        window.received.clear();
        ::PostMessage(window.m_hWnd, WM_KEYDOWN, 'A', 0);
        ::PostMessage(window.m_hWnd, WM_LBUTTONDOWN, 0, 0);
        ::PostMessage(window.m_hWnd, WM_APP + 7, 0, 0);
        // Sets the text and serves the queue while a run keeps the thread busy. Of the three
        // posted messages only the private one may reach the window; a key or a click must not act
        // on the dialog in the middle of a run.
        dialog.GetHost().ShowProgressText(window.m_hWnd, L"Generating Document (4%)");
        CString shown;
        window.GetWindowText(shown);
        EXPECT_EQ(shown, L"Generating Document (4%)");
        EXPECT_EQ(window.received, std::vector<UINT>{WM_APP + 7}) << "key and mouse messages are dropped";
        // Tells dropped messages from postponed ones: with no window given, PeekMessage looks at
        // the whole thread's queue, and a key still waiting there would be found.
        MSG left{};
        EXPECT_FALSE(::PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) << "the queue is empty";
        window.DestroyWindow();
    });
}

TEST(PrintExpPreviewWaitThreadTest, TheWaitTextSaysWhetherAPrintoutAPreviewOrAnExportIsGenerated)
{
    // This test stands outside the fixture, so it brings its own application object and the
    // English texts built on it.
    CWinApp app{L"PrintExpPreviewWaitThreadTest"};
    const test::EnglishVocabulary english{app};
    // The preview flag is decisive: with it, the printer and the PDF target give the same text.
    // Without it, the printer has a text of its own, and PDF and images share the one for an
    // export.
    const struct {
        int target;
        bool preview;
        const wchar_t* text;
    } cases[] = {
        {COptExport::kExportPrinter, false, L"Please wait while generating the printout."},
        {COptExport::kExportPrinter, true, L"Please wait while generating the preview."},
        {COptExport::kExportPdf, true, L"Please wait while generating the preview."},
        {COptExport::kExportPdf, false, L"Please wait while exporting."},
        {COptExport::kExportImages, false, L"Please wait while exporting."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const CString markup = CPrintExpPreviewWaitThread::FormatWaitText(c.target, c.preview);
        // Looks for the text together with the markup around it, so a text that merely contains
        // the sentence elsewhere does not pass. The Cancel link is checked for each case, whatever
        // the target.
        EXPECT_NE(markup.Find(CString(L"+{") + c.text + L"}@{}"), -1) << static_cast<const wchar_t*>(markup);
        EXPECT_NE(markup.Find(L"]>Cancel}+{2}"), -1) << static_cast<const wchar_t*>(markup);
    }
}

// Its pages are written in a hundred steps with their progress; at the fourth it answers its wait
// window's Cancel as the window's link does, and goes on until the run sees it.
class CancelledPage final : public CPrintExpSettingsView {
public:
    // The parameter hides the member of the same name, so the cast takes the host that was passed
    // in. A host of another kind would throw here, because a reference cast cannot give null.
    CancelledPage(COpts& options, CPrintExpRunHost& host)
        : CPrintExpSettingsView(options, *COptExports::Of(options), host)
        , host(dynamic_cast<CPrintExpHeadlessHost&>(host))
    {
    }

    bool ExportDocuments(bool) override
    {
        // Notes whether the wait window still exists when the documents are written. One entry is
        // added per call, so an empty list means that writing was never reached.
        documentsWithWindow.push_back(m_progressWindow != nullptr);
        return true;
    }

    const CPrintExpHeadlessHost& host;
    bool cancelAtFourth = true;
    int steps = 0;
    bool windowShown = false;
    std::vector<bool> documentsWithWindow;

protected:
    bool ExportPages(bool& pagesMade) override
    {
        // The result is set to false first, so the caller finds a definite value even if the loop
        // is left by an exception.
        pagesMade = false;
        // The cancel mark is tested before each step. With the cancel at step index 3 the counter
        // goes to 4 and the loop ends, far from the hundred steps of a full run.
        for (steps = 0; steps < 100 && !IsCancelled(); ++steps) {
            ShowProgress({steps, 100, false, CString()});
            // The index counts from 0, so 3 is the fourth step, shown as 4%. Without a wait window
            // the page does not cancel and runs to the end.
            if (steps == 3 && cancelAtFourth && m_progressWindow != nullptr) {
                windowShown = true;
                ::SendMessage(m_progressWindow, WM_APP_HELP_ANSWER, CPrintExpPreviewWaitThread::kCancelAnswer, 0);
                // The answer may need a moment to reach the run, so the loop polls for the mark up
                // to 2000 times with a sleep of 1 millisecond and stops as soon as it is set.
                for (int wait = 0; wait < 2000 && !IsCancelled(); ++wait)
                    ::Sleep(1);
            }
        }
        // A cancelled run reports no pages made and returns false, which keeps the caller from
        // printing or writing.
        pagesMade = !IsCancelled();
        return pagesMade;
    }
};

class PrintExpDlgWaitTest : public PrintExpDlgTest {
protected:
    // The dialog on the set's target with the page, its checks run inside its modal loop.
    void SetUp() override { OpenSample(); }

    void Run(int target, std::function<void(OwnPageDialog&, CancelledPage&)> checks)
    {
        COptExport& set = Sets().GetAt(0);
        set.m_exportTo = target;
        set.m_device = kPdfFilePrinter;
        CancelledPage* page = nullptr;
        OwnPageDialog dialog(*options, m_frame, [&page](COpts& opened, CPrintExpRunHost& host) {
            return page = new CancelledPage(opened, host);
        });
        // The page pointer is followed only inside the modal loop, when the dialog has built its
        // pages; before that it is null.
        dialog.Run([&] { checks(dialog, *page); });
    }
    // The progress texts the run showed.
    static bool Showed(const CancelledPage& page, const wchar_t* text)
    {
        // Searches for a part of the texts, since the recorded ones also contain words around the
        // percentage.
        for (const CString& shown : page.host.m_progressTexts) {
            if (shown.Find(text) != -1)
                return true;
        }
        return false;
    }

    ScratchFolder scratch;
};

TEST_F(PrintExpDlgWaitTest, CancelInTheWaitWindowStopsTheRunAndNothingIsPrintedOrWritten)
{
    for (const int target : {COptExport::kExportPrinter, COptExport::kExportPdf}) {
        SCOPED_TRACE(target);
        Run(target, [&](OwnPageDialog& dialog, CancelledPage& page) {
            const std::filesystem::path file = scratch.Path() / "printed.pdf";
            // The file is set in the control beforehand, so the print has a known target and any
            // output would have to appear at this path.
            dialog.GetPrintControl().SetOutputFile(file);
            const bool done = target == COptExport::kExportPrinter ? dialog.DoPrint() : dialog.DoPdf(true);
            EXPECT_FALSE(done);
            // Fatal, because without the window the page never cancels, and the checks below would
            // fail for a reason that has nothing to do with them.
            ASSERT_TRUE(page.windowShown) << "the wait window came up";
            EXPECT_TRUE(page.IsCancelled());
            EXPECT_LT(page.steps, 100) << "the run stopped";
            // Shows that the progress was passed on up to the step at which the page cancelled:
            // index 3 of 100 is displayed as 4%.
            EXPECT_TRUE(Showed(page, L"(4%)"));
            EXPECT_FALSE(std::filesystem::exists(file)) << "nothing was printed";
            // ExportDocuments adds an entry when it is called, so an empty list shows that the
            // cancelled run stopped before the writing.
            EXPECT_TRUE(page.documentsWithWindow.empty()) << "no document was written";
            EXPECT_FALSE(dialog.IsRunInProgress());
        });
    }
}

TEST_F(PrintExpDlgWaitTest, OneDocumentIsWrittenWithoutTheWaitWindowAndTheFilesOfEachKeyWithIt)
{
    for (const int perFile : {0, 1}) {
        SCOPED_TRACE(perFile);
        Sets().GetAt(0).m_objectPerFile = perFile;
        Run(COptExport::kExportPdf, [&](OwnPageDialog& dialog, CancelledPage& page) {
            // Turns the cancel off, so the page goes through its hundred steps and the writing of
            // the documents is reached.
            page.cancelAtFourth = false;
            EXPECT_TRUE(dialog.DoPdf(true));
            EXPECT_EQ(page.steps, 100);
            // One entry is expected in both rounds: false for 0, where the single document is
            // written after the window has gone, and true for 1, where the files of the keys are
            // written with the window still up.
            EXPECT_EQ(page.documentsWithWindow, std::vector<bool>{perFile != 0});
            EXPECT_EQ(page.m_progressWindow, nullptr) << "the window went with the action";
        });
    }
}

}  // namespace
