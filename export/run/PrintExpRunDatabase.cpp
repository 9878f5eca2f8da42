// The database writer: the files of an export definition as comma-separated report text.

#include "export/run/PrintExpRun.h"

#include "options/export/PrintExpDatabaseDefinition.h"
#include "options/export/PrintExpExportDefinition.h"
#include "export/run/PrintExpRunHost.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjSemester.h"
#include "model/seams/ObjInstitution.h"
#include "options/export/OptExports.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr int kItemFiles = 106;
constexpr UINT kPhraseEnterValue = 5810;
constexpr int kEnterValueTimeout = 4000;

// A drive, a share or the root, and no level that leads elsewhere.
bool IsPlainAbsoluteFolder(const CString& folder)
{
    const bool absolute = (folder.GetLength() >= 3 && folder[1] == L':' && (folder[2] == L'\\' || folder[2] == L'/')) ||
                          (!folder.IsEmpty() && (folder[0] == L'\\' || folder[0] == L'/'));
    if (!absolute)
        return false;
    int start = 0;
    for (CString level = folder.Tokenize(L"\\/", start); start >= 0; level = folder.Tokenize(L"\\/", start)) {
        if (level == L"." || level == L"..")
            return false;
    }
    return true;
}

// The six codes of the time replaced and "%%" made "%"; any other text stays as typed, since the
// suffix comes from a definition file.
CString ReplaceTimeCodes(const CString& text, const COleDateTime& time)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t code = i + 1 < text.GetLength() ? text[i + 1] : L'\0';
        if (text[i] != L'%' || CString(L"YmdHMS%").Find(code) < 0) {
            result += text[i];
            continue;
        }
        ++i;
        if (code == L'%')
            result += L'%';
        else
            result += time.Format(CString(L'%') + code);
    }
    return result;
}

}  // namespace

bool CPrintExpRun::ExportDataBase(const CPrintExpDatabaseDefinition& definition, bool show, CDataMemoryFiles* files,
                                  bool reuseFiles)
{
    COptExport& set = GetSetting();
    if (set.m_vaultFiles.IsEmpty()) {
        m_host.PointAtSetting(kItemFiles, GetPhrase(kPhraseEnterValue), kEnterValueTimeout);
        return false;
    }
    CStringList names;
    CDataObjStrs(set.m_vaultFiles).ToStringList(names);

    CString folder = definition.folder;
    if (!folder.IsEmpty() && !IsPlainAbsoluteFolder(folder)) {
        WriteLog2(g_logsFile, kLogWarning, CString(), L"The definition's folder is not an absolute folder:", folder);
        folder.Empty();
    }
    if (folder.IsEmpty()) {
        folder = m_dataFolder + L"Export\\Data Base\\" + MakeValidFileName(definition.name) + L"\\";
        CreateFolderPath(folder);
        ClearEarlierFiles(folder, {L".Txt", L".Csv"});
    } else if (folder.Right(1) != L"\\") {
        folder += L'\\';
    }

    const COptExport saved = set;
    CObjInstitution* school = GetCurrentSchool();
    auto* number = school != nullptr ? static_cast<CString*>(school->GetInstitutionObject().GetMemberPtr(kPropSchoolNumber))
                                     : nullptr;
    const bool numberLent = number != nullptr && number->IsEmpty();
    if (numberLent)
        *number = definition.institutionNumber;

    CString lastFile;
    int written = 0;
    int index = 0;
    const int count = static_cast<int>(names.GetCount());
    for (POSITION at = names.GetHeadPosition(); at != nullptr && !IsCancelled(); ++index) {
        const CString& fileName = names.GetNext(at);
        ShowProgress({index, count, false, definition.name});
        const auto found = definition.files.find(fileName);
        if (found == definition.files.end() || found->second.reportType < 0)
            continue;
        const CPrintExpDatabaseFile& file = found->second;

        CString suffix = definition.fileSuffix;
        suffix.Replace(L"[Institution:Number]", number != nullptr ? *number : CString());
        if (!set.m_filter.m_terms.IsEmpty()) {
            const auto* term = dynamic_cast<const CObjSemester*>(set.m_filter.m_terms.GetAt(0).m_pObj);
            suffix.Replace(L"[Term:Year]", term != nullptr ? term->m_strYear : CString());
        }
        suffix = ReplaceTimeCodes(suffix, m_clock());

        if (file.reportType < COptReportsOptions::kReportTypes)
            set.m_reportsOptions.m_reports[static_cast<std::size_t>(file.reportType)] = file.columns;
        set.m_contentType = kReports;
        set.m_exportTo = COptExport::kExportText;
        set.m_delimiter = L",";
        set.m_fieldBeginning.Empty();
        set.m_fieldEnding.Empty();
        set.m_reportType = file.reportType;
        set.m_specialColumnOptions = true;
        set.m_objTypes.RemoveAll(true);
        set.m_objTypes.Add(file.objKind);
        m_reportDateFormat = definition.dateFormat;

        CSchedBrowse* table = new CSchedBrowse(file.objKind, CDataObjs(), set.m_filter);
        table->AddRef();
        table->m_viewKind = set.m_changes ? kChangesBrowse : 0;
        table->m_exportFlag = 1;
        written += ExportTableText(*table, folder, &lastFile, fileName + suffix, files, reuseFiles);
        table->Release();
    }
    m_currentTable = nullptr;
    m_reportDateFormat.Empty();
    set = saved;
    if (numberLent)
        number->Empty();

    if (written == 0 || IsCancelled())
        return false;
    if (show)
        ShowWritten(written, lastFile, folder);
    return true;
}

bool CPrintExpRun::ExportDatabase(bool writerFlag, int, int)
{
    const std::optional<CPrintExpExportDefinition> definition = FindPrintExpExportDefinition(GetSetting());
    if (!definition) {
        m_host.PointAtSetting(kItemFiles, GetPhrase(kPhraseEnterValue), kEnterValueTimeout);
        return false;
    }
    return ExportDataBase(definition->files, writerFlag, nullptr, false);
}
