/*
 * Keeps the field mappings of an import source and carries them to and from XML. One map holds the
 * mapped fields by identifier, the other remembers settings by field name; both delete what they
 * hold, so a field is never put into the two of them. The sorted list only borrows pointers from
 * the first map and has to be rebuilt with SortFields after that map changes. Writing also updates
 * the remembered settings, while reading fills both maps from the same elements.
 */
#include "import/ImpFields.h"

#include "foundation/text/UtilString.h"
#include "model/ObjPropertyKeys.h"
#include "options/xml/OptXml.h"
#include "vocabulary/KeywordTables.h"

#include <algorithm>
#include <memory>
#include <tuple>

bool CImpFields::HasMappedField() const
{
    for (POSITION position = m_fields.GetStartPosition(); position != nullptr;) {
        CString id;
        CImpField* field = nullptr;
        m_fields.GetNextAssoc(position, id, field);
        if (!field->m_targets.IsEmpty())
            return true;
    }
    return false;
}

void CImpFields::RemoveAll()
{
    // The sorted list goes first, since its pointers lead to fields that the next line deletes.
    m_sorted.RemoveAll();
    m_fields.RemoveAll();
    m_remembered.RemoveAll();
}

void CImpFields::SortFields()
{
    m_sorted.RemoveAll();
    for (POSITION position = m_fields.GetStartPosition(); position != nullptr;) {
        CString id;
        CImpField* field = nullptr;
        m_fields.GetNextAssoc(position, id, field);
        field->m_targets.Sort(true);
        m_sorted.Add(field);
    }
    // Row before column: a field at row 0, column 5 comes before one at row 1, column 0. Fields at
    // the same position keep the order in which the map gave them.
    std::stable_sort(m_sorted.GetData(), m_sorted.GetData() + m_sorted.GetSize(),
                     [](const CImpField* a, const CImpField* b) {
                         return std::tie(a->m_nY, a->m_nX) < std::tie(b->m_nY, b->m_nX);
                     });
}

namespace {

// Format codes are stored less this base, so day-month-year, 64024, is written as 23 and the
// hexadecimal colour format, 64029, as 28. ReadFormat adds it again; changing it would alter the
// meaning of stored mappings.
constexpr int kFormatBase = 64001;

CString KindKeyword(int kind)
{
    return g_strObjKindKeywords.GetKeyword(kind);
}

void WriteFlag(CDataXml::xml_node element, LPCTSTR name, bool flag)
{
    element.append_attribute(name, flag ? L"1" : L"0");
}

void WriteInt(CDataXml::xml_node element, LPCTSTR name, int value)
{
    element.append_attribute(name, IntToString(value));
}

bool ReadFlag(CDataXml::xml_node element, LPCTSTR name)
{
    return OptXml::ToInt(element.find_attribute(name).value_or_null()) != 0;
}

int ReadInt(CDataXml::xml_node element, LPCTSTR name)
{
    return OptXml::ToInt(element.find_attribute(name).value_or_null());
}

// A missing or unknown format reads as the default one, never as a code that no format has.
int ReadFormat(CDataXml::xml_node element, LPCTSTR name, int first, int last, int fallback)
{
    const LPCTSTR text = element.find_attribute(name).value_or_null();
    if (text == nullptr)
        return fallback;
    // The range check comes after the base is added: a stored 24 becomes 64025 and is accepted as
    // a date format, while a stored 0 becomes 64001 and gives the fallback.
    const int code = OptXml::ToInt(text) + kFormatBase;
    return code >= first && code <= last ? code : fallback;
}

void WriteField(CDataXml::xml_node fields, const CImpField& field, bool all)
{
    CDataXml::xml_node element = OptXml::AppendElement(fields, L"field");
    element.append_attribute(L"N", field.m_strName);
    element.append_attribute(L"i", field.m_strId);
    WriteFlag(element, L"heading", field.m_bHeading);
    WriteFlag(element, L"new-item", field.m_bNewItem);
    WriteFlag(element, L"comma-separated", field.m_bCommaSeparated);
    WriteFlag(element, L"semicolon-separated", field.m_bSemicolonSeparated);
    WriteFlag(element, L"add-to-existing", field.m_bAddToExisting);
    WriteFlag(element, L"new-obj", field.m_bNewObj);
    element.append_attribute(L"new-prop-name", field.m_strNewPropName);
    WriteInt(element, L"x", field.m_nX);
    WriteInt(element, L"y", field.m_nY);
    // Without all, WriteXml lets through only fields the user mapped, so the flag would say
    // nothing new.
    if (all)
        WriteFlag(element, L"user", field.m_bUser);
    CDataXml::xml_node properties = OptXml::AppendElement(element, L"properties");
    for (const CImpFieldProperty& target : field.m_targets.GetElements()) {
        // The target is stored by keywords for its kind and property rather than by their numbers.
        // One without a key could not be found again by ReadField and is left out.
        const CString key = GetPropertyKey(target.m_nKind, target.m_nPropertyId, 0, false);
        if (key.IsEmpty())
            continue;
        CDataXml::xml_node p = OptXml::AppendElement(properties, L"p");
        p.append_attribute(L"obj-type", KindKeyword(target.m_nKind));
        p.append_attribute(L"i", key);
        WriteInt(p, L"date-fmt", target.m_nDateFormat - kFormatBase);
        WriteInt(p, L"color-fmt", target.m_nColorFormat - kFormatBase);
    }
}

// Reverses WriteField. The caller owns the result, which may have no targets when none of the
// stored keys is known.
std::unique_ptr<CImpField> ReadField(CDataXml::xml_node element)
{
    auto field =
        std::make_unique<CImpField>(OptXml::AttributeText(element, L"i"), OptXml::AttributeText(element, L"N"), 0, 0);
    field->m_bHeading = ReadFlag(element, L"heading");
    field->m_bNewItem = ReadFlag(element, L"new-item");
    field->m_bCommaSeparated = ReadFlag(element, L"comma-separated");
    field->m_bSemicolonSeparated = ReadFlag(element, L"semicolon-separated");
    field->m_bAddToExisting = ReadFlag(element, L"add-to-existing");
    field->m_bNewObj = ReadFlag(element, L"new-obj");
    field->m_strNewPropName = OptXml::AttributeText(element, L"new-prop-name");
    field->m_nX = ReadInt(element, L"x");
    field->m_nY = ReadInt(element, L"y");
    // An absent flag is not the same as a stored "0": without the attribute the field keeps the
    // value its constructor gave it.
    if (element.find_attribute_index(L"user") >= 0)
        field->m_bUser = ReadFlag(element, L"user");
    const CDataXml::xml_node properties = OptXml::FindChild(element, L"properties");
    for (unsigned i = 0; i < properties.child_count(); ++i) {
        const CDataXml::xml_node p = properties.child_at(i);
        if (p.kind() != CDataXml::node_element)
            continue;
        const int kind = ObjKindFromKeyword(OptXml::AttributeText(p, L"obj-type"));
        // The kind has to be resolved first, because a property key is looked up within its kind.
        // Zero means no such property, and only this target is dropped, not the whole field.
        const int propertyId = GetPropertyIdByKey(kind, OptXml::AttributeText(p, L"i"), 0, false);
        if (propertyId == 0)
            continue;
        CImpFieldProperty target(kind, propertyId);
        target.m_nDateFormat =
            ReadFormat(p, L"date-fmt", kImpDayMonthYear, kImpYearDayMonth, GetDefaultImportDateFormat());
        target.m_nColorFormat = ReadFormat(p, L"color-fmt", kImpColorDecimal, kImpColorHexadecimal, kImpColorDecimal);
        field->m_targets.Add(target);
    }
    return field;
}

}  // namespace

void CImpFields::WriteXml(CDataXml::xml_node fields, bool all)
{
    // With no mapped fields the element is left untouched, without even the validity attribute.
    if (m_fields.IsEmpty())
        return;
    fields.get_attribute_or_add(L"validity").set_value(L"298");
    for (POSITION position = m_fields.GetStartPosition(); position != nullptr;) {
        CString id;
        CImpField* field = nullptr;
        m_fields.GetNextAssoc(position, id, field);
        // This filter also guards the remembered settings: a field skipped here does not refresh
        // them.
        if (!all && (field->m_strName.IsEmpty() || !field->m_bUser))
            continue;
        WriteField(fields, *field, all);
        if (field->m_strName.IsEmpty())
            continue;
        // Fields are remembered by name alone, so when two written fields share a name, the one
        // the map gives later leaves its settings.
        CImpField* remembered = m_remembered.Find(field->m_strName);
        if (remembered == nullptr) {
            // A new object is needed because both maps delete their fields. Its position is left
            // at 0, 0 at this point, and the settings follow below.
            remembered = new CImpField(field->m_strId, field->m_strName, 0, 0);
            m_remembered.SetAt(field->m_strName, remembered);
        }
        remembered->CopySettings(*field);
    }
}

void CImpFields::ReadXml(CDataXml::xml_node fields)
{
    m_fields.RemoveAll();
    m_remembered.RemoveAll();
    for (unsigned i = 0; i < fields.child_count(); ++i) {
        const CDataXml::xml_node element = fields.child_at(i);
        if (element.kind() != CDataXml::node_element)
            continue;
        std::unique_ptr<CImpField> field = ReadField(element);
        // The first element with an identifier wins; later ones with the same identifier, and
        // those without any, are not mapped but may still be remembered.
        if (!field->m_strId.IsEmpty() && m_fields.Find(field->m_strId) == nullptr) {
            // The mapped field is a copy made while the element's own field is still held here, as
            // that one may pass to the remembered map below.
            auto mapped = std::make_unique<CImpField>(field->m_strId, field->m_strName, field->m_nX, field->m_nY);
            mapped->CopySettings(*field);
            m_fields.SetAt(field->m_strId, mapped.release());
        }
        if (m_remembered.Find(field->m_strName) == nullptr) {
            // The name is copied before the call, since release() could otherwise be evaluated
            // first and leave the pointer null when the name is read. A field whose name is
            // already remembered is deleted at the end of the round.
            const CString name = field->m_strName;
            m_remembered.SetAt(name, field.release());
        }
    }
}
