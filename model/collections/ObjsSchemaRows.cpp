/*
 * Turns each entry of a schema table into a row owned by the collection, under the collection's
 * own item kind.
 */
#include "model/collections/ObjsSchemaRows.h"

#include "foundation/data/DataStringID.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"

#include <memory>

void AddSchemaRows(CObjs& objs, std::span<const CObjsSchemaRow> rows)
{
    for (const CObjsSchemaRow& row : rows) {
        const CDataStringID caption =
            row.captionKind != 0 ? CDataStringID(row.caption, L" ", row.captionKind) : CDataStringID(row.caption);
        // Appending keeps the table order, and calls for several tables continue one after the
        // other in the same schema.
        objs.m_infos.Add(std::make_unique<CObjPropertyInfo>(row.propId, objs.m_nItemKind, row.key, caption,
                                                            CDataStringTipID(row.tip), row.attr, row.refKind, row.flags,
                                                            nullptr, row.width, false));
    }
}
