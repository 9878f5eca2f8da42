// The constraints in XML: the file's "constraints" part read through a document whose constraints are
// the engine's, and the "const" elements of undo steps written and read again byte for byte.

#include "document/SchedUndoDepth.h"
#include "engine/constraints/Constraint.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjSet.h"
#include "tests/engine/TestEngineDoc.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace test {
namespace {

// Every kind keyword of kinds 0 to 16 on the teacher, each with the kind's number as its minimum.
std::wstring EveryKindElements()
{
    const wchar_t* const keywords[] = {L"scheduling", L"gaps", L"weeklygaps", L"dailygaps", L"gapsize",
                                       L"latestarts", L"weeklylatestarts", L"latestartsize", L"lessonsperday",
                                       L"lessonsperweek", L"adjacency", L"lessonrange", L"firstlesson",
                                       L"lastlesson", L"freedays", L"filleddays", L"filledlessons"};
    std::wstring elements;
    for (int kind = 0; kind < 17; ++kind) {
        elements += L"<const objtype=\"t\" consttype=\"" + std::wstring(keywords[kind]) +
                    L"\" obj=\"T1\" specvalue=\"-1\" online=\"0\" min=\"" + std::to_wstring(kind) + L"\"/>";
    }
    return elements;
}

std::vector<std::string> SortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    std::ranges::sort(lines);
    return lines;
}

class ConstraintsXmlTest : public EngineDocTest {
protected:
    void ReadPart(const std::wstring& elements)
    {
        CDataMemoryXml part;
        part.CreateEmpty().parse_string((L"<C>" + elements + L"</C>").c_str());
        ASSERT_TRUE(m_document->GetContainer()->WriteXml(part, L"constraints"));
        Constraints().LoadFromContainer(*m_document->GetContainer());
    }
    CConstInstance* Find(int constraintKind, int objKind, CObj* obj)
    {
        CInstances* set = Constraints().GetInstances(CInstances::MakeKey(constraintKind, objKind), false);
        return set != nullptr ? set->GetInstance(CDataObj(obj), false) : nullptr;
    }
    int CountInstances()
    {
        int count = 0;
        for (const auto& [key, set] : Constraints().GetAllInstances())
            count += set->GetCount();
        return count;
    }

    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
    CObj& m_room = AddObject(kKindRoom, L"R1");
    CObjSet& m_set = AddSet(L"Electives");
};

TEST_F(ConstraintsXmlTest, TheFilesPartIsReadAsItsElementsSay)
{
    ReadPart(EveryKindElements() +
             L"<const objtype=\"t\" consttype=\"\" obj=\"T1\" specvalue=\"-1\" online=\"0\" min=\"1\" max=\"3\"/>"
             L"<const objtype=\"t\" obj=\"T1\" specvalue=\"2\" online=\"0\" max=\"4\"/>"
             L"<const objtype=\"t\" consttype=\"nosuchkind\" obj=\"T1\" specvalue=\"-1\" online=\"0\" min=\"9\"/>"
             L"<const objtype=\"zz\" consttype=\"gaps\" obj=\"T1\" min=\"9\"/>"
             L"<const objtype=\"r\" consttype=\"weeklygaps\" obj=\"R1\" specvalue=\"-1\" online=\"1\" min=\"1\"/>"
             L"<const objtype=\"r\" consttype=\"weeklygaps\" obj=\"R1\" specvalue=\"-1\" online=\"2\" max=\"2!\" "
             L"des=\"1?\" ign=\"0, 3,7\"/>"
             L"<const objtype=\"r\" consttype=\"weeklygaps\" obj=\"R1\" specvalue=\"-1\" online=\"3\" min=\"8\"/>"
             L"<const objtype=\"r\" consttype=\"weeklygaps\" obj=\"R1\" specvalue=\"-1\" online=\"-1\" min=\"8\"/>"
             L"<const objtype=\"r\" consttype=\"dailygaps\" obj=\"R1\" specvalue=\"4\" online=\"0\" min=\"1\"/>"
             L"<const objtype=\"r\" consttype=\"dailygaps\" obj=\"R1\" specvalue=\"4\" online=\"0\" min=\"2\"/>"
             L"<const objtype=\"r\" consttype=\"dailygaps\" obj=\"R1\" min=\"5\"/>"
             L"<const objtype=\"a\" consttype=\"lessonsperday\" obj=\"Electives\" specvalue=\"-1\" online=\"0\" "
             L"max=\"1\"/>"
             L"<const objtype=\"t\" consttype=\"adjacency\" obj=\"Nobody\" specvalue=\"-1\" online=\"0\" min=\"1\"/>"
             L"<const objtype=\"t\" consttype=\"adjacency\" obj=\"Gone\" specvalue=\"-1\" online=\"0\" max=\"6\"/>");

    for (int kind = 0; kind < 17; ++kind) {
        const CConstInstance* instance = Find(kind, kKindTeacher, &m_teacher);
        ASSERT_NE(instance, nullptr) << kind;
        EXPECT_EQ(instance->GetValues(0, -1).m_strMin, std::to_wstring(kind).c_str()) << kind;
    }
    // An empty or missing kind keyword is Gap of Days; a missing key is 0, not -1.
    const CConstInstance& gapOfDays = *Find(kConstraintGapOfDaysSize, kKindTeacher, &m_teacher);
    EXPECT_EQ(gapOfDays.GetValues(0, -1), CInstanceValues(L"1", L"3", L""));
    EXPECT_EQ(gapOfDays.GetValues(0, 2), CInstanceValues(L"", L"4", L""));
    // Kinds that have keywords but no kind object travel all the same.
    EXPECT_EQ(Constraints().GetConstraint(kConstraintFreeDays), nullptr);
    EXPECT_NE(Find(kConstraintFreeDays, kKindTeacher, &m_teacher), nullptr);

    const CConstInstance& roomGaps = *Find(kConstraintWeeklyGaps, kKindRoom, &m_room);
    EXPECT_EQ(roomGaps.GetValues(1, -1), CInstanceValues(L"1", L"", L""));
    CInstanceValues online(L"", L"2!", L"1?");
    online.m_ignored = CAutoScore(0, 3, 7, 0, 0);
    EXPECT_EQ(roomGaps.GetValues(2, -1), online);
    // A variant past the three is skipped, not clamped.
    EXPECT_FALSE(roomGaps.HasValues(0, -1));
    const CConstInstance& roomDays = *Find(kConstraintDailyGaps, kKindRoom, &m_room);
    EXPECT_EQ(roomDays.GetValues(0, 4), CInstanceValues(L"2", L"", L""));
    EXPECT_EQ(roomDays.GetValues(0, 0), CInstanceValues(L"5", L"", L""));
    // A set named under the activity key is the set's instance there.
    const CConstInstance* electives = Find(kConstraintLessonsPerDay, kKindActivity, &m_set);
    ASSERT_NE(electives, nullptr);
    EXPECT_EQ(electives->GetValues(0, -1).m_strMax, L"1");
    // What names nothing is one instance of the empty reference, whose later values replace the earlier.
    const CConstInstance* nobody = Find(kConstraintAdjacency, kKindTeacher, nullptr);
    ASSERT_NE(nobody, nullptr);
    EXPECT_EQ(nobody->GetValues(0, -1), CInstanceValues(L"", L"6", L""));
    // 17 kinds, Gap of Days, two room kinds, the set and the empty reference: the unknown kind, the
    // unknown object kind and the bad variants made nothing.
    EXPECT_EQ(CountInstances(), 17 + 1 + 2 + 1 + 1);
    EXPECT_EQ(Journal().GetUndoCount(), 0);

    // A second reading replaces every instance; a missing part leaves none.
    ReadPart(L"");
    EXPECT_EQ(CountInstances(), 0);
}

TEST_F(ConstraintsXmlTest, AStepsConstElementsAreWrittenInTheirOrderAndReadBackByteForByte)
{
    CConstInstance& gapOfDays = InstanceOf(kConstraintGapOfDaysSize, m_teacher);
    CConstInstance& rooms = InstanceOf(kConstraintLessonRange, m_room);
    CConstInstance& electives = *Constraints()
                                     .GetInstances(CInstances::MakeKey(kConstraintLessonsPerDay, kKindActivity), true)
                                     ->GetInstance(m_set.m_selfRef, true);
    CInstanceValues accepted(L"1!!", L"", L"2");
    accepted.m_ignored = CAutoScore(0, 1, 0, 0, 2);
    CSchedUndoDepth step;
    step.CreateData();
    auto& recorded = step.GetData()->m_constraints;
    recorded[&gapOfDays][0].emplace(-1, CInstanceValues(L"1", L"3", L"").Clone());
    recorded[&rooms][2].emplace(4, accepted.Clone());
    recorded[&electives][1].emplace(-1, CInstanceValues(L"", L"2 - 3 ,", L"").Clone());

    CDataMemoryXml xml;
    step.WriteXml(xml.CreateRoot(L"msg"));
    const std::string written = XmlText(xml.GetRootElement());
    EXPECT_NE(written.find("<const objtype=\"t\" consttype=\"\" obj=\"T1\" specvalue=\"-1\" online=\"0\" min=\"1\" "
                           "max=\"3\" des=\"\"/>"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("<const objtype=\"r\" consttype=\"lessonrange\" obj=\"R1\" specvalue=\"4\" online=\"2\" "
                           "min=\"1!!\" max=\"\" des=\"2\" ign=\"0,1,0,0,2\"/>"),
              std::string::npos)
        << written;

    // The other document has none of the instances yet: reading the step makes them.
    step.ReleaseData();
    Constraints().RemoveAllInstances();
    CSchedUndoDepth read;
    read.ReadXml(xml.GetRootElement());
    ASSERT_EQ(read.GetData()->m_constraints.size(), 3u);
    CDataMemoryXml again;
    read.WriteXml(again.CreateRoot(L"msg"));
    // The journal keeps its instances in the order of their addresses, which differ between documents.
    EXPECT_EQ(SortedLines(XmlText(again.GetRootElement())), SortedLines(written));
    const CConstInstance* readRooms = Find(kConstraintLessonRange, kKindRoom, &m_room);
    ASSERT_NE(readRooms, nullptr);
    EXPECT_EQ(CInstanceValues::Of(*read.GetData()->m_constraints.at(const_cast<CConstInstance*>(readRooms))[2].at(4)),
              accepted);
}

TEST_F(ConstraintsXmlTest, TheAfterStateSentToOtherUsersHoldsTheValuesTheStepLeft)
{
    CConstInstance& gaps = InstanceOf(kConstraintWeeklyGaps, m_teacher);
    gaps.SetMinText(1, 2, L"1");
    ASSERT_TRUE(BeginConstraintStep());
    gaps.SetMinText(1, 2, L"4");
    gaps.SetMaxText(1, 2, L"8");
    ASSERT_TRUE(Journal().EndStep());

    CSchedUndoDepth after = Journal().MakeAfterStep();
    EXPECT_EQ(CInstanceValues::Of(*after.GetData()->m_constraints.at(&gaps)[1].at(2)), CInstanceValues(L"4", L"8", L""));
    after.ReleaseData();
}

}  // namespace
}  // namespace test
