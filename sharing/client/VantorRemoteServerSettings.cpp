#include "sharing/client/VantorRemoteServerSettings.h"

#include "app/ProgramVersion.h"
#include "app/VantorApp.h"
#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/files/InstallationSettings.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/threads/UtilFileChangeEvent.h"
#include "platform/win/files/FileSystem.h"

#include <optional>

namespace {

constexpr LPCTSTR kSettingsFile = L"Settings.bin";
constexpr LPCTSTR kSettingsMember = L"Settings.xml";
constexpr LPCTSTR kSettingsElement = L"settings";
// Beside the target while it is written, so that a failed write leaves the old file whole.
constexpr LPCTSTR kPartialSuffix = L".partial";
constexpr ULONGLONG kSecondsFrom1601To1970 = 11644473600ULL;
constexpr ULONGLONG kFileTimeUnitsPerSecond = 10000000ULL;

const CString& SettingsPassPhrase()
{
    static const CString passPhrase = GetInstallationSetting(L"ServerSettingsPassPhrase", L"pqmuzkawhd5820xy");
    return passPhrase;
}

// None for a path that names nothing or a folder.
std::optional<COleDateTime> LastWriteTime(const CString& path)
{
    FileInfoRecord info;
    if (!GetFileInfo(path, info) || (info.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    const auto units = static_cast<ULONGLONG>(info.modified + static_cast<LONGLONG>(kSecondsFrom1601To1970))
        * kFileTimeUnitsPerSecond;
    FILETIME written;
    written.dwLowDateTime = static_cast<DWORD>(units & 0xFFFFFFFFULL);
    written.dwHighDateTime = static_cast<DWORD>(units >> 32);
    return FileTimeToLocalDate(written);
}

bool SameTime(const COleDateTime& a, const COleDateTime& b)
{
    if (a.GetStatus() != b.GetStatus())
        return false;
    return a.GetStatus() != COleDateTime::valid || a == b;
}

void LogFailure(LPCTSTR what, const CString& path, const CString& detail = CString())
{
    WriteLog2(g_logsFile, kLogWarning, CString(), CString(what) + L' ' + path, detail);
}

}  // namespace

CVantorRemoteServerSettings::CVantorRemoteServerSettings()
    : m_document(m_ownDocument)
{
}

CVantorRemoteServerSettings::CVantorRemoteServerSettings(CDataMemoryXml& document)
    : m_document(document)
{
}

CString CVantorRemoteServerSettings::GetDefaultPath()
{
    const CVantorApp* const app = CVantorApp::Get();
    if (app == nullptr || app->m_strServerFolder.IsEmpty())
        return CString();
    return app->m_strServerFolder + kSettingsFile;
}

CDataXml::xml_node CVantorRemoteServerSettings::GetSettingsNode()
{
    CUtilThreadSafeLock lock(*this);
    CDataXml::xml_node document = m_document.GetOrCreateDocument();
    if (CDataXml::xml_node found = document.find_descendant_named(kSettingsElement); !found.empty())
        return found;
    CDataXml::xml_node settings = document.append_child(CDataXml::node_element);
    settings.set_name(kSettingsElement);
    settings.append_attribute(L"version", GetProgramVersion(false));
    return settings;
}

bool CVantorRemoteServerSettings::Load(const CString& path)
{
    CUtilThreadSafeLock lock(*this);
    const CString file = path.IsEmpty() ? GetDefaultPath() : path;
    const std::optional<COleDateTime> written = LastWriteTime(file);
    if (!written) {
        m_document.CreateEmpty().create_document();
        m_unreadPath.Empty();
        return true;
    }
    // Recorded before the file is read, so that one that cannot be read is not tried again until it changes.
    m_recordedTime = *written;
    CDataMemoryFiles members;
    CUtilCabinetExtract extract(SettingsPassPhrase(), true, &members);
    CDataXml::xml_parser& parser = m_document.CreateEmpty();
    CDataMemoryFile* const member = extract.ExtractFile(file, CString()) ? members.GetFile(kSettingsMember) : nullptr;
    if (member == nullptr) {
        LogFailure(L"The server settings could not be read from", file, extract.GetLastErrorText());
        parser.create_document();
        m_unreadPath = file;
        return false;
    }
    member->SeekToBegin();
    CDataTextFileRead reader(member, textEncodingDetect, textLineEndsAny);
    parser.parse_stream(reader, CDataXml::parse_default);
    if (parser.parse_status() != CDataXml::status_ok && parser.parse_status() != CDataXml::status_no_text) {
        LogFailure(L"The server settings are not well-formed XML in", file);
        parser.create_document();
        m_unreadPath = file;
        return false;
    }
    if (parser.document_node().empty())
        parser.create_document();
    m_unreadPath.Empty();
    return true;
}

bool CVantorRemoteServerSettings::Save(const CString& path)
{
    CUtilThreadSafeLock lock(*this);
    const CString file = path.IsEmpty() ? GetDefaultPath() : path;
    if (file.IsEmpty())
        return false;
    if (!m_unreadPath.IsEmpty() && file.CompareNoCase(m_unreadPath) == 0) {
        LogFailure(L"The server settings are not saved over the file that could not be read:", file);
        return false;
    }
    CDataMemoryFiles members;
    CDataMemoryFile* const member = members.GetFile(kSettingsMember, true);
    {
        CDataTextFileWrite writer(member, textEncodingUtf8, true);
        m_document.GetOrCreateDocument().write_to(writer, L'\t', true);
        writer.Flush();
    }
    const CString partial = file + kPartialSuffix;
    CUtilCabinetCompress cabinet(partial, SettingsPassPhrase(), false, true, &members);
    const bool written = cabinet.AddFile(kSettingsMember, kSettingsMember, true) && cabinet.CloseCabinet();
    if (!written || !MoveFileEx(partial, file, MOVEFILE_REPLACE_EXISTING)) {
        LogFailure(L"The server settings could not be written to", file, cabinet.GetLastErrorText());
        DeleteFile(partial);
        return false;
    }
    if (const std::optional<COleDateTime> time = LastWriteTime(file))
        m_recordedTime = *time;
    return true;
}

void CVantorRemoteServerSettings::ReloadIfChanged()
{
    CUtilThreadSafeLock lock(*this);
    const std::optional<COleDateTime> written = LastWriteTime(GetDefaultPath());
    if (written && !SameTime(*written, m_recordedTime))
        Load();
}
