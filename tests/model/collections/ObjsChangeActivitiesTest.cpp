/*
 * Checks the collection of change activities: its schema, the lookup from resource kind to schema
 * row, what it reads from and writes to its part of a container, and whose tree its objects enter.
 * The fixture fills a test institution with the objects that the XML names and sets a collection
 * of ordinary activities beside the changes for comparison. Data takes one path through most
 * tests: Store puts XML text into m_file, LoadXml turns it into objects, Items lists them, and
 * SaveXml writes them to a second container that Stored reads back as text.
 */
#include "foundation/data/ObjKinds.h"
#include "model/collections/ObjsChangeActivities.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsActivities.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every stored attribute, in the order the part keeps them.
const std::string kFullActivity = "<change-activities>\n"
                                  "\t<a i=\"C1\" x=\"1\" k=\"c\" Z=\"Z1\" G=\"G1\" S=\"S1\" u=\"U1\" t=\"T1,T2\" "
                                  "R=\"R1,R2|1,R3|2\" start-room=\"R2|1\" end-room=\"R3|2\" Q=\"Q1\" n=\"2\" sp=\"3\" "
                                  "K=\"2\"/>\n"
                                  "\t<a i=\"C2\" t=\"T2\" K=\"1\"/>\n"
                                  "</change-activities>\n";

class ObjsChangeActivitiesTest : public ::testing::Test {
protected:
    ObjsChangeActivitiesTest()
    {
        // The kind numbers are those of the lookup test below: kind 0 goes with property 76 and
        // attribute t, kind 2 with property 78 and attribute R. An id that new test XML refers to
        // has to be added here too.
        for (const auto& [kind, id] : {std::pair{0, L"T1"}, {0, L"T2"}, {1, L"G1"}, {4, L"S1"}, {5, L"U1"},
                                       {2, L"R1"}, {2, L"R2"}, {2, L"R3"}, {3, L"Q1"}})
            m_school.Add(kind, id, id);
        // Z1, named by the Z attribute, is a set and is added by its own call, not by a kind
        // number.
        m_school.AddSet(L"Z1");
    }

    void Store(const std::string& text) { m_file.WriteXml(test::ParseXml(text), CString()); }
    // The part as the container holds it; empty when it holds none.
    static std::string Stored(CDataContainerFile& file)
    {
        const CDataMemoryXml part = file.ReadXml(L"change-activities");
        // A part that was never written has an empty root and gives an empty string, which is how
        // the tests see that a save wrote nothing.
        return part.GetRootElement().empty() ? std::string() : test::XmlText(part.GetRootElement());
    }
    std::vector<CObjActivity*> Items()
    {
        std::vector<CObjActivity*> items;
        // GetNext returns the object at pos and moves pos on, to null after the last one. The cast
        // relies on the collection holding nothing but activities.
        for (POSITION pos = m_changes.m_list.GetHeadPosition(); pos != nullptr;)
            items.push_back(static_cast<CObjActivity*>(m_changes.m_list.GetNext(pos)));
        return items;
    }

    // The institution has to stay first: members are built in this order, and both collections
    // take its address. The two references below point to collections handed over to it, so they
    // must not be used beyond its lifetime.
    test::TestInstitution m_school;
    CObjsActivities& m_activities = m_school.AddCollection(std::make_unique<CObjsActivities>(&m_school));
    CObjsChangeActivities& m_changes =
        m_school.AddCollection(kKindChangeActivities, std::make_unique<CObjsChangeActivities>(&m_school));
    CDataContainerFile m_file;
};

TEST_F(ObjsChangeActivitiesTest, IdentityAndTheShorterSchema)
{
    EXPECT_EQ(m_changes.m_nItemKind, 6);
    EXPECT_EQ(m_changes.m_strTag, L"change-activities");
    EXPECT_EQ(m_changes.m_strItemTag, L"a");

    // Property id, XML attribute and reference flags of each row, in schema order. The rows 82,
    // 83, 84, 275 and 276 have an empty attribute and so do not occur in the stored text; the
    // other 15 are the attributes of C1 in kFullActivity.
    const struct {
        int propId;
        const wchar_t* attr;
        int refFlags;
    } rows[] = {
        {252, L"i", 0},          {2, L"x", 1},          {250, L"k", 0},    {40, L"Z", 0x1},    {77, L"G", 0x2},
        {80, L"S", 0x2},         {81, L"u", 0x2},       {76, L"t", 0x2},   {82, L"", 0x2},     {83, L"", 0x2},
        {84, L"", 0x2},          {78, L"R", 0x2},       {31, L"start-room", 0x1}, {32, L"end-room", 0x1},
        {79, L"Q", 0x802},       {272, L"n", 0},        {273, L"sp", 0},   {274, L"K", 0},     {275, L"", 0},
        {276, L"", 0},
    };
    // This has to stop the test on a mismatch, because the loop indexes rows by the collection's
    // count and a longer schema would read past the array.
    ASSERT_EQ(m_changes.m_infos.GetCount(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < m_changes.m_infos.GetCount(); ++i) {
        const CObjPropertyInfo& row = *m_changes.m_infos.GetAt(i);
        EXPECT_EQ(row.GetPropertyId(), rows[i].propId) << i;
        EXPECT_EQ(row.m_strAttr, rows[i].attr) << i;
        EXPECT_EQ(row.m_nRefFlags, rows[i].refFlags) << i;
        EXPECT_TRUE(row.m_bEnabled) << i;
    }
}

TEST_F(ObjsChangeActivitiesTest, ResourceRowsOfKindsAndRolesAsTheActivitiesMapThem)
{
    const struct {
        int kind;
        int propId;  // 0: no row
    } cases[] = {{0, 76}, {1, 77}, {2, 78}, {3, 79}, {4, 80}, {5, 81}, {37, 31}, {38, 32},
                 {42, 82}, {43, 83}, {44, 84}, {6, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        // A kind without a row gives null, which is turned into 0 to match the table. Kinds 42 to
        // 44 do find their rows although those have no attribute.
        const CObjPropertyInfo* row = m_changes.FindInfoForKind(c.kind);
        EXPECT_EQ(row != nullptr ? row->GetPropertyId() : 0, c.propId) << c.kind;
    }
}

TEST_F(ObjsChangeActivitiesTest, LoadTakesEveryActivityAsAChangeAndNothingElse)
{
    // This activity is there before the load and has to be gone after it: the expected two are C1
    // and the element without an id.
    m_changes.Add(new CObjActivity(CDataObj()), false, nullptr, false);
    Store("<change-activities><a i=\"C1\"/><Z i=\"Z9\"><a i=\"C9\"/></Z><a/><b i=\"C8\"/></change-activities>");

    m_changes.LoadXml(m_file);

    const std::vector<CObjActivity*> items = Items();
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0]->m_strId, L"C1");
    // Marked even with nothing to read.
    EXPECT_TRUE(items[0]->m_isChange);
    EXPECT_TRUE(items[1]->m_isChange);
    EXPECT_TRUE(items[1]->GetParents()->IsEmpty());
    // A set element makes neither a set nor its activities.
    EXPECT_EQ(m_school.FindObject(L"Z9", -1), nullptr);
    EXPECT_EQ(m_school.FindObject(L"C9", -1), nullptr);
    EXPECT_EQ(m_school.FindObject(L"C8", -1), nullptr);
    EXPECT_EQ(m_activities.m_sets.m_list.GetCount(), 0);
    EXPECT_FALSE(m_changes.IsModified());
}

TEST_F(ObjsChangeActivitiesTest, MissingPartLoadsAsNoActivities)
{
    // Nothing was stored in m_file, so the load meets a container without the part.
    m_changes.LoadXml(m_file);
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(m_changes.IsModified());
}

TEST_F(ObjsChangeActivitiesTest, ChangeActivitiesLeaveWhatTheyNameWithoutBackLinks)
{
    Store("<change-activities><a i=\"C1\" t=\"T1\" R=\"R1\"/></change-activities>");
    m_changes.LoadXml(m_file);

    ASSERT_EQ(Items().size(), 1U);
    // Shows that the reference was resolved, so the empty back links below cannot come from a load
    // that found nothing.
    EXPECT_EQ(test::Names(Items()[0]->m_teachers), L"T1");
    for (const wchar_t* id : {L"T1", L"R1"}) {
        // T1 and R1 are of different kinds, so the lookup passes -1 in place of a kind.
        const CObj& named = *m_school.FindObject(id, -1);
        EXPECT_TRUE(named.m_activities.IsEmpty()) << id;
        EXPECT_TRUE(named.m_activitiesTagged.IsEmpty()) << id;
    }
}

TEST_F(ObjsChangeActivitiesTest, SavedPartEqualsTheLoadedOneByteForByte)
{
    Store(kFullActivity);
    m_changes.LoadXml(m_file);
    // A load leaves the collection unmodified and SaveXml skips an unmodified one, so without this
    // mark the saved container would stay empty.
    m_changes.SetModified(true);

    CDataContainerFile saved;
    m_changes.SaveXml(saved);
    EXPECT_EQ(Stored(saved), kFullActivity);
    EXPECT_FALSE(m_changes.IsModified());
}

TEST_F(ObjsChangeActivitiesTest, AttributesAreWrittenInSchemaOrderWhateverTheFileHad)
{
    // The same two activities as in kFullActivity with their attributes reversed, so the expected
    // text can be that constant again.
    Store("<change-activities><a K=\"2\" sp=\"3\" n=\"2\" Q=\"Q1\" end-room=\"R3|2\" start-room=\"R2|1\" "
          "R=\"R1,R2|1,R3|2\" t=\"T1,T2\" u=\"U1\" S=\"S1\" G=\"G1\" Z=\"Z1\" k=\"c\" x=\"1\" i=\"C1\"/>"
          "<a K=\"1\" t=\"T2\" i=\"C2\"/></change-activities>");
    m_changes.LoadXml(m_file);
    m_changes.SetModified(true);

    CDataContainerFile saved;
    m_changes.SaveXml(saved);
    EXPECT_EQ(Stored(saved), kFullActivity);
}

TEST_F(ObjsChangeActivitiesTest, SavesOnlyWhenModified)
{
    Store(kFullActivity);
    m_changes.LoadXml(m_file);

    // A fresh container, so that an empty result can only mean that this save wrote nothing.
    CDataContainerFile unchanged;
    m_changes.SaveXml(unchanged);
    EXPECT_EQ(Stored(unchanged), "");

    // Property 250 is stored as k. The schema order begins i, x, k, and C2 has no x, so the new
    // value is expected directly after the id.
    Items()[1]->SetPropertyValue(CObjProperty(250, CObjPropertyValue(L"d")));
    ASSERT_TRUE(m_changes.IsModified());
    CDataContainerFile changed;
    m_changes.SaveXml(changed);
    EXPECT_NE(Stored(changed).find("<a i=\"C2\" k=\"d\""), std::string::npos);
    EXPECT_FALSE(m_changes.IsModified());
}

TEST_F(ObjsChangeActivitiesTest, ChangeActivityEntersTheChangesTreeAndNotTheActivitiesTree)
{
    Store("<change-activities><a i=\"C1\"/></change-activities>");
    m_changes.LoadXml(m_file);
    auto* planned = new CObjActivity(CDataObj());
    m_activities.Add(planned, true, nullptr, false);

    CObjActivity& change = *Items()[0];
    // Both objects are of the same class, and neither is put into a tree by hand: the node comes
    // with the load for one and with Add for the other. The tree follows from the collection that
    // holds the object.
    EXPECT_NE(change.FindTreeNode(&m_changes.m_tree), nullptr);
    EXPECT_EQ(change.FindTreeNode(&m_activities.m_tree), nullptr);
    EXPECT_NE(planned->FindTreeNode(&m_activities.m_tree), nullptr);
    EXPECT_EQ(planned->FindTreeNode(&m_changes.m_tree), nullptr);
}

}  // namespace
