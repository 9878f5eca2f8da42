#pragma once
// The schema rows of the calendar's collections, written as tables: each row's id, key, XML attribute,
// caption and tip phrases (0: no tip), referenced kind, reference flags and default width.

#include "foundation/data/DataStringID.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"

#include <cstddef>
#include <memory>

struct CalendarSchemaRow {
    int propId;
    const wchar_t* key;
    const wchar_t* attr;
    int caption;
    int tip;
    int refKind;
    int refFlags;
    const wchar_t* width;
};

template <std::size_t N>
void AddCalendarRows(CObjs& objs, const CalendarSchemaRow (&rows)[N])
{
    for (const CalendarSchemaRow& row : rows) {
        objs.m_infos.Add(std::make_unique<CObjPropertyInfo>(row.propId, objs.m_nItemKind, row.key, row.caption,
                                                            CDataStringTipID(row.tip), row.attr, row.refKind,
                                                            row.refFlags, nullptr, row.width, false));
    }
}
