#include "sharing/vault/VantorVaultSettings.h"

#include "foundation/files/InstallationSettings.h"

#include <cwchar>

namespace {

constexpr LPCTSTR kDefaultKeyPhrase = L"v7Rq2";

CStringA Setting(LPCTSTR name, LPCTSTR defaultValue = L"")
{
    return CStringA(GetInstallationSetting(name, defaultValue));
}

CVantorVaultSettings ReadInstallation()
{
    CVantorVaultSettings settings;
    settings.queueAddress = Setting(L"VaultQueueAddress");
    settings.bucketHost = Setting(L"VaultBucketHost");
    settings.bucketAliasHost = Setting(L"VaultBucketAliasHost");
    if (settings.bucketAliasHost.IsEmpty())
        settings.bucketAliasHost = settings.bucketHost;
    settings.accessKeyId = Setting(L"VaultAccessKeyId");
    settings.secretKey = Setting(L"VaultSecretKey");
    settings.keyPhrase = Setting(L"VaultKeyPhrase", kDefaultKeyPhrase);
    const CString timeout = GetInstallationSetting(L"VaultReplyTimeout", CString());
    wchar_t* end = nullptr;
    const unsigned long seconds = std::wcstoul(static_cast<LPCTSTR>(timeout), &end, 10);
    if (!timeout.IsEmpty() && end != nullptr && *end == L'\0' && seconds > 0 && seconds <= 86'400)
        settings.replyTimeout = static_cast<DWORD>(seconds * 1000);
    return settings;
}

}  // namespace

const CVantorVaultSettings& CVantorVaultSettings::Installation()
{
    static const CVantorVaultSettings settings = ReadInstallation();
    return settings;
}
