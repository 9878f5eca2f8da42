/*
 * Finds the windows of the application threads that show this document, walks and counts them, and
 * sends operations to the views; it also turns lists of object kinds into keyword text and back. A
 * walk keeps no list between its steps: each step collects the windows afresh and resumes by
 * thread id, so threads may start or end in between.
 */
#include "document/VantorDoc.h"

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "vocabulary/KeywordTables.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {

// A position stands for the thread id it resumes at; 0 is a thread id no thread has.
POSITION PositionOfThread(DWORD threadId)
{
    // The added one keeps thread id 0 apart from a null position, which means the end: id 0
    // becomes 1, id 7 becomes 8.
    return reinterpret_cast<POSITION>(static_cast<UINT_PTR>(threadId) + 1);
}

DWORD ThreadOfPosition(POSITION pos)
{
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pos) - 1);
}

}  // namespace

// A thread that has a main window but no view yet counts as a frame and not as a view, so the two
// counts can differ.
std::vector<std::pair<DWORD, HWND>> CVantorDoc::CollectWindows(bool views)
{
    std::vector<std::pair<DWORD, HWND>> windows;
    ForEachAppThread([this, views, &windows](CVantorAppThread& thread) {
        if (thread.GetMainWnd() == nullptr || thread.GetDocument() != this)
            return;
        if (const HWND window = views ? thread.GetViewWnd() : thread.GetMainWnd())
            windows.emplace_back(thread.GetThreadId(), window);
    });
    return windows;
}

// With threads 4, 9 and 12, the first call returns the window of 4 and leaves the position at 9.
// If 9 ends before the next call, the search for the first id not below 9 finds 12. This relies on
// the ids being collected in ascending order.
HWND CVantorDoc::GetNextWnd(POSITION& pos, bool views)
{
    if (pos == nullptr)
        return nullptr;
    const DWORD from = ThreadOfPosition(pos);
    const std::vector<std::pair<DWORD, HWND>> windows = CollectWindows(views);
    const auto found = std::ranges::find_if(windows, [from](const auto& window) { return window.first >= from; });
    if (found == windows.end()) {
        // The remaining threads may have gone since the position was made, so a caller can get
        // null even from a position that was not null.
        pos = nullptr;
        return nullptr;
    }
    const auto next = found + 1;
    pos = next != windows.end() ? PositionOfThread(next->first) : nullptr;
    return found->second;
}

POSITION CVantorDoc::GetFirstViewPos()
{
    return CollectWindows(true).empty() ? nullptr : PositionOfThread(0);
}

HWND CVantorDoc::GetNextViewWnd(POSITION& pos)
{
    return GetNextWnd(pos, true);
}

POSITION CVantorDoc::GetFirstFramePos()
{
    return CollectWindows(false).empty() ? nullptr : PositionOfThread(0);
}

HWND CVantorDoc::GetNextFrameWnd(POSITION& pos)
{
    return GetNextWnd(pos, false);
}

int CVantorDoc::CountViews()
{
    return static_cast<int>(CollectWindows(true).size());
}

int CVantorDoc::CountFrames()
{
    return static_cast<int>(CollectWindows(false).size());
}

// Counts across all documents, unlike CountFrames. The set counts a window once even if several
// threads name it, and IsWindow drops handles whose window is already destroyed.
int CVantorDoc::CountAppThreadWindows()
{
    std::set<HWND> windows;
    ForEachAppThread([&windows](CVantorAppThread& thread) {
        const HWND window = thread.GetMainWnd();
        if (window != nullptr && IsWindow(window))
            windows.insert(window);
    });
    return static_cast<int>(windows.size());
}

void CVantorDoc::SendToViews(int operation, std::initializer_list<void*> slots)
{
    // Sent outside the map's lock: a view's thread may be registering a worker of its own meanwhile.
    for (const auto& [threadId, view] : CollectWindows(true)) {
        // Made anew for each view, so what one view writes into the slots does not reach the next.
        // It lives on the stack, which works because SendMessage returns only once the view has
        // handled it; a posted message would point to dead memory.
        CUtilWorkingThreadMessageData data(false, 0);
        // Slots beyond the array's size are dropped.
        std::copy_n(slots.begin(), std::min(slots.size(), data.m_slots.size()), data.m_slots.begin());
        SendMessage(view, WM_APP_THREAD_CALL, static_cast<WPARAM>(operation), reinterpret_cast<LPARAM>(&data));
    }
}

void CVantorDoc::UpdateViewsCommandState()
{
    if (CVantorDoc* document = GetCurrentDoc())
        document->SendToViews(kOpUpdateCommandState);
}

CString CVantorDoc::FormatTypeKeywords(const CDataArrMap<int>& kinds)
{
    CDataObjStrs keywords;
    keywords.SetFlags(CDataObjStrs::kCommaJoins);
    for (int i = 0; i < kinds.GetCount(); ++i)
        keywords.Add(g_strObjKindKeywords.GetKeyword(kinds.GetAt(i)));
    return keywords.Format(g_DefaultTextFormat);
}

CDataArrMap<int> CVantorDoc::ParseTypeKeywords(const CString& text)
{
    // No kind is INT_MIN, so the -1 of an unknown keyword stays in the list.
    CDataArrMap<int> kinds(0, std::numeric_limits<int>::min());
    const CDataObjStrs keywords(text);
    for (int i = 0; i < keywords.GetCount(); ++i)
        kinds.Add(ObjKindFromKeyword(keywords.GetPtrAt(i)->m_strText));
    return kinds;
}
