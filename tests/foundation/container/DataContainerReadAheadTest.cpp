#include "foundation/container/DataContainerReadAhead.h"
#include "foundation/container/DataContainerFile.h"
#include "tests/foundation/cabinet/CabinetTestData.h"
#include "tests/foundation/xml/DataXmlOutline.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

CDataMemoryXml Document(const CString& text)
{
    CDataMemoryXml xml;
    EXPECT_TRUE(xml.CreateEmpty().parse_string(text));
    return xml;
}

CString Outline(CDataContainerFile& container, const CString& name)
{
    const CDataMemoryXml xml = container.ReadXml(name);
    return xml.GetRootElement().empty() ? CString() : XmlOutline(xml.GetRootElement());
}

// Two containers of the same parts: what one reads through a read-ahead, the other reads without.
class DataContainerReadAheadTest : public testing::Test {
protected:
    static constexpr const wchar_t* kParts[] = {L"day\\kept", L"day\\written", L"day\\deleted",
                                                 L"day\\renamed", L"day\\copied", L"day\\damaged"};

    DataContainerReadAheadTest()
    {
        for (CDataContainerFile* container : {&m_ahead, &m_plain}) {
            container->SetPassword(L"secret", false);
            for (const wchar_t* part : kParts)
                EXPECT_TRUE(container->WriteXml(Document(CString(L"<d n=\"") + part + L"\"/>"), part));
            EXPECT_TRUE(container->WriteXml(Document(L"<other/>"), L"other"));
        }
    }

    // Long enough for the thread to have read the few small parts.
    static void LetItRead() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }

    void ExpectSameReads()
    {
        for (const wchar_t* part : kParts)
            EXPECT_EQ(Outline(m_ahead, part), Outline(m_plain, part)) << testing::PrintToString(CString(part));
    }

    CDataContainerFile m_ahead;
    CDataContainerFile m_plain;
};

}  // namespace

// A part read ahead is handed over only while it is still what the container holds.
TEST_F(DataContainerReadAheadTest, APartChangedAfterItWasReadAheadIsReadAsItNowIs)
{
    const std::function<void(CDataContainerFile&)> changes[] = {
        [](CDataContainerFile& c) { EXPECT_TRUE(c.WriteXml(Document(L"<d n=\"new\"/>"), L"day\\written")); },
        [](CDataContainerFile& c) { c.DeleteXml(L"day\\deleted"); },
        [](CDataContainerFile& c) { EXPECT_TRUE(c.RenameXml(L"other", L"day\\renamed")); },
        [](CDataContainerFile& c) { EXPECT_TRUE(c.CopyXml(L"day\\kept", L"day\\copied")); },
        [](CDataContainerFile& c) { MakeMemoryFile(c, L"day\\damaged.xmlz", "not a cabinet"); },
    };
    {
        const CDataContainerReadAhead readAhead(m_ahead, L"day\\", 1024 * 1024);
        LetItRead();
        for (const auto& change : changes) {
            change(m_ahead);
            change(m_plain);
        }
        ExpectSameReads();
    }
    // Read again by a new read-ahead, then all unpacked with another password.
    const CDataContainerReadAhead readAhead(m_ahead, L"day\\", 1024 * 1024);
    LetItRead();
    m_ahead.SetPassword(L"another", false);
    m_plain.SetPassword(L"another", false);
    ExpectSameReads();
}

// Whether its thread has read none, one or all of the parts, none of them asked for, a read-ahead
// that goes leaves every part to its reader.
TEST_F(DataContainerReadAheadTest, AReadAheadThatGoesLeavesEveryPartToItsReader)
{
    const struct {
        int waited;  // milliseconds
        std::size_t bound;
    } cases[] = {{0, 1024 * 1024}, {200, 1}, {200, 1024 * 1024}};
    for (const auto& one : cases) {
        {
            const CDataContainerReadAhead readAhead(m_ahead, L"day\\", one.bound);
            std::this_thread::sleep_for(std::chrono::milliseconds(one.waited));
            EXPECT_EQ(Outline(m_ahead, L"other"), L"other");
        }
        ExpectSameReads();
    }
}
