#include "model/ObjPropertyInfo.h"

#include "model/ObjProperty.h"


namespace {

constexpr int kKindPropertyInfo = 21;
constexpr int kPropName = 246;
constexpr int kFirstExtraId = 298;

// The edit mode of a row given none: single values 1, lists 2.
int DefaultRowFlags(int valueType)
{
    switch (valueType) {
    case PROP_TYPE_BOOL:
    case PROP_TYPE_OBJ:
    case PROP_TYPE_ENUM:
        return 1;
    case PROP_TYPE_OBJS:
    case PROP_TYPE_OBJS_MAP:
        return 2;
    default:
        return 0;
    }
}

}  // namespace

CObjPropertyInfo::CObjPropertyInfo(int propId, int ownerKind, const CString& key, const CDataStringID& caption,
                                   const CDataStringTipID& tip, const CString& attr, int refKind, int refFlags,
                                   CDataTree* choices, const CString& width, bool hidden)
    : CObj(kKindPropertyInfo)
    , m_nOwnerKind(ownerKind)
    , m_caption(caption)
    , m_tip(tip)
    , m_strAttr(attr)
    , m_nRefKind(refKind)
    , m_pChoices(choices)
    , m_bHidden(hidden)
    , m_defaultWidth(kPropName, width)
{
    m_strId = key;
    SetPropertyId(propId);
    m_nRefFlags = refFlags != 0 ? refFlags : DefaultRowFlags(m_nValueType);
}

CObjPropertyInfo::CObjPropertyInfo(int propId, int ownerKind, const CString& key, const CDataStringID& caption,
                                   const CString& attr, int refKind, int refFlags, CDataTree* choices,
                                   const CString& width, bool hidden)
    : CObjPropertyInfo(propId, ownerKind, key, caption, CDataStringTipID(0), attr, refKind, refFlags, choices, width,
                       hidden)
{
}

void CObjPropertyInfo::SetPropertyId(int propId)
{
    m_nPropertyId = propId;
    m_nValueType = GetPropertyValueType(propId);
    m_bExtra = propId >= kFirstExtraId;
}

CDataStringID CObjPropertyInfo::GetCaption() const
{
    return !m_strCaption.IsEmpty() ? CDataStringID(m_strCaption) : m_caption;
}

bool CObjPropertyInfo::HasColWidth(int propId) const
{
    if (m_bHidden)
        return false;
    if (m_defaultWidth.IsSet() && (propId == -1 || propId == m_defaultWidth.m_nPropertyId))
        return true;
    for (int i = 0; i < m_colWidths.GetCount(); ++i) {
        const CObjPropertyColWidth& entry = *m_colWidths.GetPtrAt(i);
        if ((propId == -1 || entry.m_nPropertyId == propId) && entry.IsSet())
            return true;
    }
    return false;
}
