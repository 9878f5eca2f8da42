/*
 * Feeds damaged timetable parts to the activities and change-activities collections and checks
 * what survives. A case holds an XML text for each part and the expected outcome as short strings;
 * the fixture puts the texts into a container file, loads both collections from it and flattens
 * them into strings to compare. The test then saves, loads the saved text into the same
 * collections and saves once more. The second outcome must equal the first, and the two saved
 * texts must match byte for byte, so a part that was damaged has to settle after one load.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/collections/ObjsActivities.h"
#include "model/collections/ObjsChangeActivities.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A damaged timetable file: its activities part and its change-activities part, with the resources
// they may name.
struct HostileCase {
    // Printed with the checks, because a failing test is otherwise known only by its index in the
    // table.
    const char* what;
    std::string activities;    // the part "A"
    std::string changes;       // the part "change-activities"; empty: none
    std::wstring loaded;       // the activities by identifier, each with its stored sets, then "|" and the sets
    std::wstring loadedChanges;  // the change activities by identifier
};

std::string Repeated(const std::string& text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// Elements nested far deeper than any part has them (the writer indents each level, so a part grows
// with the square of its depth).
std::string DeepNest(const std::string& open, const std::string& close)
{
    // 3000 opening tags are followed by 3000 closing ones. Callers pass a matching pair, so the
    // text stays well formed and the depth alone is the damage.
    constexpr int kDepth = 3000;
    return Repeated(open, kDepth) + Repeated(close, kDepth);
}

// Built at the first call and kept from then on, so the reference stays valid and the row count
// can be asked for whenever the tests are registered.
const std::vector<HostileCase>& Cases()
{
    // In the first case a1 stands outside the sets and its Z names nothing known, so it loads
    // without a set, while a2 falls back to s1, the set it is nested in: "a1 a2(s1) | s1". Inside
    // a set a child element is read as an activity whatever its tag, which is why the set s2
    // nested in s1 comes out as the activity s2(s1), and a3 below it is gone.
    static const std::vector<HostileCase> cases = {
        {"set attribute naming an unknown set", R"(<A><a i="a1" Z="nope"/><Z i="s1"><a i="a2" Z="nope"/></Z></A>)",
         "", L"a1 a2(s1) | s1", L""},
        {"set attribute naming an activity", R"(<A><a i="a1"/><a i="a2" Z="a1"/><Z i="s1"><a i="a3" Z="a1,s1"/></Z></A>)",
         "", L"a1 a2 a3(s1) | s1", L""},
        {"set attribute naming the new-activities set",
         R"(<A><a i="a1" Z="_newset_"/><Z i="s1"><a i="a2" Z="_newset_"/></Z></A>)", "", L"a1 a2(s1) | s1", L""},
        {"set attribute with reference garbage", R"(<A><Z i="s1"><a i="a1" Z="s1:99999"/><a i="a2" Z=":"/><a i="a3" Z="|,|"/></Z></A>)",
         "", L"a1(s1) a2(s1) a3(s1) | s1", L""},
        {"source activity naming itself or nothing known",
         R"(<A><a i="a1" sa="a1"/><a i="a2" sa="a9"/><a i="a3" sa="a1:5|-1"/></A>)", "", L"a1 a2 a3 | ", L""},
        {"two activities and two sets under one identifier",
         R"(<A><a i="a1" k="one"/><a i="a1" k="two"/><Z i="s1" N="first"/><Z i="s1" N="second"><a i="a2"/></Z></A>)",
         "", L"a1 a1 a2(s1) | s1 s1", L""},
        {"a set under the identifier of the new-activities set",
         R"(<A><Z i="_newset_" N="mine"><a i="a1"/></Z><a i="a2" Z="_newset_"/></A>)", "", L"a1 a2 | ", L""},
        {"a set inside an activity, and a set inside a set",
         R"(<A><a i="a1"><Z i="s8"/></a><Z i="s1"><Z i="s2"><a i="a3"/></Z></Z></A>)", "", L"a1 s2(s1) | s1", L""},
        {"student counts out of range or not numbers",
         R"(<A><a i="a1" ms="99999999999999999999" m="-5" msm="abc" msf="-99999999999"/><a i="a2" ms="-1" m="1e5" msm="2147483648" msf=" 7"/></A>)",
         "", L"a1 a2 | ", L""},
        {"lengths, spans and quantities out of range or not numbers",
         R"(<A><a i="a1" n="99999999999" sp="-3" K="abc"/><a i="a2" n="-1" sp="x" K="-99999999999999"/><a i="a3" n="1,2,-3" sp="" K="2:5"/></A>)",
         "", L"a1 a2 a3 | ", L""},
        {"units, day counts, weekdays, times and dates out of range or not numbers",
         R"(<A><a i="a1" un="1e400" nd="-7" V="-1,99,7,2147483648" I="99:99" E="-5" H="99/99/99999"/><a i="a2" un="abc" nd="x" V="a,b" I="abc" E="25:00" H="0/0/0"/><a i="a3" un="-0.5" nd="99999999999" V="" I="-1" E="99999999999" H="abc"/></A>)",
         "", L"a1 a2 a3 | ", L""},
        {"resource references with quantity and flag garbage",
         R"(<A><a i="a1" t="T1:99999" R="R1|-5" Q=":" G="|" S="S1:-1|99999999999" u="U1::|"/><a i="a2" t="T1,,T1" R="|,R1:99999999999"/></A>)",
         R"(<change-activities><a i="c1" t="T1:99999" R="R1|-5" Q=":" G="|" start-room="|" end-room="R1:-3"/></change-activities>)",
         L"a1 a2 | ", L"c1"},
        {"empty identifiers", R"(<A><a i=""/><Z i=""><a i=""/></Z><Z i="s1"><a i="" Z=""/></Z></A>)",
         R"(<change-activities><a i=""/><a/></change-activities>)", L" () (s1) |  s1", L" "},
        {"text and comments between the elements",
         "<A>text<!--note--><a i=\"a1\">inner<!--x--></a>tail<Z i=\"s1\">words<!--y--><a i=\"a2\"/>more</Z></A>",
         "<change-activities>text<!--note--><a i=\"c1\">inner</a><Z i=\"s1\"><a i=\"c2\"/></Z></change-activities>",
         L"a1 a2(s1) | s1", L"c1"},
        {"a deep nest of elements",
         "<A><Z i=\"s1\"><a i=\"a1\">" + DeepNest("<a i=\"x\">", "</a>") + "</a></Z><a i=\"a2\"/></A>",
         "<change-activities><a i=\"c1\">" + DeepNest("<a>", "</a>") + "</a></change-activities>", L"a1(s1) a2 | s1",
         L"c1"},
    };
    return cases;
}

// An institution with its activities, their sets and the change activities, and the timetable file
// they load from and save to.
class ActivitiesHostile : public ::testing::TestWithParam<int> {
protected:
    ActivitiesHostile()
    {
        // The sets are a member of m_activities, so they are registered as a held collection and
        // not handed over to the institution.
        m_school.AddHeldCollection(m_activities.m_sets);
        // One resource for each of the kinds 0 to 5; the case with reference garbage names T1, R1,
        // S1 and U1. The first pair is spelled out because the element type of the list is taken
        // from it; the others convert to it.
        for (const auto& [kind, id] : {std::pair{0, L"T1"}, {1, L"G1"}, {2, L"R1"}, {3, L"Q1"}, {4, L"S1"}, {5, L"U1"}})
            m_school.Add(kind, id, id);
    }

    void Load(const std::string& activities, const std::string& changes)
    {
        // The parts are written before either collection loads. With an empty changes text nothing
        // is written for it, so a change-activities part already in the file would stay and be
        // loaded.
        m_file.WriteXml(test::ParseXml(activities), CString());
        if (!changes.empty())
            m_file.WriteXml(test::ParseXml(changes), CString());
        m_activities.LoadXml(m_file);
        m_changes.LoadXml(m_file);
    }
    // Both parts, written again whole, as text.
    std::string Saved()
    {
        // A load leaves the collections unmodified, and the activities write nothing in that
        // state, so the flags are raised by hand to force a full write.
        m_activities.SetModified(true);
        m_changes.SetModified(true);
        m_activities.SaveXml(m_file);
        m_changes.SaveXml(m_file);
        return Stored(L"A") + Stored(L"change-activities");
    }
    std::string Stored(const wchar_t* part)
    {
        const CDataMemoryXml xml = m_file.ReadXml(part);
        // Without the part the document has no named root, which becomes an empty text; for the
        // changes, Load takes that as none.
        return xml.GetRootElement().has_name() ? test::XmlText(xml.GetRootElement()) : std::string();
    }

    // Each activity as its identifier with its sets but the new-activities set in brackets, in the
    // order of identifiers; then the sets but that one.
    std::wstring Loaded()
    {
        std::vector<std::wstring> activities;
        for (CObj* activity : test::Objects(m_activities)) {
            std::wstring sets;
            // Kept apart from sets.empty(), because a set may have an empty identifier: an
            // activity in such a set must read "()" and not look like one without a set.
            bool inSet = false;
            const CDataObjs& parents = *activity->GetParents();
            for (int i = 0; i < parents.GetCount(); ++i) {
                const CObj* set = parents.GetPtrAt(i)->m_pObj;
                // Compared by address and not by identifier, so a second set called _newset_ that
                // came out of a file would show up in the text.
                if (set == m_activities.m_pNewSet)
                    continue;
                sets += std::wstring(inSet ? L"," : L"") + static_cast<LPCTSTR>(set->m_strId);
                inSet = true;
            }
            activities.push_back(static_cast<LPCTSTR>(activity->m_strId) + (inSet ? L"(" + sets + L")" : L""));
        }
        std::vector<std::wstring> sets;
        for (CObj* set : test::Objects(m_activities.m_sets)) {
            if (set != m_activities.m_pNewSet)
                sets.push_back(static_cast<LPCTSTR>(set->m_strId));
        }
        return Joined(activities) + L" | " + Joined(sets);
    }
    std::wstring LoadedChanges()
    {
        std::vector<std::wstring> ids;
        for (CObj* activity : test::Objects(m_changes))
            ids.push_back(static_cast<LPCTSTR>(activity->m_strId));
        return Joined(ids);
    }

    // The new-activities set exists once, holds nothing a file could have put there and is in the sets.
    void ExpectNewSet(const char* what)
    {
        const CObjSet* newSet = m_activities.m_pNewSet;
        // A failure here leaves this method but not the test, which goes on with its next step.
        ASSERT_NE(newSet, nullptr) << what;
        EXPECT_EQ(newSet->m_strId, L"_newset_") << what;
        EXPECT_EQ(newSet->m_pObjs, &m_activities.m_sets) << what;
        // Counts by identifier, where Loaded goes by address. In the case whose part brings its
        // own _newset_ set, keeping that set beside the collection's own would give 2.
        int named = 0;
        for (CObj* set : test::Objects(m_activities.m_sets))
            named += set->m_strId == L"_newset_" ? 1 : 0;
        EXPECT_EQ(named, 1) << what;
    }

    test::TestInstitution m_school;
    test::TestViews m_views;
    // The two references are bound by calls on m_school, which owns the collections, so m_school
    // has to stay declared above them.
    CObjsActivities& m_activities = m_school.AddCollection(std::make_unique<CObjsActivities>(&m_school));
    CObjsChangeActivities& m_changes =
        m_school.AddCollection(kKindChangeActivities, std::make_unique<CObjsChangeActivities>(&m_school));
    CDataContainerFile m_file;

private:
    static std::wstring Joined(std::vector<std::wstring> texts)
    {
        // The texts were taken by value and can be sorted in place. Sorting makes the result
        // independent of the order in which a collection lists its objects.
        std::ranges::sort(texts);
        std::wstring joined;
        // A blank goes before each text except the first, which is told by its address: after an
        // empty identifier, joined is still empty at the second text. The activities "", "()" and
        // "(s1)" give " () (s1)", and two empty change activities give a single blank, which keeps
        // them apart from none.
        for (const std::wstring& text : texts)
            joined += (joined.empty() && &text == texts.data() ? L"" : L" ") + text;
        return joined;
    }
};

TEST_P(ActivitiesHostile, LoadsWhatItCanAndSavesAPartThatLoadsBackTheSame)
{
    const HostileCase& c = Cases()[static_cast<std::size_t>(GetParam())];
    Load(c.activities, c.changes);
    EXPECT_EQ(Loaded(), c.loaded) << c.what;
    EXPECT_EQ(LoadedChanges(), c.loadedChanges) << c.what;
    ExpectNewSet(c.what);
    // Has to come before Saved, which raises both flags. Values dropped while reading must not
    // count as a change, or loading a damaged part would already mark it for saving.
    EXPECT_FALSE(m_activities.IsModified()) << c.what;
    EXPECT_FALSE(m_changes.IsModified()) << c.what;

    const std::string written = Saved();
    // Covers the set itself and references such as Z="_newset_" that the part held: neither may be
    // written out again.
    EXPECT_EQ(written.find("_newset_"), std::string::npos) << c.what << "\n" << written;

    // Both texts are read out of the file before Load overwrites the parts. The collections still
    // hold the first load, so equal strings also show that LoadXml replaces the objects and does
    // not add to them.
    Load(Stored(L"A"), Stored(L"change-activities"));
    EXPECT_EQ(Loaded(), c.loaded) << c.what;
    EXPECT_EQ(LoadedChanges(), c.loadedChanges) << c.what;
    ExpectNewSet(c.what);
    // Whatever the first load dropped or changed is settled by now, so a further round of writing
    // must yield the same text.
    EXPECT_EQ(Saved(), written) << c.what;
}

// Runs one test for each index from 0 to the row count less one, so a row added to the table is
// picked up without a change here.
INSTANTIATE_TEST_SUITE_P(DamagedParts, ActivitiesHostile, ::testing::Range(0, static_cast<int>(Cases().size())));

}  // namespace
