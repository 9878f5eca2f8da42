/*
 * Gathers the vault's installation settings into one constant object, built on the first call of
 * Installation and shared by all later ones. Texts that are not set stay empty, except for the
 * alias host, which falls back to the bucket host, and the key phrase, which has a default.
 * Numbers that do not qualify leave the struct's own defaults in place.
 */
#include "sharing/vault/VantorVaultSettings.h"

#include "foundation/files/InstallationSettings.h"

#include <cwchar>

namespace {

constexpr LPCTSTR kDefaultKeyPhrase = L"v7Rq2";

CStringA Setting(LPCTSTR name, LPCTSTR defaultValue = L"")
{
    return CStringA(GetInstallationSetting(name, defaultValue));
}

// The setting's decimal value when it is one from 1 to the largest; 0 otherwise.
unsigned long PositiveSetting(LPCTSTR name, unsigned long largest)
{
    const CString text = GetInstallationSetting(name, CString());
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(static_cast<LPCTSTR>(text), &end, 10);
    // The number must reach the end of the text: "300s" stops at the s and gives 0. As 0 is also
    // the answer for a failure, callers can test the result alone.
    return !text.IsEmpty() && end != nullptr && *end == L'\0' && value <= largest ? value : 0;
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
    // The largest value, 86,400 seconds, becomes 86,400,000 milliseconds, which still fits a
    // DWORD, so the product cannot wrap.
    if (const unsigned long seconds = PositiveSetting(L"VaultReplyTimeout", 86'400))
        settings.replyTimeout = static_cast<DWORD>(seconds * 1000);
    if (const unsigned long bytes = PositiveSetting(L"SharingMessageLimit", 0x7fffffffUL))
        settings.replyFileLimit = static_cast<UINT>(bytes);
    return settings;
}

}  // namespace

const CVantorVaultSettings& CVantorVaultSettings::Installation()
{
    static const CVantorVaultSettings settings = ReadInstallation();
    return settings;
}
