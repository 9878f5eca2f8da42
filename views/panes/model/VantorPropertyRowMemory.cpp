/*
 * Keeps each expanded row as a text key in a set, so a row built again from the same property id
 * and related text finds its state.
 */
#include "views/panes/model/VantorPropertyRowMemory.h"

#include "foundation/data/DataObjs.h"


CString CVantorPropertyRowMemory::MakeKey(int propId, const CDataObjs* related)
{
    CString key;
    key.Format(L"%d|%s", propId, related != nullptr ? related->GetText() : CString());
    return key;
}

bool CVantorPropertyRowMemory::IsRowExpanded(int propId, const CDataObjs* related) const
{
    return m_keys.contains(MakeKey(propId, related));
}

void CVantorPropertyRowMemory::SetRowExpanded(int propId, const CDataObjs* related, bool expanded)
{
    if (expanded)
        m_keys.insert(MakeKey(propId, related));
    else
        m_keys.erase(MakeKey(propId, related));
}

void CVantorPropertyRowMemory::ForgetRowsOfProperty(int propId)
{
    CString prefix;
    prefix.Format(L"%d|", propId);
    // The bar is part of the prefix, so forgetting property 12 compares "12|" and leaves the keys
    // of 123 alone.
    std::erase_if(m_keys, [&prefix](const CString& key) { return key.Left(prefix.GetLength()) == prefix; });
}
