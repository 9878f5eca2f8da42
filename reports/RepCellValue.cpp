/*
 * Finds a value by a probe entry that carries only the id.
 */
#include "reports/RepCellValue.h"

CRepCellValue* CRepCellValues::FindValue(int propId)
{
    return propId != 0 ? Lookup(CRepCellValue(propId)) : nullptr;
}
