// The server settings holder on real files: "Settings.bin" as the servers and the cabinet tools read it,
// the reload by the file's time, and the files it must never write over.

#include "app/ProgramVersion.h"
#include "app/VantorApp.h"
#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/crypto/DataCrypt.h"
#include "foundation/files/DataMemoryFiles.h"
#include "platform/mfc/values/Array.h"
#include "sharing/client/SharingLoginDigest.h"
#include "sharing/client/VantorRemoteServerSettings.h"
#include "tests/sharing/TransportTestSupport.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

using namespace std::chrono_literals;

// Writes server settings into real cabinet files and checks them from two sides: through the
// holder's own Save, Load and ReloadIfChanged, and through the program's extractor, cabinet writer
// and cipher, which bypass the holder. FillSettings puts a title in and FirstTitle reads one back,
// so a title tells which document a holder has at that moment. The fixture points the
// application's server folder into a test folder, and Save and Load without a path depend on that.
// The pass phrase here has to equal the holder's, or the files made on one side could not be read
// on the other. The last test needs no files and checks password digests.
constexpr LPCTSTR kSettingsPassPhrase = L"pqmuzkawhd5820xy";

// A missing attribute comes back as an empty string, so a caller cannot tell it from one whose
// value is empty.
CString Attribute(CDataXml::xml_node node, LPCTSTR name)
{
    return node.find_attribute(name).value_or_null() != nullptr ? CString(node.find_attribute(name).value_or_null())
                                                                : CString();
}

// The "settings" element of a holder with one announcement whose title is given.
void FillSettings(CVantorRemoteServerSettings& holder, LPCTSTR title)
{
    // Appends without looking for an earlier element: a second call on the same holder adds a
    // second "announcements" after the first, and FirstTitle still returns the first title.
    CDataXml::xml_node announcements = holder.GetSettingsNode().append_child(CDataXml::node_element);
    announcements.set_name(L"announcements");
    CDataXml::xml_node announcement = announcements.append_child(CDataXml::node_element);
    announcement.set_name(L"announcement");
    announcement.append_attribute(L"title", title);
    // An XML parser turns a plain line break inside an attribute into a space, so this text only
    // survives a save and load if the writer escapes both characters.
    announcement.append_attribute(L"text", L"first line\r\nsecond line");
}

// GetSettingsNode adds the element to an empty document, so even this read can change the holder;
// hence the reference is not const.
CString FirstTitle(CVantorRemoteServerSettings& holder)
{
    return Attribute(holder.GetSettingsNode().find_descendant_named(L"announcement"), L"title");
}

// "Settings.xml" as the program's own extractor takes it out of the file.
std::string ExtractedMember(const CString& path, const CString& passPhrase)
{
    // Declared before the extractor, which is given its address, so that it outlives it. The
    // member is unpacked into memory and no file is left in the folder. An empty result stands for
    // a failed extraction as well as for a cabinet without the member.
    CDataMemoryFiles members;
    CUtilCabinetExtract extract(passPhrase, true, &members);
    if (!extract.ExtractFile(path, CString()))
        return {};
    CDataMemoryFile* const member = members.GetFile(L"Settings.xml");
    if (member == nullptr)
        return {};
    UINT length = 0;
    const BYTE* const bytes = member->GetBuffer(length);
    // Copies the bytes, since the buffer belongs to a member that goes away with this function.
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

// A cabinet of one member under the pass phrase, written to the path.
void WriteCabinet(const CString& path, const CString& passPhrase, LPCTSTR memberName, const std::string& content)
{
    CDataMemoryFiles files;
    CUtilCabinetCompress cabinet(path, passPhrase, false, true, &files);
    // A failed ASSERT ends only this helper and marks the test as failed; the calling test goes on
    // with whatever file is at the path.
    ASSERT_TRUE(cabinet.AddMemoryFile(reinterpret_cast<const BYTE*>(content.data()), static_cast<UINT>(content.size()),
        memberName, true));
    ASSERT_TRUE(cabinet.CloseCabinet());
}

// GoogleTest builds a new object for each test, so each has its own folder and application object.
class ServerSettingsTest : public testing::Test {
protected:
    ServerSettingsTest()
    {
        m_folder.MakeFolder("Server");
        // Replaces the folder the application object has by itself; it must happen before a holder
        // saves or loads without a path.
        m_app.m_strServerFolder = m_folder.Path(L"Server\\").c_str();
        test::ProgramLogLines::Attach();
    }

    // The same file in two spellings: this one for the program's Windows-style paths,
    // DefaultNative for std::filesystem.
    CString DefaultPath() const { return m_folder.Path(L"Server\\Settings.bin").c_str(); }
    std::filesystem::path DefaultNative() const { return m_folder.Native("Server/Settings.bin"); }

    FileTestFolder m_folder;
    CVantorApp m_app;
};

TEST_F(ServerSettingsTest, AnEmptyDocumentGetsSettingsWithTheVersionAndANestedOneIsFoundNotAdded)
{
    CVantorRemoteServerSettings empty;
    const CDataXml::xml_node made = empty.GetSettingsNode();
    EXPECT_STREQ(made.name_or_empty(), L"settings");
    EXPECT_EQ(Attribute(made, L"version"), GetProgramVersion(false));
    EXPECT_FALSE(made.has_children());
    // One child means that only "settings" was added, with no XML declaration in front.
    EXPECT_EQ(empty.GetDocument().GetOrCreateDocument().child_count(), 1u);
    // Both sides are character pointers, so the addresses are compared and not the text: equal
    // addresses mean the very same attribute, where a second element with an equal version would
    // fail.
    EXPECT_EQ(empty.GetSettingsNode().find_attribute(L"version").value_or_null(), made.find_attribute(L"version").value_or_null())
        << "the same element again";

    CDataMemoryXml received;
    // "settings" lies two levels below the root, so a search among the root's children alone would
    // miss it and add another.
    received.CreateEmpty().parse_string(L"<server><more><settings version=\"1.0.0\"><users/></settings></more></server>");
    CVantorRemoteServerSettings borrowing(received);
    CDataXml::xml_node nested = borrowing.GetSettingsNode();
    EXPECT_EQ(Attribute(nested, L"version"), L"1.0.0");
    EXPECT_TRUE(nested.has_children());
    EXPECT_EQ(received.GetOrCreateDocument().child_count(), 1u) << "no second settings";
    nested.append_attribute(L"edited", L"1");
    EXPECT_TRUE(received.GetRootElement().find_descendant_named(L"settings").find_attribute(L"edited").value_equals(L"1"))
        << "the caller's document is edited in place";
}

TEST_F(ServerSettingsTest, TheFileIsAnEncipheredCabinetOfUtf8XmlWithAByteOrderMarkAndTabsThatLoadsBack)
{
    CVantorRemoteServerSettings holder;
    // The title holds the characters that XML must escape in an attribute, so the load below also
    // proves the escaping.
    FillSettings(holder, L"Welcome <all> & \"you\"");
    ASSERT_TRUE(holder.Save());

    const std::string member = ExtractedMember(DefaultPath(), kSettingsPassPhrase);
    ASSERT_GE(member.size(), 3u);
    EXPECT_EQ(member.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(member.substr(3, 10), "<settings ") << "nothing in front of the document's nodes";
    // One tab for each level: "announcements" is one below the root, "announcement" two.
    EXPECT_NE(member.find("\n\t<announcements>"), std::string::npos) << member;
    EXPECT_NE(member.find("\n\t\t<announcement "), std::string::npos) << member;
    EXPECT_EQ(ExtractedMember(DefaultPath(), L"another phrase"), std::string());

    // The cabinet tools outside the program read it once it is deciphered.
    if (std::system("command -v cabextract >/dev/null 2>&1") == 0) {
        // Runs only where cabextract is installed; elsewhere the test passes without this part.
        CArray<BYTE, BYTE> bytes;
        const std::string file = m_folder.ReadFile("Server/Settings.bin");
        bytes.SetSize(static_cast<INT_PTR>(file.size()));
        std::copy(file.begin(), file.end(), bytes.GetData());
        ASSERT_TRUE(CDataCrypt(kSettingsPassPhrase, kCryptPrefixPrivate).DecryptBuffer(bytes, true));
        // The size is asked for again after deciphering, as the buffer is changed in place and
        // need not keep the length of the file.
        m_folder.WriteFile("plain.cab", std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()));
        const std::string command = "cabextract -q -d '" + m_folder.Native("out").string() + "' '"
            + m_folder.Native("plain.cab").string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        // The outside tool must give the same bytes as the program's extractor, byte order mark
        // included.
        EXPECT_EQ(m_folder.ReadFile("out/Settings.xml"), member);
    }

    CVantorRemoteServerSettings loaded;
    ASSERT_TRUE(loaded.Load(DefaultPath()));
    EXPECT_EQ(FirstTitle(loaded), L"Welcome <all> & \"you\"");
    EXPECT_EQ(Attribute(loaded.GetSettingsNode().find_descendant_named(L"announcement"), L"text"),
        L"first line\r\nsecond line");
    // Save writes to this neighbour of the target first; after a success it must be gone.
    EXPECT_FALSE(std::filesystem::exists(m_folder.Native("Server/Settings.bin.partial")));
}

TEST_F(ServerSettingsTest, ReloadIfChangedFollowsTheFilesTimeToTheSecondAndKeepsTheDocumentOfADeletedFile)
{
    CVantorRemoteServerSettings holder;
    FillSettings(holder, L"saved");
    ASSERT_TRUE(holder.Save());
    FillSettings(holder, L"in memory only");
    holder.ReloadIfChanged();
    EXPECT_EQ(holder.GetSettingsNode().find_descendant_named(L"announcements").child_count(), 1u)
        << "not reloaded after its own save";
    EXPECT_EQ(FirstTitle(holder), L"saved");

    // Another server's file copied over it.
    CVantorRemoteServerSettings other;
    FillSettings(other, L"copied");
    const CString otherPath = m_folder.Path(L"other.bin").c_str();
    ASSERT_TRUE(other.Save(otherPath));
    // Taken before the copy, which may change the file's time; both times set below are counted
    // from it.
    const auto savedTime = std::filesystem::last_write_time(DefaultNative());
    std::filesystem::copy_file(m_folder.Native("other.bin"), DefaultNative(),
        std::filesystem::copy_options::overwrite_existing);

    // Within the same second the change is not seen.
    const auto sameSecond = std::chrono::floor<std::chrono::seconds>(savedTime) + 500ms;
    // Setting the time by hand spares the test any waiting. A file saved at 7.9 seconds gets 7.5:
    // another time, but the same whole second, so the new content goes unnoticed.
    std::filesystem::last_write_time(DefaultNative(), sameSecond);
    holder.ReloadIfChanged();
    EXPECT_EQ(FirstTitle(holder), L"saved");

    // Five seconds more gives another whole second whatever the fraction was.
    std::filesystem::last_write_time(DefaultNative(), savedTime + 5s);
    holder.ReloadIfChanged();
    EXPECT_EQ(FirstTitle(holder), L"copied");

    std::filesystem::remove(DefaultNative());
    holder.ReloadIfChanged();
    EXPECT_EQ(FirstTitle(holder), L"copied") << "a deleted file keeps the document";
    // The deletion does not block saving: the kept document creates the file anew.
    ASSERT_TRUE(holder.Save());
    CVantorRemoteServerSettings reread;
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(FirstTitle(reread), L"copied");
}

TEST_F(ServerSettingsTest, AMissingFileLoadsEmptyAndAFailedWriteLeavesTheOldFileWhole)
{
    CVantorRemoteServerSettings holder;
    FillSettings(holder, L"kept");
    ASSERT_TRUE(holder.Save());
    const std::string saved = m_folder.ReadFile("Server/Settings.bin");

    CVantorRemoteServerSettings missing;
    FillSettings(missing, L"before");
    // A missing file counts as success, and the earlier content is dropped instead of being kept.
    EXPECT_TRUE(missing.Load(m_folder.Path(L"none.bin").c_str()));
    EXPECT_FALSE(missing.GetSettingsNode().has_children());

    // The file beside the target cannot be made: the target stays as it was.
    m_folder.MakeFolder("Server/Settings.bin.partial");
    FillSettings(holder, L"not written");
    // Throws away the lines logged so far, so that the check below sees only those of the failed
    // save.
    test::ProgramLogLines::Take();
    EXPECT_FALSE(holder.Save());
    EXPECT_EQ(m_folder.ReadFile("Server/Settings.bin"), saved);
    EXPECT_FALSE(test::ProgramLogLines::Take().empty()) << "the failed write is logged";
}

TEST_F(ServerSettingsTest, AFileThatCannotBeReadOpensEmptyAndIsNeverWrittenOverByTheHolderThatFailed)
{
    // In each case a file exists at the default path but yields no settings, which must be told
    // apart from a missing file, where Load succeeds. The "damaged" case ignores the path it is
    // given and writes to the same place by its name in the folder.
    const struct {
        const char* name;
        std::function<void(const CString&)> write;
    } cases[] = {
        {"another pass phrase", [](const CString& path) { WriteCabinet(path, L"abcdefgh12345678", L"Settings.xml", "<settings/>"); }},
        {"without Settings.xml", [](const CString& path) { WriteCabinet(path, kSettingsPassPhrase, L"Other.xml", "<settings/>"); }},
        {"damaged", [this](const CString&) { m_folder.WriteFile("Server/Settings.bin", std::string(300, '\x5A')); }},
        {"not well-formed", [](const CString& path) {
             WriteCabinet(path, kSettingsPassPhrase, L"Settings.xml", "<settings><users><user name=\"a\"/></users");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(DefaultPath());
        const std::string before = m_folder.ReadFile("Server/Settings.bin");
        CVantorRemoteServerSettings holder;
        EXPECT_FALSE(holder.Load());
        EXPECT_FALSE(holder.GetSettingsNode().has_children()) << "empty settings";
        EXPECT_FALSE(test::ProgramLogLines::Take().empty()) << "logged";
        // The failed file is still there unchanged, and this call must not lift the ban on saving
        // that the next line expects.
        holder.ReloadIfChanged();
        EXPECT_FALSE(holder.Save());
        EXPECT_EQ(m_folder.ReadFile("Server/Settings.bin"), before) << "the unread file stays whole";
        // The ban holds for the path that failed to load and not for the holder as a whole.
        EXPECT_TRUE(holder.Save(m_folder.Path(L"elsewhere.bin").c_str())) << "another path is written";

        // Once a readable file is loaded, saving over it is allowed again.
        CVantorRemoteServerSettings readable;
        FillSettings(readable, L"readable");
        ASSERT_TRUE(readable.Save(m_folder.Path(L"readable.bin").c_str()));
        // The readable file has to come from another holder and be copied in, because this one
        // refuses to write here. overwrite_existing is needed since the unread file is still in
        // place.
        std::filesystem::copy_file(m_folder.Native("readable.bin"), DefaultNative(),
            std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(holder.Load());
        EXPECT_EQ(FirstTitle(holder), L"readable");
        EXPECT_TRUE(holder.Save());
    }
}

TEST(MakePasswordDigestTest, TheSaltLiesFrom1000To1999AndTheDigestIsTheLogInAnswerToIt)
{
    std::set<int> salts;
    // With 1000 possible salts, 200 even draws give about 181 different ones, so the limit of 100
    // below is far from chance, while a fixed salt would give 1.
    for (int i = 0; i < 200; ++i) {
        const SharingPasswordDigest made = MakePasswordDigest(L"abc");
        ASSERT_GE(made.salt, 1000);
        ASSERT_LE(made.salt, 1999);
        CString salt;
        // The salt enters the digest as decimal text, so 1234 goes in as four characters.
        salt.Format(L"%d", made.salt);
        ASSERT_EQ(made.digest, SharingLoginDigest(L"abc", salt));
        ASSERT_EQ(made.digest.GetLength(), 28);
        salts.insert(made.salt);
    }
    EXPECT_GT(salts.size(), 100u) << "salts are drawn anew";
}

}  // namespace
