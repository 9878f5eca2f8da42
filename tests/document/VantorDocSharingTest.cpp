#include "document/VantorDoc.h"

#include "document/VantorRemoteConnection.h"
#include "foundation/data/ObjKinds.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/WinApp.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestDocEditWindows.h"
#include "tests/document/TestSharedSteps.h"
#include "tests/document/TestSharingWindows.h"
#include "tests/support/EnglishVocabulary.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <atomic>

namespace test {
namespace {

constexpr RECT kSolverButton{10, 20, 30, 40};

bool BeginsStep(TestDocWindow& window, CVantorDoc* document)
{
    return BeginsStepAt(window, document, kSolverButton);
}

bool SetsAutomaticOwner(TestDocWindow& window, CVantorDoc* document, bool start)
{
    return SetsAutomaticOwnerAt(window, document, start, kSolverButton);
}

// Two windows of one local document, in the English vocabulary.
class AutomaticReservationTest : public DocEditWindowsTest {
protected:
    CWinApp m_app{L"AutomaticReservationTest"};
    EnglishVocabulary m_english{m_app};
    AnsweringMessageWindow m_messages{0};
};

TEST_F(AutomaticReservationTest, WhileOneWindowRunsTheAutomaticModeTheOtherCannotBeginAStep)
{
    ASSERT_TRUE(SetsAutomaticOwner(m_first, m_document, true));
    EXPECT_TRUE(BeginsStep(m_first, m_document));
    EXPECT_FALSE(BeginsStep(m_second, m_document));

    // The wait message names no user and stays open without an answer.
    ASSERT_EQ(m_messages.modeless.size(), 1u);
    const CSchedMessageParams& shown = m_messages.modeless[0];
    EXPECT_EQ(WaitMessageText(shown), GetPhrase(5489));
    EXPECT_EQ(shown.m_caption, GetPhrase(3433));
    EXPECT_EQ(shown.m_anchor, kSolverButton);
    EXPECT_EQ(shown.m_owner, m_second.thread.m_mainWnd);
    EXPECT_EQ(shown.m_options, 29505u);
    EXPECT_EQ(shown.m_size, (SIZE{300, 170}));
    EXPECT_EQ(shown.m_buttons, (std::array<int, 5>{4, 10, 10, 10, 10}));
    EXPECT_TRUE(shown.m_text.Right(static_cast<int>(wcslen(L"}+{2}"))) == L"}+{2}");
    EXPECT_NE(shown.m_text.Find(L"] " + GetPhrase(3677) + L"}"), -1);
    EXPECT_TRUE(m_messages.anchors.empty());

    // Released from a window without a sharing client, the reservation goes whoever made it.
    EXPECT_TRUE(SetsAutomaticOwner(m_second, m_document, false));
    EXPECT_TRUE(BeginsStep(m_second, m_document));
}

// A reservation that cannot be made answers false and leaves the document as it was.
TEST_F(AutomaticReservationTest, ARefusedReservationAnswersFalseAndReservesNothing)
{
    const struct RefusedReservationCase {
        const char* what;
        bool firstHolds;
    } cases[] = {{"off an application thread", false}, {"while the other window holds it", true}};
    for (const RefusedReservationCase& c : cases) {
        if (c.firstHolds) {
            ASSERT_TRUE(SetsAutomaticOwner(m_first, m_document, true));
        }
        const bool reserved = c.firstHolds ? SetsAutomaticOwner(m_second, m_document, true)
                                           : m_document->SetAutomaticOwner(true, kSolverButton);
        EXPECT_FALSE(reserved) << c.what;
        EXPECT_TRUE(BeginsStep(m_first, m_document)) << c.what;
        EXPECT_EQ(BeginsStep(m_second, m_document), !c.firstHolds) << c.what;
        EXPECT_TRUE(SetsAutomaticOwner(m_first, m_document, false));
    }
}

// What a window's journal keeps for its next depth end, as a step received while it cannot be applied,
// is not lost when that window closes first: the window still showing the document runs it.
TEST_F(AutomaticReservationTest, WorkKeptForAWindowThreadThatClosesRunsAtTheOtherWindowsNextDepthEnd)
{
    ASSERT_TRUE(SetsAutomaticOwner(m_first, m_document, true));
    std::atomic<int> tries = 0;
    std::atomic<DWORD> ranOn = 0;
    m_second.Run([&] {
        CSchedUndo& journal = m_document->GetUndo();
        // As a received step is applied: in a depth of its own, which the reservation refuses here.
        journal.RunOutsideDepths([&journal, &tries, &ranOn] {
            ++tries;
            if (!journal.BeginDepth(CString(), false, RECT{}))
                return false;
            ranOn = GetCurrentThreadId();
            journal.EndDepth();
            return true;
        });
    });
    ASSERT_EQ(tries, 1);
    ASSERT_EQ(ranOn, 0u);
    m_second.Close();
    EXPECT_TRUE(BeginsStep(m_first, m_document));
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(ranOn, m_first.Id());
}

// The relay's own cases; those that the sessions share run through both in tests/sharing/SharedDocumentTest.cpp.
class SharedDocumentTest : public SharingWindowsTest {
protected:
    // The relay's file gets a teacher that neither document has.
    void AddServerTeacher()
    {
        CDataMemoryXml teachers;
        teachers.CreateEmpty().parse_string(L"<T><t i=\"T9\" N=\"Zed\"/></T>");
        ASSERT_TRUE(m_relay.File().WriteXml(teachers, L"T"));
    }

    AnsweringMessageWindow m_messages{0};
};

TEST_F(SharedDocumentTest, TheWaitMessageNamesTheUserOnASecondLineOnlyWhenThereIsOne)
{
    struct WaitForUserCase {
        const wchar_t* user;
        const wchar_t* secondLine;
    };
    ASSERT_FALSE(GetPhrase(5489).IsEmpty());
    for (const WaitForUserCase c : {WaitForUserCase{L"Ann", L"\nUsername: Ann."}, WaitForUserCase{L"", L""}}) {
        m_messages.modeless.clear();
        CSchedUndo::ShowWaitForUser(c.user, kSolverButton);
        ASSERT_EQ(m_messages.modeless.size(), 1u);
        EXPECT_EQ(WaitMessageText(m_messages.modeless[0]), GetPhrase(5489) + c.secondLine) << c.user;
    }
}

TEST_F(SharedDocumentTest, AFileThatDoesNotArriveLeavesTheWaitToTimeOut)
{
    m_relay.DropNextReply(CVantorRemoteConnection::kMessageDocument);
    int waited = -1;
    m_second.Run([&] {
        m_relay.SendDocument(m_secondClient, 78);
        waited = m_secondClient.WaitForReply(CVantorRemoteConnection::kMessageDocument, 78, L"", RECT{});
    });
    EXPECT_EQ(waited, CVantorRemoteConnection::kReplyTimedOut);
}

TEST_F(SharedDocumentTest, AFileThatArrivesDuringAModalWaitInTheOwnDepthIsReadAfterIt)
{
    AddServerTeacher();
    m_messages.whileShown = &AnsweringMessageWindow::ServeQueue;
    m_second.Run([this] {
        CSchedUndo& journal = m_secondDocument->GetUndo();
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Own", 0xFABFFF, RECT{}));
        m_relay.SendDocument(m_secondClient, 0);
        ShowSchedMessage(CSchedMessageParams{});
        EXPECT_EQ(m_secondDocument->GetSchool()->FindObjectById(L"T9", kKindTeacher), nullptr);
        journal.EndStep();
        EXPECT_NE(m_secondDocument->GetSchool()->FindObjectById(L"T9", kKindTeacher), nullptr);
        EXPECT_EQ(journal.GetUndoCount(), 0);
    });
}

}  // namespace
}  // namespace test
