#pragma once
// Requests to S3-compatible storage and an SQS-compatible queue, signed with AWS Signature Version 4
// and always sent over TLS. The service and region come from the endpoint host's labels: the first
// label "s3" or "sqs" (or "s3-" with the region, the older form) and the labels after it up to the
// vendor domain, the installation setting "StorageVendorDomain" (default "amazonaws.com"). The signer
// sorts the query's parameters and the headers as the signature requires and trims their values; the
// request sent is the one given. Without an access key or secret, or without a service label, the
// request goes out unsigned, which is logged.

#include "foundation/net/HttpTransfer.h"

#include "foundation/crypto/DataSha256.h"

#include "platform/win/BaseTypes.h"

#include <ctime>
#include <utility>
#include <vector>

// The service ("s3" or "sqs") and region of an endpoint host; false for a host without a service label.
bool AwsScopeOfHost(const CStringA& host, const CStringA& vendorDomain, CStringA& service, CStringA& region);

// "%Y%m%d" or "%Y%m%dT%H%M%SZ" of the time in UTC.
CStringA FormatUtc(std::time_t time, bool dateOnly);
CStringA FormatUtcNow(bool dateOnly);

// The signer's building blocks.
void AwsSigningKey(const CStringA& secret, const CStringA& date, const CStringA& region, const CStringA& service,
                   BYTE (&key)[CDataSha256::kDigestSize]);
// The query's parameters sorted by name and value.
CStringA AwsCanonicalQuery(const CStringA& query);
CStringA AwsStringToSign(const CStringA& dateTime, const CStringA& scope, const CStringA& canonicalRequest);

// Rewrites headers, which hold the extra header lines to sign and send, into the whole signed set. acl
// is 0, 1 for public-read or 2 for public-read-write; an empty host header is the endpoint host.
void AwsSignV4(const CStringA& accessKey, const CStringA& secret, const CStringA& verb, const CStringA& endpointHost,
               const CStringA& path, HttpHeaderList& headers, int acl, const CStringA& contentType,
               const CStringA& hostHeader);
// The same at the time given.
void AwsSignV4At(std::time_t now, const CStringA& accessKey, const CStringA& secret, const CStringA& verb,
                 const CStringA& endpointHost, const CStringA& path, HttpHeaderList& headers, int acl,
                 const CStringA& contentType, const CStringA& hostHeader);

// By the name's extension, whatever its case: text/html, text/css, text/csv, image/png, application/pdf,
// or empty.
CStringA GetContentType(const CStringA& objectName);

bool S3PutFile(const CStringA& accessKey, const CStringA& secret, const CStringA& bucketHost, const CStringA& objectName,
               const CString& filePath, int acl, ProgressCallback callback, void* context, CStringA* responseBody,
               const CStringA* extraHeader);
// Connects to the alias host, which is the signed host too, with the bucket host's service and region.
bool S3PutStream(const CStringA& aliasHost, const CStringA& accessKey, const CStringA& secret, const CStringA& bucketHost,
                 const CStringA& objectName, CFile& file, int acl, ProgressCallback callback, void* context,
                 CStringA* responseBody, const CStringA* extraHeader, CStringA* statusText);
bool AwsGet(const CStringA& accessKey, const CStringA& secret, const CStringA& endpointHost, const CStringA& path,
            CArray<BYTE, BYTE>* body, CStringA* error, CStringA* rawHeaders, bool head, CStringA* statusText);
bool AwsGetVia(const CStringA& aliasHost, const CStringA& accessKey, const CStringA& secret,
               const CStringA& endpointHost, const CStringA& path, CArray<BYTE, BYTE>* body, CStringA* error,
               CStringA* rawHeaders, bool head, CStringA* statusText);
// queue as "host/account/name"; the message id is empty when the reply names none.
bool SqsSendMessage(const CStringA& queue, const CStringA& accessKey, const CStringA& secret, const CStringA& body,
                    const std::vector<std::pair<CStringA, CStringA>>* attributes, CStringA* messageId, CStringA* error);
