#pragma once
// The properties pane's history behind its Back and Forward buttons: one line of at most ten
// selections and the position of the one shown. Recording while the position is not on the last entry
// cuts off what Forward could reach. Used on the pane's UI thread.

#include "schedule/browse/SchedPropBrowse.h"

#include <deque>

class CVantorPropertyHistory {
public:
    static constexpr int kMaxEntries = 10;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool HasPosition() const { return m_position >= 0; }
    bool CanGoBack() const { return m_position > 0; }
    bool CanGoForward() const { return HasPosition() && m_position < GetCount() - 1; }
    // The entry at the position; null without one.
    const CSchedPropBrowse* GetCurrent() const;
    const CSchedPropBrowse& GetAt(int index) const { return m_entries[static_cast<size_t>(index)]; }
    int GetPosition() const { return m_position; }

    // A copy after the position (at the end without one) becomes the position; the entries after it
    // go, and the oldest beyond ten.
    void Record(const CSchedPropBrowse& selection);
    // The position moves one entry unless it stands at that end; the entry then at the position.
    const CSchedPropBrowse* GoBack();
    const CSchedPropBrowse* GoForward();

private:
    std::deque<CSchedPropBrowse> m_entries;
    int m_position = -1;
};
