/*
 * Pins down the property rows that a new activities collection gets: their order, keys, XML
 * attributes, flags, widths, captions, choices and text rules, together with two lookups that
 * answer by kind and by property. The fixture installs a small phrase lookup and holds a
 * collection inside a test institution, and the tests compare rows found by property identifier
 * with tables of expected values. Some rows depend on the phrases or on the institution at the
 * time of building, so the tests for those set the state first and then build a further
 * collection.
 */
#include "model/collections/ObjsActivitiesSchema.h"

#include "foundation/data/DataTree.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsActivities.h"
#include "model/dates/WeekdayChoices.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// An identifier without an entry gives an empty text, which the test of the offered lists relies
// on for the employers. The second argument is not used.
CString Phrase(UINT id, int)
{
    static const std::map<UINT, const wchar_t*> phrases = {
        {2486, L"Students"}, {2501, L"Groups"}, {3514, L"Total"}, {3516, L"Max."},
        {3636, L"By"},       {3765, L"Days"},   {5243, L"Manual"}, {5561, L"No. of Students"},
        {6248, L"Lecture; Lab:2"}, {6442, L"Basic"}, {6252, L"Type"},
    };
    const auto found = phrases.find(id);
    return found == phrases.end() ? CString() : CString(found->second);
}

class ObjsActivitiesSchemaTest : public ::testing::Test {
protected:
    // This body runs after the member initialisers, so m_activities is built before the phrases
    // are set here. A test that needs them while the rows are being made has to call Build again.
    // One function serves as both of the services.
    ObjsActivitiesSchemaTest() { SetDataPhraseServices({&Phrase, &Phrase}); }

    // Each call adds a further collection to the same institution and returns that one;
    // m_activities goes on naming the first.
    CObjsActivities& Build() { return m_school.AddCollection(std::make_unique<CObjsActivities>(&m_school)); }

    const CObjPropertyInfo& Row(int propId)
    {
        // The result is a reference, so callers must pass an identifier that has a row.
        const CObjPropertyInfo* row = m_activities.m_infos.Find(propId);
        EXPECT_NE(row, nullptr) << propId;
        return *row;
    }

    // The storage text of the value by the row's rules.
    CString Stored(int propId, int value)
    {
        return CObjProperty(propId, CObjPropertyValue(value)).ToText(Row(propId).GetTextOptions());
    }

    test::TestInstitution m_school;
    // Build uses m_school, so this member has to stay declared after it.
    CObjsActivities& m_activities = Build();
};

TEST_F(ObjsActivitiesSchemaTest, RowsComeInTheirFinalOrder)
{
    // The complete list of 49 rows is compared, so an added, dropped or moved row fails. The order
    // does not follow the numbers: 82, 83 and 84 come right after 76, ahead of 78.
    const std::vector<int> expected = {252, 2,   246, 275, 276, 250, 40,  81,  288, 20,  77,  80,  127,
                                       289, 128, 129, 130, 89,  76,  82,  83,  84,  78,  31,  32,  79,
                                       272, 273, 274, 257, 287, 292, 151, 291, 293, 88,  87,  85,  226,
                                       227, 142, 143, 144, 187, 86,  196, 204, 290, 30};
    std::vector<int> ids;
    for (int i = 0; i < m_activities.m_infos.GetCount(); ++i) {
        ids.push_back(m_activities.m_infos.GetAt(i)->GetPropertyId());
        // 6 is the item kind of activities, the owner of each row.
        EXPECT_EQ(m_activities.m_infos.GetAt(i)->m_nOwnerKind, 6) << ids.back();
    }
    EXPECT_EQ(ids, expected);
}

TEST_F(ObjsActivitiesSchemaTest, RowsCarryKeyAttributeKindFlagsWidthAndMarks)
{
    // refKind is the kind that the row's values refer to, such as 0 for teachers, 7 for the set
    // and 6 for the source activity; rows such as the name have -1. Among the flags, 0x10 and 0x20
    // are the bits that the per-cell settings change: teacher has neither in 0x42, teacher2 has
    // 0x10 in 0x52, and room has both in 0x72.
    const struct {
        int propId;
        const wchar_t* key;
        const wchar_t* attr;
        int refKind;
        int flags;
        const wchar_t* width;
        bool enabled;
        bool excluded;
    } rows[] = {
        {252, L"id", L"i", -1, 0, L"", true, false},
        {2, L"del", L"x", -1, 0x1, L"", true, false},
        {246, L"name", L"", -1, 0, L"", true, true},
        {275, L"scheduled", L"", -1, 0, L"50", true, false},
        {276, L"remainingqtystr", L"", -1, 0, L"50", false, false},
        {40, L"set", L"Z", 7, 0x1, L"", true, false},
        {81, L"subject", L"u", 5, 0x2, L"17%", true, false},
        {20, L"online", L"on", -1, 0x1, L"", false, false},
        {80, L"students", L"S", 4, 0x82, L"16%", true, false},
        {289, L"num-students", L"", -1, 0, L"50", false, false},
        {129, L"maxstudents-male", L"msm", -1, 0, L"", true, true},
        {89, L"maxstudents-pergroup", L"msp", 1, 0x802, L"", false, false},
        {76, L"teacher", L"t", 0, 0x42, L"17%", true, false},
        {82, L"teacher1", L"", 0, 0x42, L"", true, true},
        {83, L"teacher2", L"", 0, 0x52, L"", false, false},
        {78, L"room", L"R", 2, 0x72, L"17%", true, false},
        {31, L"start-room", L"", 2, 0x1, L"17%", false, true},
        {79, L"equip", L"Q", 3, 0x802, L"16%", true, false},
        {274, L"quantitystr", L"K", -1, 0, L"50", true, false},
        {287, L"type", L"ty", -1, 0x400, L"", false, false},
        {151, L"units", L"un", -1, 0, L"", false, false},
        {293, L"employer", L"ey", -1, 0x2, L"", false, false},
        {88, L"semester", L"y", 22, 0x2, L"", false, false},
        {187, L"weekdays", L"V", -1, 0, L"", false, false},
        {86, L"lessons", L"L", 13, 0x2, L"", false, false},
        {30, L"source-activity", L"sa", 6, 0x1, L"", true, true},
    };
    for (const auto& expected : rows) {
        // The checks below carry no message of their own, so this adds the property identifier to
        // a failure.
        SCOPED_TRACE(expected.propId);
        const CObjPropertyInfo& row = Row(expected.propId);
        EXPECT_EQ(row.m_strId, expected.key);
        EXPECT_EQ(row.m_strAttr, expected.attr);
        EXPECT_EQ(row.m_nRefKind, expected.refKind);
        EXPECT_EQ(row.m_nRefFlags, expected.flags);
        // Widths are compared as text; a row that has none of its own gives an empty string.
        EXPECT_EQ(row.m_defaultWidth.Format(), expected.width);
        EXPECT_EQ(row.m_bEnabled, expected.enabled);
        EXPECT_EQ(row.m_bExcluded, expected.excluded);
    }
}

TEST_F(ObjsActivitiesSchemaTest, JoinedCaptionsAndTips)
{
    // Captions are joined from several phrases. Row 127 puts "Manual" in brackets behind "No. of
    // Students"; row 128 sets "Max." before "Students" with a blank; row 89 does both, with "By"
    // and "Groups" inside the brackets.
    EXPECT_EQ(Row(127).GetCaption().GetText(), L"No. of Students (Manual)");
    EXPECT_EQ(Row(289).GetCaption().GetText(), L"No. of Students (Total)");
    EXPECT_EQ(Row(128).GetCaption().GetText(), L"Max. Students");
    EXPECT_EQ(Row(89).GetCaption().GetText(), L"Max. Students (By Groups)");
    EXPECT_EQ(Row(142).GetCaption().GetText(), L"Days (Total)");
    EXPECT_TRUE(Row(89).m_tip == CDataStringTipID(6191));
    EXPECT_TRUE(Row(130).m_tip == CDataStringTipID(6019));
    EXPECT_TRUE(Row(292).m_tip.IsEmpty());
}

TEST_F(ObjsActivitiesSchemaTest, RowSettingsOfPanesAndEditors)
{
    for (const int propId : {275, 276}) {
        EXPECT_TRUE(Row(propId).m_bReadOnly) << propId;
        EXPECT_TRUE(Row(propId).m_bComputed) << propId;
    }
    // Row 289 is read-only without being computed, unlike 275 and 276, so neither mark can be
    // taken from the other.
    EXPECT_TRUE(Row(289).m_bReadOnly);
    EXPECT_FALSE(Row(289).m_bComputed);
    for (const int propId : {288, 287, 292, 293})
        EXPECT_TRUE(Row(propId).m_bExtra) << propId;
    EXPECT_FALSE(Row(291).m_bExtra);
    for (const int propId : {151, 142, 143, 144})
        EXPECT_TRUE(Row(propId).m_bZeroIsEmpty) << propId;
    EXPECT_EQ(Row(89).m_nQuantityProperty, 125);
    EXPECT_EQ(Row(79).m_nQuantityProperty, 135);
    // Compared by address: the rows point at the institution's own departments and at the shared
    // weekday choices, not at copies. Row 81 has no list of choices.
    EXPECT_EQ(Row(257).m_pChoices, m_school.GetDepartmentChoices());
    EXPECT_EQ(Row(187).m_pChoices, &g_WeekdayChoices);
    EXPECT_EQ(Row(81).m_pChoices, nullptr);
}

TEST_F(ObjsActivitiesSchemaTest, TypesLevelsAndEmployersOfferTheInstitutionsLists)
{
    // Built after the fixture's phrases are in place. The employers' phrase has no text, and so no
    // possible values.
    CObjsActivities& activities = Build();
    // The phrase is kept as it stands in m_strPossibleValues, while the choices are split at the
    // semicolon and lose the blank and the number behind the colon: "Lecture; Lab:2" offers
    // Lecture and Lab.
    const struct {
        int propId;
        const wchar_t* values;
        std::vector<std::wstring> choices;
    } cases[] = {
        {287, L"Lecture; Lab:2", {L"Lecture", L"Lab"}},
        {292, L"Basic", {L"Basic"}},
        {293, L"", {}},
    };
    for (const auto& c : cases) {
        const CObjPropertyInfo& row = *activities.m_infos.Find(c.propId);
        EXPECT_EQ(row.m_strPossibleValues, c.values) << c.propId;
        std::vector<std::wstring> choices;
        // Without possible values a row may have no tree of choices; the list then stays empty, as
        // the employers' case expects.
        if (row.m_pChoices != nullptr) {
            for (const CDataTreeNode* node = row.m_pChoices->GetRoot()->GetFirstChild(); node != nullptr;
                 node = node->GetNext())
                choices.push_back(static_cast<LPCTSTR>(node->GetItem().GetText()));
        }
        EXPECT_EQ(choices, c.choices) << c.propId;
    }
}

TEST_F(ObjsActivitiesSchemaTest, LimitsAndCountsAreStoredByTheirRowsRules)
{
    // Row 128 stores 0 like any other number. Rows 129 and 130 store 0 too but give no text for a
    // negative number, so -1 and -7 mean that no limit is written. Rows 127, 142 and 143 give no
    // text for 0. Exchanging these rules would lose a limit of 0 or write a count that was not
    // set.
    const struct {
        int propId;
        int value;
        const wchar_t* text;
    } cases[] = {
        {128, 0, L"0"},  {128, 30, L"30"}, {129, 0, L"0"},  {129, -1, L""}, {130, -7, L""},
        {130, 12, L"12"}, {127, 0, L""},   {127, 4, L"4"},  {142, 0, L""},  {143, 2, L"2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stored(c.propId, c.value), c.text) << c.propId << " " << c.value;
}

TEST_F(ObjsActivitiesSchemaTest, RowsWithoutAttributeAreNeverStored)
{
    // Such rows keep a key, as start-room for 31, but have no attribute name to write a value
    // under. Row 76 has the attribute t, while 82, 83 and 84, which also stand for teachers, have
    // none.
    for (const int propId : {246, 275, 276, 289, 82, 83, 84, 31, 32})
        EXPECT_TRUE(Row(propId).m_strAttr.IsEmpty()) << propId;
}

TEST_F(ObjsActivitiesSchemaTest, StartAndEndRoomsOnlyAtATransportInstitution)
{
    for (const bool transport : {false, true}) {
        // Set before Build, because the marks are checked on a collection made under this flag;
        // the ones built earlier are not looked at again.
        m_school.m_isTransport = transport;
        CObjsActivities& activities = Build();
        for (const int propId : {31, 32}) {
            const CObjPropertyInfo& row = *activities.m_infos.Find(propId);
            EXPECT_EQ(row.m_bEnabled, transport) << propId;
            EXPECT_EQ(row.m_bExcluded, !transport) << propId;
        }
    }
}

TEST(ActivityRefRowTest, KindsAndRolesHaveTheirRows)
{
    // The kinds 0 to 5 map to 76 plus the kind, so 3 gives 79. 37 and 38 give the start and end
    // room rows 31 and 32, and 42 to 44 give 82 to 84. A result of 0 means that the kind has no
    // row, which is also the answer for -1.
    const struct {
        int kind;
        int propId;
    } cases[] = {{0, 76}, {1, 77}, {2, 78}, {3, 79}, {4, 80}, {5, 81}, {37, 31}, {38, 32},
                 {42, 82}, {43, 83}, {44, 84}, {6, 0}, {7, 0}, {39, 0}, {-1, 0}, {49, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetActivityRefRow(c.kind), c.propId) << c.kind;
}

TEST(ActivityTimePropertyTest, OnlyTheTimesOfAnActivity)
{
    // The properties form several runs and single numbers: 85 to 88, 142 to 144, 226 and 227, then
    // 187, 196, 204 and 290.
    for (const int propId : {85, 86, 87, 88, 142, 143, 144, 187, 196, 204, 226, 227, 290})
        EXPECT_TRUE(IsTimeProperty(propId)) << propId;
    // Mostly the direct neighbours of those runs, such as 84 and 89 or 141 and 145, so a range
    // that is one too wide at either end fails.
    for (const int propId : {0, 84, 89, 141, 145, 186, 188, 197, 225, 228, 289, 291})
        EXPECT_FALSE(IsTimeProperty(propId)) << propId;
}

}  // namespace
