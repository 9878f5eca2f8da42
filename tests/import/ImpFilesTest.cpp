/*
 * Drives CImpFiles::Run from a list of paths, a link, a web page or a selected definition to the
 * sources it leaves in the preview. A recording host collects the problems that would be shown to
 * the user, so a test compares the return value, the sources and the reports together. The first
 * fixture needs no server; the second starts a local HTTPS server for downloads. Python's csv
 * module and html5lib, run on the same fixture files, give results to compare the preview with.
 */
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "import/ImpExpVault.h"
#include "import/ImpFiles.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/import/RecordingPreviewHost.h"
#include "tests/sharing/LoopbackPort.h"
#include "document/VantorImportItem.h"
#include "platform/net/InternetRequest.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/SystemPython.h"
#include "tests/support/TestData.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The server of the download tests is started under this name, and their links have to use it to
// reach that server.
constexpr char kHost[] = "files.school.example";

class ImpFilesTest : public ImpSchoolTest {
protected:
    ImpFilesTest() { m_tree.AddColumn(0, CDataStringID(L"Field")); }

    // The default content is a line of names and one row of values, enough for a source to get
    // columns. The name is widened character by character, which is right for ASCII names.
    CString Local(const char* name, std::string_view content = "a,b\n1,2\n") const
    {
        m_folder.WriteFile(name, content);
        return m_folder.Path(std::wstring(name, name + strlen(name))).c_str();
    }
    std::vector<CString> SourceNames() const
    {
        std::vector<CString> names;
        // Takes for granted that each source has a root row, so it suits runs that were expected
        // to succeed.
        for (int i = 0; i < m_files.GetCount(); ++i)
            names.push_back(m_files[i].GetRootItem()->GetItem().GetText());
        return names;
    }

    CDataTree m_tree{nullptr, 0};
    RecordingPreviewHost m_host;
    // Refers to the tree and the host, which therefore come before it.
    CImpFiles m_files{m_tree, &m_host};
    RECT m_anchor{10, 10, 20, 20};
};

// A bar separates the paths. One at the end adds no empty source, and an empty list is a success
// with no sources.
TEST_F(ImpFilesTest, FileListsGiveTheirSourcesInOrder)
{
    const CString a = Local("a.csv");
    const CString b = Local("b.csv");
    const struct {
        CString list;
        std::vector<CString> sources;
    } cases[] = {
        {a + L"|" + b, {L"a.csv", L"b.csv"}},
        {b + L"|" + a, {L"b.csv", L"a.csv"}},
        {a + L"|", {L"a.csv"}},
        {L"", {}},
    };
    for (const auto& c : cases) {
        // The same m_files serves each case, so the counts below also show that a run replaces the
        // sources and tree rows of the run before it.
        EXPECT_TRUE(m_files.Run(c.list, kImpSourceText, m_anchor, false));
        // The list is converted to narrow text so that the test's output can print it.
        EXPECT_EQ(SourceNames(), c.sources) << static_cast<const char*>(CStringA(c.list));
        EXPECT_EQ(m_tree.GetRoot()->GetChildCount(), static_cast<int>(c.sources.size()));
    }
    // The last case left no sources, and the counts have to cope with that.
    EXPECT_EQ(m_files.GetImportedCount(), 0);
    EXPECT_TRUE(m_files.HasNoMappedFields());
}

// The patterns of the definition decide the order, not the list. "other.csv" matches neither
// pattern and comes first; then come "teachers.csv" for the first pattern and "rooms.csv" for the
// second.
TEST_F(ImpFilesTest, DefinitionReadsItsFilesInItsOrder)
{
    m_folder.WriteFile("school.impx", R"(<?xml version="1.0"?><merova-import><databases><db name="S" files="x"/></databases>)"
                                      R"(<files><file name="teach*.csv"/><file name="room*.csv"/></files></merova-import>)");
    CImpExpVault definition;
    definition.m_strPath = m_folder.Path(L"school.impx").c_str();
    // Just the address is stored, so the definition must stay alive while Run uses it.
    m_files.m_selected = &definition;
    const CString list = Local("rooms.csv") + L"|" + Local("teachers.csv") + L"|" + Local("other.csv");
    EXPECT_TRUE(m_files.Run(list, kImpSourceVault, m_anchor, false));
    EXPECT_EQ(SourceNames(), (std::vector<CString>{L"other.csv", L"teachers.csv", L"rooms.csv"}));
    // Run was called with the vault type, yet the files of a local definition become plain text
    // sources.
    EXPECT_EQ(m_files[0].m_nType, kImpSourceText);
}

TEST_F(ImpFilesTest, SkipLinesReachEverySource)
{
    m_files.Run(Local("a.csv") + L"|" + Local("b.csv"), kImpSourceText, m_anchor, false);
    // Called after the run on purpose: the number must reach the sources that exist already as
    // well as the template.
    m_files.SetSkipLines(2);
    EXPECT_EQ(m_files.m_template.m_settings.m_skipLines, 2);
    EXPECT_EQ(m_files[1].m_settings.m_skipLines, 2);
}

TEST_F(ImpFilesTest, LinksThatTheTransportCannotReachFetchNothing)
{
    // In turn: a scheme other than http and https, a user name in the address, a port of its own,
    // no scheme at all, and a blank in the host name.
    for (const wchar_t* link : {L"ftp://files.school.example/a.csv", L"https://user@files.school.example/a.csv",
                                L"http://files.school.example:8080/a.csv", L"files.school.example/a.csv",
                                L"https://files school/a.csv"}) {
        // Cleared for each link, so that the comparison sees the one report of this run.
        m_host.m_reports.clear();
        EXPECT_FALSE(m_files.Run(link, kImpSourceText, m_anchor, true)) << static_cast<const char*>(CStringA(link));
        EXPECT_EQ(m_files.GetCount(), 0);
        EXPECT_EQ(m_host.m_reports, (std::vector<CString>{
                                     L"Internet Problem\rThere was a problem while importing data from the server."}))
            << static_cast<const char*>(CStringA(link));
    }
    // A web page is fetched as a link is, never opened in a browser, so nothing else reaches its address.
    for (const wchar_t* page : {L"javascript:alert(1)", L"file:///etc/passwd", L"about:blank"}) {
        m_host.m_reports.clear();
        EXPECT_FALSE(m_files.Run(page, kImpSourceWebPage, m_anchor, false)) << static_cast<const char*>(CStringA(page));
        EXPECT_EQ(m_files.GetCount(), 0);
        EXPECT_EQ(m_host.m_reports.size(), 1u);
    }
}

// Each of the first three cases lacks one value, and the number in the report differs with it:
// 64032 for the user, 64033 for the password, 64035 for the file names. A user or a list of names
// made of blanks counts as missing, but a password of blanks does not.
TEST_F(ImpFilesTest, VaultLoginNeedsUserPasswordAndFiles)
{
    CImpExpVault definition;
    definition.m_nKind = CImpExpVault::kVault;
    m_files.m_selected = &definition;
    const struct {
        const wchar_t* user;
        const wchar_t* password;
        const wchar_t* names;
        const wchar_t* tip;  // none: the login is complete
    } cases[] = {
        {L"", L"secret", L"a.csv", L"64032: Please enter this value."},
        {L" anna ", L"", L"a.csv", L"64033: Please enter this value."},
        {L"anna", L"secret", L"  ", L"64035: Please enter this value."},
        {L" anna ", L"  ", L" a.csv ", nullptr},
    };
    for (const auto& c : cases) {
        definition.m_strUserName = c.user;
        definition.m_strPassword = c.password;
        m_host.m_reports.clear();
        CString names = c.names;
        EXPECT_EQ(m_files.CheckVaultLogin(names), c.tip == nullptr);
        EXPECT_EQ(m_host.m_reports, c.tip != nullptr ? std::vector<CString>{c.tip} : std::vector<CString>{});
        // The password must come out exactly as it went in; blanks may be part of it.
        EXPECT_EQ(definition.m_strPassword, CString(c.password));
    }
    // The last case stored " anna ", so the check writes the trimmed name back to the definition.
    EXPECT_EQ(definition.m_strUserName, CString(L"anna"));
    m_host.m_reports.clear();
    // Run makes the same check itself. The user name is still there from the last case, so the
    // password is the one value missing, and the single report shows that no fetch was tried after
    // it.
    definition.m_strPassword.Empty();
    EXPECT_FALSE(m_files.Run(L"a.csv", kImpSourceVault, m_anchor, false));
    EXPECT_EQ(m_files.GetCount(), 0);
    EXPECT_EQ(m_host.m_reports, std::vector<CString>{L"64033: Please enter this value."});
}

TEST_F(ImpFilesTest, VaultErrorShowsAsItsLiteralText)
{
    // The message is taken out of the XML answer when there is one; text that is not XML is used
    // as it is. Both have to lead to the same tip.
    for (const char* error : {"<Error><Code>X</Code><Message>a|{b}@c</Message></Error>", "a|{b}@c"}) {
        const CIntelliHelpMarkup markup = CIntelliHelpMarkup::Parse(CImpFiles::FormatVaultProblem(error));
        // The sections are the fixed sentence, the server's message and the link that closes the
        // tip. The indexing below relies on there being three.
        ASSERT_EQ(markup.sections.size(), 3u) << error;
        EXPECT_EQ(markup.sections[0].body, CString(L"There was a problem while importing data from the server."));
        // The markup has no way to show a bar: it breaks the line.
        EXPECT_EQ(markup.sections[1].body, CString(L"a\n{b}@c"));
        ASSERT_EQ(markup.sections[2].links.size(), 1u);
        EXPECT_EQ(markup.sections[2].links[0].label, CString(L"Close"));
    }
}

class ImpFilesLinkThreadTest : public ImpFilesTest {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test's body from running, so the tests can use m_server
        // without testing it for null.
        SKIP_UNLESS_NET_SERVERS_RUN("ssl", "python3");
        m_server = std::make_unique<HttpsTestServer>(kHost, NetTestCertificates::Get()->serverBoth);
    }

    std::unique_ptr<HttpsTestServer> m_server;
};

TEST_F(ImpFilesLinkThreadTest, LinkIsDownloadedAndPreviewedUnderItsName)
{
    const CString link = L"https://files.school.example/status/200";
    ASSERT_TRUE(m_files.Run(link, kImpSourceText, m_anchor, true));
    ASSERT_EQ(m_files.GetCount(), 1);
    EXPECT_EQ(m_files[0].m_strPath, link);
    // The answer's body is the text "status 200", and as the first line of a text source it
    // becomes the name of a column.
    EXPECT_EQ(m_files[0].GetRootItem()->GetFirstChild()->GetItem().GetText(), CString(L"status 200 (Column 1)"));
    EXPECT_TRUE(m_host.m_reports.empty());
}

// The fields of a page's texts in the preview's order: the name and the samples of each.
std::vector<std::vector<std::string>> PageFields(const CImpFile& source)
{
    std::vector<std::vector<std::string>> fields;
    for (const CDataTreeNode* field = source.GetRootItem()->GetFirstChild(); field != nullptr; field = field->GetNext()) {
        std::vector<std::string> texts{WideToUtf8(static_cast<LPCTSTR>(field->GetItem().GetText()))};
        // This takes in every row below the field, so the last text of each list is the total, not
        // a sample.
        for (const CDataTreeNode* sample = field->GetFirstChild(); sample != nullptr; sample = sample->GetNext())
            texts.push_back(WideToUtf8(static_cast<LPCTSTR>(sample->GetItem().GetText())));
        fields.push_back(texts);
    }
    return fields;
}

TEST_F(ImpFilesLinkThreadTest, APageGivesAFieldPerColumnOfThreeTextsOrMore)
{
    const std::filesystem::path fixture = TestDataPath("impweb-seeds/staff.html");
    // The server finds /page/staff.html as page-staff.html in its folder, so the copy needs that
    // name.
    std::filesystem::copy_file(fixture, m_server->Folder() / "page-staff.html");
    const CString link = L"https://files.school.example/page/staff.html";
    // The last argument is false, as it would be for a local file; the web page type alone makes
    // Run fetch the address.
    ASSERT_TRUE(m_files.Run(link, kImpSourceWebPage, m_anchor, false));
    ASSERT_EQ(m_files.GetCount(), 1);
    EXPECT_EQ(m_files[0].m_strPath, link);
    EXPECT_EQ(m_files[0].m_nType, kImpSourceWebPage);
    // The server reads the page itself: the import sends it no data.
    std::vector<CVantorImportItem> items;
    CString error;
    ASSERT_TRUE(m_files.BuildImportItems(false, items, error));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].type, kImpSourceWebPage);
    EXPECT_FALSE(items[0].data);
    // A page has no line of names, so a field is named after its first text, which then appears
    // again as its first sample. "Science" therefore stands twice, while the total of 3 counts
    // Science, Languages and Arts once each.
    const std::vector<std::vector<std::string>> fields = PageFields(m_files[0]);
    // The bold headings at the cells' padding, the names, the rooms, the notes' first lines; the lone
    // headers and the two texts of the second table's font make no field.
    EXPECT_EQ(fields, (std::vector<std::vector<std::string>>{
                          {"Science", "Science", "Languages", "Arts", "Total: 3."},
                          {"Ann Lee", "Ann Lee", "Bob Ray", "Chen Wu", "Dana \xC3\x96z", "Total: 4."},
                          {"Lab 1", "Lab 1", "Lab 2", "R 12", "R 14", "Total: 4."},
                          {"Mornings", "Mornings", "Afternoons", "Tuesdays", "Total: 3."},
                      }));
    // What html5lib, a parser of the HTML standard, reads as the first table's plain cells.
    if (!OutsideComponentFound(SystemPythonHas("html5lib"), "python3-html5lib"))
        return;
    // Collects the cells of the first table by their position in the row, but leaves out blank
    // cells and cells with elements inside. The columns with bold headings and with notes drop out
    // that way, and two remain to compare.
    const CommandOutput columns = RunCommand({SystemPython(), "-c",
        "import sys, html5lib\n"
        "document = html5lib.parse(open(sys.argv[1], 'rb'), namespaceHTMLElements=False)\n"
        "rows = document.find('body').find('table').iter('tr')\n"
        "columns = {}\n"
        "for row in rows:\n"
        "    for index, cell in enumerate(row.findall('td')):\n"
        "        if len(cell) == 0 and (cell.text or '').strip():\n"
        "            columns.setdefault(index, []).append(cell.text.strip())\n"
        "for index in sorted(columns):\n"
        "    print('|'.join(columns[index]))\n",
        fixture.string()});
    ASSERT_EQ(columns.exitCode, 0) << columns.output;
    // Leaves out the name at the front and the total at the end: the room field gives "Lab 1|Lab
    // 2|R 12|R 14". The bound is written as i + 1 < size because size - 1 would wrap around for an
    // empty list.
    const auto joined = [](const std::vector<std::string>& field) {
        std::string text;
        for (std::size_t i = 1; i + 1 < field.size(); ++i)
            text += (i > 1 ? "|" : "") + field[i];
        return text;
    };
    EXPECT_EQ(columns.output, joined(fields[1]) + "\n" + joined(fields[2]) + "\n");
}

// The preview's columns, one line each: the label, the samples and the total, joined by "|".
std::string PreviewColumns(const CImpFile& source)
{
    std::string text;
    for (const CDataTreeNode* column = source.GetRootItem()->GetFirstChild(); column != nullptr; column = column->GetNext()) {
        text += WideToUtf8(static_cast<LPCTSTR>(column->GetItem().GetText()));
        for (const CDataTreeNode* row = column->GetFirstChild(); row != nullptr; row = row->GetNext())
            text += "|" + WideToUtf8(static_cast<LPCTSTR>(row->GetItem().GetText()));
        // Each column ends with a line break, the last one too, as Python's print writes it.
        text += "\n";
    }
    return text;
}

TEST_F(ImpFilesLinkThreadTest, ACsvLinkPreviewsItsColumnsAsPythonsCsvReadsThem)
{
    const std::filesystem::path fixture = TestDataPath("import/staff.csv");
    std::filesystem::copy_file(fixture, m_server->Folder() / "page-staff.csv");
    ASSERT_TRUE(m_files.Run(L"https://files.school.example/page/staff.csv", kImpSourceText, m_anchor, true));
    ASSERT_EQ(m_files.GetCount(), 1);
    // Builds the preview's text from what Python's reader finds: the first value as the label, up
    // to ten samples, "..." from the twelfth value on, and a total without the first value.
    // Opening the file with newline='' leaves the line ends to the csv reader, which it needs for
    // line breaks inside quotes.
    const CommandOutput columns = RunCommand({SystemPython(), "-c",
        "import csv, sys\n"
        "columns = {}\n"
        "for row in csv.reader(open(sys.argv[1], encoding='utf-8', newline='')):\n"
        "    for index, value in enumerate(row):\n"
        "        columns.setdefault(index, []).append(value)\n"
        "for index in sorted(columns):\n"
        "    values = columns[index]\n"
        "    shown = ['%s (Column %d)' % (values[0], index + 1)] + values[1:11] + (['...'] if len(values) > 11 else [])\n"
        "    print('|'.join(shown + ['Total: %d' % (len(values) - 1)]))\n",
        fixture.string()});
    ASSERT_EQ(columns.exitCode, 0) << columns.output;
    EXPECT_EQ(PreviewColumns(m_files[0]), columns.output);
}

// A server that takes the connection and never answers: the download ends at its time-out.
TEST_F(ImpFilesLinkThreadTest, ALinkWhoseServerNeverAnswersEndsAtTheTimeOut)
{
    // Must stay open until Run returns. Nothing here accepts or answers, but the system completes
    // the connection for a listening socket, so the wait is for the reply and not for the
    // connection.
    CSocketHandle listener;
    const CString port = test::ListenOnLoopback(listener);
    // Leads the made-up host to the local port. The mapping belongs to the class and not to one
    // request, so it is set back with an empty target below, before the results are checked.
    CInternetRequest::MapConnection("silent.school.example:80", "127.0.0.1:" + CStringA(port));
    // In milliseconds, and short so that the test is quick.
    m_files.m_linkTimeout = 500;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_files.Run(L"http://silent.school.example/staff.csv", kImpSourceText, m_anchor, true));
    const auto waited = std::chrono::steady_clock::now() - start;
    CInternetRequest::MapConnection("silent.school.example:80", "");
    EXPECT_EQ(m_files.GetCount(), 0);
    EXPECT_EQ(m_host.m_reports,
              (std::vector<CString>{L"Internet Problem\rThere was a problem while importing data from the server."}));
    // The lower bound shows that the run really waited for an answer instead of failing at once.
    EXPECT_GE(waited, std::chrono::milliseconds(500));
    EXPECT_LT(waited, std::chrono::seconds(10)) << "the time-out, not the transport's own";
    // The default of 20 seconds is read from a new object, since m_files had its own value changed
    // above.
    EXPECT_EQ(CImpFiles(m_tree, nullptr).m_linkTimeout, 20000u);
}

TEST_F(ImpFilesLinkThreadTest, LinkDefinitionDownloadsItsLink)
{
    CImpExpVault definition;
    definition.m_nKind = CImpExpVault::kLink;
    // The scheme in capitals and the standard port written out are both accepted, whereas a port
    // such as 8080 is refused.
    definition.m_strLink = L"HTTPS://files.school.example:443/status/200";
    m_files.m_selected = &definition;
    // The list is empty and the last argument is false: the link comes from the definition, and
    // the source is still marked as fetched.
    ASSERT_TRUE(m_files.Run(L"", kImpSourceVault, m_anchor, false));
    ASSERT_EQ(m_files.GetCount(), 1);
    EXPECT_TRUE(m_files[0].m_bFetched);
}

TEST_F(ImpFilesLinkThreadTest, FailedDownloadsShowTheInternetProblem)
{
    EXPECT_FALSE(m_files.Run(L"https://files.school.example/status/404", kImpSourceText, m_anchor, true));
    EXPECT_EQ(m_files.GetCount(), 0);
    // The server did answer, so its status stands in the heading; links that are refused or time
    // out get the heading without a number.
    EXPECT_EQ(m_host.m_reports,
              (std::vector<CString>{L"Internet Problem (404)\rThere was a problem while importing data from the server."}));
}

TEST_F(ImpFilesLinkThreadTest, CertificateOfAnotherHostIsRefused)
{
    // The old server has to go before the new one is made. Assigning directly would build the new
    // server first and destroy the old one afterwards, and the old one would take the mapping for
    // the same host with it.
    m_server.reset();  // and its mapping of the host
    // Same host name, but a certificate issued for another one, so the connection must fail before
    // any content is read.
    m_server = std::make_unique<HttpsTestServer>(kHost, NetTestCertificates::Get()->otherServerBoth);
    EXPECT_FALSE(m_files.Run(L"https://files.school.example/status/200", kImpSourceText, m_anchor, true));
    EXPECT_EQ(m_files.GetCount(), 0);
    EXPECT_EQ(m_host.m_reports.size(), 1u);
}

}  // namespace
