/*
 * Reads the transport's settings on the first call of Installation and hands out the same constant
 * object from then on, so a setting changed later has no effect until the program starts again.
 */
#include "sharing/transport/RemoteTransportSettings.h"

#include "foundation/files/InstallationSettings.h"

#include <cwchar>

namespace {

CRemoteTransportSettings ReadInstallation()
{
    CRemoteTransportSettings settings;
    settings.passPhrase = GetInstallationSetting(L"TransportPassPhrase", L"tagwirx5108");
    const CString limit = GetInstallationSetting(L"SharingMessageLimit", CString());
    wchar_t* end = nullptr;
    const unsigned long long value = std::wcstoull(static_cast<LPCTSTR>(limit), &end, 10);
    // The whole text must be a number from 1 to 2147483647, which keeps the limit within a signed
    // 32-bit length. "64MB" stops at the M and "0" is out of range, so both leave the default.
    if (!limit.IsEmpty() && end != nullptr && *end == L'\0' && value > 0 && value <= 0x7fffffffULL)
        settings.messageLimit = static_cast<UINT>(value);
    return settings;
}

}  // namespace

const CRemoteTransportSettings& CRemoteTransportSettings::Installation()
{
    static const CRemoteTransportSettings settings = ReadInstallation();
    return settings;
}
