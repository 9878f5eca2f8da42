/*
 * Passes the call, arguments unchanged, to the document held by reference, which fills the
 * statistics.
 */
#include "document/VantorDocStatsFiller.h"

#include "document/VantorDoc.h"

void CVantorDocStatsFiller::FillDayStats(const CSchedCell& first, const CDataObj& object, CSchedObjectStats& stats,
                                         bool wholeChain)
{
    m_document.FillDayStats(first, object, stats, wholeChain);
}
