/*
 * Pins down how a file description turns a password into a digest, forms the key of an open
 * document, sorts files by extension and recognizes a file stored without a password. The digest
 * tests compare with fixed values, so a change of the hash, the text encoding or the built-in key
 * shows at once. The tests of stored files write small ones to a folder and ask
 * IsStoredWithoutPassword, which answers the question and reports separately whether the file was
 * readable.
 */
#include "document/VantorFileDesc.h"

#include "foundation/files/InstallationSettings.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

namespace {

// Digests made independently of the program: HMAC-SHA1 over the UTF-16LE units, in Base64.
TEST(VantorFileDesc, ThePasswordDigestIsTheKeyedHashOfTheUtf16Units)
{
    EXPECT_EQ(GetPasswordDigest(L""), CString(L"ZYemlNfA0yNtCWsSzBTBnJJOQSX="));
    // The text enters the hash as two bytes per character, 12 for this password. The 20 bytes that
    // come out make 28 Base64 characters, whatever the length of the password.
    EXPECT_EQ(GetPasswordDigest(L"secret"), CString(L"7FCy18Rrz85DpKPydTW2OmmaYUF="));
}

TEST(VantorFileDesc, TheDigestKeyIsASettingOfTheInstallation)
{
    FileTestFolder folder;
    folder.WriteFile("Installation.ini", "; another installation\nFilePasswordKey = other-key\n");
    // The last argument is the fallback for a missing setting. Had the file not been read, the
    // digest would be the one in the test above, so the different value shows that the setting was
    // used.
    const CString key = ReadInstallationSetting(folder.Path(L"Installation.ini").c_str(), L"FilePasswordKey", L"715248069");
    EXPECT_EQ(GetPasswordDigest(L"secret", key), CString(L"Mvp5Ut4XcMB0q+Hhah29wKI3OrL="));
    // Without a file of its own the program keeps the key that the existing files were made with.
    EXPECT_EQ(g_strFilePasswordKey, CString(L"715248069"));
}

TEST(VantorFileDesc, SettingAPasswordKeepsItsDigestAndLength)
{
    // The length starts as -1 here, and SetPassword replaces it with the real one.
    CVantorFileDesc desc(L"C:\\a.plorx8", L"", -1);
    desc.SetPassword(L"");
    EXPECT_TRUE(desc.HasEmptyPassword());
    EXPECT_EQ(desc.m_nPasswordLength, 0);
    desc.SetPassword(L"x");
    EXPECT_FALSE(desc.HasEmptyPassword());
    EXPECT_EQ(desc.m_nPasswordLength, 1);
    // Only the digest is stored, and its length says nothing about the password. That is why the
    // number of characters is kept in a field of its own.
    EXPECT_NE(desc.m_strPassword, CString(L"x"));
}

TEST(VantorFileDesc, TheSameFileByPathAndPasswordButKeyedWithTheServer)
{
    // The constructor stores its second argument as it is, so it expects a digest; SetPassword is
    // the way in for a password as typed.
    CVantorFileDesc local(L"Plans\\a.plorx8", L"digest", 6);
    CVantorFileDesc shared = local;
    shared.m_strServer = L"server";
    shared.m_nFileID = 12;
    // The server and the file id do not count for IsSameFile, but the server is part of the key. A
    // local file and a server's file can thus be the same file and still have separate entries
    // among the open documents.
    EXPECT_TRUE(local.IsSameFile(shared));
    EXPECT_EQ(local.GetKey(), CString(L"\nPlans\\a.plorx8\ndigest"));
    EXPECT_EQ(shared.GetKey(), CString(L"server\nPlans\\a.plorx8\ndigest"));
    const struct SameFileCase {
        const wchar_t* path;
        const wchar_t* password;
        bool same;
    } cases[] = {
        {L"Plans\\a.plorx8", L"digest", true},
        {L"Plans\\A.plorx8", L"digest", false},
        {L"Plans\\a.plorx8", L"Digest", false},
    };
    // Path and digest are compared exactly, case included. The length does not count: the first
    // row matches although it has -1 and local has 6.
    for (const SameFileCase& c : cases)
        EXPECT_EQ(local.IsSameFile(CVantorFileDesc(c.path, c.password, -1)), c.same) << c.path << " " << c.password;
}

TEST(VantorFileDesc, TheFileKindsGoByTheExtensionInAnyCase)
{
    // Only what follows the last dot decides: a.xml.bak is no XML file, and the bare name xml has
    // no extension at all. The file a.plorx8 belongs to neither kind.
    const struct FileKindCase {
        const wchar_t* path;
        bool legacy;
        bool vembrel;
    } cases[] = {
        {L"a.xml", true, false},     {L"a.XML", true, false},      {L"a.grelox", true, false},
        {L"a.grelox7", true, false}, {L"a.Plorx7", true, false},   {L"a.plorx8", false, false},
        {L"a.vembrel8", false, true}, {L"a.VEMBREL8", false, true}, {L"xml", false, false},
        {L"a.xml.bak", false, false},
    };
    for (const FileKindCase& c : cases) {
        const CVantorFileDesc desc(c.path, L"", -1);
        EXPECT_EQ(desc.IsLegacyXmlFile(), c.legacy) << c.path;
        EXPECT_EQ(desc.IsVembrel8File(), c.vembrel) << c.path;
    }
}

TEST(VantorFileDesc, AFileStoredWithoutAPasswordIsToldByItsContainerHeader)
{
    FileTestFolder folder;
    // The length is given because the text contains zero bytes: without it, the string would end
    // after its first byte. The two headers differ only in their last byte.
    const std::string flagged("\x09\0\0\0\x02\0\0\x01", 8);
    const std::string unflagged("\x09\0\0\0\x02\0\0\0", 8);
    folder.WriteFile("flagged.plorx8", flagged + "parts");
    folder.WriteFile("unflagged.plorx8", unflagged + "parts");
    // One byte short of the eight, so the header cannot be read and both answers are false, as for
    // a missing file.
    folder.WriteFile("short.plorx8", flagged.substr(0, 7));
    folder.WriteFile("other.plorx8", std::string("\x07\0\0\0\0\0\0\x01", 8));
    folder.WriteFile("plain.vembrel8", "<merova version=\"1\">\n<T/>\n</merova>\n");
    folder.WriteFile("packed.vembrel8", "MSCF packed bytes\n");
    const struct StoredWithoutPasswordCase {
        const wchar_t* file;
        bool withoutPassword;
        bool readable;
    } cases[] = {
        {L"flagged.plorx8", true, true},   {L"unflagged.plorx8", false, true}, {L"short.plorx8", false, false},
        {L"other.plorx8", false, false},   {L"missing.plorx8", false, false},  {L"plain.vembrel8", true, true},
        {L"packed.vembrel8", false, true},
    };
    for (const StoredWithoutPasswordCase& c : cases) {
        CVantorFileDesc desc(folder.Path(c.file).c_str(), L"", -1);
        // Reset for each row, so that no row inherits the answer of the one before.
        bool readable = false;
        EXPECT_EQ(desc.IsStoredWithoutPassword(readable), c.withoutPassword) << c.file;
        EXPECT_EQ(readable, c.readable) << c.file;
    }

    // A header already held, or one of a server file, is not read again.
    CVantorFileDesc held(folder.Path(L"unflagged.plorx8").c_str(), L"", -1);
    // The header in memory says the opposite of the file on disk, so the answer true shows that
    // the file was not consulted.
    held.m_header.format = 8;
    held.m_header.SetFlag(CDataContainerFileHeader::kFlagPlainXml);
    CVantorFileDesc served(folder.Path(L"flagged.plorx8").c_str(), L"", -1);
    // With a server set, the answer is false even though the local file at this path carries the
    // flag.
    served.m_strServer = L"server";
    bool readable = false;
    EXPECT_TRUE(held.IsStoredWithoutPassword(readable));
    EXPECT_TRUE(readable);
    EXPECT_FALSE(served.IsStoredWithoutPassword(readable));
    EXPECT_TRUE(readable);
}

// The container writer leaves the header's mark out: a timetable saved without a password is told by its
// header part opening under the empty one, and is never asked for a password.
TEST(VantorFileDesc, ATimetableSavedWithoutAPasswordOpensUnderTheEmptyOne)
{
    FileTestFolder folder;
    // Without these files the loop would only see missing ones, so the test stops here if they
    // cannot be written.
    ASSERT_TRUE(test::WriteTimetableFile(folder.Path(L"open.plorx8").c_str(), L""));
    ASSERT_TRUE(test::WriteTimetableFile(folder.Path(L"secret.plorx8").c_str(), L"pass1!"));
    for (const auto& [file, withoutPassword] : {std::pair(L"open.plorx8", true), std::pair(L"secret.plorx8", false)}) {
        CVantorFileDesc desc(folder.Path(file).c_str(), L"", -1);
        bool readable = false;
        EXPECT_EQ(desc.IsStoredWithoutPassword(readable), withoutPassword);
        // Readable does not mean opened: the file saved with a password is readable too, and only
        // the other answer tells the two apart.
        EXPECT_TRUE(readable);
    }
}

}  // namespace
