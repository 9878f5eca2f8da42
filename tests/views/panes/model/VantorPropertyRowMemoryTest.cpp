/*
 * Checks the memory of which property rows are expanded, kept as text keys made of the property
 * number, a bar and the stored text of the row's object list. Setting a row adds or removes its
 * key, asking looks the key up, and forgetting a property removes its keys whatever their list.
 * The fixture builds real object lists in a school document, because the key depends on their
 * text.
 */
#include "views/panes/model/VantorPropertyRowMemory.h"

#include "tests/document/TestDocSchool.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

class PropertyRowMemoryTest : public DocSchoolTest {
protected:
    // Adds a teacher to the document for each identifier and collects the references, so two lists
    // with different identifiers give different keys.
    CDataObjs List(std::initializer_list<const wchar_t*> ids)
    {
        CDataObjs list;
        for (const wchar_t* id : ids)
            list.Add(AddObject(kKindTeacher, id).m_selfRef);
        return list;
    }

    std::vector<CString> Keys() const { return {m_memory.GetKeys().begin(), m_memory.GetKeys().end()}; }

    CVantorPropertyRowMemory m_memory;
};

TEST_F(PropertyRowMemoryTest, KeysAreThePropertyAndTheStoredTextOfTheList)
{
    const CDataObjs list = List({L"T1", L"T2"});
    // A row without a list is valid and leaves the part after the bar empty. It is a row of its
    // own, separate from those with a list.
    EXPECT_EQ(CVantorPropertyRowMemory::MakeKey(67, nullptr), CString(L"67|"));
    EXPECT_EQ(CVantorPropertyRowMemory::MakeKey(67, &list), CString(L"67|") + list.GetText());
    EXPECT_FALSE(list.GetText().IsEmpty());
}

TEST_F(PropertyRowMemoryTest, ExpandingAndCollapsingAddsAndRemovesTheRow)
{
    const CDataObjs first = List({L"T1"});
    const CDataObjs second = List({L"T2"});
    EXPECT_FALSE(m_memory.IsRowExpanded(70, &first));
    m_memory.SetRowExpanded(70, &first, true);
    // Expanding twice keeps a single key, which the count below confirms; otherwise one collapse
    // might not be enough to close the row.
    m_memory.SetRowExpanded(70, &first, true);
    EXPECT_TRUE(m_memory.IsRowExpanded(70, &first));
    EXPECT_FALSE(m_memory.IsRowExpanded(70, &second));
    EXPECT_FALSE(m_memory.IsRowExpanded(70, nullptr));
    EXPECT_EQ(Keys().size(), 1U);

    m_memory.SetRowExpanded(70, &first, false);
    EXPECT_FALSE(m_memory.IsRowExpanded(70, &first));
    // Collapsing a row that was never expanded leaves the others.
    m_memory.SetRowExpanded(67, nullptr, true);
    m_memory.SetRowExpanded(70, &second, false);
    EXPECT_TRUE(m_memory.IsRowExpanded(67, nullptr));
}

TEST_F(PropertyRowMemoryTest, ForgettingAPropertyDropsOnlyItsRows)
{
    const CDataObjs list = List({L"T1", L"T2"});
    // The other numbers contain 114 or are contained in it: 1140 begins with it, 2114 ends with
    // it, and 11 and 14 are pieces of it. Only a comparison of the whole number up to the bar
    // leaves them alone.
    for (const int propId : {114, 1140, 14, 11, 2114})
        m_memory.SetRowExpanded(propId, &list, true);
    m_memory.SetRowExpanded(114, nullptr, true);

    m_memory.ForgetRowsOfProperty(114);
    EXPECT_FALSE(m_memory.IsRowExpanded(114, &list));
    EXPECT_FALSE(m_memory.IsRowExpanded(114, nullptr));
    for (const int propId : {1140, 14, 11, 2114})
        EXPECT_TRUE(m_memory.IsRowExpanded(propId, &list)) << propId;
    m_memory.ForgetRowsOfProperty(80);
    // Six rows were expanded and the two of property 114 are gone. Forgetting 80, which has no
    // rows, leaves the other four.
    EXPECT_EQ(Keys().size(), 4U);
}

}  // namespace
}  // namespace test
