#include "foundation/net/AwsSigning.h"

#include "foundation/files/InstallationSettings.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/UtilEscape.h"
#include "foundation/xml/DataXml.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kTimeout = 20000;
constexpr char kUnsignedPayload[] = "UNSIGNED-PAYLOAD";

std::vector<CStringA> Split(const CStringA& text, char separator)
{
    std::vector<CStringA> parts;
    int start = 0;
    for (int at = text.Find(separator); at >= 0; at = text.Find(separator, start)) {
        parts.push_back(text.Mid(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.Mid(start));
    return parts;
}

CStringA Lower(CStringA text)
{
    text.MakeLower();
    return text;
}

CStringA VendorDomain()
{
    return CStringA(GetInstallationSetting(L"StorageVendorDomain", L"amazonaws.com"));
}

CStringA HmacHex(const CStringA& text, const BYTE (&key)[CDataSha256::kDigestSize])
{
    return HmacSha256Hex(reinterpret_cast<const BYTE*>(static_cast<const char*>(text)), text.GetLength(), key,
        CDataSha256::kDigestSize);
}

void Hmac(const CStringA& text, const BYTE* key, UINT keyLength, BYTE (&digest)[CDataSha256::kDigestSize])
{
    HmacSha256(reinterpret_cast<const BYTE*>(static_cast<const char*>(text)), text.GetLength(), key, keyLength, digest);
}

void LogUnsigned(const CStringA& verb, const CStringA& host, const CStringA& path)
{
    WriteLog(g_logsFile, kLogWarning, CString(), CString(CStringA("Unsigned request: " + verb + " " + host + Split(path, '?')[0])));
}

CStringA AclHeaderValue(int acl)
{
    return acl == 1 ? "public-read" : acl == 2 ? "public-read-write" : "";
}

// The object's name escaped for its path, "/" kept and "=" escaped.
CStringA ObjectPath(const CStringA& objectName)
{
    const CStringA escaped(UrlEscape(CString(objectName), false, true));
    return escaped.Left(1) == "/" ? escaped : "/" + escaped;
}

}  // namespace

bool AwsScopeOfHost(const CStringA& host, const CStringA& vendorDomain, CStringA& service, CStringA& region)
{
    const std::vector<CStringA> labels = Split(Lower(host), '.');
    const std::vector<CStringA> domain = Split(Lower(vendorDomain), '.');
    size_t domainStart = labels.size();
    if (labels.size() >= domain.size() && std::equal(domain.begin(), domain.end(), labels.end() - domain.size()))
        domainStart = labels.size() - domain.size();
    for (size_t i = 0; i < domainStart; ++i) {
        if (labels[i] == "s3" || labels[i] == "sqs") {
            service = labels[i];
            region.Empty();
            for (size_t k = i + 1; k < domainStart; ++k)
                region += (region.IsEmpty() ? "" : ".") + labels[k];
            if (domainStart == labels.size())
                region.Empty();
            return true;
        }
        if (labels[i].Left(3) == "s3-") {
            service = "s3";
            region = labels[i].Mid(3);
            return true;
        }
    }
    return false;
}

CStringA FormatUtc(std::time_t time, bool dateOnly)
{
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, dateOnly ? "%Y%m%d" : "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

CStringA FormatUtcNow(bool dateOnly)
{
    return FormatUtc(std::time(nullptr), dateOnly);
}

void AwsSigningKey(const CStringA& secret, const CStringA& date, const CStringA& region, const CStringA& service,
                   BYTE (&key)[CDataSha256::kDigestSize])
{
    const CStringA first = "AWS4" + secret;
    BYTE dateKey[CDataSha256::kDigestSize];
    Hmac(date, reinterpret_cast<const BYTE*>(static_cast<const char*>(first)), first.GetLength(), dateKey);
    BYTE regionKey[CDataSha256::kDigestSize];
    Hmac(region, dateKey, CDataSha256::kDigestSize, regionKey);
    BYTE serviceKey[CDataSha256::kDigestSize];
    Hmac(service, regionKey, CDataSha256::kDigestSize, serviceKey);
    Hmac("aws4_request", serviceKey, CDataSha256::kDigestSize, key);
}

CStringA AwsCanonicalQuery(const CStringA& query)
{
    if (query.IsEmpty())
        return query;
    std::vector<std::pair<CStringA, CStringA>> parameters;
    for (const CStringA& parameter : Split(query, '&')) {
        const int equals = parameter.Find('=');
        parameters.emplace_back(equals < 0 ? parameter : parameter.Left(equals), equals < 0 ? CStringA() : parameter.Mid(equals + 1));
    }
    std::sort(parameters.begin(), parameters.end());
    CStringA canonical;
    for (const auto& [name, value] : parameters)
        canonical += (canonical.IsEmpty() ? "" : "&") + name + "=" + value;
    return canonical;
}

CStringA AwsStringToSign(const CStringA& dateTime, const CStringA& scope, const CStringA& canonicalRequest)
{
    return "AWS4-HMAC-SHA256\n" + dateTime + "\n" + scope + "\n" + Sha256Hex(canonicalRequest);
}

void AwsSignV4(const CStringA& accessKey, const CStringA& secret, const CStringA& verb, const CStringA& endpointHost,
               const CStringA& path, HttpHeaderList& headers, int acl, const CStringA& contentType,
               const CStringA& hostHeader)
{
    AwsSignV4At(std::time(nullptr), accessKey, secret, verb, endpointHost, path, headers, acl, contentType, hostHeader);
}

void AwsSignV4At(std::time_t now, const CStringA& accessKey, const CStringA& secret, const CStringA& verb,
                 const CStringA& endpointHost, const CStringA& path, HttpHeaderList& headers, int acl,
                 const CStringA& contentType, const CStringA& hostHeader)
{
    CStringA service;
    CStringA region;
    if (accessKey.IsEmpty() || secret.IsEmpty() || !AwsScopeOfHost(endpointHost, VendorDomain(), service, region)) {
        LogUnsigned(verb, endpointHost, path);
        return;
    }
    // One reading of the clock for both stamps.
    const CStringA date = FormatUtc(now, true);
    const CStringA dateTime = FormatUtc(now, false);
    const CStringA payload = service == "s3" ? CStringA(kUnsignedPayload) : Sha256Hex("");

    HttpHeaderList sent;
    std::vector<std::pair<CStringA, CStringA>> signedHeaders;
    const auto add = [&](const CStringA& name, const CStringA& value, bool send) {
        if (send)
            sent.push_back(name + ":" + value + "\r\n");
        CStringA trimmed = value;
        trimmed.Trim(" \t\r\n");
        signedHeaders.emplace_back(Lower(name), trimmed);
    };
    if (!contentType.IsEmpty())
        add("Content-Type", contentType, true);
    if (acl == 1 || acl == 2)
        add("x-amz-acl", AclHeaderValue(acl), true);
    add("x-amz-date", dateTime, true);
    add("x-amz-content-sha256", payload, true);
    for (CStringA line : headers) {
        line.TrimRight("\r\n");
        const int colon = line.Find(':');
        CStringA name = colon < 0 ? line : line.Left(colon);
        name.Trim();
        add(name, colon < 0 ? CStringA() : line.Mid(colon + 1), false);
        sent.push_back(line + "\r\n");
    }
    add("host", hostHeader.IsEmpty() ? endpointHost : hostHeader, false);
    std::stable_sort(signedHeaders.begin(), signedHeaders.end(),
        [](const auto& left, const auto& right) { return left.first < right.first; });

    const int question = path.Find('?');
    CStringA canonical = verb + "\n" + (question < 0 ? path : path.Left(question)) + "\n"
        + AwsCanonicalQuery(question < 0 ? CStringA() : path.Mid(question + 1)) + "\n";
    CStringA names;
    for (const auto& [name, value] : signedHeaders) {
        canonical += name + ":" + value + "\n";
        names += (names.IsEmpty() ? "" : ";") + name;
    }
    canonical += "\n" + names + "\n" + payload;

    const CStringA scope = date + "/" + region + "/" + service + "/aws4_request";
    BYTE key[CDataSha256::kDigestSize];
    AwsSigningKey(secret, date, region, service, key);
    const CStringA signature = HmacHex(AwsStringToSign(dateTime, scope, canonical), key);
    sent.push_back("Authorization: AWS4-HMAC-SHA256 Credential=" + accessKey + "/" + scope + ",SignedHeaders=" + names
        + ",Signature=" + signature + "\r\n");
    headers = std::move(sent);
}

CStringA GetContentType(const CStringA& objectName)
{
    static constexpr std::pair<const char*, const char*> kTypes[] = {{".htm", "text/html"}, {".css", "text/css"},
        {".csv", "text/csv"}, {".png", "image/png"}, {".pdf", "application/pdf"}};
    const CStringA name = Lower(objectName);
    for (const auto& [extension, type] : kTypes) {
        if (name.Find(extension) >= 0)
            return type;
    }
    return CStringA();
}

bool S3PutFile(const CStringA& accessKey, const CStringA& secret, const CStringA& bucketHost, const CStringA& objectName,
               const CString& filePath, int acl, ProgressCallback callback, void* context, CStringA* responseBody,
               const CStringA* extraHeader)
{
    CFile file;
    if (!file.Open(filePath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return false;
    return S3PutStream(bucketHost, accessKey, secret, bucketHost, objectName, file, acl, callback, context, responseBody,
        extraHeader, nullptr);
}

bool S3PutStream(const CStringA& aliasHost, const CStringA& accessKey, const CStringA& secret, const CStringA& bucketHost,
                 const CStringA& objectName, CFile& file, int acl, ProgressCallback callback, void* context,
                 CStringA* responseBody, const CStringA* extraHeader, CStringA* statusText)
{
    const CStringA path = ObjectPath(objectName);
    HttpHeaderList headers;
    if (extraHeader)
        headers.push_back(*extraHeader);
    AwsSignV4(accessKey, secret, "PUT", bucketHost, path, headers, acl, GetContentType(path), aliasHost);
    return HttpPutStream(aliasHost, file, path, kTimeout, callback, context, &headers, true, responseBody, statusText);
}

bool AwsGetVia(const CStringA& aliasHost, const CStringA& accessKey, const CStringA& secret,
               const CStringA& endpointHost, const CStringA& path, CArray<BYTE, BYTE>* body, CStringA* error,
               CStringA* rawHeaders, bool head, CStringA* statusText)
{
    HttpHeaderList headers;
    AwsSignV4(accessKey, secret, head ? "HEAD" : "GET", endpointHost, path, headers, 0, CStringA(), aliasHost);
    return HttpRequest(aliasHost, path, body, kTimeout, nullptr, nullptr, &headers, true, error, nullptr, statusText,
        rawHeaders, head);
}

bool AwsGet(const CStringA& accessKey, const CStringA& secret, const CStringA& endpointHost, const CStringA& path,
            CArray<BYTE, BYTE>* body, CStringA* error, CStringA* rawHeaders, bool head, CStringA* statusText)
{
    return AwsGetVia(endpointHost, accessKey, secret, endpointHost, path, body, error, rawHeaders, head, statusText);
}

bool SqsSendMessage(const CStringA& queue, const CStringA& accessKey, const CStringA& secret, const CStringA& body,
                    const std::vector<std::pair<CStringA, CStringA>>* attributes, CStringA* messageId, CStringA* error)
{
    const int slash = queue.Find('/');
    const CStringA host = slash < 0 ? queue : queue.Left(slash);
    CStringA queuePath = slash < 0 ? CStringA() : queue.Mid(slash + 1);
    queuePath.Trim('/');
    CStringA path = "/" + queuePath + "/?Action=SendMessage";
    if (attributes) {
        int number = 0;
        for (const auto& [name, value] : *attributes) {
            CStringA parameters;
            ++number;
            parameters.Format("&MessageAttribute.%d.Name=%s&MessageAttribute.%d.Value.DataType=String"
                              "&MessageAttribute.%d.Value.StringValue=%s",
                number, static_cast<const char*>(name), number, number, static_cast<const char*>(value));
            path += parameters;
        }
    }
    path += "&MessageBody=" + CStringA(UrlEscape(CString(body), true, true)) + "&MessageGroupId=1";
    CArray<BYTE, BYTE> reply;
    if (!AwsGet(accessKey, secret, host, path, &reply, error, nullptr, false, nullptr))
        return false;
    if (messageId) {
        messageId->Empty();
        CDataXml::xml_parser parser;
        const CStringA text(reinterpret_cast<const char*>(reply.GetData()), static_cast<int>(reply.GetSize()));
        if (parser.parse_string(CString(text))) {
            CDataXml::xml_node node = parser.document_node();
            for (LPCTSTR name : {L"SendMessageResponse", L"SendMessageResult", L"MessageId"})
                node = node.empty() ? node : CDataXml::xml_node(node.find_child_record(name));
            if (!node.empty() && node.child_count() > 0)
                *messageId = CStringA(CString(node.child_at(0).value_or_empty()));
        }
    }
    return true;
}
