/*
 * Checks that handles copied from one another share a single parsed document, that the last handle
 * frees it, and that each handle may carry a root element of its own. Lifetime is measured by
 * counting live heap blocks before and after, so SetUp first runs one document through to get
 * lasting allocations out of the way. Trees are compared as one-line outlines. The last test
 * copies and drops handles from four threads at once.
 */
#include "foundation/xml/DataMemoryXml.h"

#include "tests/foundation/xml/DataXmlOutline.h"
#include "tests/support/CountingNew.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class DataMemoryXmlTest : public testing::Test {
protected:
    void SetUp() override
    {
        CDataMemoryXml warmUp;  // first uses that allocate for good happen outside the measurements
        Fill(warmUp);
    }

    // A document of a few elements, so that a leak or a double free shows.
    static void Fill(CDataMemoryXml& xml)
    {
        ASSERT_TRUE(xml.CreateEmpty().parse_string(L"<school><teacher name=\"Ada\"/><room>101</room></school>"));
    }
};

}  // namespace

TEST_F(DataMemoryXmlTest, CreateRootGivesTheElementThatIsTheRoot)
{
    CDataMemoryXml xml;
    CDataXml::xml_node root = xml.CreateRoot(L"vocabulary");
    EXPECT_EQ(root.kind(), CDataXml::node_element);
    EXPECT_STREQ(root.name_or_empty(), L"vocabulary");
    // These are pointers, so the check is that both handles read the name of the same record, not
    // just equal text.
    EXPECT_EQ(xml.GetRootElement().name_or_empty(), root.name_or_empty());
    root.append_child(CDataXml::node_element).set_name(L"phrase");
    EXPECT_EQ(XmlOutline(xml.GetRootElement()), L"vocabulary{phrase}");
}

TEST_F(DataMemoryXmlTest, AParsedDocumentsRootIsItsFirstChild)
{
    CDataMemoryXml xml;
    Fill(xml);
    EXPECT_EQ(XmlOutline(xml.GetRootElement()), L"school{teacher[name=Ada] room{\"101\"}}");
}

TEST_F(DataMemoryXmlTest, AHandleWithoutADocumentHasNoRoot)
{
    CDataMemoryXml empty;
    EXPECT_TRUE(empty.GetRootElement().empty());
    CDataMemoryXml other;
    const CDataXml::xml_node element = other.CreateRoot(L"a");
    // The element belongs to other's document while empty has none, so the pair cannot form a
    // usable root.
    const CDataMemoryXml rooted(empty, element);  // a root without its document is not kept
    EXPECT_TRUE(rooted.GetRootElement().empty());
}

TEST_F(DataMemoryXmlTest, TheLastOfTwoHandlesFreesTheDocument)
{
    const long before = test::LiveBlocks();
    {
        auto first = std::make_unique<CDataMemoryXml>();
        Fill(*first);
        const CDataMemoryXml second(*first);
        first->GetRootElement().append_child(CDataXml::node_element).set_name(L"subject");
        // Drops the handle the document was parsed through; second must still see the subject
        // element added by way of first.
        first.reset();
        EXPECT_GT(test::LiveBlocks(), before);
        EXPECT_EQ(XmlOutline(second.GetRootElement()), L"school{teacher[name=Ada] room{\"101\"} subject}");
    }
    // Both handles are gone at the end of the block, so the count must be back exactly: higher
    // means a leak.
    EXPECT_EQ(test::LiveBlocks(), before);
}

TEST_F(DataMemoryXmlTest, AssigningAnEmptyHandleLetsGoOfTheDocument)
{
    const long before = test::LiveBlocks();
    CDataMemoryXml xml;
    Fill(xml);
    xml = CDataMemoryXml();
    EXPECT_TRUE(xml.GetRootElement().empty());
    EXPECT_EQ(test::LiveBlocks(), before);

    CDataMemoryXml kept;
    Fill(kept);
    xml = kept;
    // Leaves xml as the one remaining handle, so a self-assignment that let go before taking hold
    // would free the document it is about to keep.
    kept.Release();
    const CDataMemoryXml& same = xml;
    xml = same;  // assigning the last handle to itself keeps the document
    EXPECT_EQ(XmlOutline(xml.GetRootElement()), L"school{teacher[name=Ada] room{\"101\"}}");
    xml.Release();
    EXPECT_TRUE(xml.GetRootElement().empty());
    EXPECT_EQ(test::LiveBlocks(), before);
}

TEST_F(DataMemoryXmlTest, ACopyMayStoreARootOfItsOwn)
{
    CDataMemoryXml xml;
    Fill(xml);
    const CDataXml::xml_node room = xml.GetRootElement().child_at(1);
    // The copy shares the document but starts at room, the second child of school; xml keeps
    // school as its root, as the last check shows.
    const CDataMemoryXml atRoom(xml, room);
    EXPECT_STREQ(atRoom.GetRootElement().name_or_empty(), L"room");
    const CDataMemoryXml copied(atRoom, CDataXml::xml_node());  // an empty root keeps the copied one
    EXPECT_STREQ(copied.GetRootElement().name_or_empty(), L"room");
    CDataMemoryXml assigned;
    assigned = atRoom;
    EXPECT_STREQ(assigned.GetRootElement().name_or_empty(), L"room");
    EXPECT_STREQ(xml.GetRootElement().name_or_empty(), L"school");
}

TEST_F(DataMemoryXmlTest, ThreadsCopyAndDropHandlesOfOneDocument)
{
    auto xml = std::make_unique<CDataMemoryXml>();
    Fill(*xml);
    const CDataMemoryXml shared(*xml);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i) {
                // Each pass raises and lowers the shared count several times, by copy, by
                // assignment and by two destructors; a lost update would free the document early
                // or leave it behind.
                CDataMemoryXml copy(shared);
                CDataMemoryXml other;
                other = copy;
            }
        });
    // The original handle goes while the threads may still be copying; shared keeps the document
    // alive for them and outlives the joins.
    xml.reset();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(XmlOutline(shared.GetRootElement()), L"school{teacher[name=Ada] room{\"101\"}}");
}
