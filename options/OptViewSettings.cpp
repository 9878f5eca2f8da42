/*
 * Keeps the cell options of the default record and the object types, and decides which record
 * applies to a type. Get sends a type marked as same as default to the default record, and the
 * questions about shown properties visit only records in use. Sharing, copying and reading also
 * move heading properties to the kind of the record they end up in, and the heading is arranged
 * again afterwards because its drawing order is derived.
 */
#include "options/OptViewSettings.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "options/xml/OptXml.h"
#include "vocabulary/KeywordTables.h"

namespace {

// The default record is written without a keyword; a keyword that names no kind gives a type past the
// records.
int RecordTypeFromKeyword(const CString& keyword)
{
    if (keyword.IsEmpty())
        return COptViewSettings::kFirstType;
    const int kind = ObjKindFromKeyword(keyword);
    return kind == -1 ? COptViewSettings::kLastType + 1 : kind;
}

}  // namespace

COptViewSettings::COptViewSettings()
{
    // GetAt shifts the type by one, so the default record -1 sits at index 0 and type 6 at index
    // 7.
    for (int type = kFirstType; type <= kLastType; ++type)
        GetAt(type).m_objectType = type;
}

// The default constructor runs first so that the records carry their types before values are
// assigned to them.
COptViewSettings::COptViewSettings(const COptViewSettings& other) : COptViewSettings()
{
    *this = other;
}

COptViewSettings& COptViewSettings::operator=(const COptViewSettings& other)
{
    for (int i = 0; i < kRecords; ++i)
        m_records[i].Assign(other.m_records[i]);
    return *this;
}

COptCellSettings* COptViewSettings::Get(int objectType, bool create)
{
    if (objectType < kFirstType || objectType > kLastType)
        objectType = kFirstType;
    COptCellSettings& own = GetAt(objectType);
    // Nothing is created, as all records exist from the start. While type 3 is same as default,
    // Get(3, false) gives the default record and Get(3, true) its own; the result is never null.
    return create || own.m_switches.sameAsDefault == 0 ? &own : &GetAt(kFirstType);
}

const COptCellSettings* COptViewSettings::Get(int objectType, bool create) const
{
    // The other overload only looks records up, so casting const away changes nothing, and the
    // result is const again.
    return const_cast<COptViewSettings&>(*this).Get(objectType, create);
}

void COptViewSettings::ShareDefault()
{
    for (int type = 0; type <= kLastType; ++type) {
        GetAt(type).Assign(GetAt(kFirstType));
        // Set after the copy, so that the copied switches cannot undo it.
        GetAt(type).m_switches.sameAsDefault = 1;
    }
    MoveHeadingFormats();
}

// The heading's format key doubles as the kind under which properties for any kind are kept, and a
// record's type serves as its object kind. The default record is left out and keeps the any-kind
// form. A second run finds nothing visible to move, so ReadXml can call this after ShareDefault
// already has.
void COptViewSettings::MoveHeadingFormats()
{
    for (int type = 0; type <= kLastType; ++type) {
        COptFormatTextCell& heading = GetAt(type).GetFormat(COptCellSettings::kKeyObjectTitle);
        COptFormatTextCellObj& anyKind = heading.GetTextCellFormat(COptCellSettings::kKeyObjectTitle);
        if (!anyKind.HasVisibleProperties())
            continue;
        heading.GetTextCellFormat(type).CopyFrom(anyKind);
        anyKind.RemoveAll();
        heading.Arrange();
    }
}

void COptViewSettings::CopyFormat(int sourceType, int targetType, int formatKey)
{
    COptFormatTextCell& target = GetAt(targetType).GetFormat(formatKey);
    // The copy brings the heading's properties under the source's kind. Copying from type 1 to
    // type 3 therefore moves them from kind 1 to kind 3, clears kind 1 and arranges the cell
    // again.
    target.CopyFrom(GetAt(sourceType).GetFormat(formatKey));
    if (formatKey == COptCellSettings::kKeyObjectTitle) {
        COptFormatTextCellObj& own = target.GetTextCellFormat(targetType);
        own.CopyFrom(target.GetTextCellFormat(sourceType));
        target.GetTextCellFormat(sourceType).RemoveAll();
        own.RemoveStaleProperties();
        target.Arrange();
    }
}

// The default record counts as in use even when every type has settings of its own.
template <typename Visit>
void COptViewSettings::ForEachRecordInUse(Visit&& visit) const
{
    for (const COptCellSettings& record : m_records)
        if (record.m_objectType == kFirstType || record.m_switches.sameAsDefault == 0)
            visit(record);
}

bool COptViewSettings::UsesProperty(int propId) const
{
    if (propId == kPropDeleted || propId == kPropName || propId == kPropShortName)
        return true;
    bool used = false;
    ForEachRecordInUse([&](const COptCellSettings& record) {
        for (int i = 0; i < COptCellSettings::kFormats; ++i)
            used = used || record.GetFormatAt(i).FindArrangedProperty(propId) != nullptr;
    });
    return used;
}

bool COptViewSettings::ShowsProperty(const CObj& object, int propId) const
{
    // Has to come before the general yes for the deleted property below. The kind is tested before
    // the cast, which holds only for an activity.
    if (propId == kPropDeleted && object.m_kind == kKindActivity && static_cast<const CObjActivity&>(object).m_isChange)
        return false;
    if (propId == kPropDeleted || propId == kPropName || propId == kPropShortName)
        return true;
    // Taken out here because inside the loop the name object stands for the cell's formats of this
    // kind.
    const int kind = object.m_kind;
    bool shown = false;
    ForEachRecordInUse([&](const COptCellSettings& record) {
        for (int i = 0; i < COptCellSettings::kFormats; ++i) {
            const COptFormatTextCellObj& object = record.GetFormatAt(i).GetTextCellFormat(kind);
            const COptFormatTextCellProperty* format = object.FindPropertyFormat(propId);
            // The colour has no visible flag to go by; it counts as shown as long as the kind's
            // colour effect is not none.
            shown = shown || (propId == kPropColor ? object.m_colorEffect != COptFormatTextCellObj::kColorEffectNone
                                                   : format != nullptr && format->m_visible);
        }
    });
    return shown;
}

void COptViewSettings::WriteXml(CDataXml::xml_node parent) const
{
    OptXml::RemoveFirstChild(parent, L"cell-options");
    OptXml::RemoveFirstChild(parent, L"cell-formatting");
    OptXml::RemoveFirstChild(parent, L"view-settings");
    CDataXml::xml_node settings = OptXml::AppendElement(parent, L"view-settings");
    // Records that are same as default are written too, so their own settings survive being
    // switched off.
    for (int type = kFirstType; type <= kLastType; ++type) {
        CDataXml::xml_node record = OptXml::AppendElement(settings, L"view-settings");
        record.append_attribute(L"obj-type", g_strObjKindKeywords.GetKeyword(type));
        GetAt(type).WriteXml(record);
    }
}

void COptViewSettings::ReadXml(CDataXml::xml_node parent)
{
    const CDataXml::xml_node settings = OptXml::FindChild(parent, L"view-settings");
    if (settings.empty()) {
        // The older form held one record; without formats a file has never had cell options.
        if (GetAt(kFirstType).ReadXml(parent))
            ShareDefault();
        else
            ResetToFactory();
    }
    for (unsigned i = 0; i < settings.child_count(); ++i) {
        const CDataXml::xml_node record = settings.child_at(i);
        if (record.kind() != CDataXml::node_element)
            continue;
        const int type = RecordTypeFromKeyword(OptXml::AttributeText(record, L"obj-type"));
        // Drops a keyword that names no kind, which arrives as 7, and a kind that has no record.
        if (type >= kFirstType && type <= kLastType)
            GetAt(type).ReadXml(record);
    }
    MoveHeadingFormats();
}
