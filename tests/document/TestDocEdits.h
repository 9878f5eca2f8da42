#pragma once
// The document's edits in steps of its journal, on the test's thread: a week with one planned day, the
// objects and cells the test adds, and the institution and schedules written as XML, so that a step
// undone and redone can be compared with the state before and after it.

#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "schedule/SchedCell.h"
#include "schedule/SchedCellPtr.h"
#include "tests/document/TestDocSchool.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// Two snapshots are equal; when they are not, the lines that differ tell where.
inline void ExpectSameSnapshot(const std::string& actual, const std::string& expected, const char* what)
{
    if (actual == expected)
        return;
    const auto lines = [](const std::string& text) {
        std::vector<std::string> split;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);)
            split.push_back(line);
        return split;
    };
    const std::vector<std::string> got = lines(actual);
    const std::vector<std::string> wanted = lines(expected);
    std::string differing;
    for (std::size_t i = 0; i < std::max(got.size(), wanted.size()); ++i) {
        const std::string a = i < got.size() ? got[i] : std::string();
        const std::string b = i < wanted.size() ? wanted[i] : std::string();
        if (a != b)
            differing += "line " + std::to_string(i + 1) + ": got " + a + "\n        wanted " + b + "\n";
    }
    ADD_FAILURE() << what << ":\n" << differing;
}

// The document's collections with their items and schemas, its institution's own settings and every
// activity's cells.
inline std::string DocumentSnapshot(CVantorDoc& document)
{
    CObjSchool& school = *document.GetSchool();
    CDataMemoryXml xml;
    CDataXml::xml_node root = xml.CreateRoot(L"snapshot");
    CDataXml::xml_node settings = root.append_child(CDataXml::node_element);
    settings.set_name(L"school");
    settings.get_attribute_or_add_int(L"type", school.m_type);
    settings.get_attribute_or_add_int(L"online", school.m_online);
    settings.append_attribute(L"department", school.GetCurrentDepartment());
    for (const int kind : {kKindTeacher, kKindGroup, kKindRoom, kKindEquipment, kKindStudent, kKindSubject,
                           kKindActivity, kKindSet, kKindChangeActivities, kKindPeriod}) {
        CObjs* objs = school.GetObjs(kind);
        CDataXml::xml_node items = root.append_child(CDataXml::node_element);
        items.set_name(objs->m_strTag);
        objs->WriteXmlItems(items);
        objs->WriteXmlSchema(items);
    }
    CDataXml::xml_node cells = root.append_child(CDataXml::node_element);
    cells.set_name(L"cells");
    for (const int kind : {kKindActivity, kKindChangeActivities}) {
        CObjs* activities = school.GetObjs(kind);
        for (POSITION pos = activities->m_list.GetHeadPosition(); pos != nullptr;) {
            const CSchedCellPtr chain =
                document.GetObjectCells(activities->m_list.GetNext(pos), -1, -1, true, false, false);
            for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
                cell->WriteXml(cells, school.GetObjs(kKindCell));
                cells.child_at(cells.child_count() - 1).append_attribute(L"day", cell->m_time.m_obj.GetText());
            }
        }
    }
    return XmlText(root);
}

class DocEditsTest : public DocSchoolTest {
protected:
    DocEditsTest()
    {
        day = &AddDay(AddWeek(L"W"), L"D");
        m_document->RebuildCalendar();
    }

    CObj& AddObject(int kind, const wchar_t* id)
    {
        std::unique_ptr<CObj> made = CObj::CreateObj(kind);
        return Take(*School().GetObjs(kind), made.release(), id);
    }
    CObjSet& AddSet(const wchar_t* id) { return Take(*School().GetObjs(kKindSet), new CObjSet(), id); }
    CObjActivity& AddActivity(const wchar_t* id, std::initializer_list<CObj*> resources, CObjSet* set = nullptr)
    {
        CObjActivity& activity = Take(*School().GetObjs(kKindActivity),
                                      new CObjActivity(set != nullptr ? set->m_selfRef : CDataObj()), id);
        for (CObj* resource : resources) {
            CDataObjs refs = activity.GetRefs(resource->m_kind);
            refs.Add(resource->m_selfRef);
            activity.ApplyRefs(resource->m_kind, refs);
        }
        return activity;
    }
    // A lesson of the activity on the planned day, filed without a step.
    void Place(CObjActivity& activity, int start, int end, BYTE flags = 0, int choiceKind = -1,
               const CDataObjs& choices = CDataObjs())
    {
        CSchedCell cell(activity.m_selfRef);
        cell.m_time = CSchedTime(day->m_selfRef, start, end);
        cell.m_flags = flags;
        if (choiceKind >= 0)
            cell.SetChoices(choiceKind, choices);
        m_document->GetSchedules().AddCell(cell);
    }
    CSchedCellPtr CellsOf(CObj& obj) { return m_document->GetObjectCells(&obj, -1, -1, true, false, false); }

    // The edit as one step; false when the step did not open.
    bool Edit(const std::function<void()>& edit)
    {
        CSchedUndo& journal = m_document->GetUndo();
        if (!journal.BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}))
            return false;
        edit();
        return journal.EndStep();
    }
    // The edit as one step, then undone and redone: each brings back the state it should.
    void ExpectUndoRedoRoundTrip(const std::function<void()>& edit)
    {
        const std::string before = Snapshot();
        ASSERT_TRUE(Edit(edit));
        const std::string after = Snapshot();
        m_document->GetUndo().UndoLastStep();
        ExpectSameState(Snapshot(), before, "undone");
        m_document->GetUndo().RedoLastStep();
        ExpectSameState(Snapshot(), after, "redone");
    }
    static void ExpectSameState(const std::string& actual, const std::string& expected, const char* what)
    {
        ExpectSameSnapshot(actual, expected, what);
    }

    std::string Snapshot() { return DocumentSnapshot(*m_document); }

    CObjPlannedDay* day = nullptr;
};

}  // namespace test
