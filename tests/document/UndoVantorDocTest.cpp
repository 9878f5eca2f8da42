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
#include "model/ViewOperationCodes.h"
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
        EXPECT_TRUE(WriteTimetableFile(m_path, L"secret"));
        InstallDocumentLookups();
    }
    ~UndoVantorDocTest() override
    {
        SetUndoLookup(nullptr);
        RemoveDocumentLookups();
    }

    // The journal of the document, for the threads that show it.
    void InstallJournal(CSchedUndo& journal)
    {
        s_journal = &journal;
        SetUndoLookup([]() -> CObjUndoJournal* { return GetCurrentDoc() != nullptr ? s_journal : nullptr; });
    }

    FileTestFolder m_folder;
    CString m_path = m_folder.Path(L"a.plorx8").c_str();
    CVantorFileDesc m_desc = TimetableDesc(m_path, L"secret");
    TestThreadMap m_map;
    TestViewLog m_log;

private:
    static inline CSchedUndo* s_journal = nullptr;
};

TEST_F(UndoVantorDocTest, AWindowStepsInItsUsersNameWhileAnotherWaitsForTheAutomaticMode)
{
    TestDocWindow first(m_map, m_log);
    TestDocWindow second(m_map, m_log);
    first.thread.m_userName = L"Ann";
    CVantorDoc* document = first.Open(m_desc);
    ASSERT_EQ(second.Open(m_desc), document);
    CSchedUndoVantorDoc side(*document);
    CSchedUndo journal(side);
    InstallJournal(journal);
    CObj* teacher = nullptr;
    first.Run([&] {
        document->GetSchool()->CreateCollections();
        std::unique_ptr<CObj> made = CObj::CreateObj(kKindTeacher);
        made->m_strId = L"T1";
        made->m_strName = L"Old";
        teacher = made.get();
        document->GetSchool()->GetObjs(kKindTeacher)->Add(made.release(), false, nullptr, false);
    });

    side.SetAutomaticOwner(first.Id());
    bool secondBegan = true;
    second.Run([&] { secondBegan = journal.BeginStep(nullptr, L"Rename", 0xFABFFF, RECT{}); });
    EXPECT_FALSE(secondBegan);
    EXPECT_FALSE(journal.HasOpenStep());

    CString holder;
    first.Run([&] {
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Rename", 0xFABFFF, RECT{}));
        holder = document->GetHolderName();
        teacher->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"New")));
        EXPECT_TRUE(journal.EndStep());
    });
    EXPECT_EQ(holder, CString(L"Ann"));
    EXPECT_EQ(document->GetThreadCount(), 0);
    const std::vector<int> stepCodes{kOpUndoStepBegun, kOpUndoStepEnded, kOpUpdateCommandState};
    EXPECT_EQ(first.ViewCodes(), stepCodes);
    EXPECT_EQ(second.ViewCodes(), stepCodes);

    document->SetModified(CVantorDoc::kAllParts, 0);
    first.Run([&] { journal.UndoLastStep(); });
    EXPECT_EQ(teacher->m_strName, CString(L"Old"));
    EXPECT_EQ(journal.GetRedoCount(), 1);
    EXPECT_NE(document->IsModified(CVantorDoc::kPartProperties), 0);
    side.SetAutomaticOwner(0);
    first.Run([&] { journal.ClearAll(); });
}

}  // namespace
}  // namespace test
