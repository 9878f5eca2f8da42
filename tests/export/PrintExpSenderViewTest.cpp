// The Email and Message pages in the print/export dialog, as the program makes them.

#include "export/PrintExpSenderView.h"

#include "controls/BaseDialog.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "controls/sheet/CtrlBarSheet.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "controls/views/CtrlRichEditView.h"
#include "export/PrintExpDlg.h"
#include "export/PrintExpMainViewServices.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "platform/ui/messages/SendMessage.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/ui/UiTestSupport.h"
#include "tests/export/PrintExpDlgWithChecks.h"
#include "tests/views/TestTimetableWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using SenderViewDialog = test::PrintExpDlgWithChecks;

// Opens a timetable window with the sender pages installed, so a test can run the real dialog
// modally and drive it from the callback given to Run. A test fills the set before it makes the
// dialog, brings up a page with Shown, changes the tree or the editor, and then compares the set
// with the page. Tree items are found by their kind number, which differs between the two pages.
class PrintExpSenderViewTest : public test::TimetableWindowTest {
protected:
    PrintExpSenderViewTest()
    {
        RegisterBaseDialogClass();
        CPrintExpViewServices::Install(&m_viewServices);
        SetPrintExpSendPageMakers(&GetPrintExpSenderPageMakers());
        OpenTimetable();
        options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
    }
    ~PrintExpSenderViewTest() override
    {
        // The services object is a member of this fixture, so its pointer is withdrawn here, while
        // the object still exists. The page makers go first, in reverse order of installation.
        SetPrintExpSendPageMakers(nullptr);
        CPrintExpViewServices::Install(nullptr);
    }

    COptExports& Sets() { return *COptExports::Of(*options); }
    // Looks up the active set on each call, so after a change of tab the same expression means the
    // other set.
    COptExport& Set() { return Sets().GetActive(); }
    // The sheet's index of the senders' page, 1 the Email page and 2 the Message page.
    static int SenderPageIndex(CCtrlBarSheet& sheet, int sender)
    {
        // Counts just the pages that are sender pages, so other pages before or between them do
        // not shift the result. The loop ends at the first index without a page, and -1 means
        // there are fewer sender pages than asked for.
        int senders = 0;
        for (int index = 0; CCtrlBarSheetView* view = sheet.GetPage(index, false); ++index) {
            if (dynamic_cast<CPrintExpSenderView*>(view) != nullptr && ++senders == sender)
                return index;
        }
        return -1;
    }
    // The senders' page, shown and so made.
    static CPrintExpSenderView& Shown(CPrintExpDlg& dialog, int sender)
    {
        CCtrlBarSheet& sheet = *dynamic_cast<CCtrlBarSheet*>(dialog.GetDlgItem(IDC_SHEET_PLACEHOLDER));
        const int entry = SenderPageIndex(sheet, sender);
        sheet.SetActivePage(entry);
        return *dynamic_cast<CPrintExpSenderView*>(sheet.GetPage(entry, false));
    }
    // The tree's notice to its page, as a click or a check sends it.
    static void Notify(CPrintExpSenderView& page, UINT code, HTREEITEM item)
    {
        // Changes nothing in the tree itself: a caller that imitates a check must call SetCheck
        // first. SendMessage returns after the page has handled the notice, so the local struct
        // lives long enough and the result can be tested on the next line.
        CCtrlTreeNotify notice;
        notice.header.hwndFrom = page.GetTree()->m_hWnd;
        notice.header.idFrom = CPrintExpSenderView::kTreeId;
        notice.header.code = code;
        notice.item = item;
        ::SendMessage(page.m_hWnd, WM_NOTIFY, CPrintExpSenderView::kTreeId, reinterpret_cast<LPARAM>(&notice));
    }
    // The texts of the extra-file items, in tree order, and whether the Add item comes after them.
    static std::vector<CString> FileItems(CPrintExpSenderView& page, DWORD fileKind, DWORD addKind)
    {
        std::vector<CString> texts;
        CCtrlTree& tree = *page.GetTree();
        // On both pages the Calendar kind is two below the Add kind: 9 - 2 = 7 on the Email page,
        // 5 - 2 = 3 on the Message page. The file items start right after it.
        HTREEITEM item = tree.FindItemByData(addKind - 2, nullptr, true);  // the Calendar item
        for (item = CCtrlTree::GetNode(item)->GetNext(); item != nullptr; item = CCtrlTree::GetNode(item)->GetNext()) {
            if (tree.GetItemData(item) == fileKind)
                texts.push_back(tree.GetItemText(item, 0));
            else
                EXPECT_EQ(tree.GetItemData(item), addKind) << "Add is last";
        }
        return texts;
    }
    static CDataObjStrs Paths(std::initializer_list<const wchar_t*> paths)
    {
        CDataObjStrs list;
        for (const wchar_t* path : paths)
            list.Add(CDataObjStr(path));
        return list;
    }

    // The user's own files stay out of the document's part, as python3's XML reader sees what is written.
    void ExpectNoPathInTheSharedOptions()
    {
        // Where python3 is not found, nothing is checked here.
        if (!OutsideToolFound("python3", "python3"))
            return;
        CDataMemoryXml written;
        const CDataXml::xml_node root = written.CreateRoot(L"options");
        options->WritePrintOptions(root);
        const std::string file = test::WriteXmlFile(m_folder, "written.xml", root);
        // The script prints two numbers: how many texts and attribute values contain "/data/", and
        // how many print-options elements exist. The second must be 1, so that a count of 0 paths
        // cannot come from options that were not written. Test files need "/data/" in their path
        // to be noticed.
        m_folder.WriteFile("find.py", "import sys, xml.etree.ElementTree as E\n"
                                      "root = E.parse(sys.argv[1]).getroot()\n"
                                      "print(sum(1 for e in root.iter() for t in [e.text or ''] + list(e.attrib.values())"
                                      " if '/data/' in t), len(list(root.iter('print-options'))))\n");
        const CommandOutput found = RunShellCommand("python3 '" + m_folder.Native("find.py").string() + "' '" + file + "'");
        EXPECT_EQ(found.output, "0 1\n") << "no path in the shared part, which holds the set";
    }

    // Members are initialized before the constructor body, so the print sets and the services
    // exist by the time the body installs the services and opens the window.
    const test::InstalledPrintSets m_printSets;
    const CPrintExpMainViewServices m_viewServices;
    COpts* options = nullptr;
};

TEST_F(PrintExpSenderViewTest, TheEmailPageShowsTheSetsSenderTextsAndAttachmentsAndStoresThem)
{
    Set().m_exportTo = COptExport::kExportEmail;
    Set().m_emailFrom = L"Office";
    Set().m_emailFromAddress = L"office@school.test";
    Set().m_emailReplyTo = L"head@school.test";
    Set().m_emailSubject = L"Your timetable";
    Set().m_emailMessage = L"Here it is.\nAnn";
    Set().m_attachImage = Set().m_attachPdfXps = false;
    Set().m_attachICalendar = true;
    SenderViewDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSenderView& page = Shown(dialog, 1);
        CCtrlTree& tree = *page.GetTree();
        // Kinds 1 to 4 are the text rows, with the label in column 0 and the value in column 1;
        // kinds 5 to 7 are the attachment checks.
        const std::pair<DWORD, CString> values[] = {{1, L"Office"}, {2, L"office@school.test"}, {3, L"head@school.test"},
                                                    {4, L"Your timetable"}};
        for (const auto& [kind, text] : values)
            EXPECT_EQ(tree.GetItemText(tree.FindItemByData(kind, nullptr, true), 1), text) << kind;
        EXPECT_EQ(tree.GetItemText(tree.FindItemByData(1, nullptr, true), 0), L"From:");
        EXPECT_FALSE(tree.IsItemChecked(tree.FindItemByData(5, nullptr, true))) << "the set's checks, not the new page's";
        EXPECT_FALSE(tree.IsItemChecked(tree.FindItemByData(6, nullptr, true)));
        EXPECT_TRUE(tree.IsItemChecked(tree.FindItemByData(7, nullptr, true)));
        CString message;
        page.GetEditor()->GetWindowText(message);
        // The pair goes first: replacing a lone CR before it would turn each CR LF into two line
        // feeds.
        message.Replace(L"\r\n", L"\n");
        message.Replace(L"\r", L"\n");
        EXPECT_EQ(message, L"Here it is.\nAnn");

        // A check changes the set at once; the texts when the pages are stored.
        tree.SetCheck(tree.FindItemByData(5, nullptr, true), true, 1, false);
        Notify(page, TREEN_UPDATED, tree.FindItemByData(5, nullptr, true));
        EXPECT_TRUE(Set().m_attachImage);
        tree.SetItemText(tree.FindItemByData(4, nullptr, true), 1, CDataStringID(CString(L"This week")));
        page.GetEditor()->SetWindowText(L"See you\r\non Monday.");
        EXPECT_EQ(Set().m_emailSubject, L"Your timetable");
        EXPECT_TRUE(dialog.ApplyPages(nullptr));
        EXPECT_EQ(Set().m_emailSubject, L"This week");
        EXPECT_EQ(Set().m_emailMessage, L"See you\non Monday.") << "the set keeps plain line feeds";
        EXPECT_TRUE(Set().m_attachICalendar);
    });
}

TEST_F(PrintExpSenderViewTest, TheEmailChecksShowTheEmailPageAndPointAtTheMissingField)
{
    Set().m_exportTo = COptExport::kExportEmail;
    // The subject is the one field of this test's email left empty, so the failed check and its
    // tip must be about it.
    Set().m_emailProvider = 1;
    Set().m_smtpLogin = L"office";
    Set().m_smtpPassword = L"secret";
    Set().m_emailFrom = L"Office";
    Set().m_emailFromAddress = L"office@school.test";
    Set().m_emailMessage = L"Text";
    SenderViewDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CCtrlBarSheet& sheet = *dynamic_cast<CCtrlBarSheet*>(dialog.GetDlgItem(IDC_SHEET_PLACEHOLDER));
        // Starts on another page, so that the Email page can be active afterwards only because the
        // check switched to it.
        sheet.SetActivePage(0);
        // The tip may come up some time after the check, so this handles messages and sleeps 10 ms
        // up to 100 times, about a second at least. If no tip appears, the result is null and the
        // assertion below stops the test.
        const auto awaitTip = [] {
            for (int wait = 0; wait < 100 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
                DrainMessages();
                ::Sleep(10);
            }
            return dynamic_cast<const CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
        };
        EXPECT_FALSE(dialog.CheckEmailSettings());
        EXPECT_EQ(sheet.GetActivePage(), SenderPageIndex(sheet, 1)) << "the Email page is shown";
        const CCtrlTip* tip = awaitTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->Text(), L"Please enter this value.");
        HideTip();
        Set().m_emailSubject = L"Subject";
        EXPECT_TRUE(dialog.CheckEmailSettings());
    });
}

TEST_F(PrintExpSenderViewTest, ChosenFilesAreAddedOnceInOrderAndAClearedFileGoesWithItsItem)
{
    Set().m_exportTo = COptExport::kExportEmail;
    Set().m_otherAttachments = Paths({L"/data/b.txt"});
    Set().m_emailSubject = L"Subject";
    Set().m_emailMessage = L"Text";
    SenderViewDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSenderView& page = Shown(dialog, 1);
        CCtrlTree& tree = *page.GetTree();
        EXPECT_EQ(FileItems(page, 8, 9), std::vector<CString>{L"/data/b.txt"});
        int asked = 0;
        // Stands in for the file dialog. It offers c, b and a while b is already listed, and the
        // expected result is b, c, a: the duplicate is skipped and new files are appended in the
        // order chosen, not sorted.
        page.m_chooseFiles = [&asked](CWnd&, CStringArray& paths) {
            ++asked;
            for (const wchar_t* path : {L"/data/c.txt", L"/data/b.txt", L"/data/a.txt"})
                paths.Add(path);
            return true;
        };
        Notify(page, TREEN_LINKCLICK, tree.FindItemByData(7, nullptr, true));
        EXPECT_EQ(asked, 0) << "a click elsewhere chooses nothing";
        Notify(page, TREEN_LINKCLICK, tree.FindItemByData(9, nullptr, true));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(FileItems(page, 8, 9), (std::vector<CString>{L"/data/b.txt", L"/data/c.txt", L"/data/a.txt"}));
        EXPECT_EQ(Set().m_otherAttachments.GetCount(), 3);
        ExpectNoPathInTheSharedOptions();

        // Fills in a path and still returns false, which shows that the return value decides and
        // not the contents of the array.
        page.m_chooseFiles = [](CWnd&, CStringArray& paths) {
            paths.Add(L"/data/d.txt");
            return false;
        };
        Notify(page, TREEN_LINKCLICK, tree.FindItemByData(9, nullptr, true));
        EXPECT_EQ(Set().m_otherAttachments.GetCount(), 3) << "a cancelled choice adds nothing";

        const HTREEITEM c = tree.FindItemByText(L"/data/c.txt", 0, nullptr, true);
        tree.SetCheck(c, false, 0, false);
        // Handling this notice removes the item, so the handle c must not be used afterwards.
        Notify(page, TREEN_UPDATED, c);
        EXPECT_EQ(FileItems(page, 8, 9), (std::vector<CString>{L"/data/b.txt", L"/data/a.txt"}));
        ASSERT_EQ(Set().m_otherAttachments.GetCount(), 2);
        EXPECT_EQ(Set().m_otherAttachments.GetAt(1).m_strText, L"/data/a.txt");
        EXPECT_EQ(Set().m_emailSubject, L"Subject");
        EXPECT_EQ(Set().m_emailMessage, L"Text");
    });
}

TEST_F(PrintExpSenderViewTest, TheFileItemsFollowTheSetsListByRenamingDeletingAndInserting)
{
    Set().m_exportTo = COptExport::kExportEmail;
    Set().m_otherAttachments = Paths({L"/1", L"/2", L"/3", L"/4"});
    SenderViewDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSenderView& page = Shown(dialog, 1);
        ASSERT_EQ(FileItems(page, 8, 9).size(), 4u);
        // Going from four files to two and back to four covers both directions: the first refresh
        // has to lose two items, the second has to gain two, and the texts of the remaining ones
        // change each time.
        Set().m_otherAttachments = Paths({L"/a", L"/b"});
        page.Refresh();
        EXPECT_EQ(FileItems(page, 8, 9), (std::vector<CString>{L"/a", L"/b"}));
        Set().m_otherAttachments = Paths({L"/w", L"/x", L"/y", L"/z"});
        page.Refresh();
        EXPECT_EQ(FileItems(page, 8, 9), (std::vector<CString>{L"/w", L"/x", L"/y", L"/z"}));
        // The tree's pane holds its rows, the message editor the rest.
        CCtrlTree& tree = *page.GetTree();
        CRect pane;
        tree.GetParent()->GetWindowRect(&pane);
        // The pane is exactly as high as its rows, so a change in the number of files must also
        // resize it.
        EXPECT_EQ(pane.Height(), tree.GetRowHeight() * tree.GetItemCount());
        EXPECT_EQ(tree.GetItemCount(), 13) << "four texts, the attachments with three kinds, four files and Add";
    });
}

TEST_F(PrintExpSenderViewTest, TheMessagePageHasTheAttachmentsAloneAndLeavesTheEmailFieldsAlone)
{
    Set().m_exportTo = COptExport::kExportTelegram;
    Set().m_emailFrom = L"Office";
    Set().m_emailSubject = L"Subject";
    Set().m_telegramMessage = L"Hello.";
    Set().m_telegramAttachImage = false;
    Set().m_telegramAttachICalendar = true;
    Set().m_telegramOtherAttachments = Paths({L"/t.txt"});
    SenderViewDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        // Kinds on this page are four lower than on the Email page: image 1 instead of 5, Calendar
        // 3 instead of 7, files 4 instead of 8, Add 5 instead of 9.
        CPrintExpSenderView& page = Shown(dialog, 2);
        CCtrlTree& tree = *page.GetTree();
        EXPECT_EQ(tree.GetItemData(tree.GetRootItem()), 0u) << "the Attachments item first";
        EXPECT_EQ(tree.GetItemText(tree.GetRootItem(), 0), L"Attachments:");
        EXPECT_FALSE(tree.IsItemChecked(tree.FindItemByData(1, nullptr, true)));
        EXPECT_TRUE(tree.IsItemChecked(tree.FindItemByData(3, nullptr, true)));
        EXPECT_EQ(FileItems(page, 4, 5), std::vector<CString>{L"/t.txt"});
        page.GetEditor()->SetWindowText(L"Bye.");
        // Stores this page alone. The editor's text must reach the Telegram message, while the
        // email message stays empty.
        EXPECT_TRUE(page.SaveToSettings());
        EXPECT_EQ(Set().m_telegramMessage, L"Bye.");
        EXPECT_EQ(Set().m_emailFrom, L"Office");
        EXPECT_EQ(Set().m_emailSubject, L"Subject");
        EXPECT_EQ(Set().m_emailMessage, L"");
    });
}

TEST_F(PrintExpSenderViewTest, AMessagePageLeftOnAnotherSetIsNeitherStoredNorShownUntilItRefreshes)
{
    Set().m_exportTo = COptExport::kExportTelegram;
    Set().m_telegramMessage = L"First";
    COptExport second;
    second.m_name = L"Second";
    second.m_exportTo = COptExport::kExportEmail;
    second.m_telegramMessage = L"Second's";
    Sets().Add(second);
    SenderViewDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSenderView& page = Shown(dialog, 2);
        // The Message page must not be the active one when the set changes, since this test is
        // about a page left behind.
        dynamic_cast<CCtrlBarSheet*>(dialog.GetDlgItem(IDC_SHEET_PLACEHOLDER))->SetActivePage(0);
        dialog.GetTabs().ActivateTabByUser(1);
        ASSERT_EQ(Set().m_name, L"Second");
        EXPECT_TRUE(page.m_reloadPending) << "not shown as the set changed, marked";
        // The page still belongs to the first set while Set() is now the second. Storing it would
        // overwrite "Second's" with this text, so ApplyPages has to pass over a page whose reload
        // is pending.
        page.GetEditor()->SetWindowText(L"Typed on the first set's page");
        EXPECT_TRUE(dialog.ApplyPages(nullptr));
        EXPECT_EQ(Set().m_telegramMessage, L"Second's") << "the marked page is not stored";

        // The second set was an email export until now. Once it exports to Telegram, showing the
        // Message page again reloads it, which clears the mark and replaces the typed text.
        Set().m_exportTo = COptExport::kExportTelegram;
        dialog.UpdatePages();
        Shown(dialog, 2);
        EXPECT_FALSE(page.m_reloadPending);
        CString shown;
        page.GetEditor()->GetWindowText(shown);
        EXPECT_EQ(shown, L"Second's") << "refreshed as it became active";
    });
}

}  // namespace
