#pragma once
// The document's edits in steps of its journal, on the test's thread: a week with one planned day, the
// objects and cells the test adds, and the institution and schedules written as XML, so that a step
// undone and redone can be compared with the state before and after it.

#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocDay.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

class DocEditsTest : public DocDayTest {
protected:
    // The edit as one step; false when the step did not open.
    bool Edit(const std::function<void()>& edit)
    {
        if (!BeginStep())
            return false;
        edit();
        return m_document->GetUndo().EndStep();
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
};

}  // namespace test
