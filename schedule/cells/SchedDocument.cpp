/*
 * Keeps two raw, unowned pointers per thread: the installed document and the outermost living
 * memo. Lookups go through the memo first and ask the document only on a miss.
 */
#include "schedule/cells/SchedDocument.h"

namespace {

thread_local CSchedDocument* t_schedDocument = nullptr;
thread_local CSchedSourceDaysMemo* t_sourceDaysMemo = nullptr;

}  // namespace

void SetSchedDocument(CSchedDocument* document)
{
    t_schedDocument = document;
}

CSchedDocument* GetSchedDocument()
{
    return t_schedDocument;
}

CSchedSourceDaysMemo::CSchedSourceDaysMemo() : m_outermost(t_sourceDaysMemo == nullptr)
{
    if (m_outermost)
        t_sourceDaysMemo = this;
}

CSchedSourceDaysMemo::~CSchedSourceDaysMemo()
{
    // An inner memo must leave the pointer alone, since the outermost is still answering.
    if (m_outermost)
        t_sourceDaysMemo = nullptr;
}

const CDataObjs& CSchedSourceDaysMemo::GetSourceDays(const CDataObj& day)
{
    static const CDataObjs none;
    CSchedDocument* document = t_schedDocument;
    CSchedSourceDaysMemo* memo = t_sourceDaysMemo;
    if (document == nullptr || memo == nullptr)
        return none;
    if (memo->m_first.has_value() && memo->m_first->first == day.m_pObj)
        return memo->m_first->second;
    for (const auto& [kept, sources] : memo->m_days) {
        if (kept == day.m_pObj)
            return sources;
    }
    // Asking may read a source day, which may keep answers of its own first.
    CDataObjs sources = document->GetSourceDays(day);
    // Tested only after the call: if reading day A's sources stored day B here meanwhile, A goes
    // to the list, and references to B stay valid.
    if (!memo->m_first.has_value())
        return memo->m_first.emplace(day.m_pObj, std::move(sources)).second;
    return memo->m_days.emplace_back(day.m_pObj, std::move(sources)).second;
}
