#include "model/ObjPropertyInfo.h"

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/LeadingNumber.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyKeys.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjUndoJournal.h"

#include <utility>

namespace {

constexpr const wchar_t* kRowTag = L"p";
constexpr const wchar_t* kAttrKey = L"i";
constexpr const wchar_t* kAttrDeleted = L"x";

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

// The place of a shown property among a column's widths: the parents first, then the short name, then
// the properties by their rows in the referenced kind's schema; -1 for a property without a row.
int WidthRank(int shownPropId, const CObjPropertyInfos* schema)
{
    if (shownPropId == kPropParents)
        return -2;
    if (shownPropId == kPropShortName || schema == nullptr)
        return -1;
    return schema->IndexOf(shownPropId);
}

CString Trimmed(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    return trimmed;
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

CObjPropertyInfo::~CObjPropertyInfo() = default;

void CObjPropertyInfo::SetPropertyId(int propId)
{
    m_nPropertyId = propId;
    m_nValueType = GetPropertyValueType(propId);
    m_bExtra = propId >= kPropFirstExtra;
}

CDataStringID CObjPropertyInfo::GetCaption() const
{
    return !m_strCaption.IsEmpty() && !HasVocabularyCaption() ? CDataStringID(m_strCaption) : m_caption;
}

bool CObjPropertyInfo::HasVocabularyCaption() const
{
    const CObjInstitution* school = GetCurrentSchool();
    return school != nullptr && school->HasOwnCaption(m_caption);
}

int CObjPropertyInfo::GetTextOptions() const
{
    return (m_bZeroIsInfinite ? CObjProperty::kTextWriteZero : 0)
        | (m_bNegativeIsInfinite ? CObjProperty::kTextFromZero : 0);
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

CString CObjPropertyInfo::GetColWidthText(int propId) const
{
    if (propId == m_defaultWidth.m_nPropertyId)
        return m_defaultWidth.Format();
    const CObjPropertyColWidth* entry = m_colWidths.Lookup(CObjPropertyColWidth(propId));
    return entry != nullptr ? entry->Format() : CString();
}

void CObjPropertyInfo::SetColWidthText(const CString& width, int propId)
{
    const CString text = Trimmed(width);
    if (propId == m_defaultWidth.m_nPropertyId) {
        m_defaultWidth.Parse(text);
        return;
    }
    if (text.IsEmpty()) {
        m_colWidths.Remove(CObjPropertyColWidth(propId));
    } else if (CObjPropertyColWidth* entry = m_colWidths.Lookup(CObjPropertyColWidth(propId))) {
        entry->Parse(text);
    } else {
        m_colWidths.Add(CObjPropertyColWidth(propId, text));
    }
    SortColWidths();
}

CString CObjPropertyInfo::GetOtherColWidthsText(int propId, const CString& width) const
{
    CDataObjStrs items;
    const auto addItem = [this, &items](int shownPropId, const CString& text) {
        const CString key = GetPropertyKey(m_nRefKind, shownPropId, 0, true);
        if (!key.IsEmpty())
            items.Add(CDataObjStr(key + L":" + text));
    };
    for (int i = 0; i < m_colWidths.GetCount(); ++i) {
        const CObjPropertyColWidth& entry = *m_colWidths.GetPtrAt(i);
        if (entry.m_nPropertyId != propId)
            addItem(entry.m_nPropertyId, entry.Format());
    }
    if (propId != 0 && !width.IsEmpty())
        addItem(propId, width);
    return items.Format(g_DefaultTextFormat);
}

void CObjPropertyInfo::SetOtherColWidthsText(const CString& text)
{
    m_colWidths.RemoveAll(true);
    const CDataObjStrs items(text);
    for (int i = 0; i < items.GetCount(); ++i) {
        const CString& item = items.GetPtrAt(i)->m_strText;
        const int colon = item.ReverseFind(L':');
        const int shownPropId = GetPropertyIdByKey(m_nRefKind, Trimmed(item.Left(colon)), 0, false);
        if (colon >= 0 && shownPropId != 0)
            m_colWidths.Add(CObjPropertyColWidth(shownPropId, Trimmed(item.Mid(colon + 1))));
    }
    SortColWidths();
}

void CObjPropertyInfo::SortColWidths()
{
    const CObjs* referenced = m_nRefKind >= 0 ? GetObjs(m_nRefKind) : nullptr;
    const CObjPropertyInfos* schema = referenced != nullptr ? &referenced->m_infos : nullptr;
    const auto before = [schema](const CObjPropertyColWidth& a, const CObjPropertyColWidth& b) {
        const int rankA = WidthRank(a.m_nPropertyId, schema);
        const int rankB = WidthRank(b.m_nPropertyId, schema);
        return rankA == -1 || rankB == -1 ? a.m_nPropertyId < b.m_nPropertyId : rankA < rankB;
    };
    // Where ids stand in for missing ranks the order is not transitive, which std::sort may not be
    // given; the few entries of a row sort by insertion.
    for (int i = 1; i < m_colWidths.GetCount(); ++i) {
        for (int j = i; j > 0 && before(*m_colWidths.GetPtrAt(j), *m_colWidths.GetPtrAt(j - 1)); --j)
            std::swap(*m_colWidths.GetPtrAt(j), *m_colWidths.GetPtrAt(j - 1));
    }
}

void CObjPropertyInfo::SetPossibleValuesText(const CString& text)
{
    m_strPossibleValues = text;
    BuildPossibleValues();
}

void CObjPropertyInfo::BuildPossibleValues()
{
    m_strPossibleValues.Trim();
    m_bValuesCheckable = false;
    if (m_strPossibleValues.IsEmpty()) {
        if (m_ownChoices) {
            m_ownChoices.reset();
            m_pChoices = nullptr;
        }
        return;
    }
    CObjInstitution* school = GetCurrentSchool();
    if (school == nullptr)
        return;
    if (m_pChoices == nullptr) {
        m_ownChoices = std::make_unique<CDataTree>(nullptr, 0);
        m_pChoices = m_ownChoices.get();
    }
    school->FillChoiceTree(*m_pChoices, GetCaption().GetText(), m_strPossibleValues);
    const CDataTreeNode* first = m_pChoices->GetRoot()->GetFirstChild();
    m_bValuesCheckable = first != nullptr && first->GetNextNode(nullptr, true, false) != nullptr
        && first->GetItem().GetStyle() == kCheckEntryStyle;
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
    m_bZeroIsInfinite = other.m_bZeroIsInfinite;
    m_bZeroIsEmpty = other.m_bZeroIsEmpty;
    m_bNegativeIsInfinite = other.m_bNegativeIsInfinite;
    m_nQuantityProperty = other.m_nQuantityProperty;
    m_bReadOnly = other.m_bReadOnly;
    m_bAlwaysEnabled = other.m_bAlwaysEnabled;
    m_modes = other.m_modes;
    m_bHidden = other.m_bHidden;
    m_bComputed = other.m_bComputed;
    m_nColumnStyle = other.m_nColumnStyle;
    m_defaultWidth = other.m_defaultWidth;
    m_ownChoices.reset();
    m_pChoices = other.OwnsPossibleValues() ? nullptr : other.m_pChoices;
    m_strPossibleValues = other.m_strPossibleValues;
    if (other.OwnsPossibleValues())
        BuildPossibleValues();
    else
        m_bValuesCheckable = other.m_bValuesCheckable;
}

void* CObjPropertyInfo::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropEnabled:
        return &m_bEnabled;
    case kPropUnlisted:
        return &m_bExcluded;
    case kPropModes:
        return &m_modes;
    case kPropXmlTag:
        return &m_strAttr;
    case kPropPossibleValues:
        return &m_strPossibleValues;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

CObjProperty& CObjPropertyInfo::GetPropertyValue(CObjProperty& out, int propId)
{
    switch (propId) {
    case kPropColWidth:
        out = CObjProperty(propId, CObjPropertyValue(GetColWidthText(kPropName)));
        return out;
    case kPropOtherColWidths:
        out = CObjProperty(propId, CObjPropertyValue(GetOtherColWidthsText()));
        return out;
    case kPropName:
        out = CObjProperty(propId, CObjPropertyValue(GetCaption().GetText()));
        return out;
    default:
        return CObj::GetPropertyValue(out, propId);
    }
}

void CObjPropertyInfo::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    CObjProperty current;
    if (GetPropertyValue(current, propId).IsEqual(value))
        return;
    if (propId == kPropEnabled) {
        bool enabled = true;
        value.CopyValueTo(&enabled);
        const bool essential = m_nPropertyId == kPropId || m_nPropertyId == kPropName || m_nPropertyId == kPropColor;
        if (!enabled && (m_bAlwaysEnabled || essential))
            return;
    }
    if (CObjUndoJournal* undo = GetCurrentUndo())
        undo->RecordObject(*this, propId);
    switch (propId) {
    case kPropColWidth:
        SetColWidthText(value.Format(g_DefaultTextFormat), kPropName);
        break;
    case kPropOtherColWidths:
        SetOtherColWidthsText(value.Format(g_DefaultTextFormat));
        break;
    case kPropName:
        m_strCaption = value.Format(g_DefaultTextFormat);
        break;
    default:
        // A row is in no collection, so the base records nothing again.
        CObj::SetPropertyValue(value);
        return;
    }
    OnPropertyChanged(propId);
}

void CObjPropertyInfo::OnPropertyChanged(int propId)
{
    CObj::OnPropertyChanged(propId);
    if (CObjs* owner = GetObjs(m_nOwnerKind)) {
        owner->m_bSchemaChanged = true;
        if (propId == kPropXmlTag)
            owner->SetModified(true);
        if (propId == kPropEnabled && m_nPropertyId == kPropCheckConflicts)
            owner->UpdateOverlapMode();
    }
    if (propId == kPropPossibleValues)
        BuildPossibleValues();
    RefreshTreeNodes();
}

void CObjPropertyInfo::ReadXml(CDataXml::xml_node element)
{
    const LPCTSTR key = element.find_attribute(kAttrKey).value_or_null();
    if (key != nullptr && *key != 0)
        m_strId = key;
    const LPCTSTR deleted = element.find_attribute(kAttrDeleted).value_or_null();
    m_deleted = deleted != nullptr && ReadLeadingInt(deleted) != 0;
    const LPCTSTR enabled = element.find_attribute(kAttrEnabled).value_or_null();
    m_bEnabled = enabled == nullptr || ReadLeadingInt(enabled) != 0;
    if (const LPCTSTR caption = element.find_attribute(kAttrCaption).value_or_null())
        m_strCaption = caption;
    const LPCTSTR attr = element.find_attribute(kAttrXmlName).value_or_null();
    if (attr != nullptr && *attr != 0)
        m_strAttr = attr;
    if (const LPCTSTR width = element.find_attribute(kAttrWidth).value_or_null())
        SetColWidthText(width, kPropName);
    if (const LPCTSTR widths = element.find_attribute(kAttrOtherWidths).value_or_null())
        SetOtherColWidthsText(widths);
    if (const LPCTSTR values = element.find_attribute(kAttrPossibleValues).value_or_null())
        SetPossibleValuesText(values);
    if (const LPCTSTR modes = element.find_attribute(kAttrModes).value_or_null()) {
        m_modes.RemoveAll(true);
        m_modes.FromText(modes, nullptr);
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
    const CString otherWidths = GetOtherColWidthsText();
    if (!otherWidths.IsEmpty())
        SetAttribute(element, kAttrOtherWidths, otherWidths);
    if (!m_strPossibleValues.IsEmpty())
        SetAttribute(element, kAttrPossibleValues, m_strPossibleValues);
    // An empty set is written too: it differs from the default.
    if (m_modes != CDataEnums{0, 2})
        SetAttribute(element, kAttrModes, CObjProperty(kPropModes, &m_modes).ToText(0));
}
