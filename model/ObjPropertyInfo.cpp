#include "model/ObjPropertyInfo.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/LeadingNumber.h"
#include "model/ObjProperty.h"

namespace {

// The element of a row is named after the items of the schema-rows collection.
constexpr const wchar_t* kRowTag = L"propertyinfo";
constexpr const wchar_t* kAttrKey = L"i";
constexpr const wchar_t* kAttrDeleted = L"x";
constexpr const wchar_t* kAttrEnabled = L"en";
constexpr const wchar_t* kAttrCaption = L"N";
constexpr const wchar_t* kAttrXmlName = L"X";
constexpr const wchar_t* kAttrWidth = L"C";

// The attribute's text, or null when the element has none.
LPCTSTR Attribute(CDataXml::xml_node element, LPCTSTR name)
{
    return CDataXml::xml_attribute(element.find_attribute_record(name)).value_or_null();
}

void SetAttribute(CDataXml::xml_node element, LPCTSTR name, const CString& text)
{
    element.get_attribute_or_add(name).set_value(text);
}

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
    m_bExtra = propId >= kPropFirstExtra;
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

int CObjPropertyInfo::GetTextOptions() const
{
    return (m_bZeroIsInfinite ? CObjProperty::kTextWriteZero : 0) | (m_bNegativeIsInfinite ? CObjProperty::kTextFromZero : 0);
}

void CObjPropertyInfo::CopyFrom(const CObjPropertyInfo& other)
{
    if (&other == this)
        return;
    m_nOwnerKind = other.m_nOwnerKind;
    SetPropertyId(other.m_nPropertyId);
    m_bEnabled = other.m_bEnabled;
    m_bExcluded = other.m_bExcluded;
    m_caption = other.m_caption;
    m_tip = other.m_tip;
    m_strCaption = other.m_strCaption;
    m_strAttr = other.m_strAttr;
    m_nRefKind = other.m_nRefKind;
    m_nRefFlags = other.m_nRefFlags;
    m_bExtra = other.m_bExtra;
    m_pChoices = other.m_pChoices;
    m_bZeroIsInfinite = other.m_bZeroIsInfinite;
    m_bNegativeIsInfinite = other.m_bNegativeIsInfinite;
    m_bZeroIsEmpty = other.m_bZeroIsEmpty;
    m_bAlwaysEnabled = other.m_bAlwaysEnabled;
    m_bReadOnly = other.m_bReadOnly;
    m_bComputed = other.m_bComputed;
    m_nColumnStyle = other.m_nColumnStyle;
    m_nQuantityProperty = other.m_nQuantityProperty;
    m_bHidden = other.m_bHidden;
    m_defaultWidth = other.m_defaultWidth;
}

void CObjPropertyInfo::ReadXml(CDataXml::xml_node element)
{
    const LPCTSTR key = Attribute(element, kAttrKey);
    if (key != nullptr && *key != 0)
        m_strId = key;
    const LPCTSTR deleted = Attribute(element, kAttrDeleted);
    m_deleted = deleted != nullptr && ReadLeadingInt(deleted) != 0;
    const LPCTSTR enabled = Attribute(element, kAttrEnabled);
    m_bEnabled = enabled == nullptr || ReadLeadingInt(enabled) != 0;
    if (const LPCTSTR caption = Attribute(element, kAttrCaption))
        m_strCaption = caption;
    const LPCTSTR attr = Attribute(element, kAttrXmlName);
    if (attr != nullptr && *attr != 0)
        m_strAttr = attr;
    if (const LPCTSTR width = Attribute(element, kAttrWidth)) {
        CString text(width);
        text.Trim();
        m_defaultWidth.Parse(text);
    }
}

void CObjPropertyInfo::WriteXml(CDataXml::xml_node element)
{
    element.set_name(kRowTag);
    SetAttribute(element, kAttrKey, m_strId);
    if (m_deleted)
        SetAttribute(element, kAttrDeleted, L"1");
    SetAttribute(element, kAttrEnabled, m_bEnabled ? L"1" : L"0");
    SetAttribute(element, kAttrCaption, m_strCaption);
    SetAttribute(element, kAttrXmlName, m_strAttr);
    SetAttribute(element, kAttrWidth, m_defaultWidth.Format());
}
