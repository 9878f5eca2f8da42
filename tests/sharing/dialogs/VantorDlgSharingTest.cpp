// The sharing dialog in its open mode, fetching by share code, and in its share mode over a document,
// against the tests' share service and without one.

#include "sharing/dialogs/VantorDlgSharing.h"

#include "controls/tree/CtrlTreeNotify.h"
#include "document/VantorDoc.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/shell/ClipboardText.h"
#include "sharing/share/VantorSharedFileClient.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/sharing/share/TestShareService.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "vocabulary/PhraseLookup.h"

#include <optional>

namespace test {
namespace {

using ScriptedSharing = ScriptedDialog<CVantorDlgSharing>;
using Sharing = CVantorDlgSharing;

// Drives the sharing dialog through scripted steps: Run hands the open dialog to one lambda after
// another and returns the dialog's result. What a step sees of tips, rows or the clipboard is
// copied into locals and checked after Run. A dialog built over null fetches by share code, one
// built over a document shares it and stops sharing. The fixture sets the program's shared-file
// client for all tests, but a share service is there only once a test has called InstallService.
class VantorDlgSharingTest : public DialogsTest {
protected:
    VantorDlgSharingTest() { SetSharingClientFactory(&CVantorSharedFileClient::Make); }
    ~VantorDlgSharingTest() override
    {
        // Only some tests open a document. It is left while the factory is still set, and the
        // service, being a member, is destroyed after this body and so outlives the document's
        // client.
        if (m_document != nullptr)
            LeaveDocument(m_owner.m_thread);
        SetSharingClientFactory(nullptr);
    }

    // A second call in one test destroys the earlier service before it builds the next, so the old
    // one's uninstalling cannot hit the new one. The folder and its shares stay.
    void InstallService() { m_service.emplace(m_home.Path() / "service"); }
    CString HomePath(const wchar_t* name) const
    {
        return CString(WindowsPathFromNative((m_home.Path() / name).string()).c_str());
    }
    // A document of a file that is not shared, on the dialog's thread.
    CVantorDoc& OpenDocument()
    {
        const CString path = HomePath(L"plan.plorx8");
        // The bare school element carries no share attributes, which is what makes the document an
        // unshared one.
        EXPECT_TRUE(WriteTimetableParts(path, L"", {{L"school", L"<school/>"}}));
        m_document = GetOrCreateDocument(TimetableDesc(path, CString()), nullptr);
        EXPECT_EQ(m_document->GetOpenStatus(), CVantorDoc::kOpenLoaded);
        m_document->InitializeContents();
        return *m_document;
    }
    static void SetCode(ScriptedSharing& open, const CString& code)
    {
        // An editor may be open on the row, so it is ended before the text is set and cannot hold
        // on to another value.
        open.GetTree().EndEdit(true, true, true, false);
        open.GetTree().SetItemText(open.FindRow(Sharing::kShareCodeRow), CVantorDlgProperties::kValueColumn, code);
    }
    static void ClickLink(ScriptedSharing& open, DWORD row)
    {
        // The tree's link notification is built by hand and needs no mouse. It may lie on the
        // stack because SendMessage returns only after the dialog has handled it.
        CCtrlTreeNotify notice{};
        notice.header.hwndFrom = open.GetTree().m_hWnd;
        notice.header.idFrom = CVantorDlgProperties::kTreeId;
        notice.header.code = TREEN_LINKCLICK;
        notice.item = open.FindRow(row);
        open.SendMessage(WM_NOTIFY, CVantorDlgProperties::kTreeId, reinterpret_cast<LPARAM>(&notice));
    }
    bool TipAtRow(ScriptedSharing& open, DWORD row, int column)
    {
        // The balloon is matched with the screen rectangle of a single cell, so the column matters
        // as much as the row.
        return PointsAt(TipRect(), open.GetTree().GetItemScreenRect(open.FindRow(row), true, column, false));
    }

    std::optional<TestShareService> m_service;
    CVantorDoc* m_document = nullptr;
};

TEST_F(VantorDlgSharingTest, AnEmptyOrBlankCodeAsksForAValueAndReopensTheEditor)
{
    // The three blanks must count as no code at all, so both rounds expect the same tip.
    for (const wchar_t* code : {L"", L"   "}) {
        ScriptedSharing dialog(nullptr);
        CString tip;
        bool atRow = false;
        bool editing = false;
        const INT_PTR result = dialog.Run({
            [&](ScriptedSharing& open) {
                SetCode(open, code);
                open.OnAnswer(IDOK);
                // Gives the balloon time to come up before the next step reads its text.
                Pass(1000);
            },
            [&](ScriptedSharing& open) {
                tip = TipText();
                atRow = TipAtRow(open, Sharing::kShareCodeRow, CVantorDlgProperties::kValueColumn);
                editing = open.GetTree().GetEditItem() == open.FindRow(Sharing::kShareCodeRow);
                // This step can run only because the refused IDOK left the dialog open, and its
                // cancel is the result checked below.
                open.OnAnswer(IDCANCEL);
            },
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dialog.text, GetPhrase(6610));
        EXPECT_EQ(tip, GetPhrase(5810));
        EXPECT_TRUE(atRow);
        EXPECT_TRUE(editing);
        // Otherwise the next round could find this round's balloon and pass without one of its
        // own.
        HideTip();
    }
}

TEST_F(VantorDlgSharingTest, ACodeOfFifteenCharactersIsFetchedInFiveGroupsAndOneOfNineteenAsItIs)
{
    InstallService();
    m_service->AddShare(L"AB3-DEF-GHI-JKL-MNO", "plan.plorx8", 2, "shared bytes");
    for (const bool grouped : {false, true}) {
        ScriptedSharing dialog(nullptr);
        const INT_PTR result = dialog.Run({
            [&](ScriptedSharing& open) {
                // The 15 characters are split into five groups of three, and four hyphens make
                // them the 19 of the share's code. The grouped code is typed with a blank at each
                // end, 21 characters in all, and is found only if those are trimmed.
                SetCode(open, grouped ? L" AB3-DEF-GHI-JKL-MNO " : L"AB3DEFGHIJKLMNO");
                // View only is ticked just in the grouped round, so the two rounds cover both
                // values of viewOnly.
                open.GetTree().SetCheck(open.FindRow(Sharing::kViewOnlyRow), grouped, 1, true);
                open.OnAnswer(IDOK);
            },
        });
        EXPECT_EQ(result, IDOK);
        // Both spellings have to end in the folder of the hyphenated code. The file name comes
        // from the service's share, not from anything typed.
        EXPECT_EQ(dialog.fetchedFile, GetShareFolder(L"AB3-DEF-GHI-JKL-MNO") + L"plan.plorx8");
        EXPECT_EQ(dialog.viewOnly, grouped);
        EXPECT_EQ(TestShareService::Read(TestShareService::Native(dialog.fetchedFile)), "shared bytes");
    }
}

TEST_F(VantorDlgSharingTest, AFailedFetchIsShownAtTheCodeWithTheServicesTextWhenItGaveOne)
{
    // The case without a service has to stay first, since a service once installed remains for the
    // rest of the test. With one, its failure text follows the phrase after an empty line.
    const struct {
        const char* name;
        bool service;
        CString tip;
    } cases[] = {
        {"no service", false, GetPhrase(6613)},
        {"no such share", true, GetPhrase(6613) + L"\n\nno such share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.service)
            InstallService();
        ScriptedSharing dialog(nullptr);
        CString tip;
        bool atRow = false;
        const INT_PTR result = dialog.Run({
            [&](ScriptedSharing& open) {
                // No share was added under this code, so the installed service answers "no such
                // share".
                SetCode(open, L"AB3-DEF-GHI-JKL-MNO");
                open.OnAnswer(IDOK);
                Pass(1000);
            },
            [&](ScriptedSharing& open) {
                tip = TipText();
                atRow = TipAtRow(open, Sharing::kShareCodeRow, CVantorDlgProperties::kValueColumn);
                open.OnAnswer(IDCANCEL);
            },
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(tip, c.tip);
        EXPECT_TRUE(atRow);
        HideTip();
    }
}

TEST_F(VantorDlgSharingTest, WithoutAServiceSharingFailsWithOnlyItsTextAtTheShareLink)
{
    // InstallService is left out on purpose: the document's client then has nowhere to create a
    // share.
    CVantorDoc& document = OpenDocument();
    ScriptedSharing dialog(&document);
    CString tip;
    bool atRow = false;
    dialog.Run({
        [&](ScriptedSharing& open) {
            ClickLink(open, Sharing::kShareLinkRow);
            Pass(1000);
        },
        [&](ScriptedSharing& open) {
            tip = TipText();
            atRow = TipAtRow(open, Sharing::kShareLinkRow, CVantorDlgProperties::kNameColumn);
            open.OnAnswer(IDOK);
        },
    });
    // The text is still that of an unshared document, the same one the next test expects after
    // sharing was stopped.
    EXPECT_EQ(dialog.text, GetPhrase(6603) + L" " + GetPhrase(6604));
    EXPECT_EQ(tip, GetPhrase(6614));
    EXPECT_TRUE(atRow);
    EXPECT_FALSE(document.IsSharedFile());
}

TEST_F(VantorDlgSharingTest, SharedTheCodeIsCopiedByAClickAndStopSharingAsksFirst)
{
    InstallService();
    CVantorDoc& document = OpenDocument();
    ScriptedSharing dialog(&document);
    CString sharedText;
    bool codeRow = false;
    // Empty when the clipboard held no text, which is thus told apart from an empty text.
    std::optional<std::wstring> copied;
    CString stopTip;
    bool timedOut = false;
    bool stillShared = false;
    dialog.Run({
        [&](ScriptedSharing& open) { ClickLink(open, Sharing::kShareLinkRow); },
        [&](ScriptedSharing& open) {
            sharedText = open.text;
            // Once the document is shared, the code's row stands in place of the share link's.
            codeRow = open.FindRow(Sharing::kShareCodeRow) != nullptr && open.FindRow(Sharing::kShareLinkRow) == nullptr;
            ClickLink(open, Sharing::kShareCodeRow);
            copied = ClipboardText(open.m_hWnd);
            // The click only brings up the question. Sharing goes on until the question's own yes
            // command arrives.
            ClickLink(open, Sharing::kStopLinkRow);
            Pass(1000);
        },
        [&](ScriptedSharing&) {
            stopTip = TipText();
            // One second more than the balloon's time, so the question has run out unanswered when
            // the next step looks.
            Pass(Sharing::kStopTipTime + 1000);
        },
        [&](ScriptedSharing& open) {
            timedOut = document.IsSharedFile() && open.FindRow(Sharing::kStopLinkRow) != nullptr;
            HideTip();
            ClickLink(open, Sharing::kStopLinkRow);
            Pass(1000);
        },
        [&](ScriptedSharing& open) {
            // The balloon's answers reach the dialog as messages carrying a command. This one
            // stands for No, and only kStopYesCommand below may end the sharing.
            open.SendMessage(WM_APP_TIP_COMMAND, 2617, 0);
            stillShared = document.IsSharedFile() && open.FindRow(Sharing::kStopLinkRow) != nullptr;
            HideTip();
            open.SendMessage(WM_APP_TIP_COMMAND, Sharing::kStopYesCommand, 0);
        },
        [&](ScriptedSharing& open) { open.OnAnswer(IDOK); },
    });
    // Read after the stop, so the comparison with the copied text relies on the school keeping its
    // code while m_shareStop alone marks the end.
    const CString code = document.GetSchool()->m_strShareCode;
    EXPECT_EQ(sharedText, GetPhrase(6603) + L" " + GetPhrase(6606) + L" " + GetPhrase(1765) + L" 1.");
    EXPECT_TRUE(codeRow);
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(CString(copied->c_str()), code);
    EXPECT_EQ(stopTip, GetPhrase(6609) + L"?");
    EXPECT_TRUE(timedOut) << "the balloon's time passing changes nothing";
    EXPECT_TRUE(stillShared) << "No changes nothing";
    EXPECT_FALSE(document.IsSharedFile());
    EXPECT_EQ(dialog.text, GetPhrase(6603) + L" " + GetPhrase(6604));
    EXPECT_TRUE(document.GetSchool()->m_shareStop);
}

}  // namespace
}  // namespace test
