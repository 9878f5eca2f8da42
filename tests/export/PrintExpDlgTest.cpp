#include "export/PrintExpDlg.h"

#include "export/PrintExpMainViewServices.h"

#include "controls/BaseDialog.h"
#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/ControlMessages.h"
#include "export/PrintExpSendPage.h"
#include "export/PrintExpSettingItems.h"
#include "export/PrintExpSettingsView.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSemester.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "platform/mfc/runtime/OleDispatchException.h"
#include "platform/print/PrinterList.h"
#include "platform/print/VSPdf.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/grid/CellsGridLayout.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchFolder.h"
#include "platform/ui/messages/PostMessage.h"
#include "tests/views/TestTimetableWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

constexpr INT_PTR kNotEnded = 77;

// A page of the senders that counts what the dialog asks of it, and refuses its values when told.
class CountingSendPage final : public CPrintExpSendPage {
public:
    CountingSendPage()
        : CPrintExpSendPage(CPrintExpSettingsView::kTemplate)
    {
    }

    // A page shows the current set when it is shown.
    int OnSetActive() override
    {
        if (m_reloadPending)
            ReloadSettings();
        return 1;
    }
    void ReloadSettings() override
    {
        ++reloads;
        m_reloadPending = false;
    }
    bool StoreSettings() override
    {
        ++stores;
        return !refuse;
    }

    static inline int reloads = 0;
    static inline int stores = 0;
    static inline bool refuse = false;
};

CPrintExpSendPage* MakeCountingPage(COptExports&)
{
    return new CountingSendPage;
}

// The dialog with checks that run once inside its modal loop, at the idle time after the one that
// shows it; a dialog that they leave open ends with kNotEnded.
class ScriptedDialog : public CPrintExpDlg {
public:
    using CPrintExpDlg::CPrintExpDlg;

    INT_PTR Run(std::function<void()> checks)
    {
        m_checks = std::move(checks);
        m_idleTimes = 0;
        return DoModal();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KICKIDLE && ContinueModal() && m_checks) {
            if (++m_idleTimes < 2) {
                ::PostMessage(m_hWnd, WM_NULL, 0, 0);
            } else {
                const std::function<void()> checks = std::exchange(m_checks, nullptr);
                checks();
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

class PrintExpDlgTest : public test::TimetableWindowTest {
protected:
    PrintExpDlgTest()
    {
        CountingSendPage::reloads = CountingSendPage::stores = 0;
        CountingSendPage::refuse = false;
        RegisterBaseDialogClass();
        CPrintExpViewServices::Install(&m_viewServices);
        OpenTimetable();
        options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
    }
    ~PrintExpDlgTest() override { CPrintExpViewServices::Install(nullptr); }

    // The program's sample, copied, in place of the opened timetable.
    void OpenSample()
    {
        std::filesystem::copy_file(VANTOR_SAMPLE_FILE, m_folder.Native("Sample.plorx8"));
        CVantorFileDesc desc(CString(m_folder.Path(L"Sample.plorx8").c_str()), CString(), -1);
        desc.SetPassword(CString());
        m_frame->OpenFile(desc, nullptr);
        DrainMessages();
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        ASSERT_NE(m_view, nullptr);
        options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
    }

    COptExports& Sets() { return *COptExports::Of(*options); }
    COptExport& AddNamed(const wchar_t* name)
    {
        COptExport named;
        named.m_name = name;
        return Sets().Add(named);
    }
    int ActiveIndex()
    {
        for (int index = 0; index < Sets().GetCount(); ++index) {
            if (&Sets().GetAt(index) == &Sets().GetActive())
                return index;
        }
        return -1;
    }
    static int ActiveTab(CCtrlTabs& tabs)
    {
        int index = -1;
        return tabs.GetActiveTab(index) ? index : -1;
    }
    void CloseTab(CPrintExpDlg& dialog) { dialog.SendMessage(WM_APP_TABS_CLOSE, 0, 0); }

    const test::InstalledPrintSets m_printSets;
    const CPrintExpMainViewServices m_viewServices;
    COpts* options = nullptr;
};

TEST_F(PrintExpDlgTest, ItOpensOnTheFirstSetWithATabPerSetAndTheAddTabAndAddsACopyAsTheThirdSet)
{
    AddNamed(L"Week").m_exportTo = COptExport::kExportImages;
    Sets().SetActive(1);
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CCtrlTabs& tabs = dialog.GetTabs();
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

        tabs.ActivateTabByUser(1);
        EXPECT_EQ(ActiveIndex(), 1);
        dialog.GetDlgItem(IDOK)->GetWindowText(ok);
        EXPECT_EQ(ok, L"Export \u00BB");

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
        CloseTab(dialog);
        EXPECT_EQ(Sets().GetCount(), 2);
        EXPECT_EQ(ActiveIndex(), 1) << "the previous set follows the last one";
        EXPECT_EQ(tabs.GetTabCount(), 3);

        tabs.ActivateTabByUser(0);
        CloseTab(dialog);
        EXPECT_EQ(Sets().GetCount(), 2) << "the first tab stays";
        EXPECT_TRUE(dialog.ContinueModal());

        tabs.ActivateTabByUser(1);
        CloseTab(dialog);
        EXPECT_EQ(Sets().GetCount(), 1);
        EXPECT_EQ(ActiveIndex(), 0);
        options->SetModified(false, false);

        CloseTab(dialog);
        EXPECT_FALSE(dialog.ContinueModal());
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(options->IsModified()) << "the pages were stored";
}

TEST_F(PrintExpDlgTest, TheSendersPagesShowByTargetReloadOnASwitchAndARefusalKeepsTheDialogOpen)
{
    const CPrintExpSendPageMakers makers{&MakeCountingPage, &MakeCountingPage};
    SetPrintExpSendPageMakers(&makers);
    Sets().GetAt(0).m_exportTo = COptExport::kExportEmail;
    AddNamed(L"Chat").m_exportTo = COptExport::kExportTelegram;
    ScriptedDialog dialog(*options, -1, m_frame);
    const INT_PTR result = dialog.Run([&] {
        CCtrlBarSheet& sheet = *dynamic_cast<CCtrlBarSheet*>(dialog.GetDlgItem(IDC_SHEET_PLACEHOLDER));
        CCtrlBarSheetView* email = sheet.GetPage(1, false);
        CCtrlBarSheetView* message = sheet.GetPage(2, false);
        ASSERT_NE(email, nullptr);
        ASSERT_NE(message, nullptr);
        sheet.SetActivePage(1);
        ASSERT_TRUE(email->m_bCreated);

        const int reloads = CountingSendPage::reloads;
        dialog.GetTabs().ActivateTabByUser(1);
        EXPECT_EQ(CountingSendPage::stores, 1) << "the e-mail page stored before the switch";
        EXPECT_EQ(CountingSendPage::reloads, reloads + 1) << "the shown page showed the new set";
        EXPECT_TRUE(static_cast<CPrintExpSendPage*>(message)->m_reloadPending);
        CString ok;
        dialog.GetDlgItem(IDOK)->GetWindowText(ok);
        EXPECT_EQ(ok, L"Send \u00BB");

        dialog.GetTabs().ActivateTabByUser(0);
        sheet.SetActivePage(1);
        CountingSendPage::refuse = true;
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(dialog.ContinueModal()) << "a page that refuses keeps Close from ending";
        CountingSendPage::refuse = false;
    });
    SetPrintExpSendPageMakers(nullptr);
    EXPECT_EQ(result, kNotEnded);
}

// A dialog whose Settings page is the test's.
class OwnPageDialog final : public ScriptedDialog {
public:
    using MakePage = std::function<CPrintExpSettingsView*(COpts&, CPrintExpRunHost&)>;

    OwnPageDialog(COpts& options, CWnd* parent, MakePage makePage)
        : ScriptedDialog(options, -1, parent)
        , m_options(options)
        , m_makePage(std::move(makePage))
    {
    }

private:
    void AddPages() override
    {
        CPrintExpSettingsView* page = m_makePage(m_options, m_host);
        page->SetPrintControl(&GetPrintControl());
        SetSettingsPage(page);
        m_sheet.AddPage(page, L"Settings", CGrfxImage(), 0, 0);
    }

    COpts& m_options;
    MakePage m_makePage;
    CPrintExpHeadlessHost m_host;
};

// While it writes a set's text, it presses OK and Close of its dialog.
class PressingPage final : public CPrintExpSettingsView {
public:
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
        ++textRuns;
        m_dialog.SendMessage(WM_COMMAND, IDOK, 0);
        m_dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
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
    bool ExportCsv(bool) override { AfxThrowOleDispatchException(1, L"the printer went away"); }
};

// Its export grid shows the name of the table's first object in one cell.
class FillingPage : public CPrintExpSettingsView {
public:
    using CPrintExpSettingsView::CPrintExpSettingsView;

protected:
    void FillExportGrid(CSchedBrowse& browse, CGridCells& grid) override
    {
        LayOutCellsGrid(grid, 1);
        CGridInnerTextCell inner;
        inner.m_span = CRect(1, 0, 2, 10);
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
        documentPages.push_back(GetRunPageCount());
        return true;
    }

    std::vector<int> documentPages;
};

TEST_F(PrintExpDlgTest, OkAndCloseDoNothingWhileARunIsInProgress)
{
    OpenSample();
    Sets().GetAt(0).m_exportTo = COptExport::kExportText;
    PressingPage* page = nullptr;
    OwnPageDialog dialog(*options, m_frame, [&](COpts& opened, CPrintExpRunHost& host) {
        return page = new PressingPage(dialog, opened, host);
    });
    dialog.Run([&] {
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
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
        EXPECT_FALSE(dialog.DoExport(true));
        EXPECT_FALSE(dialog.IsRunInProgress());
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(PrintExpDlgTest, OkPrintsTheTimetableOfTheViewsTabOnThePrinterWhosePagesAreReadBack)
{
    SKIP_WITHOUT("pdftotext", "poppler-utils");
    OpenSample();
    const CSchedBrowse& tab = *m_view->GetActiveBrowse();
    ASSERT_GT(tab.m_objects.GetCount(), 0);
    const std::string name = WideToUtf8(std::wstring(tab.m_objects.GetPtrAt(0)->m_pObj->GetName()));
    ScratchFolder scratch;
    COptExport& set = Sets().GetAt(0);
    set.m_exportTo = COptExport::kExportPrinter;
    set.m_device = kPdfFilePrinter;
    OwnPageDialog dialog(*options, m_frame, [](COpts& opened, CPrintExpRunHost& host) {
        return new NamingPage(opened, *COptExports::Of(opened), host);
    });
    dialog.Run([&] {
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        const CPrintExpSettingsView& page = *dialog.GetSettingsPage();
        ASSERT_EQ(page.GetTables().size(), 1u);
        EXPECT_GT(page.GetRunPageCount(), 0) << "nothing to export at item " << page.GetNothingToExportItem();
        const std::filesystem::path file = scratch.Path() / "printed.pdf";
        ASSERT_EQ(CVSPdf().ConvertDocument(dialog.GetPrintControl().GetDispatch(), file), ERROR_SUCCESS);
        EXPECT_EQ(PdfPages(file).size(), static_cast<std::size_t>(page.GetRunPageCount()));
        EXPECT_NE(RunCommand({"pdftotext", file.string(), "-"}).output.find(name), std::string::npos) << name;
    });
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
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Path() / "Run")) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        ASSERT_EQ(files.size(), 1u);
        const std::filesystem::path& file = files[0];
        EXPECT_EQ(file.extension(), ".Pdf");
        EXPECT_EQ(PdfPages(file).size(), static_cast<std::size_t>(page->GetRunPageCount()));
        EXPECT_EQ(RunCommand({"qpdf", "--check", file.string()}).exitCode, 0);
        EXPECT_NE(RunCommand({"pdftotext", file.string(), "-"}).output.find(name), std::string::npos) << name;
        EXPECT_EQ(NativePathFromWindows(page->GetTables()[0]->GetExportData(true)->m_documentFile), file.string());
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
        ASSERT_EQ(page->documentPages.size(), 1u);
        EXPECT_GT(page->documentPages[0], 0);
        EXPECT_TRUE(dialog.ContinueModal()) << "OK leaves the dialog open";
    });
}

TEST_F(PrintExpDlgTest, TheSamplesSettingsTreeShowsTheTargetsSectionAndTypedValuesReachTheSet)
{
    OpenSample();
    AddNamed(L"Week").m_marginTop = 30;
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

        const auto type = [&](DWORD id, const wchar_t* text) {
            const HTREEITEM item = tree.FindItemByData(id, TVI_ROOT, true);
            ASSERT_NE(item, nullptr) << id;
            ASSERT_TRUE(tree.EditItem(item, 1, false, 0)) << id;
            tree.GetVisibleEdit().SetWindowText(text);
            tree.EndEdit(true, false, false, false);
        };
        type(kSetName, L"Weekly");
        EXPECT_EQ(Sets().GetAt(1).m_name, L"Weekly");
        EXPECT_EQ(dialog.GetTabs().GetTabLabel(1), L"Weekly");
        type(kSetMarginTop, L"1.5");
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
        // Opens the item's drop-down, checks the entry alone and closes the drop-down accepting it.
        const auto pick = [&](DWORD id, const std::function<HTREEITEM(CCtrlTree&)>& entryOf) {
            const HTREEITEM item = tree.FindItemByData(id, TVI_ROOT, true);
            ASSERT_NE(item, nullptr) << id;
            ASSERT_TRUE(tree.EditItem(item, 1, false, 0)) << id;
            CCtrlTree& list = *tree.GetEditDrop()->GetDropTree();
            const HTREEITEM entry = entryOf(list);
            ASSERT_NE(entry, nullptr) << id;
            list.SetChoices(CCtrlTreeChoices(), false);
            list.SetCheck(entry, true, 1, false);
            tree.GetEditDrop()->SetChanged();
            tree.GetEditDrop()->ShowDropDown(false, 0, 0, 0, 0, true);
            DrainMessages();
        };

        pick(kSetTarget, [&](CCtrlTree& list) {
            EXPECT_EQ(list.GetDataTree(), &page.GetChoiceList(CPrintExpSettingsView::kTargetList));
            const CCtrlTreeChoices& checked = list.GetChoices();
            EXPECT_EQ(checked.GetCount(), 1);
            if (checked.GetCount() == 1) {
                EXPECT_EQ(checked.GetPtrAt(0)->item->GetItem().GetText(), kPdfFilePrinter) << "the set's printer";
            }
            return list.FindItemByData(COptExport::kExportText, TVI_ROOT, false);
        });
        EXPECT_EQ(set.m_exportTo, COptExport::kExportText);
        EXPECT_EQ(set.m_contentType, 2);
        EXPECT_EQ(set.m_reportType, kReportOfSchedule);
        EXPECT_EQ(tree.GetDataTree(), &page.GetSectionTree(COptExport::kExportText));

        const HTREEITEM timetables = tree.FindItemByData(kSetSchedule, TVI_ROOT, true);
        ASSERT_NE(timetables, nullptr);
        tree.OnItemCheckClicked(timetables, tree.GetItemStyle(timetables), false);
        EXPECT_EQ(set.m_contentType, 1);
        EXPECT_EQ(set.m_exportTo, COptExport::kExportPrinter) << "the target before the text comes back";
        EXPECT_EQ(tree.GetDataTree(), &page.GetSectionTree(COptExport::kExportPrinter));

        // Rooms chosen as a kind without rooms go when teachers are picked.
        set.m_objTypes.RemoveAll(true);
        set.m_objTypes.Add(kKindRoom);
        set.m_choices.Lookup(kKindRoom)->RemoveAll(true);
        set.m_choices.Lookup(kKindRoom)->SetFlags(0);
        pick(kSetFirstKind + kKindTeacher, [&](CCtrlTree& list) {
            CCtrlDrop& drop = *tree.GetEditDrop();
            EXPECT_EQ(drop.GetTabs().GetTabCount(), 3) << "the list, by groups and by subjects";
            EXPECT_EQ(drop.GetCtrlCount(), drop.GetTabs().GetTabCount()) << "a tab for each arrangement";
            EXPECT_EQ(drop.GetCurSel(), 0) << "the plain list first";
            return list.GetRootItem();
        });
        EXPECT_EQ(set.m_objTypes.GetCount(), 1);
        EXPECT_GE(set.m_objTypes.Find(kKindTeacher), 0);
        EXPECT_EQ(set.m_choices.Lookup(kKindTeacher)->GetCount(), 1);
        EXPECT_TRUE(tree.IsItemChecked(tree.FindItemByData(kSetFirstKind + kKindTeacher, TVI_ROOT, true)));
    });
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
            shown.clear();
            checked.clear();
            const HTREEITEM item = tree.FindItemByData(id, TVI_ROOT, true);
            ASSERT_NE(item, nullptr) << id;
            tree.ExpandParents(item, false);
            ASSERT_TRUE(tree.EditItem(item, 1, false, 0)) << id;
            CCtrlTree& list = *tree.GetEditDrop()->GetDropTree();
            for (HTREEITEM entry = list.GetRootItem(); entry != nullptr; entry = CCtrlTree::GetNextSiblingItem(entry, true))
                shown.push_back(list.GetItemText(entry, 0));
            for (int index = 0; index < list.GetChoices().GetCount(); ++index)
                checked.push_back(list.GetChoices().GetPtrAt(index)->item->GetItem().GetText());
            tree.EndEdit(false, true, false, false);
        };
        std::vector<CString> shown;
        std::vector<CString> checked;
        set.m_pdfXpsDevice.Empty();
        open(kSetPdfDevice, shown, checked);
        EXPECT_EQ(checked, std::vector<CString>{L"vsPDF (English only)"});

        set.m_color = false;
        set.m_allCellsSameColor = true;
        open(kSetColor, shown, checked);
        EXPECT_EQ(shown.size(), 4u);
        EXPECT_EQ(checked, std::vector<CString>{L"No; All cells are white"});
        set.m_contentType = 2;
        open(kSetColor, shown, checked);
        EXPECT_EQ(shown, (std::vector<CString>{L"Yes", L"No; Alternating gray and white rows", L"No; All rows are white"}));

        set.m_contentType = 1;
        set.m_objectPerPage = 2;
        open(kSetPerPage, shown, checked);
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_EQ(checked, std::vector<CString>{L"Activity"});
        set.m_exportTo = COptExport::kExportWebsite;
        dialog.GetSettingsPage()->ShowTargetSection();
        open(kSetPerPage, shown, checked);
        EXPECT_EQ(shown, (std::vector<CString>{L"Resource", L"Department"})) << "no activities on the website";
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
        page.ShowTargetSection();
        const HTREEITEM days = tree.FindItemByData(kSetDays, TVI_ROOT, true);
        ASSERT_NE(days, nullptr);
        tree.ExpandParents(days, false);
        ASSERT_TRUE(tree.EditItem(days, 1, false, 0));
        CCtrlDrop& drop = *tree.GetEditDrop();
        auto* const calendar = dynamic_cast<CCtrlCalendarDrop*>(drop.GetCurCtrl());
        ASSERT_NE(calendar, nullptr);
        calendar->SelectDates({COleDateTime(2026, 3, 4, 0, 0, 0), COleDateTime(2026, 3, 5, 0, 0, 0)});
        drop.SetChanged();
        drop.ShowDropDown(false, 0, 0, 0, 0, true);
        DrainMessages();
        EXPECT_EQ(set.m_filter.m_days.GetCount(), 2);
        EXPECT_TRUE(tree.GetItemText(days, 0).Find(L"(2)") > 0) << LPCTSTR(tree.GetItemText(days, 0));

        ASSERT_TRUE(tree.EditItem(days, 1, false, 0));
        std::vector<COleDateTime> shown;
        int kind = 0;
        auto* const reopened = dynamic_cast<CCtrlCalendarDrop*>(tree.GetEditDrop()->GetCurCtrl());
        ASSERT_NE(reopened, nullptr);
        EXPECT_TRUE(reopened->GetSelectedDates(shown, kind));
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
    term->m_startDate = COleDateTime(2026, 2, 2, 0, 0, 0);
    term->m_endDate = COleDateTime(2026, 6, 26, 0, 0, 0);
    ScriptedDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSettingsView& page = *dialog.GetSettingsPage();
        CCtrlTree& tree = page.GetTree();
        set.m_changes = false;
        set.m_filter.m_terms.RemoveAll(true);
        set.m_filter.m_terms.Add(term->m_selfRef);
        set.m_filter.m_days.RemoveAll(true);
        page.ShowTargetSection();
        const HTREEITEM days = tree.FindItemByData(kSetDays, TVI_ROOT, true);
        ASSERT_NE(days, nullptr);
        tree.ExpandParents(days, false);
        ASSERT_TRUE(tree.EditItem(days, 1, false, 0));
        CCtrlDrop& drop = *tree.GetEditDrop();
        ASSERT_EQ(drop.GetCtrlCount(), 2);
        EXPECT_EQ(drop.GetTabs().GetTabCount(), 2);
        EXPECT_EQ(drop.GetCurSel(), 0) << "no dates yet: the days tab";
        auto* const calendar = dynamic_cast<CCtrlCalendarDrop*>(drop.GetCtrlWnd(1));
        ASSERT_NE(calendar, nullptr);
        drop.SelectCtrl(calendar);
        calendar->SelectDates({COleDateTime(2026, 3, 4, 0, 0, 0)});
        drop.SetChanged();
        drop.ShowDropDown(false, 0, 0, 0, 0, true);
        DrainMessages();
        EXPECT_EQ(set.m_filter.m_days.GetCount(), 1);

        const HTREEITEM name = tree.FindItemByData(kSetPerTime, TVI_ROOT, true);
        ASSERT_NE(name, nullptr);
        tree.ExpandParents(name, false);
        ASSERT_TRUE(tree.EditItem(name, 1, false, 0));
        EXPECT_EQ(tree.GetEditDrop()->GetCtrlCount(), 1) << "another item's list has no calendar";
        tree.EndEdit(false, true, false, false);
    });
}

}  // namespace
