/*
 * Checks AWS Signature Version 4 signing from its parts up to whole requests. The first tests
 * compare the key, the string to sign and the signature with fixed expected values, then look at
 * how host names, content types and header lists are handled. The cloud tests send storage and
 * queue requests over TLS to a local server that judges the signatures. For that, the real host
 * names are redirected to the server's port while a test runs, so signing sees the same names as
 * in production.
 */
#include "foundation/net/AwsSigning.h"

#include "platform/net/InternetRequest.h"
#include "platform/win/NativePath.h"

#include "tests/support/NetTestServer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

// The two example secrets differ in a single character, so swapping them breaks the expected
// results without any visible reason.
constexpr char kExampleSecret[] = "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY";
constexpr char kS3ExampleSecret[] = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";
// The SHA-256 digest of an empty body, which closes both canonical requests below.
constexpr char kEmptyHash[] = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

std::string KeyHex(const char* secret, const char* date, const char* region, const char* service)
{
    BYTE key[CDataSha256::kDigestSize];
    AwsSigningKey(secret, date, region, service, key);
    std::string hex;
    for (const BYTE byte : key) {
        // The high half comes first, as in the usual notation: the byte 0xF4 gives 15 and 4, hence
        // "f4".
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 15];
    }
    return hex;
}

// Runs the whole chain: the key is derived from the date, region and service, the request goes
// into the string to sign, and that string is signed with the raw key bytes, not with their hex
// form.
std::string Signature(const char* secret, const char* dateTime, const char* region, const char* service,
                      const CStringA& canonicalRequest)
{
    // Key and scope must carry the same date, so both take it from the stamp: "20150830T123600Z"
    // gives "20150830".
    const CStringA date = CStringA(dateTime).Left(8);
    BYTE key[CDataSha256::kDigestSize];
    AwsSigningKey(secret, date, region, service, key);
    const CStringA text = AwsStringToSign(dateTime, date + "/" + region + "/" + service + "/aws4_request", canonicalRequest);
    return std::string(HmacSha256Hex(reinterpret_cast<const BYTE*>(static_cast<const char*>(text)), text.GetLength(), key,
        CDataSha256::kDigestSize));
}

TEST(AwsSigningTest, TheBuildingBlocksGiveAwsPublishedExamples)
{
    // Tested stage by stage, so the first failing line tells which stage is wrong.
    EXPECT_EQ(KeyHex(kExampleSecret, "20120215", "us-east-1", "iam"),
        "f4780e2d9f65fa895f9c67b32ce1baf0b0d8a43505a000a1a9e090d414db404d");

    // Method, path, query, headers, signed names and body digest, separated by line feeds. The
    // empty line after the path is the empty query, and the one after the headers ends their list;
    // leaving out either changes the digest.
    const CStringA vanilla = CStringA("GET\n/\n\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\nhost;x-amz-date\n")
        + kEmptyHash;
    EXPECT_EQ(std::string(AwsStringToSign("20150830T123600Z", "20150830/us-east-1/service/aws4_request", vanilla)),
        "AWS4-HMAC-SHA256\n20150830T123600Z\n20150830/us-east-1/service/aws4_request\n"
        "bb579772317eb040ac9ed261061d46c1f17a8133879d6129b6e1c25292927e63");
    EXPECT_EQ(Signature(kExampleSecret, "20150830T123600Z", "us-east-1", "service", vanilla),
        "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31");

    // The body digest occurs twice, as the value of a signed header and again as the last line.
    const CStringA object = CStringA("GET\n/test.txt\n\nhost:examplebucket.s3.amazonaws.com\nrange:bytes=0-9\n"
        "x-amz-content-sha256:") + kEmptyHash + "\nx-amz-date:20130524T000000Z\n\nhost;range;x-amz-content-sha256;x-amz-date\n"
        + kEmptyHash;
    EXPECT_EQ(Signature(kS3ExampleSecret, "20130524T000000Z", "us-east-1", "s3", object),
        "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
}

TEST(AwsSigningTest, ServiceAndRegionComeFromTheHostsLabels)
{
    struct Case {
        const char* host;
        bool found;
        const char* service;
        const char* region;
    };
    // A service counts only as a label of its own: "logs3" and "sqs-archive" contain a service
    // name but are just bucket names. In "s3-ap-south-1" the region shares the label with the
    // service. Capitals are folded to lower case, and outside the given domain a service can be
    // found without a region.
    const Case cases[] = {
        {"logs3.s3.eu-west-1.amazonaws.com", true, "s3", "eu-west-1"},
        {"sqs-archive.s3.us-east-2.amazonaws.com", true, "s3", "us-east-2"},
        {"sqs.eu-central-1.amazonaws.com", true, "sqs", "eu-central-1"},
        {"plans.s3-ap-south-1.amazonaws.com", true, "s3", "ap-south-1"},
        {"Plans.S3.EU-West-1.AmazonAWS.com", true, "s3", "eu-west-1"},
        {"s3.files.example", true, "s3", ""},
        {"logs3.files.example", false, "", ""},
        {"files.school.example", false, "", ""},
    };
    for (const Case& c : cases) {
        CStringA service;
        CStringA region;
        EXPECT_EQ(AwsScopeOfHost(c.host, "amazonaws.com", service, region), c.found) << c.host;
        EXPECT_EQ(std::string(service), c.service) << c.host;
        EXPECT_EQ(std::string(region), c.region) << c.host;
    }
}

TEST(AwsSigningTest, ContentTypesFollowTheExtensionInAnyCase)
{
    // An unknown extension and a name without one both give an empty type, not a default.
    const std::pair<const char*, const char*> cases[] = {{"/a%20b/c%3Dd.csv", "text/csv"}, {"Week.HTML", "text/html"},
        {"site.css", "text/css"}, {"plan.PNG", "image/png"}, {"plan.pdf", "application/pdf"}, {"plan.ics", ""},
        {"README", ""}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(std::string(GetContentType(name)), type) << name;
}

// Adds no separators, so the searches for "\r\n" below also prove that signing ends its header
// lines itself.
std::string Joined(const HttpHeaderList& headers)
{
    std::string text;
    for (const CStringA& line : headers)
        text += line;
    return text;
}

TEST(AwsSigningTest, TheSignedHeadersAreThoseSentAndTheScopeIsTheStampsDate)
{
    // 2026-12-30 23:59:59 and a second later, midnight UTC.
    for (const std::time_t now : {std::time_t{1798675199}, std::time_t{1798675200}}) {
        for (const int acl : {0, 1, 2}) {
            // The capitals and the padding are deliberate: the name must turn up in lower case,
            // sorted into the list of signed names.
            HttpHeaderList headers = {"X-Extra:  padded  "};
            AwsSignV4At(now, "AK", "secret", "PUT", "plans.s3.eu-west-1.amazonaws.com", "/a%20b/c%3Dd.csv", headers, acl,
                "text/csv", "");
            const std::string text = Joined(headers);
            const std::string stamp = std::string(FormatUtc(now, false));
            EXPECT_NE(text.find("x-amz-date:" + stamp + "\r\n"), std::string::npos) << text;
            // The scope's date has to be cut from the same stamp. One second apart, the two times
            // give 20261230 and 20261231, so a date taken separately or in local time would show
            // here.
            EXPECT_NE(text.find("Credential=AK/" + stamp.substr(0, 8) + "/eu-west-1/s3/aws4_request,"), std::string::npos)
                << text;
            // The names are sorted, and the comma at the end stops a list with further names from
            // passing. The x-amz-acl name may appear only if the header itself is sent.
            const char* expectedNames = acl == 0 ? "SignedHeaders=content-type;host;x-amz-content-sha256;x-amz-date;x-extra,"
                                                 : "SignedHeaders=content-type;host;x-amz-acl;x-amz-content-sha256;x-amz-date;x-extra,";
            EXPECT_NE(text.find(expectedNames), std::string::npos) << text;
            EXPECT_EQ(text.find("x-amz-acl") != std::string::npos, acl != 0) << text;
            // With acl 0 there is no such header to look for, so this only checks that the
            // caller's own header is still there.
            EXPECT_NE(text.find(acl == 2 ? "x-amz-acl:public-read-write\r\n" : acl == 1 ? "x-amz-acl:public-read\r\n" : "X-Extra"),
                std::string::npos) << text;
        }
    }
    EXPECT_EQ(std::string(FormatUtc(1798675200, true)), "20261231");
}

TEST(AwsSigningTest, WithoutKeysOrServiceTheHeadersStayAsGiven)
{
    // Either lack is enough: an empty key with a good host, or a key with a host that names no
    // service. The request then goes out unsigned and the list isn't touched.
    for (const auto& [key, host] : {std::pair("", "plans.s3.eu-west-1.amazonaws.com"), std::pair("AK", "files.school.example")}) {
        HttpHeaderList headers = {"X-Extra: 1"};
        AwsSignV4(key, "secret", "GET", host, "/x", headers, 0, "", "");
        EXPECT_EQ(headers, HttpHeaderList{"X-Extra: 1"}) << host;
    }
}

// The fake bucket and queue of tests/support/net/fake_cloud.py under their real host names.
class AwsCloudTest : public testing::Test {
protected:
    static constexpr const char* kBucket = "plans.s3.eu-west-1.amazonaws.com";
    static constexpr const char* kLogBucket = "logs3.s3.eu-west-1.amazonaws.com";
    static constexpr const char* kAlias = "vault.school.example";
    // Carries the path of the queue as well, so the redirections below name its host separately.
    static constexpr const char* kQueue = "sqs.eu-west-1.amazonaws.com/123456789012/plans.fifo";

    void SetUp() override
    {
        SKIP_UNLESS_NET_SERVERS_RUN("botocore", "python3-botocore");
        m_server = std::make_unique<NetTestServer>("fake_cloud.py",
            std::vector<std::string>{"--cert", NetTestCertificates::Get()->serverBoth.string()});
        for (const char* host : {kBucket, kLogBucket, kAlias, "sqs.eu-west-1.amazonaws.com"}) {
            CStringA target;
            target.Format("127.0.0.1:%d", m_server->Port());
            // The redirection is set on the class and not on one request, so it affects later
            // tests until TearDown removes it. Only the connection changes; the signature is still
            // made for the real host name.
            CInternetRequest::MapConnection(CStringA(host) + ":443", target);
        }
    }

    void TearDown() override
    {
        // An empty target removes the redirection. The list must name the same hosts as the one in
        // SetUp.
        for (const char* host : {kBucket, kLogBucket, kAlias, "sqs.eu-west-1.amazonaws.com"})
            CInternetRequest::MapConnection(CStringA(host) + ":443", "");
    }

    CString File(const std::string& content) const
    {
        // The same file is written again on each call, so a returned path is good only until the
        // next one.
        const std::filesystem::path path = m_folder.Path() / "upload";
        std::ofstream(path, std::ios::binary) << content;
        return CString(WindowsPathFromNative(path.string()).c_str());
    }

    ScratchFolder m_folder;
    std::unique_ptr<NetTestServer> m_server;
};

TEST_F(AwsCloudTest, StorageRequestsAreAcceptedOverTls)
{
    CStringA body;
    EXPECT_TRUE(S3PutFile("AK", "secret", kBucket, "/a b/c=d.csv", File("a;b\r\n"), 1, nullptr, nullptr, &body, nullptr))
        << body << m_server->Read("faults");
    EXPECT_TRUE(S3PutFile("AK", "secret", kLogBucket, "week.HTML", File("<html/>"), 0, nullptr, nullptr, &body, nullptr))
        << body << m_server->Read("faults");
    CFile stream;
    ASSERT_TRUE(stream.Open(File("vault bytes"), CFile::modeRead));
    const CStringA extra = "x-amz-meta-school: 7b";
    EXPECT_TRUE(S3PutStream(kAlias, "AK", "secret", kBucket, "vault/data.bin", stream, 0, nullptr, nullptr, &body, &extra,
        nullptr)) << body << m_server->Read("faults");
    // Blanks and "=" are percent-encoded while slashes stay, a missing leading slash is added, and
    // a name without a known type is listed as "-". The sizes are those of the contents, for
    // example 5 for "a;b" with its line end.
    EXPECT_EQ(m_server->Read("objects"), "/a%20b/c%3Dd.csv text/csv 5\n/week.HTML text/html 7\n/vault/data.bin - 11\n");

    CArray<BYTE, BYTE> bytes;
    CStringA error;
    // The query must be signed as well, including "acl", which has no value.
    EXPECT_TRUE(AwsGet("AK", "secret", kBucket, "/kept.txt?versionId=2&acl=", &bytes, &error, nullptr, false, nullptr))
        << error << m_server->Read("faults");
    // The array has no terminating zero, so the length is given.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()), "kept object");
    CStringA headers;
    EXPECT_TRUE(AwsGetVia(kAlias, "AK", "secret", kBucket, "/kept.txt", nullptr, &error, &headers, true, nullptr))
        << error << m_server->Read("faults");
    // Nothing takes the body here, so the length in the headers is the proof: "kept object" has 11
    // bytes.
    EXPECT_NE(std::string(headers).find("Content-Length: 11"), std::string::npos);
}

TEST_F(AwsCloudTest, AWrongSecretIsRefusedWithTheServicesError)
{
    CArray<BYTE, BYTE> bytes;
    CStringA error;
    EXPECT_FALSE(AwsGet("AK", "not the secret", kBucket, "/kept.txt", &bytes, &error, nullptr, false, nullptr));
    // The reply to a refused request has to reach the caller, in error for a download and in body
    // for an upload, because false alone doesn't give the reason.
    EXPECT_NE(std::string(error).find("<Code>SignatureDoesNotMatch</Code>"), std::string::npos) << error;
    CStringA body;
    EXPECT_FALSE(S3PutFile("AK", "not the secret", kBucket, "x.csv", File("x"), 0, nullptr, nullptr, &body, nullptr));
    EXPECT_NE(std::string(body).find("SignatureDoesNotMatch"), std::string::npos) << body;
}

TEST_F(AwsCloudTest, AMessageWithTwelveAttributesIsAcceptedAndAReplyWithoutIdStillCounts)
{
    std::vector<std::pair<CStringA, CStringA>> attributes;
    // Twelve takes the numbers into two digits, where order by text and order by number part:
    // "Attribute10" sorts before "Attribute2".
    for (int i = 1; i <= 12; ++i) {
        CStringA name;
        name.Format("Attribute%d", i);
        attributes.emplace_back(name, "value");
    }
    // Filled in beforehand, so that an id left untouched would be noticed.
    CStringA id = "stale";
    CStringA error;
    EXPECT_TRUE(SqsSendMessage(kQueue, "AK", "secret", "plan/week=12 ready", &attributes, &id, &error))
        << error << m_server->Read("faults");
    EXPECT_EQ(std::string(id).substr(0, 3), "id-");
    EXPECT_TRUE(SqsSendMessage(kQueue, "AK", "secret", "no-id", nullptr, &id, &error)) << error;
    // The message was accepted, so the call succeeds, but the id of the earlier message must not
    // remain.
    EXPECT_TRUE(id.IsEmpty());
}

}  // namespace
