// The undo step as XML: what the writer gives for each part of a step, and what the reader makes of
// it, also of text that no writer gave.

#include "document/SchedUndoDepth.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjPropertyInfo.h"
#include "model/SchedDay.h"
#include "model/institution/LangVocabulary.h"
#include "platform/win/NativeText.h"
#include "tests/document/TestUndoSchool.h"
#include "tests/model/TestXmlText.h"
#include "vocabulary/KeywordTables.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The step's "depth" element as text.
std::string WriteUndoText(const CSchedUndoDepth& step)
{
    // The writer adds its "depth" element below the node it is given, so a root is made first and
    // its first child is what the tests compare.
    CDataMemoryXml xml;
    const CDataXml::xml_node root = xml.CreateRoot(L"msg");
    step.WriteXml(root);
    return test::XmlText(root.child_at(0));
}

// A step read from a "depth" text.
CSchedUndoDepth ReadUndoText(const std::string& depth)
{
    // The reader expects the parent of "depth", hence the wrapping "msg". No institution is passed
    // in: identifiers such as T1 are looked up in the school that is alive at the time, so a test
    // must have exactly the one it means.
    const CDataMemoryXml xml = test::ParseXml("<msg>" + depth + "</msg>");
    CSchedUndoDepth step;
    step.ReadXml(xml.GetRootElement());
    return step;
}

class UndoXmlTest : public testing::Test, public test::UndoSchool {
protected:
    // The records live in data that CreateData makes; a test that fills m_cells or m_objects
    // through GetData() has to start from here.
    static CSchedUndoDepth NewUndoStep()
    {
        CSchedUndoDepth step;
        step.CreateData();
        return step;
    }
    // The first slot record of the schedule, or null.
    static const CSchedUndoRecords::CSlots* SlotsOf(const CSchedUndoDepth& step, CSchedule& schedule)
    {
        // The records are keyed by the address of the schedule, so it must be the school's own
        // object. The result points into the step and lasts only as long as the step does.
        const auto found = step.GetData()->m_cells.find(&schedule);
        return found != step.GetData()->m_cells.end() ? &found->second : nullptr;
    }

    CObj& teacher = Add(kKindTeacher, L"T1");
    CObjActivity& activity = AddActivity(L"A1");
};

}  // namespace

TEST_F(UndoXmlTest, AnEmptyStepWritesEveryPartEmpty)
{
    CSchedUndoDepth step = NewUndoStep();
    step.m_title = L"Move";
    step.m_actionCounter = 3;
    // Every part is written even when it holds nothing, in this fixed order, and a step without
    // any cells is marked actonly="1". That mark is what gives m_activitiesOnly below.
    EXPECT_EQ(WriteUndoText(step), "<depth title=\"Move\" action-index=\"3\">\n"
                                   "\t<properties/>\n"
                                   "\t<cells actonly=\"1\"/>\n"
                                   "\t<A/>\n"
                                   "\t<electives/>\n"
                                   "\t<constraints/>\n"
                                   "</depth>\n");
    const CSchedUndoDepth read = ReadUndoText(WriteUndoText(step));
    EXPECT_EQ(read.m_title, CString(L"Move"));
    EXPECT_EQ(read.m_actionCounter, 3);
    // Nothing in the text says this; reading itself marks a step as received.
    EXPECT_TRUE(read.m_received);
    EXPECT_TRUE(read.m_activitiesOnly);
    EXPECT_TRUE(read.IsEmpty());
}

TEST_F(UndoXmlTest, ASlotNamesItsDayByReferenceOrByDate)
{
    CObjDay& weekly = AddDay(L"D1");
    CObjDay& dated = AddDay(L"D2", COleDateTime(2024, 3, 5, 0, 0, 0));
    CObjDay& changes = AddChangesDay(L"C1", COleDateTime(2024, 3, 6, 0, 0, 0));
    struct SlotDayCase {
        const char* what;
        CObjDay& day;
        std::string attributes;
        bool allCells;
    };
    // A day without a date is named by its identifier, one with a date by day/month/year, so 5
    // March 2024 becomes 05/03/2024. A day of changes is told from a planned one of the same date
    // by the extra attribute.
    const SlotDayCase cases[] = {
        {"a weekly day", weekly, "num=\"2\" d=\"D1\"", false},
        {"a dated day", dated, "num=\"2\" date=\"05/03/2024\"", false},
        {"a changes day", changes, "num=\"2\" date=\"06/03/2024\" changes=\"1\"", true},
    };
    for (const SlotDayCase& c : cases) {
        CSchedUndoDepth step = NewUndoStep();
        CSchedSlotCell& record = step.GetData()->m_cells[&ScheduleOf(teacher)][CSchedSlot(c.day.m_selfRef, 2)];
        // The record takes over the cell, and with it the chain that hangs on m_next. The first
        // cell has an activity, the second is a blocked one without any.
        record.Adopt(NewCell(&activity, c.day.m_selfRef, 200, 240));
        record.GetCells()->m_next = NewCell(nullptr, c.day.m_selfRef, 250, 260, true);
        const std::string text = WriteUndoText(step);
        // The closing bracket is part of the search, so an attribute too many fails as well. The
        // slot has a child in all three cases, since the blocked cell is always written, and so
        // never ends in "/>".
        EXPECT_NE(text.find("<slot " + c.attributes + ">"), std::string::npos) << c.what << "\n" << text;
        // A teacher's slot of a planned day keeps only its blocked cells; a changes day keeps all.
        EXPECT_EQ(text.find("a=\"A1\"") != std::string::npos, c.allCells) << c.what << "\n" << text;
        // Each pass drops its records before the next case builds its own step.
        step.ReleaseData();
    }
}

TEST_F(UndoXmlTest, ASlotAfterMidnightKeepsItsNumber)
{
    CObjDay& day = AddDay(L"D1");
    CSchedule& schedule = ScheduleOf(activity);
    CSchedUndoDepth step = NewUndoStep();
    // The high slot number and the late times go together: both 17 and 1540 must come back
    // unchanged, neither folded into the day that follows.
    step.GetData()->m_cells[&schedule][CSchedSlot(day.m_selfRef, 17)].Adopt(NewCell(&activity, day.m_selfRef, 1540, 1560));
    const std::string text = WriteUndoText(step);
    EXPECT_NE(text.find("num=\"17\""), std::string::npos) << text;

    const CSchedUndoDepth read = ReadUndoText(text);
    const CSchedUndoRecords::CSlots* slots = SlotsOf(read, schedule);
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->size(), 1U);
    EXPECT_EQ(slots->begin()->first.m_slot, 17);
    ASSERT_NE(slots->begin()->second.GetCells(), nullptr);
    // The start would differ from 1540 if the reader brought the time back into a single day.
    EXPECT_EQ(slots->begin()->second.GetCells()->m_time.m_start, 1540);

    // A step of a peer that wrote the slot's place in its day is read as it stands.
    const CSchedUndoDepth old = ReadUndoText("<depth><cells actonly=\"1\"><schedule obj=\"A1\"><slot num=\"1\" d=\"D1\"/>"
                                             "</schedule></cells></depth>");
    slots = SlotsOf(old, schedule);
    ASSERT_NE(slots, nullptr);
    // The slot element is empty here, yet it still makes a record: an empty slot is a state of its
    // own and not the same as a slot that was never listed.
    ASSERT_EQ(slots->size(), 1U);
    EXPECT_EQ(slots->begin()->first.m_slot, 1);
}

TEST_F(UndoXmlTest, ADatedSlotIsReadOnTheDayOfItsDate)
{
    CObjDay& dated = AddDay(L"D2", COleDateTime(2024, 3, 5, 0, 0, 0));
    CSchedDay record(dated.m_selfRef);
    document.m_nextDay = &record;  // what the calendar gives for any date
    // The calendar would give the same day for the second slot too, so slot 4 can only be missing
    // because 31 February is refused as a date before any day is looked for.
    const CSchedUndoDepth read = ReadUndoText("<depth><cells><schedule obj=\"T1\"><slot num=\"3\" date=\"05/03/2024\" "
                                              "changed=\"1\"/><slot num=\"4\" date=\"31/02/2024\"/></schedule></cells></depth>");
    const CSchedUndoRecords::CSlots* slots = SlotsOf(read, ScheduleOf(teacher));
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->size(), 1U);  // no day has the date of the second
    EXPECT_EQ(slots->begin()->first, CSchedSlot(dated.m_selfRef, 3));
    // The changed="1" of the slot element comes back as IsOwn.
    EXPECT_TRUE(slots->begin()->second.IsOwn());
    // The cells element has no actonly attribute here, and a missing one reads as false.
    EXPECT_FALSE(read.m_activitiesOnly);
}

namespace {

std::string UndoKeywordOf(int kind)
{
    // Takes the keyword from the program's own table, so that the texts built here follow the
    // table if a keyword changes.
    return WideToUtf8(static_cast<LPCTSTR>(g_strObjKindKeywords.GetKeyword(kind)));
}

std::wstring UndoValueText(const CSchedUndoObjectData& record, int propId)
{
    // The probe carries an id and a null value: the lookup goes by the id alone and returns the
    // stored entry with its value. A missing entry gives "(none)", which a check can tell from an
    // empty text.
    const CObjPropertyNoValueCompare* value = record.Lookup(CObjPropertyNoValueCompare(propId, nullptr));
    return value != nullptr ? std::wstring(static_cast<LPCTSTR>(value->ToText(0))) : L"(none)";
}

}  // namespace

TEST_F(UndoXmlTest, ANewObjectIsMadeDeletedOnlyInACollectionOfItsKind)
{
    // Three new objects are offered: T9 of a kind that has a collection to join, X1 of a known
    // kind for which none is made, and X2 of a keyword that is no kind. Only the first may leave a
    // trace, in the school or in the step.
    const std::string text = "<depth><properties>"
                             "<obj i=\"T9\" type=\"" + UndoKeywordOf(kKindTeacher) + "\" new=\"1\" N=\"Nine\" k=\"T9\">"
                             "<values/></obj>"
                             "<obj i=\"X1\" type=\"" + UndoKeywordOf(kKindMainTeachers) + "\" new=\"1\" N=\"X\">"
                             "<values/></obj>"
                             "<obj i=\"X2\" type=\"no such kind\" new=\"1\"/>"
                             "</properties></depth>";
    const CSchedUndoDepth read = ReadUndoText(text);
    CObj* made = school.FindObjectById(L"T9", kKindTeacher);
    ASSERT_NE(made, nullptr);
    // The name comes from the N attribute of the element and is set at once, as the values element
    // is empty.
    EXPECT_EQ(made->m_strName, CString(L"Nine"));
    EXPECT_TRUE(made->IsDeleted());  // until the step's values are applied
    EXPECT_EQ(school.FindObjectById(L"X1"), nullptr);
    EXPECT_EQ(school.FindObjectById(L"X2"), nullptr);
    ASSERT_EQ(read.GetData()->m_objectOrder.size(), 1U);
    const CSchedUndoObjectData& record = read.GetData()->m_objects.at(made);
    // The values element gave nothing, so this entry is the reader's own addition. It must stand
    // first, so that applying the step revives the object before it sets other values on it.
    ASSERT_GE(record.GetCount(), 1);
    EXPECT_EQ(record.GetAt(0).GetPropertyId(), kPropDeleted);  // brought to life first
    EXPECT_EQ(UndoValueText(record, kPropDeleted), L"0");
}

// T2 and T3 follow T1; the new T9 follows T2 at the sender, where its collection numbered it so.
TEST_F(UndoXmlTest, ANewObjectTakesItsPlaceAfterItsAfterObject)
{
    CObj& second = Add(kKindTeacher, L"T2");
    Add(kKindTeacher, L"T3");
    // The step that was read is dropped at once; the object it made belongs to the school and can
    // still be found afterwards.
    const auto madeAfter = [&](const char* id, const std::string& after) {
        ReadUndoText("<depth><properties><obj i=\"" + std::string(id) + "\" type=\"" + UndoKeywordOf(kKindTeacher)
                     + "\" new=\"1\"" + after + "><values/></obj></properties></depth>");
        return school.FindObjectById(CString(id), kKindTeacher);
    };
    const CObj* made = madeAfter("T9", " after=\"T2\" after-obj-type=\"" + UndoKeywordOf(kKindTeacher) + "\"");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_pUndoAfterObj, &second);
    EXPECT_EQ(made->m_order, second.m_order + 1) << "numbered as the one after T2";
    // Without after-obj-type the object before is looked up among the new object's own kind, here
    // the teachers.
    made = madeAfter("T8", " after=\"T2\"");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_pUndoAfterObj, &second) << "of its own kind without a type";
    // An identifier that nobody has and no identifier at all come to the same: no object before,
    // and a place at the end.
    for (const auto& [id, after] : {std::pair("T7", std::string(" after=\"T99\"")), std::pair("T6", std::string())}) {
        made = madeAfter(id, after);
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->m_pUndoAfterObj, nullptr) << id;
        // The list already counts the new object and numbers start at 0, so in a list of 6 the
        // last one has the order 5.
        EXPECT_EQ(made->m_order, static_cast<int>(school.GetObjs(kKindTeacher)->m_list.GetCount()) - 1)
            << id << ": at the end";
    }
}

// A property row that the sender defined joins its owner's schema, dead until the values are applied,
// and its id is given out no more; a row that would hide another, or whose id users could not have
// defined, is not made.
TEST_F(UndoXmlTest, ANewPropertyRowJoinsItsOwnersSchemaAndKeepsItsId)
{
    const CObjs& teachers = *school.GetObjs(kKindTeacher);
    const auto rowText = [](const char* key, const std::string& owner, const std::string& propId) {
        return "<depth><properties><obj i=\"" + std::string(key) + "\" type=\"" + UndoKeywordOf(kKindPropertyInfo)
            + "\" new=\"1\" whose-obj-type=\"" + owner + "\" p=\"" + propId + "\"><values N=\"Hobby\"/></obj>"
            "</properties></depth>";
    };
    const std::string teacherKind = UndoKeywordOf(kKindTeacher);
    // Asking for an id also uses it up. The check below makes sure that 340 lies above what has
    // been given out, so that the row's arrival must push the next id on to 341.
    const int before = school.NewPropertyId();
    ASSERT_LT(before, 340);
    const CSchedUndoDepth read = ReadUndoText(rowText("extra1", teacherKind, "340"));
    CObjPropertyInfo* row = teachers.m_infos.FindByKey(L"extra1");
    ASSERT_NE(row, nullptr);
    // The row keeps the sender's id and is not given a fresh one; values that name the property by
    // 340 would otherwise miss it.
    EXPECT_EQ(row->GetPropertyId(), 340);
    EXPECT_EQ(row->m_nOwnerKind, kKindTeacher);
    EXPECT_TRUE(row->IsDeleted());
    EXPECT_EQ(school.NewPropertyId(), 341) << "the ids up to the row's are taken";
    const auto found = read.GetData()->m_objects.find(row);
    ASSERT_NE(found, read.GetData()->m_objects.end());
    EXPECT_EQ(UndoValueText(found->second, kPropDeleted), L"0");
    // The name waits in the record with the revival; both take effect only when the step is
    // applied.
    EXPECT_EQ(UndoValueText(found->second, kPropName), L"Hobby");
    // An id below those given out is accepted as long as no row has it. It must not pull the
    // counter back: after 341 the next id is still a higher one.
    ReadUndoText(rowText("extra2", teacherKind, "300"));
    EXPECT_NE(teachers.m_infos.FindByKey(L"extra2"), nullptr) << "a lower id that is free";
    EXPECT_GT(school.NewPropertyId(), 341) << "never given again";

    // Each case spoils one thing and keeps the rest acceptable: the key extra3 and the id 350 are
    // both free, so a refusal can only be due to what the case names.
    const struct {
        const char* what;
        const char* key;
        std::string owner;
        std::string propId;
    } refused[] = {
        {"a built-in id", "extra3", teacherKind, "250"},
        {"past the property ids", "extra3", teacherKind, "70000"},
        {"the id of another row", "extra3", teacherKind, "340"},
        {"the key of another row", "extra1", teacherKind, "350"},
        {"an owner that is no kind", "extra3", "no such kind", "350"},
        {"rows of rows", "extra3", UndoKeywordOf(kKindPropertyInfo), "350"},
    };
    for (const auto& c : refused) {
        // Counted anew for each case, so that one wrongly accepted row does not also fail the
        // cases after it.
        const int rows = teachers.m_infos.GetCount();
        ReadUndoText(rowText(c.key, c.owner, c.propId));
        EXPECT_EQ(teachers.m_infos.GetCount(), rows) << c.what;
        EXPECT_EQ(teachers.m_infos.FindByKey(L"extra3"), nullptr) << c.what;
        // The case that reuses the key extra1 would slip past the search for extra3; its row would
        // show up here under 350, or as a changed id of the first row below.
        EXPECT_EQ(teachers.m_infos.Find(350), nullptr) << c.what;
        EXPECT_EQ(row->GetPropertyId(), 340) << c.what;
    }
}

TEST_F(UndoXmlTest, AVocabularyValueIsNamedAfterItsPropertyId)
{
    // Only "phrase" followed by a usable number names a value. The others have no number, letters,
    // a number out of range, a sign or another name altogether. 4294969261 is 2 to the 32nd plus
    // 1965, so a conversion that wraps at 32 bits would take it for 1965.
    const std::string text = "<depth><properties><obj type=\"" + UndoKeywordOf(kKindVocabulary) + "\">"
                             "<values phrase2965=\"Take back\" phrase=\"a\" phrasex=\"b\" phrase99999999=\"c\" phrase4294969261=\"w\" "
                             "phrase-3=\"d\" i=\"e\"/></obj></properties></depth>";
    const CSchedUndoDepth read = ReadUndoText(text);
    // The element has no identifier: the type alone leads to the school's one vocabulary.
    const auto found = read.GetData()->m_objects.find(&school.m_vocabulary);
    ASSERT_NE(found, read.GetData()->m_objects.end());
    ASSERT_EQ(found->second.GetCount(), 1);
    EXPECT_EQ(found->second.GetAt(0).GetPropertyId(), 2965);
    EXPECT_EQ(UndoValueText(found->second, 2965), L"Take back");

    CSchedUndoDepth step = NewUndoStep();
    CSchedUndoObjectData& record = step.GetData()->m_objects[&school.m_vocabulary];
    record.Add(CObjPropertyNoValueCompare(2965, CObjPropertyValue(L"Take back")));
    // A step made by hand needs both parts: the record in m_objects and the object's place in
    // m_objectOrder.
    step.GetData()->m_objectOrder.push_back(&school.m_vocabulary);
    EXPECT_NE(WriteUndoText(step).find("phrase2965=\"Take back\""), std::string::npos) << WriteUndoText(step);
}

TEST_F(UndoXmlTest, AnObjectReadTwiceKeepsTheSecondRecordAndIsListedTwice)
{
    // The attribute's name is taken from the teachers' schema, where the reader has to find it as
    // well.
    const std::string name = WideToUtf8(static_cast<LPCTSTR>(school.GetObjs(kKindTeacher)->m_infos.Find(kPropName)->m_strAttr));
    // The tag is left open, so that each use can add its own attributes before closing it.
    const std::string obj = "<obj i=\"T1\" type=\"" + UndoKeywordOf(kKindTeacher) + "\"";
    const CSchedUndoDepth read = ReadUndoText("<depth><properties>" + obj + " action=\"1\" action-index=\"4\"><values "
                                              + name + "=\"First\"/></obj>" + obj + "><values " + name
                                              + "=\"Second\" unknown-key=\"x\"/></obj></properties></depth>");
    // The order list gets an entry for each element, while the map keeps one record for each
    // object. Code that walks the list therefore meets the same record twice.
    ASSERT_EQ(read.GetData()->m_objectOrder.size(), 2U);
    EXPECT_EQ(read.GetData()->m_objectOrder[1], &teacher);
    const CSchedUndoObjectData& record = read.GetData()->m_objects.at(&teacher);
    // The second element replaces the first and is not merged with it: one name remains, the
    // unknown key is skipped, and the action of 1 from the first is back to 0.
    EXPECT_EQ(record.GetCount(), 1);
    EXPECT_EQ(UndoValueText(record, kPropName), L"Second");
    EXPECT_EQ(record.m_action, 0);
}

namespace {

// What a step holds, by identifiers and texts, to compare steps of two institutions.
std::vector<std::wstring> DescribeUndoStep(const CSchedUndoDepth& step)
{
    // Addresses differ between two institutions, so each line uses identifiers, numbers and texts
    // only. Objects come first and in the order of the step, then slots, activities and electives.
    std::vector<std::wstring> lines;
    const CSchedUndoRecords& records = *step.GetData();
    for (CObj* obj : records.m_objectOrder) {
        // Every listed object must have a record; at() throws if one is missing instead of quietly
        // adding an empty one.
        const CSchedUndoObjectData& record = records.m_objects.at(obj);
        std::wstring line = L"obj " + std::wstring(obj->m_strId) + L" moves " + std::to_wstring(record.m_action) + L"@"
                            + std::to_wstring(record.m_actionIndex);
        for (int i = 0; i < record.GetCount(); ++i)
            line += L" " + std::to_wstring(record.GetAt(i).GetPropertyId()) + L"=" + std::wstring(record.GetAt(i).ToText(0));
        lines.push_back(line);
    }
    // The order of schedules in this map depends on their addresses and may differ between two
    // institutions. The step compared below has only one, so its lines stay in place; a test with
    // more would have to sort them.
    for (const auto& [schedule, slots] : records.m_cells) {
        for (const auto& [slot, record] : slots) {
            std::wstring line = L"slot " + std::wstring(schedule->GetObject().GetText()) + L" "
                                + std::wstring(slot.m_day.GetText()) + L"#" + std::to_wstring(slot.m_slot);
            for (const CSchedCell* cell = record.GetCells(); cell != nullptr; cell = cell->m_next)
                line += L" " + std::to_wstring(cell->m_time.m_start) + L"-" + std::to_wstring(cell->m_time.m_end);
            lines.push_back(line);
        }
    }
    for (const auto& [activity, record] : records.m_activities) {
        lines.push_back(L"activity " + std::wstring(activity->m_strId) + L" mask " + std::to_wstring(record.m_mask)
                        + L" days " + std::wstring(record.m_days.GetText()) + L" copy "
                        + (record.m_copy != nullptr ? std::wstring(record.m_copy->GetLengthText()) : L"none"));
    }
    for (const auto& [obj, list] : records.m_electives)
        lines.push_back(L"electives " + std::wstring(obj->m_strId) + L" " + std::wstring(list.GetText()));
    return lines;
}

// The institution of either side: the same identifiers, each made anew.
struct UndoPeerSchool : test::UndoSchool {
    CObj& teacher = Add(kKindTeacher, L"T1");
    CObj& group = Add(kKindGroup, L"G1");
    CObj& student = Add(kKindStudent, L"S1");
    CObjActivity& activity = AddActivity(L"A1");
    CObjDay& day = AddDay(L"D1");
};

}  // namespace

TEST(UndoXml, AStepWrittenByOneInstitutionReadsTheSameInAnother)
{
    std::string text;
    std::vector<std::wstring> written;
    {
        UndoPeerSchool sender;
        // Set before the activity is copied below, so the copy carries the length 2, which the
        // receiver's own activity does not have.
        sender.activity.SetLengthText(L"2", false);
        CSchedUndoDepth step;
        step.CreateData();
        step.m_title = L"Edit";
        CSchedUndoRecords& records = *step.GetData();
        CSchedUndoObjectData& record = records.m_objects[&sender.teacher];
        record.Add(CObjPropertyNoValueCompare(kPropName, CObjPropertyValue(L"Old name")));
        CObjPropertyValue color;
        color.m_color = 0x123456;
        record.Add(CObjPropertyNoValueCompare(kPropColor, color));
        record.m_action = CSchedUndoObjectData::kMovedUp;
        record.m_actionIndex = 2;
        records.m_objectOrder.push_back(&sender.teacher);
        CSchedSlotCell& slot = records.m_cells[&sender.ScheduleOf(sender.activity)][CSchedSlot(sender.day.m_selfRef, 5)];
        slot.Adopt(test::UndoSchool::NewCell(&sender.activity, sender.day.m_selfRef, 480, 525));
        // A second cell in the chain, so that losing or reordering the cells of one slot would
        // show as a different line.
        slot.GetCells()->m_next = test::UndoSchool::NewCell(&sender.activity, sender.day.m_selfRef, 530, 540);
        CSchedUndoActivityData& activity = records.m_activities[&sender.activity];
        // Two flags at once, to see that the mask travels as a whole.
        activity.m_mask = kUndoLength | kUndoDays;
        activity.m_days.Add(sender.day.m_selfRef);
        // The record owns this copy, which is separate from the sender's activity.
        activity.m_copy = std::make_unique<CObjActivity>(sender.activity);
        CDataObjs electives;
        electives.Add(sender.group.m_selfRef);
        records.m_electives[&sender.student] = electives;
        text = WriteUndoText(step);
        written = DescribeUndoStep(step);
    }
    UndoPeerSchool receiver;
    const CSchedUndoDepth read = ReadUndoText(text);
    EXPECT_EQ(DescribeUndoStep(read), written) << text;
    // One line each for the teacher, the slot with its two cells, the activity and the student's
    // electives. The count guards against two descriptions that agree only because both lack a
    // part.
    ASSERT_EQ(written.size(), 4U);
    EXPECT_NE(written[0].find(L"26=0x123456"), std::wstring::npos) << WideToUtf8(written[0]);
    EXPECT_EQ(read.m_title, CString(L"Edit"));
    // The length 2 is in the record's copy only; the receiver's activity keeps its own empty text
    // until the step is applied.
    EXPECT_EQ(receiver.activity.GetLengthText(), CString(L""));  // reading applies nothing
}

TEST(UndoXml, AStepTextExpandsNothingItsSenderDeclares)
{
    test::UndoSchool school;
    CSchedUndoDepth step;
    // Here the whole message goes in as text and is parsed by the step itself. The title refers to
    // an entity that the same text declares.
    step.ReadXmlText(L"<!DOCTYPE msg [<!ENTITY x \"Expanded\">]><msg><depth title=\"&x;\" action-index=\"99999999999\"/></msg>");
    // Only the declared text is ruled out; what the reader leaves in place of the reference is not
    // fixed here.
    EXPECT_EQ(step.m_title.Find(L"Expanded"), -1) << static_cast<LPCTSTR>(step.m_title);
    // 99999999999 is above the largest int, 2147483647, and stops there instead of wrapping to
    // some other number. It also shows that the element was read in spite of the declaration
    // before it.
    EXPECT_EQ(step.m_actionCounter, INT_MAX);  // held to the integers' range
    EXPECT_TRUE(step.m_received);
    EXPECT_TRUE(step.IsEmpty());
}
