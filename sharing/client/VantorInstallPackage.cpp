#include "sharing/client/VantorInstallPackage.h"

#include "controls/ControlMessages.h"
#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/files/InstallationSettings.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilFolderTree.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/net/HttpTransfer.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/win/NativePath.h"
#include "vocabulary/PhraseLookup.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr DWORD kDownloadTime = 20000;
constexpr int kPercentStep = 5;
constexpr double kMegabyte = 1048576.0;
constexpr UINT kInstallPhrase = 5464;
constexpr UINT kDownloadingPhrase = 5465;
constexpr UINT kDownloadNotePhrase = 5466;
constexpr UINT kCancelPhrase = 2;
constexpr int kMarkupIconSizeClass = 2;
constexpr wchar_t kSecureScheme[] = L"https://";
constexpr wchar_t kUpgradeFolder[] = L"Upgrade\\";
constexpr wchar_t kSignatureSuffix[] = L".sig";

// The PEM of the setting, whose lines may be joined by blanks in the one line the setting has.
CStringA PublicKeyPem(const CString& setting)
{
    CString body = setting;
    body.Replace(L"-----BEGIN PUBLIC KEY-----", L"");
    body.Replace(L"-----END PUBLIC KEY-----", L"");
    body.Remove(L' ');
    body.Remove(L'\t');
    body.Remove(L'\r');
    body.Remove(L'\n');
    return body.IsEmpty() ? CStringA() : CStringA("-----BEGIN PUBLIC KEY-----\n") + CStringA(body) + "\n-----END PUBLIC KEY-----\n";
}

bool ReadBytes(const CString& path, CStringA& bytes)
{
    const std::optional<std::string> native = NativePathFromWindows(path);
    if (!native)
        return false;
    std::ifstream file(*native, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    if (!file.good() && !file.eof())
        return false;
    const std::string text = content.str();
    bytes = CStringA(text.data(), static_cast<int>(text.size()));
    return true;
}

void Forget(const CString& path)
{
    if (const std::optional<std::string> native = NativePathFromWindows(path)) {
        std::error_code ignored;
        std::filesystem::remove(*native, ignored);
    }
}

CVantorPackageResult Refuse(CVantorPackageResult result, const wchar_t* why)
{
    WriteLog(g_logsFile, kLogError, CString(), CString(L"No upgrade: ") + why);
    return result;
}

// The host and path of the link when it is an https one on the upgrade host, with a file name that
// stays inside the folder.
bool SplitLink(const CString& link, const CString& upgradeHost, CStringA& host, CStringA& path, CString& fileName)
{
    CString rest;
    const CString linkHost = HostOfSecureLink(link, false, &rest);
    if (linkHost.IsEmpty() || rest.IsEmpty() || upgradeHost.IsEmpty() || linkHost.CompareNoCase(upgradeHost) != 0)
        return false;
    fileName = rest.Mid(rest.ReverseFind(L'/') + 1);
    if (fileName.IsEmpty() || fileName == L"." || fileName == L".." || fileName.Find(L'\\') >= 0)
        return false;
    host = CStringA(linkHost);
    path = CStringA(rest);
    return true;
}

}  // namespace

CString HostOfSecureLink(const CString& link, bool schemeRequired, CString* path)
{
    const int schemeLength = static_cast<int>(wcslen(kSecureScheme));
    CString rest = link;
    if (link.Left(schemeLength).CompareNoCase(kSecureScheme) == 0)
        rest = link.Mid(schemeLength);
    else if (schemeRequired || link.Find(L"://") >= 0)
        return CString();
    const int end = rest.FindOneOf(L"/?#");
    if (path != nullptr)
        *path = end < 0 || rest[end] != L'/' ? CString() : rest.Mid(end);
    return end < 0 ? rest : rest.Left(end);
}

CString UpgradeIconKey(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupIconSizeClass).GetKeyText();
}

CVantorUpgradeSettings CVantorUpgradeSettings::Read()
{
    return {GetInstallationSetting(L"UpgradeHost", CString()), GetInstallationSetting(L"UpgradePublicKey", CString())};
}

CVantorInstallVersionData::CVantorInstallVersionData(const CString& packageLink, const CString& passPhrase)
    : packageLink(packageLink), passPhrase(passPhrase)
{
}

void CVantorInstallVersionData::AddRef()
{
    ++m_references;
}

void CVantorInstallVersionData::Release()
{
    if (--m_references == 0)
        delete this;
}

int DownloadPercentage(ULONGLONG done, ULONGLONG total)
{
    if (total == 0)
        return 0;
    if (done >= total)
        return 100;
    // Wide enough for any two 64-bit sizes.
    return static_cast<int>(static_cast<unsigned __int128>(done) * 100 / total);
}

CString InstallProgressMarkup(ULONGLONG done, ULONGLONG total, int percentage)
{
    CString sizes;
    if (total != 0)
        sizes.Format(L" (%.1f/%.1fMB)", static_cast<double>(done) / kMegabyte, static_cast<double>(total) / kMegabyte);
    CString markup;
    markup.Format(L"|{[%s]}+{%s - %d%%%s...}+{%s}@{}+{[%s] %s}+{2}", static_cast<LPCTSTR>(UpgradeIconKey(kInstallPhrase)),
        static_cast<LPCTSTR>(GetPhrase(kDownloadingPhrase)), percentage, static_cast<LPCTSTR>(sizes),
        static_cast<LPCTSTR>(GetPhrase(kDownloadNotePhrase)), static_cast<LPCTSTR>(UpgradeIconKey(kCancelPhrase)),
        static_cast<LPCTSTR>(GetPhrase(kCancelPhrase)));
    return markup;
}

bool InstallDownloadProgress(ULONGLONG done, ULONGLONG total, void* context)
{
    auto& record = *static_cast<CVantorInstallVersionData*>(context);
    const int percentage = DownloadPercentage(done, total);
    if (percentage / kPercentStep != record.lastPercentage.exchange(percentage) / kPercentStep) {
        const HWND window = record.progressWindow;
        auto* const text = new CString(InstallProgressMarkup(done, total, percentage));
        if (window == nullptr || !PostMessage(window, WM_APP_HELP_SET_TEXT, reinterpret_cast<WPARAM>(text), 1))
            delete text;
    }
    return !record.cancel;
}

bool VerifyPackageSignature(const CStringA& bytes, const CStringA& signature, const CStringA& publicKeyPem)
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(
        BIO_new_mem_buf(static_cast<LPCSTR>(publicKeyPem), publicKeyPem.GetLength()), &BIO_free);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        pem != nullptr ? PEM_read_bio_PUBKEY(pem.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    if (key == nullptr || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return false;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    return context != nullptr && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(signature)),
               signature.GetLength(), reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(bytes)),
               bytes.GetLength()) == 1;
}

CVantorPackageResult DownloadInstallPackage(CVantorInstallVersionData& record, const CVantorUpgradeSettings& settings,
    const CString& programFile, StartUpgradeProgram start)
{
    const CStringA publicKey = PublicKeyPem(settings.publicKey);
    if (publicKey.IsEmpty())
        return Refuse(CVantorPackageResult::kNoKey, L"no upgrade key is set");
    CStringA host;
    CStringA path;
    CString fileName;
    if (!SplitLink(record.packageLink, settings.host, host, path, fileName))
        return Refuse(CVantorPackageResult::kRefusedLink, L"the package is not on the upgrade host over https");
    const int folderEnd = programFile.ReverseFind(L'\\') + 1;
    const CString folder = programFile.Left(folderEnd) + kUpgradeFolder;
    DeleteFolderTree(folder, nullptr, false, true);
    CreateFolderPath(folder);
    const CString package = folder + fileName;
    const CString signatureFile = package + kSignatureSuffix;
    if (!HttpDownloadFile(host, path, package, kDownloadTime, &InstallDownloadProgress, &record, nullptr, true)
        || !HttpDownloadFile(host, path + ".sig", signatureFile, kDownloadTime, nullptr, nullptr, nullptr, true)) {
        Forget(package);
        return Refuse(CVantorPackageResult::kDownloadFailed, L"the package did not download");
    }
    CStringA bytes;
    CStringA signature;
    const bool verified = ReadBytes(package, bytes) && ReadBytes(signatureFile, signature)
        && VerifyPackageSignature(bytes, signature, publicKey);
    Forget(signatureFile);
    if (!verified) {
        Forget(package);
        return Refuse(CVantorPackageResult::kBadSignature, L"the package's signature does not verify");
    }
    CUtilCabinetExtract extract(record.passPhrase, false, nullptr);
    const bool extracted = extract.ExtractFile(package, folder);
    Forget(package);
    if (!extracted)
        return Refuse(CVantorPackageResult::kExtractFailed, L"the package could not be extracted");
    const CString program = folder + programFile.Mid(folderEnd);
    if (!FileExistsMinSize(program, 1))
        return Refuse(CVantorPackageResult::kNoProgram, L"the package holds no program");
    if (!start(program, folder))
        return Refuse(CVantorPackageResult::kStartFailed, L"the new program did not start");
    return CVantorPackageResult::kStarted;
}
