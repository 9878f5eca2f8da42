#pragma once
// Which list rows of the properties pane the user left expanded, across rebuilds of its tree: a row is
// its property id with the stored text of its related objects, kept as "%d|%s" while it is expanded.
// Lives as long as the pane; rows are forgotten one property at a time.

#include "platform/mfc/values/String.h"

#include <set>

class CDataObjs;

class CVantorPropertyRowMemory {
public:
    // No list stands for a row without related objects.
    static CString MakeKey(int propId, const CDataObjs* related);

    bool IsRowExpanded(int propId, const CDataObjs* related) const;
    void SetRowExpanded(int propId, const CDataObjs* related, bool expanded);
    // Every row whose number before the first "|" is the property id; a key without "|" stays.
    void ForgetRowsOfProperty(int propId);

    const std::set<CString>& GetKeys() const { return m_keys; }

private:
    std::set<CString> m_keys;
};
