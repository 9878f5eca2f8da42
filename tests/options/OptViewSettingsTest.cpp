/*
 * Checks the default record and the object type records of the view settings: factory contents,
 * the choice between records, the questions of what is shown, copying and XML. GetAt reaches a
 * record by its type, with -1 for the default, while Get goes through the same-as-default switch
 * and may answer with the default record instead. ResetToFactory turns that switch off for the
 * object types, so tests that need the records in use call it first. Pointers are compared where
 * it matters which record answers, and values where its contents matter.
 */
#include "options/OptViewSettings.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "options/xml/OptXml.h"
#include "tests/options/OptionsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {
namespace {


class OptViewSettingsTest : public OptionsTest {
protected:
    // Goes from the cell format to the kind and then to the property. The result is null when the
    // kind holds no format for the property, so a caller that dereferences it at once relies on
    // the contents set up before.
    static const COptFormatTextCellProperty* Format(const COptCellSettings& record, int kind, int propId)
    {
        return record.GetFormat(COptCellSettings::kKeyCell).GetTextCellFormat(kind).FindPropertyFormat(propId);
    }

    // Each test gets a new fixture, so this begins with its object type records still marked the
    // same as the default.
    COptViewSettings m_settings;
};

TEST_F(OptViewSettingsTest, TheFactoryLessonCellShowsTheNamesInTheCentreAndTheCellsOwnItemsBelow)
{
    m_settings.ResetToFactory();
    const COptCellSettings& fallback = m_settings.GetAt(-1);
    struct Row {
        int kind;
        int propId;
        bool visible;
        int position;
        int userOrder;
        int size;
        bool bold;
    };
    // Eight rows are visible and four hidden, which is where the arranged count of 8 further down
    // comes from.
    const Row rows[] = {
        {kKindGroup, kPropName, true, 4, 2, 100, false},
        {kKindSubject, kPropName, true, 4, 3, 120, true},
        {kKindStudent, kPropName, true, 4, 4, 100, false},
        {kKindTeacher, kPropName, true, 4, 5, 90, false},
        {kKindRoom, kPropName, true, 4, 6, 90, false},
        {kKindEquipment, kPropName, true, 8, 7, 90, false},
        {kKindSubject, kPropShortName, false, 4, 3, 120, true},
        {kKindCell, kPropCellType, true, 7, 1, 80, false},
        {kKindCell, 295, true, 7, 2, 80, false},
        {kKindCell, 197, false, 1, 8, 80, false},
        {kKindCell, 205, false, 1, 9, 80, false},
        {kKindCell, 217, false, 2, 10, 80, false},
    };
    for (const Row& row : rows) {
        // Stops the test on a missing format, because the checks below dereference it.
        const COptFormatTextCellProperty* format = Format(fallback, row.kind, row.propId);
        ASSERT_NE(format, nullptr) << row.kind << "/" << row.propId;
        EXPECT_EQ(format->m_visible, row.visible) << row.kind << "/" << row.propId;
        EXPECT_EQ(format->m_position, row.position) << row.kind << "/" << row.propId;
        EXPECT_EQ(format->m_fontSize, row.size) << row.kind << "/" << row.propId;
        EXPECT_EQ(format->m_bold, row.bold) << row.kind << "/" << row.propId;
        // The user order is compared directly for the hidden rows only. For the visible ones it
        // explains the running numbers checked after the loop.
        if (!row.visible) {
            EXPECT_EQ(format->m_userOrder, row.userOrder) << row.kind << "/" << row.propId;
        }
    }
    EXPECT_EQ(Format(fallback, kKindCell, 295)->m_prefix, L"(i)");
    // The visible ones are arranged and numbered by their user orders.
    const COptFormatTextCell& cell = fallback.GetFormat(COptCellSettings::kKeyCell);
    EXPECT_EQ(cell.GetArrangedCount(), 8);
    // The cell type has user order 1 and comes first. Property 295 and the group name share user
    // order 2, and the group name ends as number 3. The tie moves the later ones up by one, so the
    // equipment name goes from user order 7 to number 8.
    EXPECT_EQ(cell.FindArrangedProperty(kPropCellType)->m_order, 1);
    EXPECT_EQ(Format(fallback, kKindGroup, kPropName)->m_order, 3);
    EXPECT_EQ(Format(fallback, kKindEquipment, kPropName)->m_order, 8);
    EXPECT_EQ(fallback.m_switches.smallestFontSize, 60);
}

TEST_F(OptViewSettingsTest, TheFactoryRecordsOfTheObjectTypesAreTheirOwn)
{
    m_settings.ResetToFactory();
    // Starts at 0 because the default record has values of its own, such as a smallest font size
    // of 60 where these have 70.
    for (int type = 0; type <= COptViewSettings::kLastType; ++type) {
        const COptCellSettings& record = m_settings.GetAt(type);
        EXPECT_EQ(record.m_switches.sameAsDefault, 0) << type;
        EXPECT_EQ(record.m_switches.smallestFontSize, 70) << type;
        EXPECT_FALSE(record.GetFormat(kKindCell).GetTextCellFormat(kKindStudent).HasVisibleProperties()) << type;
        // With the switch off, Get answers with the type's own record even when its second
        // argument is false.
        EXPECT_EQ(m_settings.Get(type, false), &record);
    }
    // The records of groups and students hide the group as well as the student.
    for (const int type : {kKindGroup, kKindStudent})
        EXPECT_FALSE(m_settings.GetAt(type).GetFormat(kKindCell).GetTextCellFormat(kKindGroup).HasVisibleProperties()) << type;
    // Here the emphasis is the reverse of the default record: the group name is bold at 120 and
    // the subject name plain at 100, where the default has the subject bold at 120 and the group
    // plain at 100.
    for (const int type : {kKindSubject, kKindTeacher, kKindRoom, kKindEquipment}) {
        const COptCellSettings& record = m_settings.GetAt(type);
        EXPECT_TRUE(Format(record, kKindGroup, kPropName)->m_bold) << type;
        EXPECT_EQ(Format(record, kKindGroup, kPropName)->m_fontSize, 120) << type;
        EXPECT_FALSE(Format(record, kKindSubject, kPropName)->m_bold) << type;
        EXPECT_EQ(Format(record, kKindSubject, kPropName)->m_fontSize, 100) << type;
    }
    // The object headings of each type show the type's own kind.
    const COptFormatTextCell& heading = m_settings.GetAt(kKindRoom).GetFormat(COptCellSettings::kKeyObjectTitle);
    EXPECT_TRUE(heading.GetTextCellFormat(kKindRoom).HasVisibleProperties());
    EXPECT_FALSE(heading.GetTextCellFormat(COptCellSettings::kKeyObjectTitle).HasVisibleProperties());
}

TEST_F(OptViewSettingsTest, TypesOutsideTheRecordsAndRecordsSameAsDefaultGiveTheDefaultRecord)
{
    // Compared by address below, since two records with equal contents would not tell which one
    // was returned.
    const COptCellSettings* fallback = &m_settings.GetAt(-1);
    // These lie just outside the records, which run from -1 to 6. Neither value of the second
    // argument changes the answer for them.
    for (const int type : {7, -2})
        for (const bool create : {false, true})
            EXPECT_EQ(m_settings.Get(type, create), fallback) << type << create;
    EXPECT_EQ(m_settings.Get(kKindRoom, false), fallback);
    // With true the type's own record is returned although it is still marked the same as the
    // default, so it can be edited before it is in use.
    EXPECT_EQ(m_settings.Get(kKindRoom, true), &m_settings.GetAt(kKindRoom));
    m_settings.GetAt(kKindRoom).m_switches.sameAsDefault = 0;
    EXPECT_EQ(m_settings.Get(kKindRoom, false), &m_settings.GetAt(kKindRoom));
}

TEST_F(OptViewSettingsTest, OnlyRecordsInUseTellWhatIsShown)
{
    m_settings.ResetToFactory();
    EXPECT_TRUE(m_settings.UsesProperty(kPropCellType));
    EXPECT_FALSE(m_settings.UsesProperty(296));
    // The default cell format hides the subject's short name, so a true answer shows that the
    // question looks further than that one place.
    EXPECT_TRUE(m_settings.UsesProperty(kPropShortName));
    const std::unique_ptr<CObj> room = CObj::CreateObj(kKindRoom);
    EXPECT_TRUE(m_settings.ShowsProperty(*room, kPropName));
    EXPECT_TRUE(m_settings.ShowsProperty(*room, kPropColor));
    CObjActivity change{CDataObj()};
    // The settings stay the same between the two questions. Only this flag changes the answer, so
    // what is shown depends on the object too.
    change.m_isChange = true;
    EXPECT_FALSE(m_settings.ShowsProperty(change, kPropDeleted));
    change.m_isChange = false;
    EXPECT_TRUE(m_settings.ShowsProperty(change, kPropDeleted));
    const std::unique_ptr<CObj> placed = CObj::CreateObj(kKindCell);
    ASSERT_NE(placed, nullptr);

    // The link shows only in the room's record, which then stops being used.
    COptFormatTextCell& cell = m_settings.GetAt(kKindRoom).GetFormat(kKindCell);
    cell.GetTextCellFormat(kKindCell).GetPropertyFormat(296, true)->m_visible = true;
    cell.Arrange();
    EXPECT_TRUE(m_settings.UsesProperty(296));
    EXPECT_TRUE(m_settings.ShowsProperty(*placed, 296));
    // The visible flag of 296 stays set in the room's record. The answers change only because a
    // record marked the same as the default is not consulted.
    m_settings.GetAt(kKindRoom).m_switches.sameAsDefault = 1;
    EXPECT_FALSE(m_settings.UsesProperty(296));
    EXPECT_FALSE(m_settings.ShowsProperty(*placed, 296));
}

TEST_F(OptViewSettingsTest, CopiedObjectHeadingsMoveToTheTargetKindAndDropWhatTheInstitutionLacks)
{
    m_settings.ResetToFactory();
    // Taken before the copy and read after it, so the copy has to fill the teacher record's format
    // in place.
    COptFormatTextCell& heading = m_settings.GetAt(kKindTeacher).GetFormat(COptCellSettings::kKeyObjectTitle);
    // The source type comes first, then the target.
    m_settings.CopyFormat(kKindRoom, kKindTeacher, COptCellSettings::kKeyObjectTitle);
    EXPECT_FALSE(heading.GetTextCellFormat(kKindRoom).HasVisibleProperties());
    // Without an institution no kind has properties but the count of a list.
    const COptFormatTextCellObj& own = heading.GetTextCellFormat(kKindTeacher);
    // The name is gone and not merely hidden, so nothing is left to arrange.
    EXPECT_EQ(own.FindPropertyFormat(kPropName), nullptr);
    EXPECT_EQ(heading.GetArrangedCount(), 0);
}

TEST_F(OptViewSettingsTest, AFreshRecordWritesAnEmptyCellOptionsAndItsFourFormats)
{
    CDataMemoryXml xml;
    CDataXml::xml_node element = xml.CreateRoot(L"view-settings");
    COptCellSettings().WriteXml(element);
    // The text is compared whole, so the order of the four formats counts too. They are written
    // even when empty, while the switches of a fresh record add nothing.
    EXPECT_EQ(XmlText(element),
        L"<view-settings><cell-options/><cell-formatting><c type=\"c\"/><c type=\"o\"/><c type=\"d\"/><c type=\"l\"/>"
        L"</cell-formatting></view-settings>");
}

TEST_F(OptViewSettingsTest, OlderCellOptionsWithoutFormatsEndWithTheFactoryContents)
{
    CDataMemoryXml xml;
    const CDataXml::xml_node root =
        ParseRoot(xml, L"<options><cell-options><smallest-font-size>90</smallest-font-size></cell-options></options>");
    m_settings.ReadXml(root);
    COptViewSettings factory;
    factory.ResetToFactory();
    // The 90 that was read does not survive: the default record ends with the factory's 60 and the
    // teacher's with 70.
    EXPECT_EQ(m_settings.GetAt(-1).m_switches, factory.GetAt(-1).m_switches);
    EXPECT_EQ(m_settings.GetAt(kKindTeacher).m_switches, factory.GetAt(kKindTeacher).m_switches);
    EXPECT_EQ(m_settings.GetAt(-1).GetFormat(kKindCell).GetArrangedCount(), 8);
}

TEST_F(OptViewSettingsTest, WritingAndReadingKeepsEveryRecordAndSkipsUnknownTypes)
{
    m_settings.ResetToFactory();
    // Both changes move the room's record away from the factory contents, so a reader that merely
    // fell back to those would fail the comparison.
    m_settings.GetAt(kKindRoom).m_switches.canceledCells = 0;
    // Raises the room's subject name from 100 to 120, the size expected after reading.
    m_settings.GetAt(kKindRoom).Zoom(20);
    CDataMemoryXml xml;
    CDataXml::xml_node root = xml.CreateRoot(L"options");
    m_settings.WriteXml(root);
    CDataXml::xml_node records = OptXml::FindChild(root, L"view-settings");
    // The default record and the types 0 to 6 make eight.
    ASSERT_EQ(records.child_count(), 8u);
    // A ninth record of a type past the records, and one of a kind nobody knows.
    for (const LPCTSTR type : {L"Z", L"nonsense"}) {
        CDataXml::xml_node extra = OptXml::AppendElement(records, L"view-settings");
        extra.append_attribute(L"obj-type", type);
        // No real record has 150, so a reader that put an unknown type into the default or another
        // record would show in the switches compared below.
        OptXml::AppendInt(OptXml::AppendElement(extra, L"cell-options"), L"smallest-font-size", 150);
    }

    COptViewSettings read;
    read.ReadXml(root);
    for (int type = COptViewSettings::kFirstType; type <= COptViewSettings::kLastType; ++type)
        EXPECT_EQ(read.GetAt(type).m_switches, m_settings.GetAt(type).m_switches) << type;
    // Without an institution only the properties that every kind shares have keys: the names.
    EXPECT_EQ(Format(read.GetAt(kKindRoom), kKindSubject, kPropName)->m_fontSize, 120);
    // The teacher's record was not zoomed and keeps its 100.
    EXPECT_EQ(Format(read.GetAt(kKindTeacher), kKindSubject, kPropName)->m_fontSize, 100);
    EXPECT_TRUE(Format(read.GetAt(kKindRoom), kKindRoom, kPropName)->m_visible);
}

}  // namespace
}  // namespace test
