#pragma once
// The document's filler of cell statistics, which the schedules reach through the document seam: it
// hands each request to the document that owns it.

#include "schedule/cells/SchedCellStats.h"

class CVantorDoc;

class CVantorDocStatsFiller final : public CSchedStatsFiller {
public:
    explicit CVantorDocStatsFiller(CVantorDoc& document) : m_document(document) {}

    void FillDayStats(const CSchedCell& first, const CDataObj& object, CSchedObjectStats& stats,
                      bool wholeChain) override;

private:
    CVantorDoc& m_document;
};
