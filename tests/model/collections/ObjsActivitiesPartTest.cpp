/*
 * Checks how activities and their sets travel between the XML part "A" of a container file and the
 * collections. The fixture wraps the round trip: a text is put into the file and loaded, a save
 * writes the part, and the part is read out as text. In between, the tests alter objects or
 * modified flags, then compare texts, parents and counts. A save writes only when the activities
 * or the sets are marked modified, and a load leaves both unmarked, so a test that wants output
 * raises a flag after loading.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgress.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjSet.h"
#include "model/collections/ObjsActivities.h"
#include "tests/foundation/threads/TestProgressWindows.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An institution with its activities and their sets, and the timetable file they load from and save to.
class ActivitiesPart : public ::testing::Test {
protected:
    ActivitiesPart() { m_school.AddHeldCollection(m_activities.m_sets); }

    // The part "A" of the text in the file, then loaded.
    void Load(const std::string& text)
    {
        m_file.WriteXml(test::ParseXml(text), CString());
        m_activities.LoadXml(m_file);
    }
    // The part "A" in the file, as text; empty without one.
    std::string Stored()
    {
        const CDataMemoryXml part = m_file.ReadXml(L"A");
        return part.GetRootElement().has_name() ? test::XmlText(part.GetRootElement()) : std::string();
    }
    // Returns what the part holds after the save, which is the earlier text if SaveXml wrote
    // nothing. Tests that must tell the two apart delete the part first.
    std::string Saved()
    {
        m_activities.SaveXml(m_file);
        return Stored();
    }

    std::vector<CObj*> Activities() { return test::Objects(m_activities); }
    std::vector<CObj*> Sets() { return test::Objects(m_activities.m_sets); }
    // 6 is the item kind of activities and 7, in the next method, that of sets. The lookup goes
    // through the institution and not through the collection.
    CObj* Activity(const wchar_t* id) { return m_school.FindObject(id, 6); }
    CObj* Set(const wchar_t* id) { return m_school.FindObject(id, 7); }
    // The identifiers of the object's parents.
    static std::wstring SetsOf(CObj* obj)
    {
        // The new-activities set is not filtered out and would appear as _newset_, so with the
        // identifiers used here an empty result proves that the object has no parent at all.
        std::wstring ids;
        const CDataObjs& parents = *obj->GetParents();
        for (int i = 0; i < parents.GetCount(); ++i)
            ids += std::wstring(ids.empty() ? L"" : L",") + static_cast<LPCTSTR>(parents.GetPtrAt(i)->m_pObj->m_strId);
        return ids;
    }
    void SetInt(CObj* obj, int propId, int value) { obj->SetPropertyValue(CObjProperty(propId, CObjPropertyValue(value))); }

    test::TestInstitution m_school;
    test::TestViews m_views;
    CObjsActivities& m_activities = m_school.AddCollection(std::make_unique<CObjsActivities>(&m_school));
    CDataContainerFile m_file;

};

// s1 stands before s2, but by name Evening comes before Morning, so the order written differs from
// the order read. a1 and a4 stand on either side of a set, which shows that a save gathers the
// activities without a set behind the sets.
const std::string kPart = R"(<A>
    <a i="a1" k="one" ms="20"/>
    <Z i="s1" N="Morning" type="1">
        <a i="a2" Z="s1" ms="0"/>
        <a i="a3" Z="s1" ms="5" m="3" msm="0" msf="2"/>
    </Z>
    <a i="a4" ms="1"/>
    <Z i="s2" N="Evening"/>
</A>)";

TEST_F(ActivitiesPart, LoadsSetsWithTheirActivitiesAndTheNewSetUnmodified)
{
    Load(kPart);
    ASSERT_EQ(Activities().size(), 4u);
    // These are s1, s2 and the new-activities set, which comes first although the part does not
    // mention it.
    ASSERT_EQ(Sets().size(), 3u);
    EXPECT_EQ(Sets()[0], m_activities.m_pNewSet);
    EXPECT_EQ(m_activities.m_pNewSet->m_strId, L"_newset_");
    EXPECT_EQ(SetsOf(Activity(L"a1")), L"");
    EXPECT_EQ(SetsOf(Activity(L"a2")), L"s1");
    EXPECT_EQ(SetsOf(Activity(L"a3")), L"s1");
    EXPECT_EQ(Set(L"s1")->m_strName, L"Morning");
    EXPECT_EQ(Set(L"s2")->GetChildren()->GetCount(), 0);
    EXPECT_FALSE(m_activities.IsModified());
    EXPECT_FALSE(m_activities.m_sets.IsModified());
    // The new set is offered with the sets, never listed with the activities.
    EXPECT_EQ(m_activities.m_pNewSet->FindTreeNode(&m_activities.m_tree), nullptr);
    EXPECT_NE(m_activities.m_pNewSet->FindTreeNode(&m_activities.m_sets.m_tree), nullptr);
    EXPECT_NE(Set(L"s1")->FindTreeNode(&m_activities.m_tree), nullptr);
}

TEST_F(ActivitiesPart, AWrittenPartLoadsAndSavesBackByteForByte)
{
    Load(kPart);
    // Without the flag nothing would be written, and the file would still hold kPart in its own
    // order.
    m_activities.SetModified(true);
    const std::string written = Saved();
    EXPECT_EQ(written.find("_newset_"), std::string::npos);
    // The sets in their collection's order (by name), each with its activities, then the activities
    // without a set.
    std::size_t last = 0;
    // Each identifier must be found behind the one before: s2 (Evening), s1 (Morning) with a2 and
    // a3, then a1 and a4, although a1 opens kPart.
    for (const char* id : {"\"s2\"", "\"s1\"", "\"a2\"", "\"a3\"", "\"a1\"", "\"a4\""}) {
        const std::size_t at = written.find(id);
        EXPECT_GT(at, last) << id << written;
        last = at;
    }

    Load(written);
    m_activities.SetModified(true);
    EXPECT_EQ(Saved(), written);
}

TEST_F(ActivitiesPart, SavingRightAfterLoadingWritesNothing)
{
    Load(kPart);
    // Takes away what Load put into the file, so a text found afterwards could come only from the
    // save.
    m_file.DeleteXml(L"A");
    EXPECT_EQ(Saved(), "");
}

TEST_F(ActivitiesPart, AChangeOfASetAloneRewritesTheWholePart)
{
    Load(kPart);
    m_file.DeleteXml(L"A");
    // The sets are nested in the part of the activities, so their flag alone has to make the
    // activities write everything. The save then lowers both flags.
    m_activities.m_sets.SetModified(true);
    const std::string written = Saved();
    for (const char* id : {"\"a1\"", "\"a2\"", "\"a3\"", "\"a4\"", "\"s1\"", "\"s2\""})
        EXPECT_NE(written.find(id), std::string::npos) << id;
    EXPECT_FALSE(m_activities.IsModified());
    EXPECT_FALSE(m_activities.m_sets.IsModified());
}

TEST_F(ActivitiesPart, ActivitiesOfTheNewSetAreKeptWithoutASet)
{
    Load(kPart);
    CObj* a1 = Activity(L"a1");
    // a1 is now in the new-activities set and in no other.
    a1->SetParent(m_activities.m_pNewSet->m_selfRef, false);
    CObj* a2 = Activity(L"a2");
    // SetParents replaces s1, so after the next line a2 is in the new-activities set and in s2.
    a2->SetParents(CDataObjs(m_activities.m_pNewSet->m_selfRef), false);
    a2->AddParent(Set(L"s2")->m_selfRef);
    m_activities.SetModified(true);
    const std::string written = Saved();
    EXPECT_EQ(written.find("_newset_"), std::string::npos);

    Load(written);
    // Membership in the new-activities set is not stored, so a1 comes back without a parent and
    // the set itself is empty after the load.
    EXPECT_EQ(SetsOf(Activity(L"a1")), L"");
    // In the new set and another one: in the other one.
    EXPECT_EQ(SetsOf(Activity(L"a2")), L"s2");
    EXPECT_EQ(Activities().size(), 4u);
    EXPECT_EQ(m_activities.m_pNewSet->GetChildren()->GetCount(), 0);
    EXPECT_NE(m_activities.m_pNewSet, nullptr);
}

TEST_F(ActivitiesPart, LimitsAreWrittenByTheirRules)
{
    Load(R"(<A><a i="a1"/></A>)");
    CObj* activity = Activity(L"a1");
    // The overall limit is written even at 0, the manual count is left out at 0, and the limits
    // for male and female students are left out below 0. So {12, 3, 0, 5} gives all four
    // attributes, with msm="0" among them, and {1, 0, -2, 4} drops m and msm. Each expected text
    // runs without a gap from on= to K=, so an attribute written against these rules makes the
    // search fail.
    const struct {
        int maxStudents;
        int manual;
        int male;
        int female;
        const char* expected;  // from the attribute before to the one after
    } cases[] = {
        {0, 0, -1, -1, R"( on="0" ms="0" K=)"},
        {12, 3, 0, 5, R"( on="0" m="3" ms="12" msm="0" msf="5" K=)"},
        {1, 0, -2, 4, R"( on="0" ms="1" msf="4" K=)"},
    };
    // The rounds share one activity, so each of them sets all four values and none depends on the
    // round before.
    for (const auto& c : cases) {
        SetInt(activity, kPropMaxStudents, c.maxStudents);
        SetInt(activity, kPropManualStudents, c.manual);
        SetInt(activity, kPropMaxStudentsMale, c.male);
        SetInt(activity, kPropMaxStudentsFemale, c.female);
        m_activities.SetModified(true);
        EXPECT_NE(Saved().find(c.expected), std::string::npos) << Stored();
    }
}

TEST_F(ActivitiesPart, EdgesOfTheReader)
{
    // In the fourth row a1 is nested in s2, but its Z names s1 first: s1 wins, and s2 does not
    // become a second parent. The fifth shows that a child of a set is read as an activity
    // whatever its tag, the sixth that an unknown tag directly under the root is passed over.
    // nullptr marks the row that has no a1 to look up.
    const struct {
        const char* part;
        int activities;
        int sets;  // the new set included
        const wchar_t* setOfA1;
    } cases[] = {
        {R"(<A/>)", 0, 1, nullptr},
        {R"(<A><a i="a1"/><a i="a2"/></A>)", 2, 1, L""},
        {R"(<A><Z i="s1"><a i="a1"/></Z></A>)", 1, 2, L"s1"},
        {R"(<A><Z i="s1"/><Z i="s2"><a i="a1" Z="s1,s2"/></Z></A>)", 1, 3, L"s1"},
        {R"(<A><Z i="s1"><b i="a1"/></Z></A>)", 1, 2, L"s1"},
        {R"(<A><x i="a9"/><a i="a1"/><Z i="s1"/></A>)", 1, 2, L""},
    };
    // The rounds load into the same collections, so the counts also show that nothing stays from
    // the round before and that the new-activities set is not added twice.
    for (const auto& c : cases) {
        Load(c.part);
        EXPECT_EQ(Activities().size(), static_cast<std::size_t>(c.activities)) << c.part;
        EXPECT_EQ(Sets().size(), static_cast<std::size_t>(c.sets)) << c.part;
        EXPECT_NE(m_activities.m_pNewSet, nullptr) << c.part;
        if (c.setOfA1 != nullptr) {
            EXPECT_EQ(SetsOf(Activity(L"a1")), c.setOfA1) << c.part;
        }
        EXPECT_FALSE(m_activities.IsModified()) << c.part;
        EXPECT_FALSE(m_activities.m_sets.IsModified()) << c.part;
    }
}

TEST_F(ActivitiesPart, AFileWithoutThePartLoadsOnlyTheNewSet)
{
    // Called directly, because the fixture's Load would first write a part.
    m_activities.LoadXml(m_file);
    EXPECT_TRUE(Activities().empty());
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Sets()[0], m_activities.m_pNewSet);
}

}  // namespace

TEST_F(ActivitiesPart, TheLoadStepsTheOpenFrameOncePerElementAndLeavesItOpen)
{
    TestProgressWindows windows;
    // The test opens the frame itself; the load is expected to step this one and not to end it.
    BeginProgress(windows.Bar(), windows.Text(), 100, L"");
    // The elements directly under the root are a1, s1, x and a4, hence 4 steps. The note is no
    // element, and a2 and a3 lie inside s1.
    Load(R"(<A><a i="a1"/><!-- a note --><Z i="s1"><a i="a2"/><a i="a3"/></Z><x/><a i="a4"/></A>)");
    // The test stops here if the load closed the frame, since front() below needs one that is
    // open.
    ASSERT_TRUE(IsProgressActive());
    const CUtilProgressData& frame = GetThreadProgress().front();
    EXPECT_EQ(frame.steps, 4);  // an unknown element too, but no activity of a set
    EXPECT_EQ(frame.stepCounter, 4);
    EXPECT_EQ(windows.Position(), 15);
    EXPECT_TRUE(windows.IsBarVisible());
    // The frame belongs to whoever began it, so the test ends it while the windows still exist.
    EndProgress();
}
