#pragma once
// One run of the change tracking: the objects marked for it with the changes days to work out again,
// and the title its progress shows. The tracker and every view it tells of the result share the
// record by a count of references; the last release deletes it.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/String.h"
#include "schedule/seams/SchedRecalcRecord.h"

#include <map>
#include <memory>

class CObj;

class CSchedChangesRecalcData : public CSchedRecalcRecord {
public:
    struct CObjectEntry {
        CDataObj m_object;
        CDataObjs m_days;  // each changes day once
        bool m_allDays = false;
        bool m_done = false;  // recalculated in this run
    };

    explicit CSchedChangesRecalcData(const CString& title) : m_title(title) {}
    CSchedChangesRecalcData(const CSchedChangesRecalcData&) = delete;
    CSchedChangesRecalcData& operator=(const CSchedChangesRecalcData&) = delete;

    void Clear() { m_entries.clear(); }
    // Null for the empty reference, and when missing unless create.
    CObjectEntry* GetEntry(const CDataObj& obj, bool create);
    bool IsMarked(const CDataObj& obj, const CDataObj& day) const;
    // The other's days and all-days marks join this record's entries.
    void Merge(const CSchedChangesRecalcData& other);

    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // In the order of the objects' addresses.
    template <class Visit>
    void ForEachEntry(Visit visit)
    {
        for (auto& [obj, entry] : m_entries)
            visit(*entry);
    }
    const CString& GetTitle() const { return m_title; }

    int m_nesting = 1;  // the BeginRecalc calls still open

protected:
    // Only Release deletes it.
    virtual ~CSchedChangesRecalcData() = default;

private:
    std::map<CObj*, std::unique_ptr<CObjectEntry>> m_entries;
    CString m_title;
};
