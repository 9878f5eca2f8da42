// The timetable file behind the document: reading it into the container, building the contents from
// the container with the days' cells read on loader threads, rebuilding them in place, and the save
// requests, which never write a local file.

#include "document/VantorDoc.h"
#include "document/VantorFrameMessages.h"
#include "document/VantorRemoteConnection.h"

#include "foundation/container/DataContainerReadAhead.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilPath.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/threads/UtilProgress.h"
#include "foundation/threads/UtilWaitable.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjDay.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/DateTexts.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "schedule/RetiredSchedules.h"
#include "schedule/cells/SchedCell.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>

namespace {

constexpr LPCTSTR kHeaderPartName = L"merova";
constexpr LPCTSTR kHeaderVersionAttribute = L"version";
constexpr LPCTSTR kTimetablePartName = L"timetable";
constexpr LPCTSTR kPlannedPartsPrefix = L"schedule\\";
constexpr LPCTSTR kChangesPartsPrefix = L"changes\\";
constexpr LPCTSTR kPlannedElement = L"schedule";
constexpr LPCTSTR kChangesElement = L"changes";
constexpr LPCTSTR kCellDayAttribute = L"d";
constexpr LPCTSTR kDayPartAttribute = L"i";
constexpr UINT kSchedulePhrase = 3436;
constexpr UINT kSaveButtonCommand = 3908;
// The share of the progress bar that the reading of the cells takes.
constexpr int kScheduleBarSpan = 60;
constexpr DWORD kLoaderWaitStep = 50;
// The most unpacked text of the days' parts that is read ahead of the loaders.
constexpr std::size_t kDayPartsReadAhead = 64 * 1024 * 1024;
// How often a frame that has not answered yet is looked at again.
constexpr DWORD kFrameAnswerCheck = 100;

CString& TimetableFileVersion()
{
    static CString version;
    return version;
}

// The loaders' slices of the days, each with the next of its days that no loader has taken yet, and
// the count of days that every loader has read so far.
struct CScheduleLoading {
    struct CSlice {
        CDataObjs days;
        std::atomic<int> next = 0;
    };
    std::vector<CSlice> slices;
    // What the loaders delete first.
    CRetiredSchedules* replaced;
    std::atomic<int> done = 0;
};

// A loader, the slice it starts on and how many slices it has found empty since.
struct CScheduleLoader {
    CScheduleLoading* loading;
    std::size_t slice;
    std::size_t emptied = 0;
};

// Reads the next day that no loader has taken, if any is left: from its own slice first, then from
// what the others have left of theirs, since days differ in their cells and loaders in the time they
// are given.
bool ReadNextScheduleDay(CVantorDoc& document, CScheduleLoader& loader)
{
    std::vector<CScheduleLoading::CSlice>& slices = loader.loading->slices;
    for (; loader.emptied < slices.size(); ++loader.emptied) {
        CScheduleLoading::CSlice& slice = slices[(loader.slice + loader.emptied) % slices.size()];
        if (const int i = slice.next++; i < slice.days.GetCount()) {
            document.GetSchedules().LoadPlannedDay(slice.days.GetAt(i));
            ++loader.loading->done;
            return true;
        }
    }
    return false;
}

int ReadScheduleSlice(CVantorDoc* document, CVantorAppThread* owner, CScheduleLoader* loader)
{
    const CVantorAppThreadAddRemoveToMap registration(owner);
    loader->loading->replaced->Destroy();
    while (ReadNextScheduleDay(*document, *loader)) {
    }
    return 0;
}

// The day as the progress of the load names it: a dated day by its date, any other by its short name.
CString ScheduleDayText(const CDataObj& day)
{
    CObjDay* object = CObjDay::FromRef(day);
    if (object == nullptr)
        return CString();
    return object->IsDated() ? FormatDate(object->m_date, false, false, false, nullptr) : object->GetShortNameRef();
}

// A progress frame of one step for each thing done, while the thread has a main window.
class CScheduleProgress {
public:
    CScheduleProgress(CSchedDocument& document, int steps) : m_shown(GetThreadMainWnd() != nullptr)
    {
        if (!m_shown)
            return;
        HWND bar = nullptr;
        HWND text = nullptr;
        document.GetProgressWindows(bar, text);
        BeginProgress(bar, text, 100, GetDataPhrase(kSchedulePhrase));
        BeginProgressSteps(steps, kScheduleBarSpan, GetDataPhrase(kSchedulePhrase), 0, 100);
    }
    ~CScheduleProgress()
    {
        if (m_shown)
            EndProgress();
    }
    CScheduleProgress(const CScheduleProgress&) = delete;
    CScheduleProgress& operator=(const CScheduleProgress&) = delete;

    bool IsShown() const { return m_shown; }
    void Step(const CString& text)
    {
        if (m_shown)
            StepProgress(text);
    }

private:
    const bool m_shown;
};

struct CloseEventHandle {
    void operator()(void* event) const { CloseHandle(event); }
};
using CEventHandle = std::unique_ptr<void, CloseEventHandle>;

void FreeChildren(CDataXml::xml_node node)
{
    while (node.child_count() > 0)
        node.remove_child_at(node.child_count() - 1, true);
}

template <class Visit>
void ForEachChildElementOf(CDataXml::xml_node parent, Visit visit)
{
    for (unsigned i = 0; i < parent.child_count(); ++i) {
        if (const CDataXml::xml_node child = parent.child_at(i); child.kind() == CDataXml::node_element)
            visit(child);
    }
}

}  // namespace

void SetTimetableFileVersion(const CString& version)
{
    TimetableFileVersion() = version;
}

const CString& GetTimetableFileVersion()
{
    return TimetableFileVersion();
}

int CVantorDoc::ReadContainerFile(CVantorFileDesc& desc, CDataContainerFile& container)
{
    if (GetFileSize64(desc.m_strPath) == 0)
        return kOpenLoaded;
    if (desc.IsLegacyXmlFile()) {
        CDataXml::xml_parser parsed;
        parsed.parse_file(desc.m_strPath);
        desc.SetPassword(CString());
        container.SetPassword(desc.m_strPassword, true);
        ImportLegacyXml(parsed, container);
        return kOpenLoaded;
    }
    container.SetPassword(desc.m_strPassword, desc.HasEmptyPassword());
    if (desc.IsVembrel8File()) {
        CDataXml::xml_parser parsed;
        if (!CDataContainerFile::LoadSinglePartFile(desc.m_strPath, desc.m_strPassword, desc.HasEmptyPassword(), parsed))
            return kOpenUnreadable;
        if (!HasMerovaElement(parsed.document_node()))
            return kOpenNotTimetable;
        ImportWholeXml(parsed.document_node(), container);
        return kOpenLoaded;
    }
    // A damaged container lacks parts: it is not opened, so that it is never written back.
    if (!container.ReadFromFile(desc.m_strPath) || container.IsDamaged())
        return kOpenUnreadable;
    return HasHeaderPart(container) ? kOpenLoaded : kOpenNotTimetable;
}

void CVantorDoc::ImportLegacyXml(CDataXml::xml_parser& /*parsed*/, CDataContainerFile& /*container*/)
{
    // Files of earlier versions open empty: nothing of them is imported.
}

int CVantorDoc::LoadLocalFile()
{
    m_bChangedOnDisk = false;
    if (m_FileDesc.m_bNewFile)
        return kOpenLoaded;
    const int status = ReadContainerFile(m_FileDesc, m_Container);
    if (status == kOpenLoaded)
        m_FileWatch.Watch(m_FileDesc.m_strPath, COleDateTime());
    return status;
}

int CVantorDoc::LoadRemoteFile(CDataContainerFile& received)
{
    m_Container.Clear();
    received.CopyTo(m_Container);
    m_Container.SetPassword(m_FileDesc.m_strPassword, m_FileDesc.HasEmptyPassword());
    return HasHeaderPart(m_Container) ? kOpenLoaded : kOpenNotTimetable;
}

bool CVantorDoc::HasHeaderPart(CDataContainerFile& container)
{
    const CDataMemoryXml header = container.ReadXml(kHeaderPartName);
    return header.GetRootElement().name_equals(kHeaderPartName);
}

void CVantorDoc::WriteHeaderPart(CDataContainerFile& container)
{
    CDataMemoryXml header;
    header.CreateRoot(kHeaderPartName).append_attribute(kHeaderVersionAttribute, GetTimetableFileVersion());
    container.WriteXml(header, CString());
}

bool CVantorDoc::HasMerovaElement(CDataXml::xml_node node)
{
    return node.name_equals(kHeaderPartName) || !node.find_descendant_named(kHeaderPartName).empty();
}

void CVantorDoc::ImportWholeXml(CDataXml::xml_node root, CDataContainerFile& container)
{
    const CDataXml::xml_node merova =
        root.name_equals(kHeaderPartName) ? root : root.find_descendant_named(kHeaderPartName);
    if (merova.empty())
        return;
    CObjSchool::TranslateLegacyXml(merova);
    SplitWholeXml(merova, container);
}

void CVantorDoc::SplitWholeXml(CDataXml::xml_node merova, CDataContainerFile& container)
{
    container.Clear();
    WriteHeaderPart(container);
    // Each part's elements are freed once written, so that a large file never lies in memory twice.
    ForEachChildElementOf(merova, [&container](CDataXml::xml_node child) {
        if (child.name_equals(kPlannedElement) || child.name_equals(kChangesElement)) {
            ForEachChildElementOf(child, [&container, &child](CDataXml::xml_node day) {
                const CString name =
                    CString(child.name_or_empty()) + L"\\" + day.find_attribute(kDayPartAttribute).value_or_null();
                container.WriteXmlNode(day, name);
                FreeChildren(day);
            });
        } else {
            container.WriteXmlNode(child, CString());
        }
        FreeChildren(child);
    });
}

void CVantorDoc::LoadFromContainer()
{
    const CBusyScope loading(*this);
    StopSharingClient();
    m_Schedules.ClearAll();
    // The school is built on this core alone: meanwhile another unpacks and parses the days' parts for
    // the loaders.
    const CDataContainerReadAhead dayParts(m_Container, kPlannedPartsPrefix, kDayPartsReadAhead);
    m_pSchool->LoadXml(m_Container);
    m_pOptions->LoadFromContainer(m_Container);
    RebuildCalendar();
    PrepareSchedules();
    m_pReportData->LoadFromContainer(m_Container);
    m_pConstraints->LoadFromContainer(m_Container);
    m_pSchool->ClearModified();
    if (IsSharedFile())
        StartSharingClient();
}

void CVantorDoc::PrepareSchedules()
{
    m_Undo.ClearAll();
    SendToViews(kOpUpdateCommandState);
    // Deleted by the loaders side by side before they read, or else before the cells are added.
    CRetiredSchedules replaced(m_Schedules);
    m_Conflicts.Clear();
    m_Changes.ClearAll();
    ResetDayFlags();
    if (!ImportTimetablePart(replaced)) {
        LoadSchedules(replaced);
        SetModified(kPartSchedules, 0);
    }
    m_Conflicts.RecalculateAll();
}

void CVantorDoc::ResetDayFlags()
{
    for (const int kind : {kKindDay, kKindChangesDay}) {
        CObjs* days = m_pSchool->GetObjs(kind);
        if (days == nullptr)
            continue;
        for (POSITION pos = days->m_list.GetHeadPosition(); pos != nullptr;) {
            if (auto* day = dynamic_cast<CObjDay*>(days->m_list.GetNext(pos))) {
                day->m_schedStored = false;
                day->m_schedPending = false;
                day->m_schedLoaded = true;
            }
        }
    }
}

bool CVantorDoc::ImportTimetablePart(CRetiredSchedules& replaced)
{
    const CDataMemoryXml part = m_Container.ReadXml(kTimetablePartName);
    const CDataXml::xml_node root = part.GetRootElement();
    if (root.empty())
        return false;
    replaced.Destroy();
    const CObjs* schema = m_pSchool->GetObjs(kKindCell);
    CScheduleProgress progress(*this, static_cast<int>(root.child_count()));
    ForEachChildElementOf(root, [&](CDataXml::xml_node element) {
        CDataObj day;
        day.FromText(element.find_attribute(kCellDayAttribute).value_or_null(), -1);
        if (CObjDay* object = CObjDay::FromRef(day)) {
            const CSchedCell cell(element, day, schema);
            if (cell.m_activity.IsSet()) {
                object->m_schedLoaded = true;
                m_Schedules.AddCell(cell);
            }
        }
        progress.Step(CString());
    });
    // Converted once: the next save holds the cells in the days' parts.
    m_Container.DeleteXml(kTimetablePartName);
    return true;
}

CDataObj CVantorDoc::ResolvePartDay(const CString& title, int kind)
{
    CDataObj day(title, kind);
    COleDateTime date;
    bool changes = false;
    if (!day.IsSet() && kind == kKindDay && CObjsPlannedDays::ParseDatedDayId(title, date, changes)) {
        // A dated day's id, made as reading the title as a list of days would make it, without that reading.
        if (CSchedDay* dated = GetDateSchedule(date, changes, true))
            day = dated->m_day;
    } else if (!day.IsSet()) {
        const CDataObjs made = GetObjectsFromText(title, true, false);
        if (!made.IsEmpty())
            day = made.GetAt(0);
    }
    return day.IsSet() && day.GetKind() == kind ? day : CDataObj();
}

std::vector<CDataObjs> CVantorDoc::SliceScheduleDays(const CDataObjs& days)
{
    const int count = days.GetCount();
    const int loaders = std::clamp(count, 1, kMaxScheduleLoaders);
    const int size = count / loaders;
    std::vector<CDataObjs> slices(static_cast<std::size_t>(loaders));
    for (int i = 0; i < count; ++i)
        slices[static_cast<std::size_t>(std::min(i / std::max(size, 1), loaders - 1))].Add(days.GetAt(i));
    return slices;
}

void CVantorDoc::LoadSchedules(CRetiredSchedules& replaced)
{
    CObjsPlannedDays* calendar = GetPlannedDays();
    const bool hasTerms = calendar != nullptr && calendar->m_terms.CountVisible() > 0;
    CDataObjs toRead;
    CStringList names;
    m_Container.ListFiles(kPlannedPartsPrefix, names, false, false);
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        const CString& name = names.GetNext(pos);
        const CDataObj day = ResolvePartDay(GetPathFileTitle(name), kKindDay);
        CObjDay* object = CObjDay::FromRef(day);
        if (object == nullptr) {
            m_Container.DeleteXml(name);
            continue;
        }
        object->m_schedStored = true;
        // A dated day outside every term is read when first asked for.
        if (hasTerms && object->IsDated() && calendar->m_terms.CollectTermsForDate(object->m_date, true, false).IsEmpty())
            object->m_schedLoaded = false;
        else
            toRead.Add(day);
    }
    toRead.Sort(true);

    if (toRead.IsEmpty()) {
        replaced.Destroy();
    } else {
        m_Schedules.ExpectDays(toRead.GetCount());
        std::vector<CDataObjs> sliced = SliceScheduleDays(toRead);
        CScheduleLoading loading{std::vector<CScheduleLoading::CSlice>(sliced.size()), &replaced};
        std::vector<CScheduleLoader> loaders;
        for (std::size_t i = 0; i < sliced.size(); ++i) {
            loading.slices[i].days = std::move(sliced[i]);
            loaders.push_back({&loading, i});
        }
        // The calling thread reads the first slice itself: a loader started for it would be placed
        // beside another loader while the calling thread still ran, and share that core with it long
        // after the calling thread had gone to wait. A loader that cannot start leaves its days to
        // the others.
        CVantorAppThread* thread = GetCurrentVantorAppThread();
        for (CScheduleLoader& loader : std::span(loaders).subspan(1))
            LaunchWorkerThread(StartThread3(nullptr, &ReadScheduleSlice, this, thread, &loader));
        replaced.Destroy();
        ReadBesideScheduleLoaders(toRead, loading.done, [&] { return ReadNextScheduleDay(*this, loaders.front()); });
    }

    names.RemoveAll();
    m_Container.ListFiles(kChangesPartsPrefix, names, false, false);
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        const CString& name = names.GetNext(pos);
        CObjDay* object = CObjDay::FromRef(ResolvePartDay(GetPathFileTitle(name), kKindChangesDay));
        if (object == nullptr) {
            m_Container.DeleteXml(name);
            continue;
        }
        object->m_schedStored = true;
        object->m_schedLoaded = false;
    }
}

void CVantorDoc::ReadBesideScheduleLoaders(const CDataObjs& days, const std::atomic<int>& done,
                                           const std::function<bool()>& readDay)
{
    CScheduleProgress progress(*this, days.GetCount());
    const CString title = GetDataPhrase(kSchedulePhrase);
    int shown = 0;
    // The days named in their order, as many as the loaders, this thread among them, have read.
    const auto step = [&] {
        if (!progress.IsShown())
            return;
        for (const int read = std::min<int>(done, days.GetCount()); shown < read; ++shown)
            progress.Step(title + L" - " + ScheduleDayText(days.GetAt(shown)));
    };
    while (readDay())
        step();
    if (!progress.IsShown()) {
        WaitAllDone(INFINITE);
        return;
    }
    for (bool finished = false; !finished;) {
        finished = WaitAllDone(kLoaderWaitStep) != WAIT_TIMEOUT;
        step();
    }
}

bool CVantorDoc::SaveIfModified()
{
    return GetCurrentSharingClient() == nullptr || RequestSave(CString(), true);
}

bool CVantorDoc::PrepareClose()
{
    return SaveIfModified();
}

bool CVantorDoc::RequestSave(const CString& name, bool flag)
{
    if (CVantorRemoteConnection* connection = GetCurrentSharingClient()) {
        if (!SaveToServer(*connection))
            return false;
    } else {
        // While another user holds the shared file's lock, the changes stay unsaved.
        if (m_pSharingClient != nullptr && !m_pSharingClient->HoldsLock() && GetThreadMainWnd() != nullptr
            && IsSharedFile() && !m_pSharingClient->TakeLock(GetCurrentCommandButtonRect(kSaveButtonCommand)))
            return false;
        SaveLocalFile(name, flag);
    }
    SetModified(kAllParts, 0);
    return true;
}

void CVantorDoc::SaveLocalFile(const CString& /*name*/, bool /*flag*/)
{
    // A local file is worked on offline and never written; the frame tells the user so.
}

bool CVantorDoc::SaveAs(const CString& target)
{
    // A file that opened empty holds nothing to write; the container keeps the parts enciphered under
    // the source's password, and is written beside the target before it takes the target's place.
    return HasHeaderPart(m_Container) && m_Container.WriteToFile(target);
}

std::vector<std::pair<HWND, int>> CVantorDoc::TellFramesBeforeReload()
{
    std::vector<std::pair<HWND, int>> told;
    for (const auto& [threadId, frame] : CollectWindows(false)) {
        const CEventHandle answered(CreateEvent(nullptr, FALSE, FALSE, nullptr));
        int result = 0;
        const WPARAM event = reinterpret_cast<WPARAM>(answered.get());
        const LPARAM slot = reinterpret_cast<LPARAM>(&result);
        if (threadId == GetCurrentThreadId())
            SendMessage(frame, WM_APP_REMOTE_CHANGE_APPLIED, event, slot);
        else if (!PostMessage(frame, WM_APP_REMOTE_CHANGE_APPLIED, event, slot))
            continue;
        if (WaitForFrameAnswer(answered.get(), frame))
            told.emplace_back(frame, result);
    }
    return told;
}

bool CVantorDoc::WaitForFrameAnswer(HANDLE answered, HWND frame)
{
    // The frame's thread may be sending to this one before it answers, so sent messages are served.
    HANDLE event = answered;
    CWaitableHandle waitable(&event);
    for (;;) {
        const DWORD woke = waitable.MsgWait(kFrameAnswerCheck, QS_SENDMESSAGE);
        if (woke == WAIT_OBJECT_0)
            return true;
        if (woke == WAIT_FAILED || !IsShowingFrame(frame))
            return false;
    }
}

bool CVantorDoc::IsShowingFrame(HWND frame)
{
    const std::vector<std::pair<DWORD, HWND>> frames = CollectWindows(false);
    return IsWindow(frame) && std::ranges::any_of(frames, [frame](const auto& entry) { return entry.second == frame; });
}

void CVantorDoc::ReloadFromContainer()
{
    m_Undo.ClearAll();
    SendToViews(kOpUpdateCommandState);
    SetModified(kAllParts, 0);
    const std::vector<std::pair<HWND, int>> told = TellFramesBeforeReload();
    LoadFromContainer();
    MarkModified(kPartWholeContent);
    for (const auto& [frame, value] : told)
        SendMessage(frame, WM_APP_OPEN_DATABASE_AT, static_cast<WPARAM>(value), 0);
}

bool CVantorDoc::Restore()
{
    // The container and the contents are replaced while working threads may read them.
    if (!m_Undo.BeginDepth(CString(), false, RECT{}))
        return false;
    const bool loaded = LoadLocalFile() == kOpenLoaded;
    if (loaded) {
        ReloadFromContainer();
        SetModified(kAllParts, 0);
    }
    m_Undo.EndDepth();
    return loaded;
}

void CVantorDoc::RefreshDaySchedules()
{
    for (const auto& [threadId, view] : CollectWindows(true)) {
        bool agreed = false;
        CUtilWorkingThreadMessageData data(false, 0);
        data.m_slots[0] = &agreed;
        SendMessage(view, WM_APP_THREAD_CALL, kOpRefreshDaySchedules, reinterpret_cast<LPARAM>(&data));
        if (!agreed)
            return;
    }
    const std::vector<CSchedDay*> days = m_Days;
    for (CSchedDay* day : days) {
        if (day->m_isChangesDay)
            m_Schedules.UnloadDay(day->m_day);
    }
    m_Changes.ClearAll();
}

void CVantorDoc::NotifyChangesModeEnded()
{
    for (const auto& [threadId, view] : CollectWindows(true)) {
        CUtilWorkingThreadMessageData data(false, 0);
        SendMessage(view, WM_APP_THREAD_CALL, kOpRefreshDaySchedules, reinterpret_cast<LPARAM>(&data));
    }
}

void CVantorDoc::SetFileDesc(const CVantorFileDesc& desc)
{
    if (desc.IsSameFile(m_FileDesc))
        return;
    {
        CUtilThreadSafeLock lock(g_OpenDocuments);
        const bool entered = IsInFileMap();
        if (entered)
            g_OpenDocuments.RemoveKey(m_FileDesc.GetKey());
        m_FileDesc = desc;
        if (entered)
            g_OpenDocuments.SetAt(m_FileDesc.GetKey(), this);
    }
    for (const auto& [threadId, frame] : CollectWindows(false))
        PostMessage(frame, WM_APP_UPDATE_CAPTION, 0, 0);
}
