#pragma once
// What the combinations search asks of the combinations window that starts it: the window's current
// search id, the two messages it posts to the window from its worker (each posted only while the
// window exists; the window deletes the record of a found combination), the window's thumbnails and
// hidden grid taking the search on and letting it go, and the view's enrolment with progress, which
// Apply runs inside the window's step. The combinations window answers; tests, with one of their own.

#include "foundation/data/DataObjs.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/messages/WindowMessages.h"

class CSchedCombination;
class CSchedCombinations;

// wParam the level searched (0 to 4), -1 at the end; lParam the search id.
inline constexpr UINT WM_APP_COMBINATIONS_PROGRESS = WM_USER + 1;
// wParam a CSchedCombinationFound the window deletes; lParam 0.
inline constexpr UINT WM_APP_COMBINATION_FOUND = WM_USER + 2;

struct CSchedCombinationFound {
    int level = 0;
    int searchId = 0;
    CSchedCombination* combination = nullptr;
    int enrolmentDifference = 0;  // the timetable's met requests less the combination's
};

class CSchedCombinationsWindow {
public:
    virtual int GetSearchId() = 0;
    // From the search's worker.
    virtual void PostProgress(int level, int searchId) = 0;
    virtual void PostCombinationFound(const CSchedCombinationFound& found) = 0;
    // The search starts and ends as the owner of the window's thumbnails; a search that is not the
    // owner any more leaves the owner as it is.
    virtual void AttachSearch(CSchedCombinations& search) = 0;
    virtual void DetachSearch(CSchedCombinations& search) = 0;
    // The view's enrolment of the students, for the objects, near the rectangle.
    virtual void RunEnrollment(CDataObjs& students, const RECT& rect, const CDataObjs& objects) = 0;

protected:
    ~CSchedCombinationsWindow() = default;
};
