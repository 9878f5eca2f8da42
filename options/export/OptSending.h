#pragma once
// What the senders and the print and export dialog read of a set's sending and upload fields.

#include "platform/mfc/values/String.h"

class COptExport;

struct COptSmtpServer {
    CString host;
    int port = 0;
    int security = 0;  // 1 TLS, 2 SSL, else none
};

// A provider's preset, on port 587 with TLS, or the set's own server.
COptSmtpServer GetSmtpServer(const COptExport& set);

// The element name of the first upload setting that an export of the set to its cloud target lacks;
// empty when none is missing or the export uploads nothing. A port of 0 counts as a missing server.
CString FindMissingUploadSetting(const COptExport& set);

// A resource's phone number for the Telegram sender: without blanks, angle and round brackets, dashes
// and dots, and with the country code in place of leading zeros unless it begins with "+". Empty when
// nothing but these is left.
CString FormatPhoneNumber(const CString& phone, const CString& countryCode);
