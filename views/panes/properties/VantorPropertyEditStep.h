#pragma once
// The undo step of one property edit. A call made while a step is open joins that step and begins
// and ends none; otherwise the edit's own step is begun at the first change (at once, or lazily by
// families that begin only once something really differs) and ended when the edit is done.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CSchedBrowse;
class CSchedCellPtr;
class CSchedUndo;

class CVantorPropertyEditStep {
public:
    // own: no step was open when the edit began.
    CVantorPropertyEditStep(CSchedUndo& journal, bool own, const CSchedBrowse* browse, const CString& title,
                            DWORD mask, const RECT& rect);
    // Ends a step that is still begun.
    ~CVantorPropertyEditStep();
    CVantorPropertyEditStep(const CVantorPropertyEditStep&) = delete;
    CVantorPropertyEditStep& operator=(const CVantorPropertyEditStep&) = delete;

    // Begins the own step unless it is begun; false when it cannot begin, which refuses the edit.
    // Inside an open step always true.
    bool Begin();
    // Ends the own step when it was begun, the views selecting the cells when given; false when the
    // journal took it back or found it empty.
    bool End(const CSchedCellPtr* cells = nullptr);
    bool IsRefused() const { return m_refused; }
    // The own step was begun and then ended successfully.
    bool HasEnded() const { return m_ended; }

private:
    CSchedUndo& m_journal;
    bool m_own;
    const CSchedBrowse* m_browse;
    CString m_title;
    DWORD m_mask;
    RECT m_rect;
    bool m_begun = false;
    bool m_refused = false;
    bool m_ended = false;
};
