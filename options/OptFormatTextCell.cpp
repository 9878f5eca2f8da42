/*
 * Holds the property formats of one kind of grid cell and lays them out in nine places. The object
 * formats own the property formats and the places only point at them, so a property added, hidden
 * or moved shows in the places after the next Arrange, and after a removal the places must not be
 * used before it. Counting, searching and measuring work on what Arrange left. ReadXml and
 * ChangeFontSize do not call it; COptCellSettings does so after them.
 */
#include "options/OptFormatTextCell.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxFont.h"
#include "model/ObjPropertyKeys.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "options/xml/OptXml.h"
#include "vocabulary/KeywordTables.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kPropGroupStudentCount = 121;  // the group's own number of students

}  // namespace

COptFormatTextCell::COptFormatTextCell()
{
    for (int i = 0; i < kKinds; ++i) {
        m_objects[i].m_owner = this;
        m_objects[i].m_kind = kKindKeys[i];
    }
}

// Delegating first points each m_owner at this object; the copying below leaves owner and kind
// alone.
COptFormatTextCell::COptFormatTextCell(const COptFormatTextCell& other) : COptFormatTextCell()
{
    CopyFrom(other);
}

COptFormatTextCell& COptFormatTextCell::operator=(const COptFormatTextCell& other)
{
    // Copying onto itself would clear each object's properties before they are read.
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void COptFormatTextCell::CopyFrom(const COptFormatTextCell& other)
{
    m_viewKey = other.m_viewKey;
    for (int i = 0; i < kKinds; ++i)
        m_objects[i].CopyFrom(other.m_objects[i]);
    // The places still point at property formats that the loop has just destroyed.
    Arrange();
}

// What is set through the fallback is not arranged, written or copied with the rest.
COptFormatTextCellObj& COptFormatTextCell::GetTextCellFormat(int kind)
{
    const auto found = std::ranges::find(kKindKeys, kind);
    return found != kKindKeys.end() ? m_objects[std::distance(kKindKeys.begin(), found)] : m_fallback;
}

const COptFormatTextCellObj& COptFormatTextCell::GetTextCellFormat(int kind) const
{
    return const_cast<COptFormatTextCell&>(*this).GetTextCellFormat(kind);
}

// Works only while m_positions stands in place order, that is, before Arrange sorts it.
void COptFormatTextCell::Place(COptFormatTextCellProperty* format)
{
    if (format->m_position < 0 || format->m_position >= COptFormatTextCellPart::kPositions)
        return;
    COptFormatTextCellPart& position = m_positions[format->m_position];
    position.Add(format);
    // The last format placed sets the angle for the whole place.
    position.m_angle = format->m_angle;
}

void COptFormatTextCell::Arrange()
{
    // The previous sort left the places in drawing order, so each index gets its own place and
    // alignment back.
    for (int i = 0; i < COptFormatTextCellPart::kPositions; ++i)
        m_positions[i].Reset(i);
    CObjInstitution* school = GetCurrentSchool();
    std::vector<COptFormatTextCellProperty*> moved;
    for (COptFormatTextCellObj& object : m_objects) {
        // Without an institution or a collection for the kind, no property is left out as
        // disabled.
        const CObjs* objs = school != nullptr ? school->GetObjs(object.m_kind) : nullptr;
        object.ForEachProperty([&](COptFormatTextCellProperty& format) {
            if (!format.m_visible)
                return;
            if (objs != nullptr && format.m_propId != kPropCount && !objs->m_infos.IsEnabled(format.m_propId))
                return;
            // The numbering below replaces this mark once the format is placed, so it counts for
            // one arrangement.
            if (format.m_order == COptFormatTextCellProperty::kOrderLast)
                moved.push_back(&format);
            else
                Place(&format);
        });
    }
    // A format just moved to another place goes after the formats already there.
    for (COptFormatTextCellProperty* format : moved)
        Place(format);
    std::ranges::stable_sort(m_positions, [](const COptFormatTextCellPart& a, const COptFormatTextCellPart& b) {
        // Empty places go last; their lowest order of -1 would otherwise put them first. Ties keep
        // the place order because the sort is stable.
        if (a.m_formats.empty() || b.m_formats.empty())
            return !a.m_formats.empty() && b.m_formats.empty();
        return a.m_lowestUserOrder < b.m_lowestUserOrder;
    });
    int order = 1;
    for (COptFormatTextCellPart& position : m_positions) {
        for (COptFormatTextCellProperty* format : position.m_formats) {
            // The numbers run on across places: with two formats in the first place and three in
            // the second, the second gets 3, 4 and 5.
            format->m_order = order++;
            format->m_angle = position.m_angle;
            format->UpdateFont();
        }
    }
}

int COptFormatTextCell::GetArrangedCount() const
{
    int count = 0;
    for (const COptFormatTextCellPart& position : m_positions)
        count += static_cast<int>(position.m_formats.size());
    return count;
}

const COptFormatTextCellProperty* COptFormatTextCell::FindArrangedProperty(int propId) const
{
    for (const COptFormatTextCellPart& position : m_positions)
        for (const COptFormatTextCellProperty* format : position.m_formats)
            if (format->m_propId == propId)
                return format;
    return nullptr;
}

int COptFormatTextCell::GetLineHeight(CDC* dc, int step, int floor) const
{
    int height = 0;
    for (const COptFormatTextCellPart& position : m_positions) {
        for (const COptFormatTextCellProperty* format : position.m_formats) {
            // A property may have been hidden since the last Arrange.
            if (!format->m_visible || format->m_font == nullptr)
                continue;
            const int size = format->m_font->desc.size;
            // GetScaledFont is given the difference: size 100 with step -20 and floor 90 aims at
            // 90 and passes -10.
            CGrfxFont* resized = format->m_font->GetScaledFont(std::max(size + step, floor) - size);
            height = std::max(height, static_cast<int>(resized->GetCharSize(dc, L'W').cy));
        }
    }
    return height;
}

void COptFormatTextCell::ChangeFontSize(int step)
{
    for (COptFormatTextCellObj& object : m_objects) {
        object.ForEachProperty([step](COptFormatTextCellProperty& format) {
            // Size 70 with step -20 stops at 60, and size 290 with step 20 stops at 300.
            format.m_fontSize = step < 1 ? std::max(format.m_fontSize + step, kSmallestFontSize)
                                         : std::min(format.m_fontSize + step, kLargestFontSize);
        });
    }
}

void COptFormatTextCell::WriteXml(CDataXml::xml_node parent) const
{
    for (const COptFormatTextCellObj& object : m_objects) {
        CDataXml::xml_node element = OptXml::AppendElement(parent, L"o");
        element.append_attribute(L"type", g_strObjKindKeywords.GetKeyword(object.m_kind));
        if (object.m_colorEffect != COptFormatTextCellObj::kColorEffectBackground)
            element.append_attribute(L"z", ColorEffectText(object.m_colorEffect));
        object.ForEachProperty([&](const COptFormatTextCellProperty& format) {
            const CString key = GetPropertyKey(object.m_kind, format.m_propId, 0, true);
            if (key.IsEmpty())
                return;
            CDataXml::xml_node property = OptXml::AppendElement(element, L"p");
            property.append_attribute(L"i", key);
            property.append_attribute(L"custom", format.m_propId > kPropFirstExtra ? L"1" : L"0");
            format.WriteXml(property);
            // The two attributes set above are there in any case, so a count of two means the
            // format added none, and the element just appended is taken out again.
            if (property.attribute_count() == 2)
                element.remove_child_at(element.child_count() - 1, true);
        });
        // An object left with nothing but its type is dropped; a colour effect alone is enough to
        // keep it.
        if (element.attribute_count() == 1 && !element.has_children())
            parent.remove_child_at(parent.child_count() - 1, true);
    }
}

void COptFormatTextCell::ReadXml(CDataXml::xml_node element)
{
    for (unsigned i = 0; i < element.child_count(); ++i) {
        const CDataXml::xml_node child = element.child_at(i);
        if (child.kind() != CDataXml::node_element)
            continue;
        const int typed = ObjKindFromKeyword(OptXml::AttributeText(child, L"type"));
        // Group students share the group's format, where their count gets a property id of its own
        // so that it does not overwrite the format of the group's count.
        const int kind = typed == kKindGroupStudents ? kKindGroup : typed;
        COptFormatTextCellObj& object = GetTextCellFormat(kind);
        if (child.find_attribute_record(L"z") != nullptr)
            object.m_colorEffect = ColorEffectFromText(OptXml::AttributeText(child, L"z"));
        for (unsigned j = 0; j < child.child_count(); ++j) {
            const CDataXml::xml_node property = child.child_at(j);
            if (property.kind() != CDataXml::node_element)
                continue;
            int propId = GetPropertyIdByKey(kind, OptXml::AttributeText(property, L"i"), 0, true);
            if (propId == 0)
                continue;
            if (typed == kKindGroupStudents && propId == kPropCount)
                propId = kPropGroupStudentCount;
            object.GetPropertyFormat(propId, true)->ReadXml(property);
        }
    }
}
