/*
 * Empties the list and its map together, so that no map entry outlives its copy.
 */
#include "model/temporary/ListTempActivities.h"

void CListTempActivities::RemoveAll()
{
    CList<CObjTempActivity>::RemoveAll();
    m_map.RemoveAll();
}
