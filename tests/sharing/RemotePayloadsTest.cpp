// Payload values through an archive, as a message's owner writes and reads them.

#include "foundation/files/DataMemoryFile.h"
#include "platform/mfc/files/Archive.h"
#include "platform/mfc/files/ArchiveException.h"
#include "sharing/transport/RemotePayloads.h"
#include "tests/support/LimitedAddressSpace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The bytes an archive stored, for an archive that loads them.
class ArchivedBytes {
public:
    // What is written here may stay in the archive's buffer until Load or Bytes flushes it into
    // the file.
    CArchive& Store() { return m_storing; }
    // Flushes before rewinding, as both archives work on the one file and share its position. Call
    // it once everything is stored: a second call would rewind the file but not what the loading
    // archive has already buffered.
    CArchive& Load()
    {
        m_storing.Flush();
        m_file.SeekToBegin();
        return m_loading;
    }
    // Copies the file's contents without rewinding or reading through the loading archive, so Load
    // can still follow.
    std::string Bytes()
    {
        m_storing.Flush();
        UINT length = 0;
        const BYTE* bytes = m_file.GetBuffer(length);
        return std::string(reinterpret_cast<const char*>(bytes), length);
    }

private:
    // Declared before the archives, which hold its address: it is built before them and destroyed
    // after them.
    CDataMemoryFile m_file{CString(), 4096};
    CArchive m_storing{&m_file, CArchive::store};
    CArchive m_loading{&m_file, CArchive::load};
};

}  // namespace

TEST(RemotePayloadsTest, AnXmlTextGoesAsItsUtf8BytesWithTheirCountAndComesBack)
{
    CDataXml::xml_parser written;
    CDataXml::xml_node root = written.create_document().append_child(CDataXml::node_element);
    root.set_name(L"Settings");
    root.append_attribute(L"Name", L"Zoë");
    ArchivedBytes archived;
    const int count = WriteXmlPayload(archived.Store(), root);
    const std::string bytes = archived.Bytes();
    // The payload is a four-byte count and then the text. The returned count covers the text with
    // its byte order mark, but not the four bytes in front.
    ASSERT_EQ(bytes.size(), 4U + static_cast<std::size_t>(count));
    EXPECT_EQ(bytes.substr(4, 3), "\xEF\xBB\xBF");

    CDataXml::xml_parser read;
    EXPECT_EQ(ReadXmlPayload(archived.Load(), read), count);
    const CDataXml::xml_node settings = read.document_node().find_descendant_named(L"Settings");
    ASSERT_FALSE(settings.empty());
    // The last letter takes two bytes in UTF-8, so a count of characters instead of bytes would
    // cut the text short.
    EXPECT_STREQ(settings.find_attribute(L"Name").value_or_null(), L"Zoë");
}

TEST(RemotePayloadsTest, ABlobThatClaimsMoreThanItHoldsIsAnArchiveError)
{
    struct Case {
        const char* name;
        LONG count;
        std::string bytes;
    };
    // Three bytes follow in both cases, so a count of 10 claims seven that are not there.
    const Case cases[] = {{"negative", -1, "abc"}, {"too long", 10, "abc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchivedBytes archived;
        archived.Store() << c.count;
        archived.Store().Write(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
        CDataMemoryFile file(CString(), 4096);
        bool thrown = false;
        try {
            ReadBlobPayload(archived.Load(), file);
        } catch (CArchiveException* error) {
            // The exception is thrown as a pointer, so whoever catches it has to delete it.
            error->Delete();
            thrown = true;
        }
        EXPECT_TRUE(thrown);
    }
}

TEST(RemotePayloadsDeathTest, ABlobThatClaimsFarMoreThanItHoldsFailsWithoutRoomForTheClaim)
{
    ArchivedBytes archived;
    // The claim is 2147483632 bytes, while the address space is limited to 64 << 20, or 67108864.
    // Reserving the claimed size up front would fail with some other exception, which ends in exit
    // code 1; reading what is there ends in the archive error and code 0.
    archived.Store() << static_cast<LONG>(0x7FFFFFF0);
    archived.Store().Write("abc", 3);
    CArchive& load = archived.Load();
    // In this style the child process starts the test program anew and runs this test from its
    // beginning, so the lines above must be repeatable.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const LimitedAddressSpace room(std::size_t{64} << 20);
            CDataMemoryFile file(CString(), 4096);
            try {
                ReadBlobPayload(load, file);
            } catch (CArchiveException* error) {
                error->Delete();
                // Leaves the child at once without running destructors or exit handlers, so the
                // exit code depends on the caught exception alone.
                std::_Exit(0);
            } catch (...) {
            }
            std::_Exit(1);
        },
        testing::ExitedWithCode(0), "");
}
