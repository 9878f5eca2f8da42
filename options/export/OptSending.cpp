#include "options/export/OptSending.h"

#include "options/export/OptExport.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kPresetPort = 587;
constexpr int kSecurityTls = 1;
constexpr int kFolderCloud = 1;

// The upload settings of each cloud target, in the order the dialog checks them.
using TextField = CString COptExport::*;
struct UploadField {
    const wchar_t* name;
    TextField field;
};
constexpr std::array<UploadField, 3> kAmazonFields = {{
    {L"amazon-bucket", &COptExport::m_amazonBucket},
    {L"amazon-access-key", &COptExport::m_amazonAccessKey},
    {L"amazon-secret-key", &COptExport::m_amazonSecretKey},
}};
constexpr std::array<UploadField, 2> kFtpAccountFields = {{
    {L"ftp-username", &COptExport::m_ftpUserName},
    {L"ftp-password", &COptExport::m_ftpPassword},
}};
constexpr std::array<UploadField, 2> kVelmarinFields = {{
    {L"velmarin-username", &COptExport::m_velmarinUserName},
    {L"velmarin-password", &COptExport::m_velmarinPassword},
}};

template <std::size_t N>
CString FirstEmpty(const COptExport& set, const std::array<UploadField, N>& fields)
{
    for (const UploadField& field : fields) {
        if ((set.*field.field).IsEmpty())
            return field.name;
    }
    return CString();
}

bool WritesFiles(int target)
{
    constexpr int kTargets[] = {COptExport::kExportPdf,  COptExport::kExportImages,   COptExport::kExportPresentation,
                                COptExport::kExportText, COptExport::kExportCalendar, COptExport::kExportWebsite};
    return std::ranges::find(kTargets, target) != std::end(kTargets);
}

}  // namespace

COptSmtpServer GetSmtpServer(const COptExport& set)
{
    switch (set.m_emailProvider) {
    case 1:
        return {L"smtp.gmail.com", kPresetPort, kSecurityTls};
    case 2:
    case 3:
        return {L"smtp-mail.outlook.com", kPresetPort, kSecurityTls};
    case 4:
        return {L"smtp.mail.yahoo.com", kPresetPort, kSecurityTls};
    default:
        return {set.m_smtpServer, set.m_smtpPort, set.m_smtpSecurityType};
    }
}

CString FindMissingUploadSetting(const COptExport& set)
{
    if (set.m_folderType != kFolderCloud || !WritesFiles(set.m_exportTo))
        return CString();
    switch (set.m_cloudType) {
    case -1:
        return L"cloud-type";
    case 2:
        return FirstEmpty(set, kAmazonFields);
    case 3:
        if (set.m_ftpDomain.IsEmpty() || set.m_ftpPort == 0)
            return L"ftp-domain";
        return FirstEmpty(set, kFtpAccountFields);
    case 4:
        return FirstEmpty(set, kVelmarinFields);
    default:
        return CString();
    }
}

CString FormatPhoneNumber(const CString& phone, const CString& countryCode)
{
    CString number = phone;
    number.Trim(L" <>");
    // Brackets round an area code, as in "(03) 555-1234", are no part of the number.
    for (const wchar_t separator : {L'-', L' ', L'.', L'(', L')'})
        number.Remove(separator);
    // Separators alone are no number: the country code on its own would reach the relay.
    if (number.IsEmpty())
        return number;
    if (number.Left(1) != L"+") {
        number.TrimLeft(L'0');
        number = countryCode + number;
    }
    number.Remove(L'+');
    return number;
}
