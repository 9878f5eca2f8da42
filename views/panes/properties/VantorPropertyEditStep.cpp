/*
 * Begins and ends the journal's step for an edit, doing neither while an outer step is open.
 */
#include "views/panes/properties/VantorPropertyEditStep.h"

#include "document/SchedUndo.h"

CVantorPropertyEditStep::CVantorPropertyEditStep(CSchedUndo& journal, bool own, const CSchedBrowse* browse,
                                                 const CString& title, DWORD mask, const RECT& rect)
    : m_journal(journal), m_own(own), m_browse(browse), m_title(title), m_mask(mask), m_rect(rect)
{
}

CVantorPropertyEditStep::~CVantorPropertyEditStep()
{
    if (m_begun)
        End();
}

bool CVantorPropertyEditStep::Begin()
{
    if (!m_own || m_begun)
        return true;
    // A refusal sticks: later calls fail without asking the journal again.
    if (m_refused)
        return false;
    m_begun = m_journal.BeginStep(m_browse, m_title, m_mask, m_rect);
    m_refused = !m_begun;
    return m_begun;
}

bool CVantorPropertyEditStep::End(const CSchedCellPtr* cells)
{
    if (!m_begun)
        return false;
    // Cleared before the journal call, so the destructor cannot end the same step twice.
    m_begun = false;
    m_ended = m_journal.EndStep(true, cells);
    return m_ended;
}
