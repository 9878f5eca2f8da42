#include "document/VantorFileDesc.h"

#include "foundation/files/InstallationSettings.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

namespace {

// Digests made independently of the program: HMAC-SHA1 over the UTF-16LE units, in Base64.
TEST(VantorFileDesc, ThePasswordDigestIsTheKeyedHashOfTheUtf16Units)
{
    EXPECT_EQ(GetPasswordDigest(L""), CString(L"ZYhbfFlB2eGdBJxIeAUVmYIOLOM="));
    EXPECT_EQ(GetPasswordDigest(L"secret"), CString(L"7FIr19Zwm32AkKXgwMD4TirtHDQ="));
}

TEST(VantorFileDesc, TheDigestKeyIsASettingOfTheInstallation)
{
    FileTestFolder folder;
    folder.WriteFile("Installation.ini", "; another installation\nFilePasswordKey = other-key\n");
    const CString key = ReadInstallationSetting(folder.Path(L"Installation.ini").c_str(), L"FilePasswordKey", L"715248069");
    EXPECT_EQ(GetPasswordDigest(L"secret", key), CString(L"Mvb7Ym3QmET9k+Cwva96jDJ7UvA="));
    // Without a file of its own the program keeps the key that the existing files were made with.
    EXPECT_EQ(g_strFilePasswordKey, CString(L"715248069"));
}

TEST(VantorFileDesc, SettingAPasswordKeepsItsDigestAndLength)
{
    CVantorFileDesc desc(L"C:\\a.plorx8", L"", -1);
    desc.SetPassword(L"");
    EXPECT_TRUE(desc.HasEmptyPassword());
    EXPECT_EQ(desc.m_nPasswordLength, 0);
    desc.SetPassword(L"x");
    EXPECT_FALSE(desc.HasEmptyPassword());
    EXPECT_EQ(desc.m_nPasswordLength, 1);
    EXPECT_NE(desc.m_strPassword, CString(L"x"));
}

TEST(VantorFileDesc, TheSameFileByPathAndPasswordButKeyedWithTheServer)
{
    CVantorFileDesc local(L"Plans\\a.plorx8", L"digest", 6);
    CVantorFileDesc shared = local;
    shared.m_strServer = L"server";
    shared.m_nFileID = 12;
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
    for (const SameFileCase& c : cases)
        EXPECT_EQ(local.IsSameFile(CVantorFileDesc(c.path, c.password, -1)), c.same) << c.path << " " << c.password;
}

TEST(VantorFileDesc, TheFileKindsGoByTheExtensionInAnyCase)
{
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

}  // namespace
