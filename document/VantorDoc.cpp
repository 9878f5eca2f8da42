/*
 * Opens, shares, fills and deletes the timetable documents and keeps their modified state.
 * GetOrCreateDocument finds a document by file key or constructs one, and joins the calling
 * application thread to it; InitializeContents later builds what the container holds.
 * LeaveDocument takes a thread off again and deletes the document once its thread list is empty.
 * The lock on g_OpenDocuments ties these together: finding, joining, leaving and deleting all
 * happen under it, so a document cannot vanish between lookup and joining.
 */
#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/SchedWeek.h"
#include "model/institution/ObjSchool.h"
#include "platform/win/processes/Thread.h"

#include <algorithm>

namespace {

// The document whose write lock the calling thread waits for, if any.
thread_local const CVantorDoc* t_awaitedDocument = nullptr;

// The departments of the calling thread's connected user; empty without a connection.
CString GetConnectedDepartments(CVantorAppThread* thread)
{
    CVantorThreadConnection* connection = thread != nullptr ? thread->GetConnection() : nullptr;
    return connection != nullptr ? connection->GetDepartments() : CString();
}

}  // namespace

CVantorDoc* GetOrCreateDocument(const CVantorFileDesc& desc, CDataContainerFile* received)
{
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    CVantorDoc* document = nullptr;
    {
        // Held across construction too, so two threads opening the same file cannot both miss and
        // build two documents. The constructor takes this lock again on the same thread, so it
        // must stay re-entrant.
        CUtilThreadSafeLock lock(g_OpenDocuments);
        void* found = nullptr;
        // A received container skips the lookup and always gets a document of its own, even when a
        // local one has the same key.
        if (received == nullptr && g_OpenDocuments.Lookup(desc.GetKey(), found)) {
            document = static_cast<CVantorDoc*>(found);
            if (thread != nullptr && document->GetSchool() != nullptr)
                thread->SetVocabularyVariant(document->GetSchool()->m_type);
        } else {
            document = new CVantorDoc(desc, received);
        }
        // Joined under the map's lock, so that its last thread cannot delete the document meanwhile.
        if (thread != nullptr)
            document->AddAppThread(*thread);
    }
    return document;
}

void LeaveDocument(CVantorAppThread& thread)
{
    CVantorDoc* document = thread.GetDocument();
    if (document == nullptr)
        return;
    if (thread.GetThreadId() == GetCurrentThreadId())
        SetSchedDocument(nullptr);
    // Must come before the removal: once this thread is off the list, another leaving thread may
    // delete the document.
    document->HandOnKeptWork(thread);
    {
        // Removal and deletion share one hold of the lock; otherwise GetOrCreateDocument could
        // hand out the document after its list became empty.
        CUtilThreadSafeLock lock(g_OpenDocuments);
        if (document->RemoveAppThread(thread))
            delete document;
    }
    thread.SetDocument(nullptr);
}

CVantorDoc::CVantorDoc(const CVantorFileDesc& desc, CDataContainerFile* received)
    : CUtilThreadSafeReadWriteCriticalSection(kReaderSlots), m_FileDesc(desc)
{
    // Set before loading, so that GetCurrentDoc on this thread already answers this document while
    // the file is read.
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    if (thread != nullptr)
        thread->SetDocument(this);
    m_pSchool = std::make_unique<CObjSchool>(false, GetConnectedDepartments(thread));
    m_nOpenStatus = received != nullptr ? LoadRemoteFile(*received) : LoadLocalFile();
    // A failed open is not entered. After a wrong password (status -2), the next request for the
    // same key misses the map and reads the file afresh.
    if (received == nullptr && m_nOpenStatus == kOpenLoaded) {
        CUtilThreadSafeLock lock(g_OpenDocuments);
        g_OpenDocuments.SetAt(m_FileDesc.GetKey(), this);
    }
}

CVantorDoc::~CVantorDoc()
{
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    if (thread != nullptr && thread->GetDocument() == this)
        thread->SetDocument(nullptr);
    EndSharingClient();
    // Stopped before the contents go, because the watcher calls OnFileChanged on a thread of its
    // own.
    m_FileWatch.Stop();
    m_Undo.ClearAll();
    m_Conflicts.Clear();
    m_Changes.ClearAll();
    m_Schedules.ClearAll();
    ReleaseCalendar(false);
    m_pSchool.reset();
    m_pConstraints.reset();
    m_pReportData.reset();
    m_pOptions.reset();
    // A document of a received container may share its key with a local one, whose entry stays.
    CUtilThreadSafeLock lock(g_OpenDocuments);
    if (IsInFileMap())
        g_OpenDocuments.RemoveKey(m_FileDesc.GetKey());
}

bool CVantorDoc::IsBusy() const
{
    return m_nBusy > 0 || t_awaitedDocument == this;
}

bool CVantorDoc::WriteLock(const CString& holder, bool busyWindow, LPCRECT placement)
{
    // The mark is restored rather than cleared, since waits can nest: a message served while
    // waiting for one document may wait for another.
    const CVantorDoc* const outer = t_awaitedDocument;
    t_awaitedDocument = this;
    const bool locked = CUtilThreadSafeReadWriteCriticalSection::WriteLock(holder, busyWindow, placement);
    t_awaitedDocument = outer;
    return locked;
}

bool CVantorDoc::InitializeContents()
{
    // Set before the parts exist, so IsInitialized is already true during the load and does not
    // tell that it has finished.
    m_bInitialized = true;
    const CVantorDocPartFactories& factories = GetDocPartFactories();
    m_pConstraints = factories.constraints != nullptr ? factories.constraints(*this) : std::make_unique<CVantorDocConstraints>();
    m_pOptions = factories.options != nullptr ? factories.options(*this) : std::make_unique<CVantorDocOptions>();
    m_pReportData = factories.reportRows != nullptr ? factories.reportRows(*this) : std::make_unique<CVantorDocPart>();
    LoadFromContainer();
    m_pReportData->AfterLoad();
    if (CVantorAppThread* thread = GetCurrentVantorAppThread())
        thread->SetVocabularyVariant(m_pSchool->m_type);
    return !m_Container.HasUnreadablePart();
}

// Takes no lock itself; the caller holds the one on g_OpenDocuments. Comparing the pointer tells
// this document from another under the same key.
bool CVantorDoc::IsInFileMap()
{
    void* found = nullptr;
    return g_OpenDocuments.Lookup(m_FileDesc.GetKey(), found) && found == this;
}

void CVantorDoc::AddAppThread(CVantorAppThread& thread)
{
    thread.SetDocument(this);
    if (thread.GetThreadId() == GetCurrentThreadId())
        SetSchedDocument(this);
    CUtilThreadSafeLock lock(m_AppThreads);
    m_AppThreads.push_back(&thread);
}

// The answer stays valid only while the caller holds the lock on g_OpenDocuments, under which
// GetOrCreateDocument adds threads.
bool CVantorDoc::RemoveAppThread(CVantorAppThread& thread)
{
    CUtilThreadSafeLock lock(m_AppThreads);
    std::erase(m_AppThreads, &thread);
    return m_AppThreads.empty();
}

void CVantorDoc::HandOnKeptWork(const CVantorAppThread& leaving)
{
    // Stays 0 when no other thread shows the document; the kept work is then not handed on.
    DWORD heir = 0;
    {
        CUtilThreadSafeLock lock(m_AppThreads);
        const auto other = std::ranges::find_if(
            m_AppThreads, [&leaving](const CVantorAppThread* thread) { return thread != &leaving; });
        if (other != m_AppThreads.end())
            heir = (*other)->GetThreadId();
    }
    // The journal's lock is a leaf of its own: it is not taken under the threads' list.
    if (heir != 0)
        m_Undo.HandOnKeptWork(leaving.GetThreadId(), heir);
}

bool CVantorDoc::HasAppThread(const CVantorAppThread& thread)
{
    CUtilThreadSafeLock lock(m_AppThreads);
    return std::ranges::find(m_AppThreads, &thread) != m_AppThreads.end();
}

void CVantorDoc::SetModified(int part, int state, const CDataObj& obj)
{
    // kAllParts is -1 and no index, so freezes are tested for single parts only, and a call for
    // all parts writes frozen ones too. A frozen part returns here before its day is marked.
    if (part != kAllParts && m_ModifiedFrozen[part] != 0)
        return;
    if (state == 0 && part == kAllParts) {
        m_pSchool->ClearModified();
        if (m_pOptions != nullptr)
            m_pOptions->SetModified(false, true);
    }
    if (part == kAllParts)
        std::ranges::for_each(m_Modified, [state](std::atomic<int>& modified) { modified = state; });
    else
        m_Modified[part] = state;
    // Only state 1 marks the day; any other value clears its mark, even a nonzero one that leaves
    // the part modified.
    if (CObjDay* day = CObjDay::FromRef(obj))
        day->m_schedModified = state == 1;
}

// A single part answers its stored state, all parts together just 0 or 1: a part set to 2 reads 2
// alone and 1 under kAllParts.
int CVantorDoc::IsModified(int part) const
{
    if (part != kAllParts)
        return m_Modified[part];
    const bool anyPart = std::ranges::any_of(m_Modified, [](const std::atomic<int>& modified) { return modified != 0; });
    return anyPart || m_pSchool->NeedsSave() || (m_pOptions != nullptr && m_pOptions->IsModified());
}

void CVantorDoc::FreezeModified(int part)
{
    // A count, so freezes nest: after two freezes, one thaw still leaves the part frozen.
    ++m_ModifiedFrozen[part];
}

void CVantorDoc::ThawModified(int part)
{
    --m_ModifiedFrozen[part];
}

bool CVantorDoc::IsViewOnly() const
{
    return !m_pSchool->IsCurrentMode();
}
