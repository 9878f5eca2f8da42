// Delete All and Move All of a document opened from the disk: the stored day parts are edited and the
// contents read again from them, with nothing left to undo. Through the sharing server the server
// does the work, and the document changes as its file arrives.

#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/SchedTime.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "schedule/bulk/MoveAllSettings.h"
#include "schedule/bulk/SchedPartsBulk.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestSharedFileClients.h"
#include "tests/document/TestSharingRelay.h"
#include "tests/document/TestSharingWindows.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>

namespace test {
namespace {

// The file holds A1's lesson on Monday and this one on Tuesday.
constexpr const wchar_t* kBulkFixatedLessonOfA2 = L"<x><c l=\"10:00\" n=\"0:45\" a=\"A2\" f=\"1\"/></x>";

class DocBulkTest : public DocFileSchoolTest {
protected:
    DocBulkTest()
    {
        EXPECT_TRUE(WriteTimetableParts(Path(L"bulk.plorx8"), L"",
                                        {{L"", kFileCalendarPart},
                                         {L"", kFileActivitiesPart},
                                         {L"schedule\\D1", kLessonOfA1},
                                         {L"schedule\\D2", kBulkFixatedLessonOfA2}}));
        LeaveDocument(m_thread);
        m_document = GetOrCreateDocument(TimetableDesc(Path(L"bulk.plorx8"), CString()), nullptr);
        EXPECT_EQ(m_document->GetOpenStatus(), CVantorDoc::kOpenLoaded);
        m_document->InitializeContents();
    }

    CDataObj Ref(const wchar_t* id) { return School().FindObjectById(id)->m_selfRef; }
    // The document's cells of the activity on the day.
    int BulkCellsOn(const wchar_t* activity, const wchar_t* day)
    {
        const CSchedTime wholeDay(Ref(day), 0, 1440);
        return m_document->GetSchedules().GetCells(Ref(activity), wholeDay, CSchedCellQuery()).GetCount(true);
    }
    bool HasPart(const wchar_t* name) { return !m_document->GetContainer()->ReadXml(name).GetRootElement().empty(); }

    // A lesson of A2 on Monday placed in a step of the journal, and so never stored.
    void PlaceSessionLesson()
    {
        ASSERT_TRUE(m_document->GetUndo().BeginStep(nullptr, L"Place", 0xFABFFF, RECT{}));
        CSchedCell cell(Ref(L"A2"));
        cell.m_time = CSchedTime(Ref(L"D1"), 600, 645);
        m_document->PlaceCell(cell, false, false, nullptr, nullptr, nullptr);
        m_document->GetUndo().EndStep();
        ASSERT_EQ(m_document->GetUndo().GetUndoCount(), 1);
        ASSERT_EQ(BulkCellsOn(L"A2", L"D1"), 1);
    }

    CMoveAllSettings MondayOntoTuesday(int mode)
    {
        CMoveAllSettings settings;
        settings.m_sourceTerm = Ref(L"Y1");
        settings.m_targetTerm = Ref(L"Y1");
        settings.m_sourceDays = CDataObjs(Ref(L"D1"));
        settings.m_targetDays = CDataObjs(Ref(L"D2"));
        settings.m_mode = mode;
        return settings;
    }
};

TEST_F(DocBulkTest, DeleteAllEditsTheStoredPartsAndReadsThemAgainWithNothingToUndo)
{
    PlaceSessionLesson();
    m_document->DeleteAll(true, false, false, false, false, nullptr);

    EXPECT_FALSE(HasPart(L"schedule\\D1")) << "nothing stayed on Monday";
    EXPECT_TRUE(HasPart(L"schedule\\D2"));
    EXPECT_EQ(BulkCellsOn(L"A1", L"D1"), 0);
    EXPECT_EQ(BulkCellsOn(L"A2", L"D1"), 0);
    EXPECT_EQ(BulkCellsOn(L"A2", L"D2"), 1) << "a fixated lesson is no lesson to delete";
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 0);
    EXPECT_EQ(m_document->GetUndo().GetRedoCount(), 0);
    EXPECT_TRUE(m_document->GetUndo().GetUndoTitle().IsEmpty());
    // Read again, the contents differ from the file on the disk.
    EXPECT_NE(m_document->IsModified(CVantorDoc::kPartWholeContent), 0);
}

TEST_F(DocBulkTest, WhatTheSessionDidNotStoreIsGoneAfterwards)
{
    PlaceSessionLesson();
    // Unblock All finds nothing to remove, yet the lesson placed in the session goes with the reading.
    m_document->DeleteAll(false, false, true, false, false, nullptr);
    EXPECT_EQ(BulkCellsOn(L"A1", L"D1"), 1);
    EXPECT_EQ(BulkCellsOn(L"A2", L"D2"), 1);
    EXPECT_EQ(BulkCellsOn(L"A2", L"D1"), 0);
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 0);
}

TEST_F(DocBulkTest, MoveAllCopiesTheStoredDayAndTheCopiesTakeNewActivitiesFromTheDocument)
{
    CMoveAllSettings copy = MondayOntoTuesday(CMoveAllSettings::kModeCopy);
    m_document->MoveAll(&copy);
    EXPECT_EQ(BulkCellsOn(L"A1", L"D1"), 1);
    EXPECT_EQ(BulkCellsOn(L"A1", L"D2"), 1);
    EXPECT_EQ(BulkCellsOn(L"A2", L"D2"), 0) << "the target was emptied first";
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 0);

    const int activities = School().GetObjs(kKindActivity)->m_list.GetCount();
    CMoveAllSettings renewing = MondayOntoTuesday(CMoveAllSettings::kModeCopyNew);
    m_document->MoveAll(&renewing);
    ASSERT_EQ(School().GetObjs(kKindActivity)->m_list.GetCount(), activities + 1);
    CDataObjs all;
    School().GetObjs(kKindActivity)->GetAllRefs(all);
    for (int i = 0; i < all.GetCount(); ++i) {
        const CString id = all.GetAt(i).m_pObj->m_strId;
        if (id != L"A1" && id != L"A2") {
            EXPECT_EQ(BulkCellsOn(id, L"D2"), 1) << "the new activity has the copy";
        }
    }
    EXPECT_EQ(BulkCellsOn(L"A1", L"D2"), 0);
    EXPECT_EQ(BulkCellsOn(L"A1", L"D1"), 1);
}

// The shared file of the user Ann, whose lock the user Bob holds, shown in a window, with a lesson of
// A1 on Monday placed in an undo step of the session.
class DocBulkSharedFileTest : public DocFileSchoolTest {
protected:
    DocBulkSharedFileTest()
    {
        m_folder.MakeFolder("home/Share/C0DE");
        EXPECT_TRUE(WriteTimetableParts(
            m_path, L"",
            {{L"school", L"<school share-file=\"plan.plorx8\" share-code=\"C0DE\" share-version=\"3\" share-stop=\"0\"/>"},
             {L"", kFileCalendarPart},
             {L"", kFileActivitiesPart},
             {L"schedule\\D1", kLessonOfA1}}));
        m_shown = m_window.Open(TimetableDesc(m_path, CString()));
        m_window.Run([this] {
            m_shown->InitializeContents();
            ASSERT_TRUE(m_shown->GetUndo().BeginStep(nullptr, L"Place", 0xFABFFF, RECT{}));
            CSchedCell cell(Ref(L"A2"));
            cell.m_time = CSchedTime(Ref(L"D1"), 600, 645);
            m_shown->PlaceCell(cell, false, false, nullptr, nullptr, nullptr);
            m_shown->GetUndo().EndStep();
        });
        TestSharedFileClients::WriteLock(m_path, L"Bob", std::nullopt);
    }

    // On the window's thread.
    CDataObj Ref(const wchar_t* id) { return m_shown->GetSchool()->FindObjectById(id)->m_selfRef; }
    int LessonsOn(const wchar_t* activity, const wchar_t* day)
    {
        const CSchedTime wholeDay(Ref(day), 0, 1440);
        return m_shown->GetSchedules().GetCells(Ref(activity), wholeDay, CSchedCellQuery()).GetCount(true);
    }

    CString m_path = Path(L"home\\Share\\C0DE\\plan.plorx8");
    TestSharedFileClients m_clients{L"Ann"};
    TestViewLog m_log;
    TestDocWindow m_window{m_map, m_log};
    CVantorDoc* m_shown = nullptr;
};

TEST_F(DocBulkSharedFileTest, WhileAnotherUserHoldsTheFilesLockNeitherCommandChangesAnything)
{
    const struct RefusedBulkCase {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"Delete All", [this] { m_shown->DeleteAll(true, false, false, false, false, nullptr); }},
        {"Move All",
         [this] {
             CMoveAllSettings settings;
             settings.m_sourceTerm = Ref(L"Y1");
             settings.m_targetTerm = settings.m_sourceTerm;
             settings.m_sourceDays = CDataObjs(Ref(L"D1"));
             settings.m_targetDays = CDataObjs(Ref(L"D2"));
             settings.m_mode = CMoveAllSettings::kModeMove;
             m_shown->MoveAll(&settings);
         }},
    };
    for (const RefusedBulkCase& c : cases) {
        const std::size_t asked = m_clients.m_lockButtons.size();
        m_window.Run([&] {
            c.run();
            EXPECT_EQ(LessonsOn(L"A1", L"D1"), 1) << c.what;
            EXPECT_EQ(LessonsOn(L"A1", L"D2"), 0) << c.what;
            EXPECT_EQ(LessonsOn(L"A2", L"D1"), 1) << c.what << ": the session's lesson was not read away";
            EXPECT_EQ(m_shown->GetUndo().GetUndoCount(), 1) << c.what;
            EXPECT_FALSE(m_shown->GetContainer()->ReadXml(L"schedule\\D1").GetRootElement().empty()) << c.what;
            EXPECT_EQ(m_shown->GetThreadCount(), 0) << c.what;
        });
        EXPECT_EQ(m_clients.m_lockButtons.size(), asked + 1) << c.what;
        EXPECT_EQ(TestSharedFileClients::ReadLockHolder(m_path), CString(L"Bob")) << c.what;
    }
}

// Two users of a shared file whose server carries Delete All and Move All out on its own copy and
// sends the file back to the user who asked.
class DocBulkSharingTest : public SharingWindowsTest {
protected:
    DocBulkSharingTest()
    {
        const CString path = m_folder.Path(L"served.plorx8").c_str();
        EXPECT_TRUE(WriteTimetableParts(path, L"",
                                        {{L"", kFileCalendarPart},
                                         {L"", kFileActivitiesPart},
                                         {L"schedule\\D1", kLessonOfA1},
                                         {L"schedule\\D2", kBulkFixatedLessonOfA2}}));
        EXPECT_TRUE(m_relay.File().ReadFromFile(path));
        for (TestSharingClient* client : {&m_firstClient, &m_secondClient}) {
            m_relay.SendDocument(*client, 0);
            EXPECT_TRUE(client->ApplyDeliveries());
        }
        m_first.thread.m_buttonRects[kBulkEditCommand] = RECT{10, 20, 30, 40};
        m_relay.SetDeleteAllHandler(
            [this](TestSharingClient& from, int sequence, const CSchedPartsBulk::CDeleteChoices& choices,
                   const CSchedFilter* filter) {
                m_lessonsWhenAsked = LessonsOf(m_firstDocument, L"A1", L"D1");
                CSchedPartsBulk(m_relay.File()).DeleteCellsInParts(choices, filter);
                m_relay.SendDocument(from, sequence);
            });
        m_relay.SetMoveAllHandler([this](TestSharingClient& from, int sequence, const CMoveAllSettings& settings) {
            m_lessonsWhenAsked = LessonsOf(m_firstDocument, L"A1", L"D2");
            CMoveAllSettings carried = settings;
            CSchedPartsBulk(m_relay.File()).MoveCellsInParts(carried);
            m_relay.SendDocument(from, sequence);
        });
    }

    // Read on the calling thread, the first window's; -1 when the activity or the day is gone.
    static int LessonsOf(CVantorDoc* document, const wchar_t* activity, const wchar_t* day)
    {
        const CObjSchool& school = *document->GetSchool();
        const CObj* activityObj = school.FindObjectById(activity);
        const CObj* dayObj = school.FindObjectById(day);
        if (activityObj == nullptr || dayObj == nullptr)
            return -1;
        const CSchedTime wholeDay(dayObj->m_selfRef, 0, 1440);
        return document->GetSchedules().GetCells(activityObj->m_selfRef, wholeDay, CSchedCellQuery()).GetCount(true);
    }
    int FirstLessonsOf(const wchar_t* activity, const wchar_t* day)
    {
        int lessons = 0;
        m_first.Run([&] { lessons = LessonsOf(m_firstDocument, activity, day); });
        return lessons;
    }

    static constexpr UINT kBulkEditCommand = 3962;
    FileTestFolder m_folder;
    int m_lessonsWhenAsked = -1;
};

TEST_F(DocBulkSharingTest, DeleteAllChangesNothingUntilTheServersFileArrives)
{
    ASSERT_EQ(FirstLessonsOf(L"A1", L"D1"), 1);
    m_first.Run([this] { m_firstDocument->DeleteAll(true, false, false, false, false, nullptr); });
    EXPECT_EQ(m_lessonsWhenAsked, 1) << "the request went out before anything changed";
    EXPECT_EQ(FirstLessonsOf(L"A1", L"D1"), 0);
    EXPECT_EQ(FirstLessonsOf(L"A2", L"D2"), 1);
    // The write lock's wait comes first.
    ASSERT_FALSE(m_firstClient.WaitTexts().empty());
    EXPECT_EQ(m_firstClient.WaitTexts().back(), CString(L"Please wait for the server to acknowledge."));
    int undoSteps = -1;
    m_first.Run([&] { undoSteps = m_firstDocument->GetUndo().GetUndoCount(); });
    EXPECT_EQ(undoSteps, 0);
    EXPECT_EQ(m_relay.LockHolder(), nullptr) << "the depth closed once the file came";
}

TEST_F(DocBulkSharingTest, DeleteAllHoldsTheServersLockUntilTheChangedFileArrives)
{
    // The server's file comes only once the request has returned, as a real server's does, and finds
    // who holds the server's write lock then.
    constexpr UINT kFileArrives = WM_USER + 1;
    TestSharingClient* to = nullptr;
    int sequence = 0;
    const TestSharingClient* holderOnArrival = nullptr;
    ScriptedWindow server([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kFileArrives)
            return std::nullopt;
        holderOnArrival = m_relay.LockHolder();
        m_relay.SendDocument(*to, sequence);
        return 0;
    });
    HWND window = nullptr;
    m_first.Run([&] { window = server.Create(); });
    m_relay.SetDeleteAllHandler([&](TestSharingClient& from, int request,
                                    const CSchedPartsBulk::CDeleteChoices& choices, const CSchedFilter* filter) {
        CSchedPartsBulk(m_relay.File()).DeleteCellsInParts(choices, filter);
        to = &from;
        sequence = request;
        PostMessage(window, kFileArrives, 0, 0);
    });
    m_first.Run([this] { m_firstDocument->DeleteAll(true, false, false, false, false, nullptr); });
    EXPECT_EQ(holderOnArrival, &m_firstClient) << "no other user's edit could come in between";
    EXPECT_EQ(FirstLessonsOf(L"A1", L"D1"), 0) << "the file was applied as the depth ended";
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
    m_first.Run([&] { DestroyWindow(window); });
}

TEST_F(DocBulkSharingTest, ADroppedReplyLeavesTheDocumentAsItWas)
{
    m_relay.DropNextReply(CVantorRemoteConnection::kMessageDocument);
    m_first.Run([this] { m_firstDocument->DeleteAll(true, true, true, true, true, nullptr); });
    EXPECT_EQ(FirstLessonsOf(L"A1", L"D1"), 1);
    EXPECT_EQ(FirstLessonsOf(L"A2", L"D2"), 1);
    ASSERT_FALSE(m_firstClient.WaitTexts().empty());
    EXPECT_EQ(m_firstClient.WaitTexts().back(), CString(L"Please wait for the server to acknowledge."));
}

TEST_F(DocBulkSharingTest, WhileAnotherUserHoldsTheWriteLockNothingIsAsked)
{
    // The other user's lock as the server sees it.
    m_relay.LockRequested(m_secondClient, L"Hold");
    ASSERT_EQ(m_relay.LockHolder(), &m_secondClient);
    m_first.Run([this] { m_firstDocument->DeleteAll(true, true, true, true, true, nullptr); });
    m_relay.LockReleased(m_secondClient);
    EXPECT_EQ(m_lessonsWhenAsked, -1);
    EXPECT_EQ(FirstLessonsOf(L"A1", L"D1"), 1);
}

TEST_F(DocBulkSharingTest, MoveAllIsCarriedOutByTheServer)
{
    CMoveAllSettings settings;
    m_first.Run([&] {
        const CObjSchool& school = *m_firstDocument->GetSchool();
        settings.m_sourceTerm = school.FindObjectById(L"Y1")->m_selfRef;
        settings.m_targetTerm = settings.m_sourceTerm;
        settings.m_sourceDays = CDataObjs(school.FindObjectById(L"D1")->m_selfRef);
        settings.m_targetDays = CDataObjs(school.FindObjectById(L"D2")->m_selfRef);
        settings.m_mode = CMoveAllSettings::kModeMove;
        m_firstDocument->MoveAll(&settings);
    });
    EXPECT_EQ(m_lessonsWhenAsked, 0);
    EXPECT_EQ(FirstLessonsOf(L"A1", L"D2"), 1);
    EXPECT_EQ(FirstLessonsOf(L"A1", L"D1"), 0);
}

}  // namespace
}  // namespace test
