#include "document/VantorDoc.h"

#include "model/ObjActivity.h"
#include "model/temporary/ListTempActivities.h"
#include "schedule/SchedCell.h"

CObjActivity* CVantorDoc::NewActivity(const CDataObjs& /*objects*/, const CDataObjs& /*extra*/, bool /*lengthIsTime*/,
                                      int /*count*/, bool /*markOpenKinds*/)
{
    return nullptr;
}

CObjActivity* CVantorDoc::NewChangeActivity(const CDataObjs& /*objects*/, const CDataObjs& /*extra*/,
                                            bool /*lengthIsTime*/, int /*count*/)
{
    return nullptr;
}

CObjActivity* CVantorDoc::NewActivityFromCell(const CSchedCell& /*cell*/, bool /*takeCellObjects*/,
                                              const CDataObjs* /*objects*/)
{
    return nullptr;
}

CObjActivity* CVantorDoc::NewChangeActivityFromCell(const CSchedCell& /*cell*/)
{
    return nullptr;
}

CObjActivity* CVantorDoc::CopyActivityWithSet(const CDataObj& /*activity*/, CMapPtrToPtr* /*copies*/,
                                              const CString& /*setName*/, const CDataObj& /*set*/)
{
    return nullptr;
}

CObjTempActivity* CVantorDoc::FindOrAddTempActivity(const CDataObj& /*activity*/, CListTempActivities* /*temps*/,
                                                    bool /*mark*/)
{
    return nullptr;
}

void CVantorDoc::SetChainCandidates(CSchedCellPtr& chain, int kind, const CDataObjs& candidates,
                                    CListTempActivities& temps)
{
    for (CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next)
        SetCellCandidates(*cell, kind, candidates, temps);
}
