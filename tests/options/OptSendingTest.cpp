#include "options/export/OptSending.h"

#include "options/export/OptExport.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <utility>

namespace test {
namespace {

using OptSendingTest = OptionsTest;

TEST_F(OptSendingTest, APresetSendsThroughItsProvidersHostOn587WithTlsAndAnyOtherProviderThroughTheOwnServer)
{
    struct Case {
        int provider;
        const wchar_t* host;
        int port;
        int security;
    };
    const Case cases[] = {
        {0, L"mail.school.example", 25, 0},
        {1, L"smtp.gmail.com", 587, 1},
        {3, L"smtp-mail.outlook.com", 587, 1},
        {4, L"smtp.mail.yahoo.com", 587, 1},
        {9, L"mail.school.example", 25, 0},
    };
    COptExport set;
    set.m_smtpServer = L"mail.school.example";
    set.m_smtpPort = 25;
    for (const Case& test : cases) {
        set.m_emailProvider = test.provider;
        const COptSmtpServer server = GetSmtpServer(set);
        EXPECT_EQ(server.host, test.host) << test.provider;
        EXPECT_EQ(server.port, test.port) << test.provider;
        EXPECT_EQ(server.security, test.security) << test.provider;
    }
}

TEST_F(OptSendingTest, AnExportToACloudTargetNamesItsFirstMissingUploadSetting)
{
    struct Case {
        const char* what;
        int exportTo;
        int cloudType;
        void (*fill)(COptExport&);
        const wchar_t* missing;
    };
    const Case cases[] = {
        {"no cloud target", COptExport::kExportImages, -1, [](COptExport&) {}, L"cloud-type"},
        {"OneDrive", COptExport::kExportImages, 0, [](COptExport&) {}, L""},
        {"S3 without keys", COptExport::kExportPdf, 2, [](COptExport& set) { set.m_amazonBucket = L"b"; },
         L"amazon-access-key"},
        {"FTP on port 0", COptExport::kExportImages, 3,
         [](COptExport& set) {
             set.m_ftpDomain = L"ftp.example";
             set.m_ftpPort = 0;
             set.m_ftpUserName = L"u";
             set.m_ftpPassword = L"p";
         },
         L"ftp-domain"},
        {"FTP without password", COptExport::kExportWebsite, 3,
         [](COptExport& set) {
             set.m_ftpDomain = L"ftp.example";
             set.m_ftpUserName = L"u";
         },
         L"ftp-password"},
        {"velmarin", COptExport::kExportCalendar, 4, [](COptExport& set) { set.m_velmarinUserName = L"u"; },
         L"velmarin-password"},
        {"printing uploads nothing", COptExport::kExportPrinter, 3, [](COptExport&) {}, L""},
    };
    for (const Case& test : cases) {
        COptExport set;
        set.m_folderType = 1;
        set.m_exportTo = test.exportTo;
        set.m_cloudType = test.cloudType;
        test.fill(set);
        EXPECT_EQ(FindMissingUploadSetting(set), test.missing) << test.what;
    }
}

TEST(FormatPhoneNumberTest, SeparatorsAndBracketsGoAndTheCountryCodeTakesThePlaceOfLeadingZerosUnlessAPlusLeads)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"0123-456.789", L"1123456789"},
        {L"+ 44 20 1234", L"44201234"},
        {L" <  > ", L""},
        {L"<0049 30 12>", L"1493012"},
        {L"(03) 555-1234", L"135551234"},
        {L"+1 (555) 123 4567", L"15551234567"},
        {L"( - )", L""},
    };
    for (const auto& [phone, formatted] : cases)
        EXPECT_EQ(FormatPhoneNumber(phone, L"1"), formatted) << formatted;
}

}  // namespace
}  // namespace test
