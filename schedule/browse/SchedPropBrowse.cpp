/*
 * Describes a selection of one kind with its objects, filter, browse and two holders of cells. The
 * constructors for new selections delegate to the one taking only a kind, which starts both
 * holders without cells, and then fill in their part. Copy construction does the same and leaves
 * the rest to operator=, so a new member must be added there to be copied.
 */
#include "schedule/browse/SchedPropBrowse.h"

CSchedPropBrowse::CSchedPropBrowse(int kind) : m_kind(kind), m_cells(nullptr, true), m_secondCells(nullptr, true) {}

CSchedPropBrowse::CSchedPropBrowse(int kind, const CDataObjs& objects) : CSchedPropBrowse(kind)
{
    m_objects = objects;
}

CSchedPropBrowse::CSchedPropBrowse(int kind, CSchedSelectionItem* ownerItem) : CSchedPropBrowse(kind)
{
    m_ownerItem = ownerItem;
}

CSchedPropBrowse::CSchedPropBrowse(int kind, const CSchedBrowse& browse, const CDataObjs& objects,
                                   const CSchedFilter& filter, const CSchedCell* firstCell)
    : CSchedPropBrowse(kind)
{
    // The browse's history, saved selection and scroll position do not come along.
    m_browse = browse;
    m_objects = objects;
    m_filter = filter;
    m_cells.SetCells(firstCell);
}

CSchedPropBrowse::CSchedPropBrowse(const CSchedPropBrowse& other) : CSchedPropBrowse(other.m_kind)
{
    *this = other;
}

CSchedPropBrowse& CSchedPropBrowse::operator=(const CSchedPropBrowse& other)
{
    if (&other == this)
        return *this;
    m_kind = other.m_kind;
    m_objects = other.m_objects;
    m_secondObjects = other.m_secondObjects;
    m_cells.SetCells(other.m_cells.GetFirst());
    m_filter = other.m_filter;
    m_ownerItem = other.m_ownerItem;
    m_browse = other.m_browse;
    m_index = other.m_index;
    m_secondCells.SetCells(other.m_secondCells.GetFirst());
    return *this;
}

bool CSchedPropBrowse::operator==(const CSchedPropBrowse& other) const
{
    // m_index is copied but not compared. The browses compare with their owners, where one without
    // an owner matches any.
    return m_kind == other.m_kind && m_objects == other.m_objects && m_secondObjects == other.m_secondObjects
        && m_filter == other.m_filter && m_ownerItem == other.m_ownerItem && m_browse == other.m_browse
        && m_cells.IsEqual(other.m_cells) && m_secondCells.IsEqual(other.m_secondCells);
}
