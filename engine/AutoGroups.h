#pragma once
// The engine's registry of groups: by id, and by member key, where groups of the same records are
// found again. It owns the groups. Ids come from one process-wide counter, never reset, that engines
// built on several threads at once share.

#include "engine/AutoGroup.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class CAutoGroups {
public:
    explicit CAutoGroups(CAutoEngine* engine) : m_pEngine(engine) {}
    CAutoGroups(const CAutoGroups&) = delete;
    CAutoGroups& operator=(const CAutoGroups&) = delete;
    virtual ~CAutoGroups() { RemoveAll(); }

    // An id taken now for a group that may be made later with it: groups kept from candidates found
    // one by one stand where the first of them was found.
    static int ReserveID();
    CAutoGroup* CreateGroup(CString name, int objectKind, const CDataObjs& objects, int id = ReserveID());
    // The group of exactly these records, the longer name kept; made with them as firm members when
    // there is none. With namedAfter, the name is that record's, formatted only when asked.
    CAutoGroup* FindOrCreate(const std::vector<CAutoIDInfo*>& records, const CString& name, int objectKind,
                             const CDataObjs& objects, const CAutoIDInfo* namedAfter = nullptr);
    void RemoveGroup(CAutoGroup* group);
    void RemoveAll();

    CAutoGroup* Find(int id);
    // Every group, in the order of their ids.
    template <class Visit>
    void ForEach(Visit visit)
    {
        for (auto& [id, group] : m_groups)
            visit(group);
    }
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (const auto& [id, group] : m_groups)
            visit(group);
    }
    int GetCount() const { return static_cast<int>(m_groups.size()); }
    // The groups filed under the key, in filing order.
    const std::vector<CAutoGroup*>* FindKey(const CString& key) const;

private:
    CAutoEngine* m_pEngine;
    // Each group in its node: one allocation for each of tens of thousands.
    std::map<int, CAutoGroup> m_groups;
    // Each key's text as a view of the text of the first group filed under it. A neighbourhood's key
    // lists hundreds of records: the map keeps no copy of its own.
    std::map<std::wstring_view, std::vector<CAutoGroup*>> m_keys;
};
