/*
 * Tests one row of a property schema: the flags it takes by default, its column widths, caption,
 * possible values and XML element, and the translation between property ids and keys. The fixture
 * puts a teacher and a group collection into a test institution, and several tests work on the
 * teachers' "groups" row, whose width texts use keys of the groups' schema. Rows reach the
 * institution without being handed it, so it must exist before a row builds choices. Values go in
 * through setters and come back through members, getters or a written element.
 */
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyKeys.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Teachers with a row for their groups, and groups whose schema knows the keys "short" and "name".
class SchemaRow : public testing::Test {
protected:
    SchemaRow()
    {
        groups.m_infos.Add(Row(246, kKindGroup, L"name", -1));
        groups.m_infos.Add(Row(250, kKindGroup, L"short", -1));
        groups.m_infos.Add(Row(256, kKindGroup, L"note", -1));
        // The schema owns the row and groupsRow borrows it. Because the row refers to groups, the
        // keys in its width texts are looked up in the groups' schema.
        groupsRow = teachers.m_infos.Add(Row(69, kKindTeacher, L"groups", kKindGroup));
    }

    static std::unique_ptr<CObjPropertyInfo> Row(int propId, int ownerKind, const wchar_t* key, int refKind,
                                                 int flags = 0)
    {
        return std::make_unique<CObjPropertyInfo>(propId, ownerKind, key, 1772, key, refKind, flags, nullptr, L"",
                                                  false);
    }

    // The row's element as the stored schema holds it.
    static std::string Written(CObjPropertyInfo& row)
    {
        CDataMemoryXml part;
        CDataXml::xml_node root = part.CreateRoot(L"G");
        row.WriteXml(root.append_child(CDataXml::node_element));
        const std::string text = test::XmlText(root);
        const std::size_t start = text.find("<p ");
        // Without a newline the subtraction gives a huge count and substr stops at the end of the
        // text; without "<p " substr throws and the test fails.
        return text.substr(start, text.find('\n', start) - start);
    }

    static void Read(CObjPropertyInfo& row, const std::string& element)
    {
        // The wrapping root lets the element be picked by position, so an element with another
        // name can be read too.
        const CDataMemoryXml part = test::ParseXml("<G>" + element + "</G>");
        row.ReadXml(part.GetRootElement().child_at(0));
    }

    // Has to come first, since the two references below are bound through it.
    test::TestInstitution school;
    CObjs& teachers = school.Collection(kKindTeacher);
    CObjs& groups = school.Collection(kKindGroup);
    CObjPropertyInfo* groupsRow = nullptr;
};

TEST_F(SchemaRow, TakesTheRowFlagsOfItsValueTypeWhenGivenNone)
{
    struct Case {
        int propId;
        int flags;
        int rowFlags;
    };
    // Flags of 0 ask for the default of the value type: 1 for a bool (2), a reference (30) and an
    // enumeration (154), 2 for a list (40) and per-object lists (113), 0 for the number, text,
    // colour and set. Flags that are given stay as they are: 0x400 on the bool does not gain the
    // 1.
    const Case cases[] = {
        {2, 0, 1},   {30, 0, 1},  {154, 0, 1},  {40, 0, 2},     {113, 0, 2},  {120, 0, 0},
        {246, 0, 0}, {26, 0, 0},  {187, 0, 0},  {40, 0x802, 0x802}, {2, 0x400, 0x400},
    };
    for (const Case& c : cases) {
        const CObjPropertyInfo row(c.propId, kKindTeacher, L"k", 0, L"", -1, c.flags, nullptr, L"", false);
        EXPECT_EQ(row.m_nRefFlags, c.rowFlags) << c.propId;
        EXPECT_EQ(CObjProperty(row).GetRowFlags(), c.rowFlags) << c.propId;
    }
    EXPECT_TRUE(Row(298, kKindTeacher, L"custom", -1)->m_bExtra);
    EXPECT_FALSE(Row(297, kKindTeacher, L"last", -1)->m_bExtra);
}

TEST_F(SchemaRow, ReadsAndWritesItsDefaultWidth)
{
    struct Case {
        const wchar_t* text;
        int pixels;
        int percent;
        const wchar_t* written;
    };
    // A percentage leaves -1 in the pixels, so "30%" gives -1 and 30, while "80" gives 80 and 0
    // percent. Text that cannot be read, such as "wide", counts as no width and comes back empty.
    const Case cases[] = {
        {L"30%", -1, 30, L"30%"}, {L" 80 ", 80, 0, L"80"}, {L"", 0, 0, L""}, {L"wide", 0, 0, L""},
    };
    CObjPropertyInfo& row = *groupsRow;
    for (const Case& c : cases) {
        // A real width goes in first, so a setter that ignored empty or unreadable text would
        // leave 55 behind and fail the case.
        row.SetColWidthText(L"55", kPropName);
        row.SetColWidthText(c.text, kPropName);
        EXPECT_EQ(row.m_defaultWidth.m_nWidth, c.pixels) << c.text;
        EXPECT_EQ(row.m_defaultWidth.m_nPercent, c.percent) << c.text;
        EXPECT_EQ(row.GetColWidthText(kPropName), CString(c.written)) << c.text;
    }
    EXPECT_TRUE(row.m_colWidths.IsEmpty());
}

TEST_F(SchemaRow, KeepsAWidthPerShownPropertyInTheOrderOfTheReferencedSchema)
{
    CObjPropertyInfo& row = *groupsRow;
    row.SetOtherColWidthsText(L"short:40, name:20%, shoe:10, note");
    ASSERT_EQ(row.m_colWidths.GetCount(), 2);  // no such key as "shoe", and "note" names no width
    EXPECT_EQ(row.GetColWidthText(250), CString(L"40"));
    EXPECT_EQ(row.GetColWidthText(246), CString());  // the default entry's, shown with the name
    // The list has an entry of its own for the name, which the getter above does not report. It
    // stands first although the text began with "short", so the order of the text is not kept.
    EXPECT_EQ(row.m_colWidths.GetAt(0).m_nPercent, 20);
    EXPECT_TRUE(row.HasColWidth(250));
    EXPECT_FALSE(row.HasColWidth(256));

    // Ranked by the groups' schema, the parents first of all; the short name has no rank, and goes by
    // its id among the others.
    EXPECT_EQ(row.GetOtherColWidthsText(), CString(L"name:20%, short:40"));
    // The width is stored by id before the groups have a row for the parents; the text is asked
    // for once that row exists, since it writes keys. The row is appended last, yet its entry
    // comes first.
    row.SetColWidthText(L"15", kPropParents);
    groups.m_infos.Add(Row(kPropParents, kKindGroup, L"parents", kKindGroup));
    EXPECT_EQ(row.GetOtherColWidthsText(), CString(L"parents:15, name:20%, short:40"));
    row.SetColWidthText(L"30 ", 256);
    EXPECT_EQ(row.GetOtherColWidthsText(), CString(L"parents:15, name:20%, short:40, note:30"));
    // One entry in its place, the list's own for it left out.
    EXPECT_EQ(row.GetOtherColWidthsText(256, L"5%"), CString(L"parents:15, name:20%, short:40, note:5%"));
    // A blank width, whether a space or empty, removes the entry and does not store an empty one.
    row.SetColWidthText(L" ", 256);
    row.SetColWidthText(L"", kPropParents);
    EXPECT_EQ(row.GetOtherColWidthsText(), CString(L"name:20%, short:40"));
    row.SetOtherColWidthsText(L"");
    EXPECT_TRUE(row.m_colWidths.IsEmpty());
}

TEST_F(SchemaRow, NameIdentifierColourAndRowsMarkedSoCannotBeDisabled)
{
    struct Case {
        int propId;
        bool alwaysEnabled;
        bool disabled;
    };
    // The refusal follows from the id for 246, 252 and 26, and from m_bAlwaysEnabled otherwise:
    // property 256 can be disabled until that flag is set.
    const Case cases[] = {
        {246, false, false}, {252, false, false}, {26, false, false}, {256, true, false}, {256, false, true},
        {250, false, true},
    };
    for (const Case& c : cases) {
        CObjPropertyInfo row(c.propId, kKindTeacher, L"k", 0, L"", -1, 0, nullptr, L"", false);
        row.m_bAlwaysEnabled = c.alwaysEnabled;
        row.SetPropertyValue(CObjProperty(kPropEnabled, CObjPropertyValue(false)));
        EXPECT_EQ(row.m_bEnabled, !c.disabled) << c.propId;
        // Written directly, past the refusal in the setter, so that enabling starts from a
        // disabled row in each of the cases.
        row.m_bEnabled = false;
        row.SetPropertyValue(CObjProperty(kPropEnabled, CObjPropertyValue(true)));
        EXPECT_TRUE(row.m_bEnabled) << c.propId;  // enabling is never refused
    }
}

TEST_F(SchemaRow, ItsPropertiesAreItsFieldsAndTexts)
{
    CObjPropertyInfo& row = *groupsRow;
    test::TestUndoJournal undo;
    teachers.m_bSchemaChanged = false;
    row.SetPropertyValue(CObjProperty(kPropColWidth, CObjPropertyValue(L" 25% ")));
    row.SetPropertyValue(CObjProperty(kPropOtherColWidths, CObjPropertyValue(L"short:40")));
    row.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Classes")));
    row.SetPropertyValue(CObjProperty(kPropUnlisted, CObjPropertyValue(true)));
    row.SetPropertyValue(CObjProperty(kPropModes, CObjPropertyValue(CDataEnums{2})));
    // Setting the same caption again must add no record, or the count for kPropName below would be
    // 2.
    row.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Classes")));  // no change
    EXPECT_EQ(row.m_defaultWidth.m_nPercent, 25);
    EXPECT_EQ(row.GetColWidthText(250), CString(L"40"));
    EXPECT_EQ(row.m_strCaption, CString(L"Classes"));
    EXPECT_TRUE(row.m_bExcluded);
    EXPECT_EQ(row.m_modes, CDataEnums{2});
    EXPECT_TRUE(teachers.m_bSchemaChanged);
    // These changes touch the schema and not the stored objects. The collection becomes modified
    // only with the new attribute name at the end.
    EXPECT_FALSE(teachers.IsModified());

    const int changed[] = {kPropColWidth, kPropOtherColWidths, kPropName, kPropUnlisted, kPropModes};
    for (const int propId : changed)
        EXPECT_EQ(undo.CountRecords(row, propId), 1) << propId;
    undo.Undo();
    EXPECT_EQ(row.m_defaultWidth.Format(), CString());
    EXPECT_TRUE(row.m_colWidths.IsEmpty());
    EXPECT_EQ(row.GetCaption().GetText(), CString(L"Name"));  // the caption it showed, now its own
    EXPECT_FALSE(row.m_bExcluded);
    EXPECT_EQ(row.m_modes, (CDataEnums{0, 2}));

    // A new attribute name means the objects are to be written again.
    row.SetPropertyValue(CObjProperty(kPropXmlTag, CObjPropertyValue(L"cl")));
    EXPECT_EQ(row.m_strAttr, CString(L"cl"));
    EXPECT_TRUE(teachers.IsModified());
}

TEST_F(SchemaRow, ItsCaptionIsTheCustomOneUnlessTheVocabularyWordsItsOwn)
{
    CObjPropertyInfo row(256, kKindTeacher, L"note", 3882, L"h", -1, 0, nullptr, L"", false);
    EXPECT_EQ(row.GetCaption().GetText(), CString(L"Note"));
    row.m_strCaption = L"Remark";
    EXPECT_EQ(row.GetCaption().GetText(), CString(L"Remark"));
    EXPECT_FALSE(row.HasVocabularyCaption());
    // From here the phrase wins, although "Remark" is still set in m_strCaption: GetCaption gives
    // the string id again.
    school.m_ownCaptions.push_back(3882);
    EXPECT_TRUE(row.HasVocabularyCaption());
    EXPECT_EQ(row.GetCaption(), CDataStringID(3882));
}

TEST_F(SchemaRow, BuildsItsPossibleValuesThroughTheInstitution)
{
    CObjPropertyInfo& row = *teachers.m_infos.Add(Row(300, kKindTeacher, L"level", -1));
    row.SetPossibleValuesText(L" Beginner:1, Advanced:2 ");
    EXPECT_EQ(row.m_strPossibleValues, CString(L"Beginner:1, Advanced:2"));
    ASSERT_NE(row.m_pChoices, nullptr);
    EXPECT_TRUE(row.OwnsPossibleValues());
    EXPECT_FALSE(row.m_bValuesCheckable);  // its entries are no check entries
    // The format's owner leads to row 300 and its tree. There "advanced" matches "Advanced"
    // without regard to case, and the two ids ask for the code behind the colon, hence "2".
    EXPECT_EQ(CObjProperty(300, CObjPropertyValue(L"advanced")).Format(CObjTextFormat().SetOwner(&teachers).SetPropIds(182, 246)),
              CString(L"2"));

    school.m_choiceStyle = CObjPropertyInfo::kCheckEntryStyle;
    row.SetPropertyValue(CObjProperty(kPropPossibleValues, CObjPropertyValue(L"Beginner, Advanced")));
    EXPECT_TRUE(row.m_bValuesCheckable);
    row.SetPossibleValuesText(L"Only");
    EXPECT_FALSE(row.m_bValuesCheckable);  // one entry is nothing to choose among

    // A copy builds a tree of its own; a given tree is shared.
    CObjPropertyInfo copy(0, kKindTeacher, L"", 0, L"", -1, 0, nullptr, L"", false);
    // The source owns its tree, so sharing the pointer would leave two owners. The copy builds a
    // second tree from the same text.
    copy.CopyFrom(row);
    ASSERT_NE(copy.m_pChoices, nullptr);
    EXPECT_NE(copy.m_pChoices, row.m_pChoices);
    EXPECT_TRUE(copy.OwnsPossibleValues());
    CDataTree given(nullptr, 0);
    CObjPropertyInfo shared(154, kKindTeacher, L"gender", 0, L"ge", -1, 0, &given, L"", false);
    // Here the source merely points to given, so the copy takes over the pointer and no longer
    // reports ownership.
    copy.CopyFrom(shared);
    EXPECT_EQ(copy.m_pChoices, &given);
    EXPECT_FALSE(copy.OwnsPossibleValues());

    row.SetPossibleValuesText(L"  ");
    EXPECT_EQ(row.m_pChoices, nullptr);
    EXPECT_FALSE(row.OwnsPossibleValues());
}

// A plain TEST without the fixture, so there is no institution to build the tree. The text is kept
// all the same.
TEST(SchemaRowWithoutInstitution, BuildsNoPossibleValues)
{
    CObjPropertyInfo row(300, kKindTeacher, L"level", 0, L"", -1, 0, nullptr, L"", false);
    row.SetPossibleValuesText(L"Beginner, Advanced");
    EXPECT_EQ(row.m_pChoices, nullptr);
    EXPECT_EQ(row.m_strPossibleValues, CString(L"Beginner, Advanced"));
}

TEST_F(SchemaRow, ElementHoldsOnlyWhatIsSet)
{
    CObjPropertyInfo& row = *groupsRow;
    // Enabling, caption, attribute name and width are written even when nothing was set. The
    // deletion mark, other widths, possible values and modes are left out while unset or, for the
    // modes, at {0, 2}.
    EXPECT_EQ(Written(row), "<p i=\"groups\" en=\"1\" N=\"\" X=\"groups\" C=\"\"/>");

    row.m_deleted = true;
    row.m_bEnabled = false;
    row.m_strCaption = L"Classes";
    row.SetColWidthText(L"30%", kPropName);
    row.SetOtherColWidthsText(L"short:40");
    row.SetPossibleValuesText(L"A, B");
    row.m_modes = CDataEnums{2};
    const std::string element = Written(row);
    EXPECT_EQ(element, "<p i=\"groups\" x=\"1\" en=\"0\" N=\"Classes\" X=\"groups\" C=\"30%\" OC=\"short:40\" "
                       "pv=\"A, B\" mo=\"2\"/>");

    std::unique_ptr<CObjPropertyInfo> read = Row(69, kKindTeacher, L"", kKindGroup);
    Read(*read, element);
    EXPECT_EQ(Written(*read), element);
    EXPECT_NE(read->m_pChoices, nullptr);
    row.m_modes.RemoveAll(true);
    EXPECT_NE(Written(row).find(" mo=\"\""), std::string::npos);  // no mode at all differs from the default

    // Without "en" the row is enabled; without "mo" it keeps the default modes.
    read->m_modes = CDataEnums{2};
    // The row is still disabled and marked deleted from the element read before, so the missing
    // attributes must reset both. The modes differ: without "mo" they stay at {2} and do not
    // return to {0, 2}.
    Read(*read, "<p i=\"groups\"/>");
    EXPECT_TRUE(read->m_bEnabled);
    EXPECT_FALSE(read->m_deleted);
    EXPECT_EQ(read->m_modes, CDataEnums{2});
    Read(*read, "<propertyinfo i=\"groups\" mo=\"0,2\"/>");
    EXPECT_EQ(read->m_modes, (CDataEnums{0, 2}));
}

TEST_F(SchemaRow, KeysOfTheKindOfTheReferencesAndThoseEveryKindShares)
{
    groups.m_infos.Find(256)->m_deleted = true;
    struct Case {
        int ownerKind;
        int propId;
        int refPropId;
        bool includeDeleted;
        const wchar_t* key;
    };
    // The third column names a row whose kind supplies the schema: property 250 of a teacher
    // through row 69 is the groups' "short". Without it the teachers have no row 250, and the
    // shared key "obj-short" is given. An id with neither a row nor a shared key, such as 300,
    // gives an empty key.
    const Case cases[] = {
        {kKindTeacher, 69, 0, false, L"groups"},
        {kKindGroup, 250, 0, false, L"short"},
        {kKindTeacher, 250, 69, false, L"short"},  // through the teachers' groups row
        {kKindTeacher, 250, 0, false, L"obj-short"},
        {kKindGroup, 256, 0, false, L""},
        {kKindGroup, 256, 0, true, L"note"},
        {kKindGroup, 268, 0, false, L"scheduled"},
        {kKindGroup, 300, 0, false, L""},
        {kKindGroup, 0, 0, false, L""},
        {kKindRoom, 246, 0, false, L"obj-name"},  // a kind without a collection
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPropertyKey(c.ownerKind, c.propId, c.refPropId, c.includeDeleted), CString(c.key)) << c.propId;
        if (*c.key != 0) {
            EXPECT_EQ(GetPropertyIdByKey(c.ownerKind, c.key, c.refPropId, c.includeDeleted), c.propId)
                << WideToUtf8(c.key);
        }
    }
    EXPECT_EQ(GetPropertyIdByKey(kKindGroup, L"note", 0, false), 0);
    EXPECT_EQ(GetPropertyIdByKey(kKindGroup, L"", 0, true), 0);
    EXPECT_EQ(GetPropertyIdByKey(kKindGroup, L"none", 0, true), 0);

    CDataArrMap<int> ids;
    // Property 300 has no key and drops out, while the deleted note is still written.
    ids.AddValues(250, 256, 300, 268);
    EXPECT_EQ(FormatPropertyKeys(kKindGroup, ids, 0), CString(L"short, note, scheduled"));
    const CDataArrMap<int> parsed = ParsePropertyKeys(kKindTeacher, L"short, shoe, name", 69);
    ASSERT_EQ(parsed.GetCount(), 2);
    EXPECT_EQ(parsed.GetAt(0), 250);
    EXPECT_EQ(parsed.GetAt(1), 246);
}

}  // namespace
