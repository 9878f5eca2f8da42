/*
 * Checks the collection that describes editable properties as rows, and how a new row reaches the
 * schema of the kind that owns it. The fixture builds a test institution holding both the row
 * collection and the teachers, so a row passed to one can be looked up in the other. One test
 * reads the column definitions and the tree of modes; the others call Add with varying journal,
 * tree and newness arguments, then inspect the teachers' schema, the row's undo fields and the
 * journal's records.
 */
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsPropertyInfos.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

class SchemaRows : public testing::Test {
protected:
    // A property the user defines for teachers.
    static CObjPropertyInfo* NewRow()
    {
        // The owner kind passed here decides which collection's schema receives the row: the tests
        // add it through the row collection and find it under 300 among the teachers' infos.
        return new CObjPropertyInfo(300, kKindTeacher, L"shoe", L"Shoe size", L"u1", -1, 0, nullptr, L"40", false);
    }

    test::TestInstitution school;
    // Declared after the school because members are initialised in declaration order, and both
    // references come from calls on it.
    CObjsPropertyInfos& rows = school.AddCollection(std::make_unique<CObjsPropertyInfos>(&school));
    CObjs& teachers = school.Collection(kKindTeacher);
};

TEST_F(SchemaRows, DescribeWhatUsersEditOfARow)
{
    EXPECT_EQ(rows.m_strTag, CString(L"propertyinfos"));
    EXPECT_EQ(rows.m_strItemTag, CString(L"propertyinfo"));
    struct Field {
        int propId;
        const wchar_t* key;
        const wchar_t* attr;
    };
    const Field fields[] = {
        {kPropId, L"id", L"i"}, {kPropDeleted, L"del", L"x"}, {kPropName, L"name", L"N"},
        {kPropEnabled, L"enabled", L"en"}, {kPropXmlTag, L"xmltag", L"X"}, {kPropColWidth, L"colwidth", L"C"},
        {kPropOtherColWidths, L"othercolwidths", L"OC"}, {kPropPossibleValues, L"posvalues", L"pv"},
        {kPropModes, L"modes", L"mo"},
    };
    // Stops the test on a mismatch, because the loop below uses the row's index to read the
    // expected fields and a longer list would run past the array.
    ASSERT_EQ(rows.m_infos.GetCount(), static_cast<int>(std::size(fields)));
    for (int i = 0; i < rows.m_infos.GetCount(); ++i) {
        const CObjPropertyInfo& row = *rows.m_infos.GetAt(i);
        EXPECT_EQ(row.GetPropertyId(), fields[i].propId) << i;
        EXPECT_EQ(row.m_strId, CString(fields[i].key)) << i;
        EXPECT_EQ(row.m_strAttr, CString(fields[i].attr)) << i;
        EXPECT_EQ(row.m_nOwnerKind, kKindPropertyInfo) << i;
    }
    EXPECT_EQ(rows.m_infos.Find(kPropColWidth)->m_tip, CDataStringTipID(6090));

    // The modes row offers its two modes to check, below a heading.
    CDataTree& modes = rows.GetModesTree();
    EXPECT_EQ(rows.m_infos.Find(kPropModes)->m_pChoices, &modes);
    const CDataTreeNode* heading = modes.GetRoot()->GetFirstChild();
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetItem().GetText(), CString(L"Please choose:"));
    // Each mode is looked up by its number, not by its position. Mode 1 is not among the two
    // offered.
    for (const int mode : {0, 2}) {
        const CDataTreeNode* entry = modes.FindItemByData(static_cast<DWORD>(mode), nullptr, true);
        ASSERT_NE(entry, nullptr) << mode;
        EXPECT_NE(entry, heading);
        EXPECT_EQ(entry->GetItem().GetStyle(), CObjPropertyInfo::kCheckEntryStyle);
    }
    // Heading, first mode, second mode, then nothing: this rules out a third entry that the
    // lookups by number would not notice.
    EXPECT_EQ(heading->GetNext()->GetNext()->GetNext(), nullptr);

    // A row's modes check their entries, never the heading.
    CCtrlTreeChoices chosen;
    // The value holds only mode 0, so exactly one choice must come out. It has to be the entry
    // right after the heading, which also fixes mode 0 as the first entry.
    CObjProperty(kPropModes, CObjPropertyValue(CDataEnums{0})).ToTreeChoices(chosen, rows.m_infos.Find(kPropModes), true,
                                                                             nullptr);
    ASSERT_EQ(chosen.GetCount(), 1);
    EXPECT_EQ(chosen.GetAt(0).item, heading->GetNext());
}

TEST_F(SchemaRows, AddARowToTheSchemaOfItsKindAsAnUndoStepAddsObjects)
{
    test::TestUndoJournal undo;
    CDataTree tree(nullptr, 0);
    CDataTreeNode* kindNode = tree.InsertItem(L"Teachers", nullptr, nullptr, nullptr, false);
    CObjPropertyInfo* row = NewRow();
    // With a journal open and a tree node given, one call has to update the teachers' schema, put
    // an entry below the node and tie the row to that node's tree for undo.
    rows.Add(row, true, kindNode, true);

    EXPECT_EQ(teachers.m_infos.Find(300), row);
    EXPECT_TRUE(teachers.m_bSchemaChanged);
    EXPECT_TRUE(teachers.IsModified());
    ASSERT_NE(kindNode->GetFirstChild(), nullptr);
    EXPECT_EQ(kindNode->GetFirstChild()->GetItem().GetObject(), row);
    EXPECT_TRUE(row->m_undoAdded);
    EXPECT_EQ(row->m_pUndoTree, &tree);
    EXPECT_FALSE(row->IsDeleted());
    EXPECT_EQ(undo.CountRecords(*row, kPropDeleted), 1);  // it appeared
    // Undoing the step marks the row as deleted; the row object itself still exists and can be
    // read afterwards.
    undo.Undo();
    EXPECT_TRUE(row->IsDeleted());
}

TEST_F(SchemaRows, AddARowThatNoStepTakesOrThatIsNoNewOne)
{
    CObjPropertyInfo* quiet = NewRow();
    rows.Add(quiet, false, nullptr, true);  // no journal
    EXPECT_EQ(teachers.m_infos.Find(300), quiet);
    EXPECT_FALSE(quiet->m_undoAdded);
    EXPECT_FALSE(quiet->IsDeleted());

    // Opened only after the first row went in, so that Add ran without any journal.
    test::TestUndoJournal undo;
    CObjPropertyInfo* loaded = new CObjPropertyInfo(301, kKindTeacher, L"hat", L"Hat size", L"u2", -1, 0, nullptr,
                                                    L"", false);
    // The last argument is false here, unlike in the other calls. The row still enters the schema
    // and leaves one record, but it is not flagged as added by undo.
    rows.Add(loaded, true, nullptr, false);
    EXPECT_EQ(teachers.m_infos.Find(301), loaded);
    EXPECT_FALSE(loaded->m_undoAdded);
    EXPECT_EQ(undo.CountRecords(*loaded, kPropDeleted), 1);  // it appears all the same

    CObj other(kKindTeacher);
    rows.Add(&other, false, nullptr, true);  // no row: left alone
    // Rows 300 and 301 account for two of the four, the teachers' own infos for the rest; the
    // plain object must not raise the count.
    EXPECT_EQ(teachers.m_infos.GetCount(), 4);
}

}  // namespace
