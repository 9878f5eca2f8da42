#pragma once
// The temporary activities that one operation of a timetable view makes, held by value, with the map
// beside them from each source activity to its copy; the map's count is the number of copies.

#include "model/temporary/ObjTempActivity.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/Map.h"

class CListTempActivities : public CList<CObjTempActivity> {
public:
    CListTempActivities() : CList<CObjTempActivity>(10) {}

    // Destroys every copy and empties the map.
    void RemoveAll();

    // From each source activity to its copy in the list; it goes before the list does.
    CMapPtrToPtr m_map{10};
};
