// The folders and file names of a run's output.

#include "export/run/PrintExpRun.h"

#include "export/run/PrintExpRunHost.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/files/UtilCloudFolders.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilFolderTree.h"
#include "foundation/files/UtilPath.h"
#include "model/Obj.h"
#include "options/export/OptExports.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// A folder type that is neither of these two leads to the default folder under the data folder.
enum : int { kFolderCloud = 1, kFolderOther = 2 };
enum : int { kCloudOneDrive = 0, kCloudGoogleDrive = 1, kCloudBucket = 2, kCloudFtp = 3, kCloudService = 4 };
constexpr int kItemCloudFolder = 112;
constexpr UINT kPhraseChanges = 3863;
constexpr UINT kPhraseDriveMissing = 6387;
constexpr UINT kPhraseDownload = 5499;

// The paths are relative, so the caller puts the data folder in front, and they end in a backslash
// so that further levels can be appended directly. A target without a case of its own shares the
// PDF folder.
CString DefaultExportFolder(int target)
{
    switch (target) {
    case COptExport::kExportImages: return L"Export\\Images\\";
    case COptExport::kExportPresentation: return L"Export\\Presentation\\";
    case COptExport::kExportSlideshow: return L"Export\\SlideShow\\";
    case COptExport::kExportText: return L"Export\\CSV\\";
    case COptExport::kExportCalendar: return L"Export\\iCalendar\\";
    case COptExport::kExportWebsite: return L"Export\\Website\\";
    default: return L"Export\\PDF\\";
    }
}

// The folder with one more level named by a text of the institution or the vocabulary, created. A
// text that names no valid level ("", ".", "..") adds none, so the path stays inside the folder.
CString AddFolderLevel(const CString& folder, const CString& text)
{
    const CString level = MakeValidFileName(text);
    if (level.IsEmpty())
        return folder;
    // The folder passed in must already end in a backslash. The result ends in one too, which lets
    // calls be chained.
    const CString path = folder + level + L"\\";
    CreateFolderPath(path);
    return path;
}

// The object's text, with its short name in parentheses where that says something more.
CString WithShortName(const CString& text, const CDataObj& obj)
{
    if (obj.IsNull())
        return text;
    // A text "Mathematics" with the short name "Ma" becomes "Mathematics (Ma)"; an empty short
    // name, or one equal to the text, leaves it as it is.
    const CString shortName = obj.GetTextFor(kPropShortName);
    return shortName.IsEmpty() || shortName == text ? text : text + L" (" + shortName + L")";
}

}  // namespace

void CPrintExpRun::ClearEarlierFiles(const CString& folder, std::initializer_list<const wchar_t*> endings)
{
    // The map serves as a set: the endings are its keys and the values stay null.
    CMapStringToPtr ours;
    for (const wchar_t* ending : endings)
        ours.SetAt(ending, nullptr);
    DeleteFolderTree(folder, &ours, true, true);
}

// Clearing is limited to runs with the user's subfolder, whose path repeats from run to run.
// Otherwise the folder's last level is the time of the run. An empty result means that no folder
// could be chosen, and the caller must stop.
CString CPrintExpRun::PrepareExportFolder(std::initializer_list<const wchar_t*> endings)
{
    bool userSubfolder = false;
    bool cloudUpload = false;
    const CString folder = GetExportFolder(userSubfolder, cloudUpload);
    if (!folder.IsEmpty() && userSubfolder)
        ClearEarlierFiles(folder, endings);
    return folder;
}

// Chooses a base folder, then adds the levels below it: the user's subfolder if there is one, the
// set's part, and the time if there is no subfolder. With the base "D:\Out\", the subfolder "Web"
// and the part "Schedule" the result is "D:\Out\Web\Schedule\". Both flags are cleared first, so
// they are false on the early return as well.
CString CPrintExpRun::GetExportFolder(bool& userSubfolder, bool& cloudUpload)
{
    COptExport& set = GetSetting();
    userSubfolder = false;
    cloudUpload = false;
    CString base;
    // A chosen folder that no longer exists leaves the base empty, and the run falls back to the
    // default folder further down.
    if (set.m_folderType == kFolderOther && FolderExists(set.m_otherFolder))
        base = set.m_otherFolder;
    // These two services are reached through a folder on this computer. If it is missing, the run
    // ends with a tip instead of falling back, so the files don't land in a place the user did not
    // choose.
    if (set.m_folderType == kFolderCloud && (set.m_cloudType == kCloudOneDrive || set.m_cloudType == kCloudGoogleDrive)) {
        base = set.m_cloudType == kCloudOneDrive ? GetOneDriveFolder(0) : GetGoogleDriveFolder(0);
        if (base.IsEmpty() || !FolderExists(base)) {
            m_host.ShowTipWithButton(kItemCloudFolder, GetPhrase(kPhraseDriveMissing), kPhraseDownload,
                                     set.m_cloudType == kCloudOneDrive ? kCommandOneDrive : kCommandGoogleDrive, kButtonTipTimeout);
            return CString();
        }
    }
    // The cloud types that need an upload arrive here with an empty base too: their files are
    // first written to the default folder, and cloudUpload tells the caller about the remaining
    // step.
    if (base.IsEmpty())
        base = m_dataFolder + DefaultExportFolder(set.m_exportTo);
    if (base.Right(1) != L"\\")
        base += L'\\';
    cloudUpload = set.m_folderType == kFolderCloud &&
                  (set.m_cloudType == kCloudBucket || set.m_cloudType == kCloudFtp || set.m_cloudType == kCloudService);

    CString folder = base;
    // The name is tested after cleaning because userSubfolder also permits clearing and drops the
    // time level. A text such as ".." adds no level, so it must not set the flag, or the clearing
    // would run in a folder that is not the user's own subfolder.
    if (!cloudUpload && set.m_createSubfolder && !MakeValidFileName(set.m_subfolder).IsEmpty()) {
        folder = AddFolderLevel(folder, set.m_subfolder);
        userSubfolder = true;
    }
    CString part = set.m_name;
    // The first set is recognized by its address and takes its part from a phrase for its content;
    // the other sets use their own name.
    if (&set == &m_sets.GetAt(0))
        part = GetPhrase(set.m_contentType == kReports ? kPhraseReport : set.m_changes ? kPhraseChanges : kPhraseSchedule);
    folder = AddFolderLevel(folder, part);
    // The time down to the second keeps runs apart. Hyphens stand between its parts because
    // Windows allows no colon in a file name.
    if (!userSubfolder)
        folder = AddFolderLevel(folder, m_clock().Format(L"%Y.%m.%d (%H-%M-%S)"));
    CreateFolderPath(folder);
    // Stored only once the folder is complete, so a run stopped by a missing drive folder keeps
    // the earlier value.
    set.m_lastExportFolder = folder;
    return folder;
}

// The result has no extension; the caller appends it. A name passed in is cleaned but gets no
// period, whatever addPeriod says.
CString CPrintExpRun::GetExportFilePath(const CString& folder, CSchedBrowse& table, const CString& name, bool addPeriod)
{
    const COptExport& set = GetSetting();
    CString fileName = name;
    if (fileName.IsEmpty()) {
        const CSchedBrowseExportData& data = *table.GetExportData(true);
        // The most specific source wins: the table's single item, then the first of the export
        // data's objects, then the table's only object, and for several objects the plural name of
        // their kind. If none gives a text, the content's phrase is used.
        CString objectPart;
        if (!data.m_item.IsEmpty())
            objectPart = WithShortName(data.m_item.GetText(), data.m_item.m_obj);
        else if (data.m_objects.GetCount() > 0)
            objectPart = data.m_objects.GetPtrAt(0)->m_pObj->GetName();
        else if (table.m_objects.GetCount() == 1)
            objectPart = WithShortName(table.m_objects.GetPtrAt(0)->m_pObj->GetName(), table.m_objects.GetAt(0));
        else if (table.m_objects.GetCount() > 1)
            objectPart = GetKindPluralName(table.m_objectKind);
        fileName = !objectPart.IsEmpty() ? objectPart : GetPhrase(set.m_contentType == kReports ? kPhraseReport : kPhraseSchedule);
        if (addPeriod)
            fileName = AddPeriodToName(fileName, table);
    }
    fileName = MakeValidFileName(fileName);

    CString path = folder;
    // An empty folder asks for a bare file name, as for files kept in memory. The levels are
    // skipped then, because AddFolderLevel would create them on disk.
    if (!path.IsEmpty()) {
        path = AddFolderLevel(path, table.m_subtitle);
        // With a single kind the extra level would separate nothing, so it needs at least two
        // kinds, besides a layout by object or the website target.
        if (set.m_objTypes.GetCount() > 1 && (set.m_objectPerPage != 0 || set.m_exportTo == COptExport::kExportWebsite))
            path = AddFolderLevel(path, GetKindPluralName(table.m_objectKind));
    }
    return path + fileName;
}

CString CPrintExpRun::AddPeriodToName(const CString& name, const CSchedBrowse& table) const
{
    const int target = GetSetting().m_exportTo;
    const bool first = target == COptExport::kExportPresentation || target == COptExport::kExportWebsite;
    // The filter holds several captions of the period, and the target decides which is used. The
    // name "Room 12" with the caption "Week 3" becomes "Room 12 (Week 3)".
    const CString& caption = first ? table.m_filter.m_strText2 : table.m_filter.m_strText3;
    return caption.IsEmpty() ? name : name + L" (" + caption + L")";
}
