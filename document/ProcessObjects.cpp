#include "document/ProcessObjects.h"

#include "document/VantorDoc.h"
#include "document/VantorFileDesc.h"

#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/calendar/HebrewCalendar.h"
#include "foundation/crypto/DataCrypt.h"
#include "foundation/data/DataObjChoices.h"
#include "foundation/files/InstallationSettings.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/threads/UtilProgress.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "model/ObjLesson.h"
#include "model/collections/ObjsSubjectsDictionary.h"
#include "model/seams/SchedObjectStats.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr int kMapBlockSize = 10;
constexpr int kAutoSaveReaderSlots = 100;
// The options pass phrase that the existing timetable files were written with.
constexpr LPCTSTR kDefaultOptionsPassPhrase = L"lumbeqad";
constexpr LPCTSTR kDefaultPartnerPublicHost = L"timetables.velmarin.example";
constexpr LPCTSTR kDefaultPartnerBucketHost = L"velmarin-timetables.storage.example";
// The key that the password digests of the existing timetable files were made with.
constexpr LPCTSTR kDefaultFilePasswordKey = L"715248069";

}  // namespace

// Constant-initialised, so they have no place in the order below: the log packs its old files into
// cabinets, the locks write their warning to the log and statistics count periods by their lengths, each
// through the function of the folder above.
constinit decltype(g_packLogs) g_packLogs = MoveFilesIntoCabinet;
constinit decltype(g_writeThreadWarning) g_writeThreadWarning = WriteThreadWarning;
constinit decltype(g_periodSpreadLength) g_periodSpreadLength = CObjLesson::SpreadLengthOf;

// Built in this order; see ProcessObjects.h.
std::array<CString, 2> g_strAutoBackupFolders;
CString g_strDropDownWndClass;
CMap<UINT, UINT, bool, bool> g_mapCommandsWithOwnText(kMapBlockSize);
constinit RECT g_rectSizeMoveStart{};
CMap<HWND, HWND, WNDPROC, WNDPROC> g_mapScrollBarTargets(kMapBlockSize);
CString g_strTipWndClass;
CString g_strTreeWndClass;
const CString g_strHelpStartText;
CString g_strHelpWndClass;
CProgramLanguage g_programLanguage;
const CDataCrypt g_cryptOptions(GetInstallationSetting(L"OptionsPassPhrase", kDefaultOptionsPassPhrase),
    kCryptPrefixPrivate, nullptr);
const CString g_strPartnerPublicHost = GetInstallationSetting(L"PartnerPublicHost", kDefaultPartnerPublicHost);
const CString g_strPartnerBucketHost = GetInstallationSetting(L"PartnerBucketHost", kDefaultPartnerBucketHost);
const CString g_strFilePasswordKey = GetInstallationSetting(L"FilePasswordKey", kDefaultFilePasswordKey);

CLockable<std::map<DWORD, CUtilWorkingThread*>> g_WorkerOwners;
CLockable<std::map<DWORD, CUtilProgressFrames>> g_ThreadProgress;
CUtilThreadSafeReadWriteCriticalSection g_AutoSaveLock(kAutoSaveReaderSlots);
CLockable<CMapStringToPtr> g_OpenDocuments(kMapBlockSize);
const COleDateTime HebrewReferenceDate(2020, 3, 17, 0, 0, 0);
const CDataObjChoices g_ChoiceSlots;
CObjsSubjectsDictionary g_SubjectsDictionary(GetModuleFolder);
