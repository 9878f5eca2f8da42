/*
 * Owns the property formats of one object kind in a map by property id. Each sits behind its own
 * pointer, so its address holds while others are added. Clearing, copying over or pruning destroys
 * formats that the places of the owning cell format may still point at, so that cell format has to
 * be arranged again before its places are used.
 */
#include "options/OptFormatTextCellObj.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"

#include <algorithm>

COptFormatTextCellObj& COptFormatTextCellObj::operator=(const COptFormatTextCellObj& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

// Must not be given this object itself, whose formats are destroyed first. The new formats are
// made with this object's kind and then take the other's values.
void COptFormatTextCellObj::CopyFrom(const COptFormatTextCellObj& other)
{
    RemoveAll();
    m_colorEffect = other.m_colorEffect;
    for (const auto& [id, format] : other.m_properties)
        GetPropertyFormat(id, true)->CopyValues(*format);
}

COptFormatTextCellProperty* COptFormatTextCellObj::GetPropertyFormat(int propId, bool create)
{
    const auto found = m_properties.find(propId);
    if (found != m_properties.end())
        return found->second.get();
    if (!create)
        return nullptr;
    auto& made = m_properties[propId];
    made = std::make_unique<COptFormatTextCellProperty>(m_kind, propId);
    return made.get();
}

const COptFormatTextCellProperty* COptFormatTextCellObj::FindPropertyFormat(int propId) const
{
    const auto found = m_properties.find(propId);
    return found != m_properties.end() ? found->second.get() : nullptr;
}

void COptFormatTextCellObj::RemoveAll()
{
    m_properties.clear();
}

void COptFormatTextCellObj::RemoveStaleProperties()
{
    CObjInstitution* school = GetCurrentSchool();
    const CObjs* objs = school != nullptr ? school->GetObjs(m_kind) : nullptr;
    std::erase_if(m_properties, [objs](const auto& entry) {
        // Without an institution or a collection for the kind, everything but the count goes.
        return entry.first != kPropCount && (objs == nullptr || objs->m_infos.Find(entry.first) == nullptr);
    });
}

const COptFormatTextCellProperty* COptFormatTextCellObj::GetFirstVisibleProperty(bool includeColor) const
{
    for (const auto& [id, format] : m_properties)
        if (format->m_visible && (includeColor || id != kPropColor))
            return format.get();
    return nullptr;
}

void COptFormatTextCellObj::HideAllProperties()
{
    // The formats keep their other settings and stay in their places until the next Arrange.
    ForEachProperty([](COptFormatTextCellProperty& format) { format.m_visible = false; });
}
