#include "foundation/net/HttpTransfer.h"
#include "foundation/net/TransferFileText.h"

#include "platform/net/InternetRequest.h"
#include "platform/win/NativePath.h"

#include "tests/support/HttpsTestServer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr char kHost[] = "files.school.example";
constexpr DWORD kTimeout = 5000;

std::string Pattern(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    return bytes;
}

CString ProgramPath(const std::filesystem::path& path)
{
    return CString(WindowsPathFromNative(path.string()).c_str());
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What the progress callback saw.
struct Progress {
    std::vector<std::pair<ULONGLONG, ULONGLONG>> calls;
    size_t stopAfter = SIZE_MAX;

    static bool Record(ULONGLONG done, ULONGLONG total, void* context)
    {
        auto& progress = *static_cast<Progress*>(context);
        progress.calls.emplace_back(done, total);
        return progress.calls.size() < progress.stopAfter;
    }
};

class HttpTransferTest : public testing::Test {
protected:
    void SetUp() override
    {
        SKIP_UNLESS_NET_SERVERS_RUN("ssl", "python3");
        StartServer(NetTestCertificates::Get()->serverBoth);
    }

    // The old server goes first, taking its mapping of the host with it.
    void StartServer(const std::filesystem::path& certificate)
    {
        m_server.reset();
        m_server = std::make_unique<HttpsTestServer>(kHost, certificate);
    }

    std::filesystem::path Local(const std::string& name, const std::string& content = std::string()) const
    {
        const std::filesystem::path path = m_folder.Path() / name;
        if (!content.empty())
            std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    bool Get(const char* path, CArray<BYTE, BYTE>* body, CStringA* error = nullptr, const HttpHeaderList* headers = nullptr,
             CStringA* rawHeaders = nullptr, bool head = false)
    {
        return HttpRequest(kHost, path, body, kTimeout, nullptr, nullptr, headers, true, error, nullptr, nullptr,
            rawHeaders, head);
    }

    // The files of the scratch folder, to see that no temporary one stays.
    std::vector<std::string> LocalFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder m_folder;
    std::unique_ptr<HttpsTestServer> m_server;
};

TEST_F(HttpTransferTest, APutSucceedsWith201Or204AndSendsTheFileInPieces)
{
    const std::string content = Pattern(100000);
    const std::filesystem::path file = Local("plan.pdf", content);
    struct Case {
        const char* path;
        bool succeeds;
        const char* body;
    };
    for (const Case& c : {Case{"/status/201", true, ""}, Case{"/status/204", true, ""}, Case{"/status/200", true, ""},
             Case{"/status/403", false, "<Error>put 403</Error>"}}) {
        SCOPED_TRACE(c.path);
        Progress progress;
        CStringA body;
        EXPECT_EQ(HttpPutFile(kHost, ProgramPath(file), c.path, kTimeout, &Progress::Record, &progress, nullptr, true, &body),
            c.succeeds);
        EXPECT_EQ(std::string(body), c.body);
        EXPECT_EQ(m_server->Read("put-" + std::string(c.path).substr(8)), content);
        ULONGLONG before = 0;
        for (const auto& [done, total] : progress.calls) {
            EXPECT_LE(done - before, CInternetRequest::kPieceSize);
            EXPECT_EQ(total, content.size());
            before = done;
        }
        EXPECT_EQ(before, content.size());
    }
}

TEST_F(HttpTransferTest, AGetSucceedsOnlyWith200)
{
    CArray<BYTE, BYTE> body;
    CStringA error;
    EXPECT_FALSE(Get("/status/201", &body, &error));
    EXPECT_EQ(std::string(error), "status 201");
    EXPECT_EQ(body.GetSize(), 0);
    EXPECT_TRUE(Get("/bytes/1000", &body, &error));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.GetData()), body.GetSize()), Pattern(1000));
    EXPECT_TRUE(error.IsEmpty());
}

TEST_F(HttpTransferTest, AHeadReadsNoBodyAndFillsTheRawHeaders)
{
    CArray<BYTE, BYTE> body;
    CStringA headers;
    EXPECT_TRUE(Get("/bytes/10", &body, nullptr, nullptr, &headers, true));
    EXPECT_EQ(body.GetSize(), 0);
    EXPECT_EQ(std::string(headers).find("HTTP/1."), 0u) << headers;
    EXPECT_NE(std::string(headers).find("\r\nX-Test: bytes\r\n"), std::string::npos) << headers;
    EXPECT_NE(std::string(headers).find("\r\nContent-Length: 10\r\n"), std::string::npos) << headers;
}

TEST_F(HttpTransferTest, HeaderLinesWithOrWithoutCrLfAreSentAlike)
{
    const HttpHeaderList headers = {"X-One: 1\r\n", "X-Two: 2", "X-One: 3"};
    CArray<BYTE, BYTE> body;
    ASSERT_TRUE(Get("/bytes/1", &body, nullptr, &headers));
    ASSERT_TRUE(HttpDownloadFile(kHost, "/bytes/1", ProgramPath(Local("one")), kTimeout, nullptr, nullptr, &headers, true));
    const std::string requests = m_server->Read("requests");
    // The general request replaces a header of the same name, the download keeps the first.
    EXPECT_NE(requests.find("GET /bytes/1\n  Host: files.school.example\n"), std::string::npos) << requests;
    const size_t second = requests.find("GET /bytes/1", 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(requests.substr(0, second).find("  X-One: 3\n"), std::string::npos) << requests;
    EXPECT_NE(requests.substr(second).find("  X-One: 1\n"), std::string::npos) << requests;
    EXPECT_EQ(requests.substr(second).find("  X-One: 3\n"), std::string::npos) << requests;
    EXPECT_NE(requests.find("  X-Two: 2\n"), std::string::npos) << requests;
    EXPECT_NE(requests.find("  User-Agent: Merova\n"), std::string::npos) << requests;
}

TEST_F(HttpTransferTest, AFailedDownloadLeavesTheOldFileWholeAndNoOtherFile)
{
    struct Case {
        const char* name;
        const char* path;
        size_t stopAfter;
    };
    for (const Case& c : {Case{"answered 404", "/missing", SIZE_MAX}, Case{"stopped by its callback", "/bytes/200000", 2},
             Case{"cut by the server", "/cut/200000", SIZE_MAX}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = Local("week.pdf", "the good old file");
        Progress progress;
        progress.stopAfter = c.stopAfter;
        EXPECT_FALSE(HttpDownloadFile(kHost, c.path, ProgramPath(file), kTimeout, &Progress::Record, &progress, nullptr, true));
        EXPECT_EQ(ReadFile(file), "the good old file");
        EXPECT_EQ(LocalFiles(), std::vector<std::string>{"week.pdf"});
    }
    EXPECT_FALSE(HttpDownloadFile(kHost, "/missing", ProgramPath(Local("new.pdf")), kTimeout, nullptr, nullptr, nullptr, true));
    EXPECT_EQ(LocalFiles(), std::vector<std::string>{"week.pdf"});
}

TEST_F(HttpTransferTest, ADownloadReplacesTheFileWithTheWholeBody)
{
    struct Case {
        const char* path;
        ULONGLONG total;
    };
    for (const Case& c : {Case{"/bytes/100000", 100000}, Case{"/unsized/70000", 0}}) {
        SCOPED_TRACE(c.path);
        const std::filesystem::path file = Local("week.pdf", "old");
        Progress progress;
        ASSERT_TRUE(HttpDownloadFile(kHost, c.path, ProgramPath(file), kTimeout, &Progress::Record, &progress, nullptr, true));
        EXPECT_EQ(ReadFile(file), Pattern(std::stoi(std::string(c.path).substr(std::string(c.path).rfind('/') + 1))));
        ASSERT_FALSE(progress.calls.empty());
        for (const auto& [done, total] : progress.calls)
            EXPECT_EQ(total, c.total);
        EXPECT_EQ(LocalFiles(), std::vector<std::string>{"week.pdf"});
    }
}

TEST_F(HttpTransferTest, APostSendsItsBody)
{
    const CStringA request = "Action=SendMessage&MessageBody=x";
    CArray<BYTE, BYTE> body;
    CStringA status;
    ASSERT_TRUE(HttpRequest(kHost, "/echo", &body, kTimeout, nullptr, nullptr, nullptr, true, nullptr, &request, &status,
        nullptr, false));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.GetData()), body.GetSize()), "Action=SendMessage&MessageBody=x");
    EXPECT_EQ(std::string(status), "200");
}

TEST_F(HttpTransferTest, ReadingAPerformedRequestGivesItsWholeBodyWithZeroBytes)
{
    CInternetRequest request(CStringA("https://") + kHost + "/bytes/70000");
    request.SetTrustedCertificates(NetTestCertificates::Get()->authority.string().c_str());
    CStringA error;
    ASSERT_TRUE(request.Perform(error)) << error;
    const CStringA body = HttpReadResponse(request);
    EXPECT_TRUE(std::string(body, body.GetLength()) == Pattern(70000));

    // The same handle's next request gives only its own body.
    request.SetUrl(CStringA("https://") + kHost + "/missing");
    ASSERT_TRUE(request.Perform(error)) << error;
    EXPECT_EQ(request.GetStatus(), 404);
    EXPECT_EQ(std::string(HttpReadResponse(request)), "not here");
}

TEST_F(HttpTransferTest, AServerCertificateFromAnotherAuthorityFailsEveryRequest)
{
    StartServer(NetTestCertificates::Get()->otherServerBoth);
    CArray<BYTE, BYTE> body;
    CStringA error;
    EXPECT_FALSE(Get("/bytes/10", &body, &error));
    EXPECT_NE(std::string(error).find("certificate"), std::string::npos) << error;
    EXPECT_EQ(std::string(error).find_first_of("\r\n"), std::string::npos);
    const std::filesystem::path file = Local("plan.pdf", "x");
    EXPECT_FALSE(HttpPutFile(kHost, ProgramPath(file), "/status/201", kTimeout, nullptr, nullptr, nullptr, true, nullptr));
    EXPECT_EQ(m_server->Read("requests"), "");
}

TEST(TransferFileTextTest, LoadStopsAtAZeroByteAndSaveIntoAMissingFolderWritesNothing)
{
    const ScratchFolder folder;
    const std::filesystem::path file = folder.Path() / "text";
    std::ofstream(file, std::ios::binary) << std::string("before\0after", 12);
    EXPECT_EQ(std::string(LoadFileText(ProgramPath(file))), "before");
    EXPECT_EQ(std::string(LoadFileText(ProgramPath(folder.Path() / "missing"))), "");

    SaveFileText(ProgramPath(folder.Path() / "no folder" / "text"), "lost");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no folder"));
    SaveFileText(ProgramPath(file), "new");
    EXPECT_EQ(ReadFile(file), "new");
}

}  // namespace
