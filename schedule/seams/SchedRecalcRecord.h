#pragma once
// The reference count of a recalculation's record, shared by the thread that runs it and the views
// told of it: the last Release deletes the record.

#include <atomic>

class CSchedRecalcRecord {
public:
    void AddRef() { m_references.fetch_add(1, std::memory_order_relaxed); }
    // True when this was the last reference, which deleted the record.
    bool Release()
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return false;
        delete this;
        return true;
    }

protected:
    // No reference yet: the first holder takes one.
    CSchedRecalcRecord() = default;
    CSchedRecalcRecord(const CSchedRecalcRecord&) = delete;
    CSchedRecalcRecord& operator=(const CSchedRecalcRecord&) = delete;
    virtual ~CSchedRecalcRecord() = default;

private:
    std::atomic<long> m_references{0};
};
