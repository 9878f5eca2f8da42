/*
 * Turns the one-way Compare into a three-way order, and tests rows by their object or its cached
 * links.
 */
#include "views/panes/lists/PaneRowRules.h"

#include "model/Obj.h"

int ComparePaneRefs(const CDataObj& first, const CDataObj& second)
{
    return first.Compare(second) ? -1 : second.Compare(first) ? 1 : 0;
}

int ComparePaneStarts(const CSchedTime& first, const CSchedTime& second)
{
    return first.m_start == second.m_start ? 0 : first.m_start < second.m_start ? -1 : 1;
}

bool MeetsPaneObjects(const CDataObj& object, const CDataObjs& objects)
{
    if (objects.Find(object) >= 0)
        return true;
    // A reference without an object has no links, so only the direct search can match it.
    const CDataObjs* links = object.m_pObj != nullptr ? object.m_pObj->GetCachedLinks(false) : nullptr;
    return links != nullptr && links->Intersects(objects);
}
