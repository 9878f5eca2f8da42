#include "options/export/OptAccountStore.h"

#include "foundation/crypto/DataCrypt.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogMessage.h"
#include "foundation/log/UtilLogs.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "options/xml/OptXml.h"
#include "tests/document/TestDocSchool.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace test {
namespace {

// Prints each element that holds one of the values, and what each credential element holds.
const char* const kFindValues =
    "import sys, xml.etree.ElementTree as E\n"
    "root = E.parse(sys.argv[1]).getroot()\n"
    "for e in root.iter():\n"
    "    texts = [e.text or ''] + list(e.attrib.values())\n"
    "    if any(v in t for v in sys.argv[3:] for t in texts):\n"
    "        print('found in', e.tag)\n"
    "for n in sys.argv[2].split(','):\n"
    "    print(n, repr(root.findtext('print-options/' + n)))\n";

// Every entry of the file log with its level, from the first test that asks on; the file log owns it.
struct FileLogEntries final : CUtilLog {
    static std::vector<std::pair<int, CString>>& Of()
    {
        static std::vector<std::pair<int, CString>> entries;
        [[maybe_unused]] static const bool added = g_logsFile.Add(new FileLogEntries);
        return entries;
    }
    FileLogEntries() : CUtilLog(CString(), false, 2, nullptr, false) {}
    void WriteEntry(int level, const CString&, const CUtilLogMessage& message) override
    {
        Of().emplace_back(level, message.GetText());
    }
};

constexpr const wchar_t* kCredentials[] = {L"smtp-login", L"smtp-password", L"telegram-bot-token",
                                           L"amazon-access-key", L"amazon-secret-key", L"ftp-username",
                                           L"ftp-password", L"velmarin-username", L"velmarin-password"};

// The print sets of a shared document's options, read and written by users with data folders of their own.
class OptExportDocumentTest : public DocSchoolTest {
protected:
    OptExportDocumentTest()
    {
        const CDataCrypt otherInstallation(L"another pass phrase", kCryptPrefixPrivate);
        const std::wstring part = L"<options><print-options><name>Wall</name>"
                                  L"<smtp-password>hunter2</smtp-password>"
                                  L"<ftp-password>" + std::wstring(g_cryptOptions.EncryptText(L"ftp-secret")) +
                                  L"</ftp-password><other-attachments>\\home\\ann\\a.pdf|\\home\\ann\\b.pdf"
                                  L"</other-attachments><telegram-bot-token>" +
                                  std::wstring(otherInstallation.EncryptText(L"tok-777")) +
                                  L"</telegram-bot-token></print-options></options>";
        ParseRoot(m_shared, part.c_str());
    }

    // The first set of the part as this user reads it.
    COptExport ReadAsUser(CDataXml::xml_node root)
    {
        COpts options(m_document);
        options.ReadPrintOptions(root);
        return COptExports::Of(options)->GetActive();
    }
    std::string FileText(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    CWinApp m_app{L"OptExportDocumentTest"};
    EnglishVocabulary m_english{m_app};
    InstalledPrintSets m_installed;
    FileTestFolder m_folder;
    CDataMemoryXml m_shared;
};

TEST_F(OptExportDocumentTest, CredentialsAndAttachmentsMoveIntoTheReadersStoreAndNeverTravelAgain)
{
    if (!OutsideToolFound("python3", "python3"))
        GTEST_SKIP() << "python3 is missing";
    std::filesystem::create_directories(m_folder.Home());
    FileLogEntries::Of().clear();
    COpts options(m_document);
    options.ReadPrintOptions(m_shared.GetRootElement());
    const COptExport& read = COptExports::Of(options)->GetActive();
    EXPECT_EQ(read.m_smtpPassword, L"hunter2");
    EXPECT_EQ(read.m_ftpPassword, L"ftp-secret");
    ASSERT_EQ(read.m_otherAttachments.GetCount(), 2);
    EXPECT_EQ(read.m_otherAttachments.GetAt(1).m_strText, L"\\home\\ann\\b.pdf");
    // Enciphered under another installation's pass phrase, it is not handed on.
    EXPECT_EQ(read.m_telegramBotToken, L"");
    const COptAccountStore store(COptAccountStore::GetUserFile(), m_document->GetFileDesc().GetKey());
    EXPECT_EQ(store.Find(L"Wall", L"smtp-password"), L"hunter2");
    EXPECT_EQ(store.Find(L"Wall", L"telegram-bot-token"), L"");

    CDataMemoryXml written;
    const CDataXml::xml_node root = written.CreateRoot(L"options");
    options.WritePrintOptions(root);
    const std::string file = WriteXmlFile(m_folder, "written.xml", root);
    m_folder.WriteFile("find.py", kFindValues);
    std::string names;
    for (const wchar_t* name : kCredentials)
        names += (names.empty() ? "" : ",") + WideToUtf8(name);
    const CommandOutput found = RunShellCommand("python3 '" + m_folder.Native("find.py").string() + "' " + file + " " +
                                                names + ",other-attachments hunter2 ftp-secret a.pdf b.pdf tok-777");
    std::string expected;
    for (const wchar_t* name : kCredentials)
        expected += WideToUtf8(name) + " 'private:'\n";
    EXPECT_EQ(found.output, expected + "other-attachments ''\n");

    // Another user of the document gets none of them; the first gets his own back.
    {
        const ScopedEnvironment otherUser({{"VANTOR_HOME", m_folder.Native("other").c_str()}});
        const COptExport theirs = ReadAsUser(root);
        EXPECT_EQ(theirs.m_smtpPassword, L"");
        EXPECT_EQ(theirs.m_ftpPassword, L"");
        EXPECT_TRUE(theirs.m_otherAttachments.IsEmpty());
    }
    const COptExport mine = ReadAsUser(root);
    EXPECT_EQ(mine.m_smtpPassword, L"hunter2");
    EXPECT_EQ(mine.m_ftpPassword, L"ftp-secret");
    EXPECT_EQ(mine.m_otherAttachments.GetCount(), 2);

    // Only the user's private store holds them: the log names the one that did not decipher.
    int warnings = 0;
    for (const auto& [level, text] : FileLogEntries::Of()) {
        warnings += level == kLogWarning ? 1 : 0;
        for (const wchar_t* value : {L"hunter2", L"ftp-secret", L"tok-777", L"b.pdf"})
            EXPECT_EQ(text.Find(value), -1) << WideToUtf8(static_cast<LPCTSTR>(text));
    }
    EXPECT_EQ(warnings, 1);
    struct stat status {};
    ASSERT_EQ(stat(COptAccountStore::GetUserFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Native())) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with("Accounts.xml"))
            continue;
        const std::string text = FileText(entry.path());
        for (const char* value : {"hunter2", "ftp-secret", "tok-777"})
            EXPECT_EQ(text.find(value), std::string::npos) << value << " in " << entry.path();
    }
}

TEST_F(OptExportDocumentTest, PermissionsArePerServerAndOffUntilAllowed)
{
    const COptAccountStore store(m_folder.Native("Accounts.xml"), L"doc");
    using Permission = COptAccountStore::Permission;
    EXPECT_FALSE(store.IsAllowed(Permission::PlainLogin, L"mail.example.org"));
    EXPECT_TRUE(store.SetAllowed(Permission::PlainLogin, L"mail.example.org", true));
    EXPECT_TRUE(store.IsAllowed(Permission::PlainLogin, L"mail.example.org"));
    EXPECT_FALSE(store.IsAllowed(Permission::PlainFtp, L"mail.example.org"));
    EXPECT_FALSE(store.IsAllowed(Permission::PlainLogin, L"smtp.example.org"));
    const COptAccountStore otherDocument(m_folder.Native("Accounts.xml"), L"other");
    EXPECT_TRUE(otherDocument.IsAllowed(Permission::PlainLogin, L"mail.example.org"));
    EXPECT_TRUE(store.SetAllowed(Permission::PlainLogin, L"mail.example.org", false));
    EXPECT_FALSE(store.IsAllowed(Permission::PlainLogin, L"mail.example.org"));
}

TEST_F(OptExportDocumentTest, ASampleDocumentKeepsTheProgramsOwnTitleFilesWhateverItStores)
{
    CDataMemoryXml xml;
    const CDataXml::xml_node root = ParseRoot(xml,
        L"<options><print-options><header-file>Titles\\Top.rtf</header-file><footer-file>F.rtf</footer-file>"
        L"<cover-file>C.rtf</cover-file><cover-page>1</cover-page><header-image-file>top.png</header-image-file>"
        L"<footer-image-file>bottom.png</footer-image-file><paper-width>279</paper-width></print-options></options>");
    const COptExport own = ReadAsUser(root);
    EXPECT_EQ(own.m_headerFile, L"Titles\\Top.rtf");
    EXPECT_TRUE(own.m_coverPage);

    m_document->SetFileDesc(TimetableDesc(GetModuleFolder() + L"Sample\\High School\\Week.plorx8", L""));
    const COptExport sample = ReadAsUser(root);
    const COptExport defaults;
    for (const auto field : {&COptExport::m_headerFile, &COptExport::m_footerFile, &COptExport::m_coverFile,
                             &COptExport::m_headerImageFile, &COptExport::m_footerImageFile})
        EXPECT_EQ(sample.*field, defaults.*field);
    EXPECT_FALSE(sample.m_coverPage);
    EXPECT_EQ(sample.m_paperWidth, 279);
}

}  // namespace
}  // namespace test
