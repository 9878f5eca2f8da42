// The journal over the timetable document: steps taken on the threads of the document's windows, under
// the document's write lock in the user's name, told to every view; a window is refused while another
// has the document in the automatic mode.

#include "document/SchedUndo.h"
#include "document/SchedUndoVantorDoc.h"
#include "document/VantorDoc.h"
#include "document/VantorDocLookups.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjUndoJournal.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test {
namespace {

class UndoVantorDocTest : public testing::Test {
protected:
    UndoVantorDocTest()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and gtest
        // does not allow that in a constructor.
        EXPECT_TRUE(WriteTimetableFile(m_path, L"secret"));
        InstallDocumentLookups();
    }
    ~UndoVantorDocTest() override { RemoveDocumentLookups(); }

    // The file's one document, shown by both windows; the first window's user is Ann.
    CVantorDoc* OpenInBoth(TestDocWindow& first, TestDocWindow& second)
    {
        first.thread.m_userName = L"Ann";
        CVantorDoc* document = first.Open(m_desc);
        // Both windows must get the same pointer for the same descriptor. Otherwise the result is
        // null and the test stops at its ASSERT_NE.
        return second.Open(m_desc) == document ? document : nullptr;
    }

    // The order of these members matters: the path is built from the folder and the descriptor
    // from the path. The windows of the tests are locals built on the map and the log, and so are
    // gone before them.
    FileTestFolder m_folder;
    CString m_path = m_folder.Path(L"a.plorx8").c_str();
    CVantorFileDesc m_desc = TimetableDesc(m_path, L"secret");
    TestThreadMap m_map;
    TestViewLog m_log;
};

TEST_F(UndoVantorDocTest, AWindowStepsInItsUsersNameWhileAnotherWaitsForTheAutomaticMode)
{
    TestDocWindow first(m_map, m_log);
    TestDocWindow second(m_map, m_log);
    CVantorDoc* document = OpenInBoth(first, second);
    ASSERT_NE(document, nullptr);
    CSchedUndoVantorDoc& side = document->GetUndoDocument();
    CSchedUndo& journal = document->GetUndo();
    CObj* teacher = nullptr;
    // The teacher is made on the first window's thread with no step open, so the journal has
    // nothing of it to undo.
    first.Run([&] {
        EXPECT_EQ(GetCurrentUndo(), &journal);
        document->GetSchool()->CreateCollections();
        std::unique_ptr<CObj> made = CObj::CreateObj(kKindTeacher);
        made->m_strId = L"T1";
        made->m_strName = L"Old";
        teacher = made.get();
        // The collection takes ownership through release(); the raw pointer was taken before that
        // and serves the rest of the test.
        document->GetSchool()->GetObjs(kKindTeacher)->Add(made.release(), false, nullptr, false);
    });

    side.SetAutomaticOwner(first.Id());
    // Starts as true, so that only a real refusal inside Run can turn it false.
    bool secondBegan = true;
    second.Run([&] { secondBegan = journal.BeginStep(nullptr, L"Rename", 0xFABFFF, RECT{}); });
    EXPECT_FALSE(secondBegan);
    EXPECT_FALSE(journal.HasOpenStep());

    CString holder;
    first.Run([&] {
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Rename", 0xFABFFF, RECT{}));
        // The name is read while the step is open, as EndStep gives the lock back; the count of 0
        // below shows that.
        holder = document->GetHolderName();
        teacher->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"New")));
        EXPECT_TRUE(journal.EndStep());
    });
    EXPECT_EQ(holder, CString(L"Ann"));
    EXPECT_EQ(document->GetThreadCount(), 0);
    // There is one begun and one ended code, so the refused attempt of the second window announced
    // no step. Both windows get the same list in the same order, the one that took the step
    // included.
    const std::vector<int> stepCodes{kOpEditBegun,          kOpUndoStepBegun, kOpUndoStepEnded, kOpStepApplied,
                                     kOpUpdateCommandState, kOpStepTip,       kOpUpdateCommandState};
    EXPECT_EQ(first.ViewCodes(), stepCodes);
    EXPECT_EQ(second.ViewCodes(), stepCodes);

    // Clears the marks the rename left, so that the mark on the properties found below must come
    // from the undo.
    document->SetModified(CVantorDoc::kAllParts, 0);
    first.Run([&] { journal.UndoLastStep(); });
    EXPECT_EQ(teacher->m_strName, CString(L"Old"));
    EXPECT_EQ(journal.GetRedoCount(), 1);
    EXPECT_NE(document->IsModified(CVantorDoc::kPartProperties), 0);
    side.SetAutomaticOwner(0);
    first.Run([&] { journal.ClearAll(); });
}

TEST_F(UndoVantorDocTest, TheTreesDepthIsTheJournalsInTheUsersNameAndRefusedDuringTheAutomaticMode)
{
    TestDocWindow first(m_map, m_log);
    TestDocWindow second(m_map, m_log);
    CVantorDoc* document = OpenInBoth(first, second);
    ASSERT_NE(document, nullptr);
    document->GetUndoDocument().SetAutomaticOwner(first.Id());

    bool secondBegan = true;
    // A refused begin must not be paired with an end: it leaves no hold on the document, as the
    // count of 0 shows.
    second.Run([&] { secondBegan = document->BeginUndoDepth(L"Sort", false, nullptr); });
    EXPECT_FALSE(secondBegan);
    EXPECT_EQ(document->GetThreadCount(), 0);

    CString holder;
    first.Run([&] {
        ASSERT_TRUE(document->BeginUndoDepth(L"Sort", false, nullptr));
        // Depths nest. Two begins and one end leave a depth of 1, at which Ann still holds the
        // document; the second end brings it to 0 and frees it.
        ASSERT_TRUE(document->BeginUndoDepth(L"Sort", false, nullptr));
        document->EndUndoDepth();
        holder = document->GetHolderName();
        document->EndUndoDepth();
    });
    EXPECT_EQ(holder, CString(L"Ann"));
    EXPECT_EQ(document->GetThreadCount(), 0);
    document->GetUndoDocument().SetAutomaticOwner(0);
}

}  // namespace
}  // namespace test
