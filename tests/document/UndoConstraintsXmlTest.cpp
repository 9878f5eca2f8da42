// Constraint values in the undo step XML: each instance writes its values itself, and the reader finds
// the instances among the constraints of the calling thread's document.

#include "document/SchedUndoDepth.h"
#include "document/VantorDoc.h"
#include "document/VantorDocPart.h"
#include "foundation/xml/DataMemoryXml.h"
#include "tests/document/TestDocConstraints.h"
#include "tests/document/TestDocSchool.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace test {
namespace {

// A step's constraint values as (instance, kind, key, values), in the step's order.
using CUndoConstraintEntry = std::tuple<CVantorConstInstance*, int, int, TestInstanceValues>;

// Flattens the nested records so that two steps can be compared with one expectation. Instances
// compare by address, so a step that was read must refer to the very instances of the document and
// not to equal ones.
std::vector<CUndoConstraintEntry> UndoConstraintEntries(const CSchedUndoDepth& step)
{
    std::vector<CUndoConstraintEntry> entries;
    for (const auto& [instance, kinds] : step.GetData()->m_constraints) {
        for (int kind = 0; kind < CVantorConstInstance::kValueKinds; ++kind) {
            for (const auto& [key, values] : kinds[kind])
                entries.emplace_back(instance, kind, key, TestValuesOf(*values));
        }
    }
    return entries;
}

class UndoConstraintsXmlTest : public DocSchoolTest {
protected:
    UndoConstraintsXmlTest()
    {
        // The factories have to be set before InitializeContents, which creates the document's
        // parts with them. The test constraints get the undo journal of the same document, as the
        // fixture for the plain journal does.
        SetDocPartFactories({[](CVantorDoc& document) -> std::unique_ptr<CVantorDocConstraints> {
                                 return std::make_unique<TestDocConstraints>(document.GetUndo());
                             },
                             nullptr, nullptr});
        m_document->InitializeContents();
    }
    // The factories are not part of the fixture and would outlast it, so they are cleared for
    // whatever test runs next.
    ~UndoConstraintsXmlTest() override { SetDocPartFactories({}); }

    // The cast holds because the factory set in the constructor makes this type.
    TestDocConstraints& Constraints() { return static_cast<TestDocConstraints&>(*m_document->GetConstraints()); }
    static CSchedUndoDepth ReadConstraintsText(const wchar_t* constraints)
    {
        CSchedUndoDepth step;
        // Supplies the elements around the values, so a test writes only its value elements.
        step.ReadXmlText(CString(L"<msg><depth><constraints>") + constraints + L"</constraints></depth></msg>");
        return step;
    }
};

TEST_F(UndoConstraintsXmlTest, TheValuesOfEveryKindAndKeyAreReadBackAsWritten)
{
    TestConstInstance& gaps = Constraints().Add(L"gaps");
    TestConstInstance& days = Constraints().Add(L"days");
    CSchedUndoDepth step;
    // The records have to exist before GetData is dereferenced below.
    step.CreateData();
    auto& recorded = step.GetData()->m_constraints;
    // The records are filled by hand, without a journal. The three entries cover kinds 0, 1 and 2,
    // a key of -1 and one of 3. Each is a clone, since the temporary is gone at the end of its
    // statement.
    recorded[&gaps][0].emplace(-1, TestInstanceValues(L"1", L"2", L"").Clone());
    recorded[&gaps][2].emplace(3, TestInstanceValues(L"", L"4!", L"").Clone());
    recorded[&days][1].emplace(-1, TestInstanceValues(L"0", L"", L"1?").Clone());

    CDataMemoryXml xml;
    const CDataXml::xml_node root = xml.CreateRoot(L"msg");
    step.WriteXml(root);
    // One child element for each instance, kind and key together: two from gaps and one from days.
    EXPECT_EQ(CDataXml::xml_node(root.child_at(0).find_child_record(L"constraints")).child_count(), 3u);
    CSchedUndoDepth read;
    read.ReadXml(root);
    EXPECT_EQ(UndoConstraintEntries(read), UndoConstraintEntries(step));
    EXPECT_FALSE(read.IsEmpty());
}

TEST_F(UndoConstraintsXmlTest, TheFirstValuesOfAKeyAreKeptAndWhatNamesNothingIsSkipped)
{
    TestConstInstance& gaps = Constraints().Add(L"gaps");
    // Of the five elements only the first counts. The second repeats its instance, kind and key,
    // the third names an instance the document lacks, and the last two have kinds just outside the
    // valid range.
    CSchedUndoDepth read = ReadConstraintsText(L"<value instance=\"gaps\" kind=\"1\" key=\"-1\" min=\"1\"/>"
                                               L"<value instance=\"gaps\" kind=\"1\" key=\"-1\" min=\"2\"/>"
                                               L"<value instance=\"rooms\" kind=\"1\" key=\"-1\" min=\"3\"/>"
                                               L"<value instance=\"gaps\" kind=\"3\" key=\"-1\" min=\"4\"/>"
                                               L"<value instance=\"gaps\" kind=\"-1\" key=\"0\" min=\"5\"/>");
    // The attributes left out of the element read as empty texts.
    EXPECT_EQ(UndoConstraintEntries(read),
              (std::vector<CUndoConstraintEntry>{{&gaps, 1, -1, TestInstanceValues(L"1", L"", L"")}}));
}

TEST_F(UndoConstraintsXmlTest, AThreadWithoutADocumentReadsNoConstraintValues)
{
    // The named instance does exist, so the missing document is the one reason left for reading
    // nothing.
    Constraints().Add(L"gaps");
    // The reader looks up instances through the calling thread's document. The pointer is put back
    // right after the read, before the fixture is taken down.
    m_thread.m_document = nullptr;
    CSchedUndoDepth read = ReadConstraintsText(L"<value instance=\"gaps\" kind=\"0\" key=\"-1\" min=\"1\"/>");
    m_thread.m_document = m_document;
    EXPECT_TRUE(read.IsEmpty());
}

}  // namespace
}  // namespace test
