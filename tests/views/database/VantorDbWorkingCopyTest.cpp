/*
 * Checks that edits made in a working copy stay out of the document until Apply carries them over
 * as a single undo step. The fixture fills the document first and then copies it. A test changes
 * the copy's objects while the copy is the thread's institution, applies, and looks at the
 * document's own objects. Ids link the two sides, since the objects themselves are separate.
 * Results are compared by sibling order or by XML snapshots taken before and after.
 */
#include "views/database/VantorDbWorkingCopy.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjProperty.h"
#include "model/ObjRoom.h"
#include "model/ObjSubject.h"
#include "model/institution/ObjSchool.h"
#include "tests/document/TestDocEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

class DbWorkingCopyTest : public DocEditsTest {
protected:
    DbWorkingCopyTest()
    {
        AddShown(new CObjRoom(), L"R1", L"Room 1");
        AddShown(new CObjRoom(), L"R2", L"Room 2");
        AddShown(new CObjRoom(), L"R3", L"Room 3");
        AddShown(new CObjSubject(), L"S1", L"Maths");
        // Taken last: an object added to the document after this would be missing from the copy.
        m_copy.CopyFrom(*m_document);
    }

    // In the collection's trees, as a file read puts it.
    void AddShown(CObj* obj, const wchar_t* id, const wchar_t* name)
    {
        obj->m_strId = id;
        obj->m_strName = name;
        School().GetObjs(obj->m_kind)->Add(obj, true, nullptr, false);
    }

    // The result is dereferenced unchecked, so the id must exist in the copy; the same holds for
    // Own and the document.
    CObj& Working(const wchar_t* id) { return *m_copy.GetSchool().FindObjectById(id); }
    CObj& Own(const wchar_t* id) { return *School().FindObjectById(id); }

    static void Set(CObj& obj, int propId, const CObjPropertyValue& value)
    {
        obj.SetPropertyValue(CObjProperty(propId, value));
    }
    // A subject made in the copy as the subjects page makes one.
    CString AddWorkingSubject(const wchar_t* name)
    {
        // The subject is constructed and added while the copy is the thread's institution. The
        // scope ends with the method, so callers need not open one.
        const CObjInstitutionScope scope(&m_copy.GetSchool());
        auto* subject = new CObjSubject();
        subject->m_strId = m_copy.GetSchool().NewObjectId(CString());
        subject->m_strName = name;
        m_copy.GetSchool().GetObjs(kKindSubject)->Add(subject, true, nullptr, true);
        return subject->m_strId;
    }
    // The ids of the live objects of the kind in the order of the collection's own tree.
    static std::wstring Order(CObjSchool& school, int kind)
    {
        std::wstring ids;
        // Walks the first level of the tree only; nodes below a sibling are not visited. Every id
        // is followed by a space, which is why the expected strings end in one.
        for (CDataTreeNode* node = school.GetObjs(kind)->m_tree.GetRoot()->GetFirstChild(); node != nullptr;
             node = node->GetNext()) {
            CObj* obj = node->GetItem().GetItemObject();
            if (obj != nullptr && !obj->IsDeleted())
                ids += static_cast<LPCTSTR>(obj->m_strId + L" ");
        }
        return ids;
    }
    // The live objects of the resource kinds as the file stores them, the undone additions left out.
    std::string LiveSnapshot()
    {
        CDataMemoryXml xml;
        CDataXml::xml_node root = xml.CreateRoot(L"live");
        // Rooms come first, then subjects, both in list order rather than tree order, so a moved
        // sibling has to be checked with Order.
        for (const int kind : {kKindRoom, kKindSubject}) {
            CObjs& objs = *School().GetObjs(kind);
            for (POSITION pos = objs.m_list.GetHeadPosition(); pos != nullptr;) {
                CObj* obj = objs.m_list.GetNext(pos);
                if (!obj->IsDeleted())
                    obj->WriteXml(root.append_child(CDataXml::node_element));
            }
        }
        return XmlText(root);
    }
    bool Apply() { return m_copy.Apply(*m_document, 2665, RECT{1, 2, 3, 4}); }

    // Being a member of the derived fixture, it is destroyed before the base that holds the
    // document.
    CVantorDbWorkingCopy m_copy;
};

TEST_F(DbWorkingCopyTest, TheCopyHoldsTheDocumentsObjectsUnderTheirIdentifiersAsObjectsOfItsOwn)
{
    CObj& room = Working(L"R1");
    EXPECT_NE(&room, &Own(L"R1"));
    EXPECT_EQ(room.m_strName, L"Room 1");
    // The copied room must point to the copy's collection; a pointer left on the document's would
    // send later tree work there.
    EXPECT_EQ(room.m_pObjs, m_copy.GetSchool().GetObjs(kKindRoom));
    EXPECT_EQ(Order(m_copy.GetSchool(), kKindRoom), L"R1 R2 R3 ");
    // The thread's institution is the copy only inside its scope.
    {
        const CObjInstitutionScope scope = m_copy.Scope();
        EXPECT_EQ(GetCurrentSchool(), &m_copy.GetSchool());
    }
    EXPECT_EQ(GetCurrentSchool(), &School());
}

TEST_F(DbWorkingCopyTest, EditsInTheCopyLeaveTheDocumentAsItWasUntilApplied)
{
    const std::string before = Snapshot();
    {
        const CObjInstitutionScope scope = m_copy.Scope();
        Set(Working(L"R1"), kPropName, CObjPropertyValue(L"Hall"));
        Set(Working(L"R2"), kPropDeleted, CObjPropertyValue(true));
    }
    AddWorkingSubject(L"Physics");
    ExpectSameState(Snapshot(), before, "cancelled");
    // Edits in the copy must not be recorded in the document's journal either.
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 0);
}

TEST_F(DbWorkingCopyTest, ARenamedRoomAndANewSubjectReachTheDocumentAsOneStepThatOneUndoTakesBack)
{
    // Undo leaves the added subject in the document, marked deleted, so the comparison takes live
    // objects only.
    const std::string before = LiveSnapshot();
    {
        const CObjInstitutionScope scope = m_copy.Scope();
        Set(Working(L"R1"), kPropName, CObjPropertyValue(L"Hall"));
    }
    const CString subjectId = AddWorkingSubject(L"Physics");

    ASSERT_TRUE(Apply());
    EXPECT_EQ(Own(L"R1").m_strName, L"Hall");
    // The new subject keeps the id it got in the copy. The pointer is read again after the undo,
    // which marks the object deleted instead of destroying it.
    CObj* subject = School().FindObjectById(subjectId, kKindSubject);
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->m_strName, L"Physics");
    EXPECT_FALSE(subject->IsDeleted());
    ASSERT_EQ(m_document->GetUndo().GetUndoCount(), 1);
    EXPECT_FALSE(m_document->GetUndo().HasOpenStep());

    m_document->GetUndo().UndoLastStep();
    EXPECT_EQ(Own(L"R1").m_strName, L"Room 1");
    EXPECT_TRUE(subject->IsDeleted());
    ExpectSameState(LiveSnapshot(), before, "undone");
}

TEST_F(DbWorkingCopyTest, DeletedMarksAndTheOrderOfSiblingsReachTheDocumentAndUndoRestoresThem)
{
    {
        const CObjInstitutionScope scope = m_copy.Scope();
        Set(Working(L"R1"), kPropDeleted, CObjPropertyValue(true));
        CObj& third = Working(L"R3");
        // Puts R3 ahead of R2. With R1 deleted and skipped, Order then gives "R3 R2 "; where R3
        // stands relative to R1 is not checked.
        third.UpdateTreeNodes(true, third.FindTreeNode(&third.m_pObjs->m_tree));
    }
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(Own(L"R1").IsDeleted());
    EXPECT_EQ(Order(School(), kKindRoom), L"R3 R2 ");

    m_document->GetUndo().UndoLastStep();
    EXPECT_FALSE(Own(L"R1").IsDeleted());
    EXPECT_EQ(Order(School(), kKindRoom), L"R1 R2 R3 ");
}

TEST_F(DbWorkingCopyTest, AnApplyWithoutChangesLeavesAnEmptyStepThatTheJournalDrops)
{
    const std::string before = Snapshot();
    ASSERT_TRUE(Apply());
    ExpectSameState(Snapshot(), before, "applied unchanged");
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 0);
}

TEST_F(DbWorkingCopyTest, TheAppliedInstitutionWrittenToAFileAndReadAgainHoldsTheEdits)
{
    {
        const CObjInstitutionScope scope = m_copy.Scope();
        Set(Working(L"R2"), kPropName, CObjPropertyValue(L"Lab"));
    }
    const CString subjectId = AddWorkingSubject(L"Physics");
    ASSERT_TRUE(Apply());

    CDataContainerFile& container = *m_document->GetContainer();
    School().SaveXml(container);
    CDataContainerFile read;
    container.CopyTo(read);
    // A second institution, filled from the copied container alone, so the names found below must
    // have come through the written XML.
    CObjSchool again(false, CString());
    {
        const CObjInstitutionScope scope(&again);
        again.LoadXml(read);
    }
    ASSERT_NE(again.FindObjectById(L"R2"), nullptr);
    EXPECT_EQ(again.FindObjectById(L"R2")->m_strName, L"Lab");
    ASSERT_NE(again.FindObjectById(subjectId, kKindSubject), nullptr);
    EXPECT_EQ(again.FindObjectById(subjectId, kKindSubject)->m_strName, L"Physics");
    // Declared after the institution it points to, so it is destroyed first and the thread's
    // former institution is back before this one goes.
    const CObjInstitutionScope scope(&again);
    again.DeleteCollections();
}

}  // namespace
}  // namespace test
