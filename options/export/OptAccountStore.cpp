#include "options/export/OptAccountStore.h"

#include "foundation/files/UtilFolder.h"
#include "foundation/log/UtilLogs.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/ProfileXml.h"
#include "platform/win/NativePath.h"

#include <optional>
#include <string>
#include <variant>

namespace {

constexpr const wchar_t* kFileName = L"Accounts.xml";
constexpr const wchar_t* kPermissions[] = {L"plain-login-allowed", L"plain-ftp-allowed"};

// A damaged store reads as empty, and its next write sets it aside first.
std::optional<ProfileSections> ReadSections(const ProfileFile& file)
{
    const std::optional<std::string> text = file.Read();
    if (!text)
        return std::nullopt;
    return ParseProfileXml(*text);
}

// No document key begins with a line feed and a word: a local file's begins with a line feed and a path.
CString ServerSection(const CString& server)
{
    return L"\nserver\n" + server;
}

void LogFailure(const ProfileFile& file, const wchar_t* what)
{
    WriteLog2(g_logsFile, kLogError, CString(), what, CString(WindowsPathFromNative(file.Path().string()).c_str()));
}

}  // namespace

std::filesystem::path COptAccountStore::GetUserFile()
{
    const CString folder = GetDataFolder();
    if (folder.IsEmpty())
        return std::filesystem::path();
    const std::optional<std::string> file = NativePathFromWindows(folder + kFileName);
    return file ? std::filesystem::path(*file) : std::filesystem::path();
}

COptAccountStore::COptAccountStore(std::filesystem::path file, const CString& documentKey)
    : m_file(std::move(file)), m_documentKey(documentKey)
{
}

CString COptAccountStore::SectionName(const CString& setName) const
{
    return m_documentKey + L"\n" + setName;
}

CString COptAccountStore::Find(const CString& setName, const CString& field) const
{
    return FindIn(SectionName(setName), field);
}

bool COptAccountStore::Store(const CString& setName, const CString& field, const CString& value) const
{
    return StoreIn(SectionName(setName), field, value);
}

bool COptAccountStore::IsAllowed(Permission permission, const CString& server) const
{
    return FindIn(ServerSection(server), kPermissions[static_cast<int>(permission)]) == L"1";
}

bool COptAccountStore::SetAllowed(Permission permission, const CString& server, bool allowed) const
{
    return StoreIn(ServerSection(server), kPermissions[static_cast<int>(permission)], allowed ? L"1" : L"");
}

CString COptAccountStore::FindIn(const CString& sectionName, const CString& field) const
{
    const std::optional<ProfileSections> sections = ReadSections(ProfileFile(m_file));
    if (!sections)
        return CString();
    const auto section = sections->find(std::wstring(sectionName));
    if (section == sections->end())
        return CString();
    const auto entry = section->second.find(std::wstring(field));
    if (entry == section->second.end() || !std::holds_alternative<std::wstring>(entry->second))
        return CString();
    return std::get<std::wstring>(entry->second).c_str();
}

bool COptAccountStore::StoreIn(const CString& sectionName, const CString& field, const CString& value) const
{
    const ProfileFile file(m_file);
    const std::optional<ProfileFile::Lock> lock = file.TakeLock();
    if (!lock) {
        LogFailure(file, L"The account store cannot be locked:");
        return false;
    }
    std::optional<ProfileSections> sections = ReadSections(file);
    if (!sections) {
        if (!file.KeepAside(*lock)) {
            LogFailure(file, L"The damaged account store cannot be set aside:");
            return false;
        }
        sections.emplace();
    }
    const std::wstring name(sectionName);
    if (value.IsEmpty()) {
        const auto section = sections->find(name);
        if (section == sections->end() || section->second.erase(std::wstring(field)) == 0)
            return true;
        if (section->second.empty())
            sections->erase(section);
    } else {
        // Every write of the options stores every value again: only a change pays for the synced rewrite.
        ProfileValue& stored = (*sections)[name][std::wstring(field)];
        if (stored == ProfileValue(std::wstring(value)))
            return true;
        stored = std::wstring(value);
    }
    if (!file.Replace(*lock, FormatProfileXml(*sections))) {
        LogFailure(file, L"The account store cannot be written:");
        return false;
    }
    return true;
}
