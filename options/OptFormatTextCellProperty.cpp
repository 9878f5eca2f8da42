/*
 * Moves one cell property's settings to and from XML and picks its font. A single table pairs
 * attribute names with member pointers, so writing and the attribute form of reading walk the same
 * list; the colour effect is handled beside it because it is stored as a word. Both directions
 * measure against a freshly constructed record of the same kind and property: writing leaves out
 * what equals it, and reading starts from it, so a missing attribute means the default. An element
 * with children is the older form and is read name by name.
 */
#include "options/OptFormatTextCellProperty.h"

#include "foundation/text/UtilString.h"
#include "graphics/GrfxFont.h"
#include "options/xml/OptXml.h"
#include "vocabulary/PhraseLookup.h"

#include <type_traits>
#include <variant>

namespace {

constexpr UINT kPhraseCellFontFaces = 258;

using Property = COptFormatTextCellProperty;
using Field = std::variant<bool Property::*, int Property::*, COLORREF Property::*, CString Property::*>;

// The alternative held by the variant tells std::visit the member's type, so a field of a new type
// needs an alternative here and a branch that can convert it in both WriteXml and ReadXml.
struct CAttribute {
    LPCTSTR name;
    Field field;
};

// In the order they are written.
const CAttribute kAttributes[] = {
    {L"visible", &Property::m_visible},
    {L"font-size", &Property::m_fontSize},
    {L"font-name", &Property::m_fontName},
    {L"bold", &Property::m_bold},
    {L"underline", &Property::m_underline},
    {L"italic", &Property::m_italic},
    {L"z", &Property::m_textColor},
    {L"prefix", &Property::m_prefix},
    {L"postfix", &Property::m_suffix},
    {L"angle", &Property::m_angle},
    {L"word-wrap", &Property::m_wordWrap},
    {L"new-line", &Property::m_newLine},
    {L"split-objs", &Property::m_splitObjects},
    {L"minutes-only", &Property::m_minutesOnly},
    {L"abbreviated", &Property::m_abbreviated},
    {L"hide-other", &Property::m_hideOther},
    {L"alignment", &Property::m_position},
    {L"order", &Property::m_order},
    {L"user-order", &Property::m_userOrder},
};

// Joins lambdas into one overload set: a CString member picks the lambda written for it, since a
// non-template match beats the generic one that takes the numbers.
template <class... Visits>
struct COverloaded : Visits... {
    using Visits::operator()...;
};
template <class... Visits>
COverloaded(Visits...) -> COverloaded<Visits...>;

}  // namespace

// A number other than 1 and 2 is written as the background, so a 5 would come back as 0.
LPCTSTR ColorEffectText(int effect)
{
    return effect == 1 ? L"text" : effect == 2 ? L"none" : L"background";
}

int ColorEffectFromText(const CString& text)
{
    return text == L"text" ? 1 : text == L"none" ? 2 : 0;
}

// The default face is looked up as a phrase, so WriteXml leaves the face out only while it equals
// what that phrase gives at the time of writing.
COptFormatTextCellProperty::COptFormatTextCellProperty(int kind, int propId)
    : m_kind(kind), m_propId(propId), m_fontName(GetPhrase(kPhraseCellFontFaces))
{
}

void COptFormatTextCellProperty::CopyValues(const COptFormatTextCellProperty& other)
{
    // The assignment takes everything, the property id and the shared font pointer included; only
    // the kind has to be put back.
    const int kind = m_kind;
    *this = other;
    m_kind = kind;
}

void COptFormatTextCellProperty::UpdateFont()
{
    // The text-size option is added, not multiplied: at 120 percent a size of 90 asks for 120 + 90
    // - 100 = 110. The font doesn't follow later changes of size, face or style until this runs
    // again.
    m_font = GetGrfxFont(g_nFontSizePercent + m_fontSize - 100, m_fontName, m_bold, m_underline, false, m_italic,
        m_angle);
}

// Neither the kind nor the property id is written, so a reader has to construct the record with
// both before calling ReadXml.
void COptFormatTextCellProperty::WriteXml(CDataXml::xml_node element) const
{
    const COptFormatTextCellProperty fresh(m_kind, m_propId);
    for (const CAttribute& attribute : kAttributes) {
        std::visit(COverloaded{
                       [&](CString Property::*text) {
                           if (this->*text != fresh.*text)
                               element.append_attribute(attribute.name, this->*text);
                       },
                       [&](auto number) {
                           if (this->*number != fresh.*number)
                               element.append_attribute(attribute.name, IntToString(static_cast<int>(this->*number)));
                       },
                   },
            attribute.field);
    }
    if (m_colorEffect != fresh.m_colorEffect)
        element.append_attribute(L"color-effect", ColorEffectText(m_colorEffect));
}

void COptFormatTextCellProperty::ReadXml(CDataXml::xml_node element)
{
    CopyValues(COptFormatTextCellProperty(m_kind, m_propId));
    // These defaults are spelled out and can differ from a fresh record: a missing word-wrap gives
    // 0 here, not 1. The fields without a child of their own, such as new-line and hide-other,
    // keep their fresh values.
    if (element.has_children()) {
        using OptXml::ChildInt;
        m_visible = ChildInt(element, L"visible", 0) != 0;
        m_fontSize = ChildInt(element, L"font-size", 100);
        m_fontName = OptXml::ChildText(element, L"font-name", m_fontName);
        m_bold = ChildInt(element, L"bold", 0) != 0;
        m_underline = ChildInt(element, L"underline", 0) != 0;
        m_italic = ChildInt(element, L"italic", 0) != 0;
        // A non-zero number is narrowed to 1 here, while the attribute form keeps it as it stands.
        m_textColor = ChildInt(element, L"z", 0) != 0 ? 1 : 0;
        m_prefix = OptXml::ChildText(element, L"prefix", L"");
        m_suffix = OptXml::ChildText(element, L"postfix", L"");
        m_angle = ChildInt(element, L"angle", 0);
        m_wordWrap = ChildInt(element, L"word-wrap", 0);
        m_position = ChildInt(element, L"alignment", kDefaultPosition);
        m_order = ChildInt(element, L"order", 1);
        m_userOrder = ChildInt(element, L"user-order", 0);
    } else {
        // Reading completes the element with every attribute it lacked.
        for (const CAttribute& attribute : kAttributes) {
            std::visit(COverloaded{
                           [&](CString Property::*text) {
                               this->*text = element.get_attribute_or_add_default(attribute.name, this->*text).value_or_null();
                           },
                           [&](auto number) {
                               using Value = std::remove_reference_t<decltype(this->*number)>;
                               const int fresh = static_cast<int>(this->*number);
                               const LONG read = element.get_attribute_or_add_int(attribute.name, fresh).value_as_long();
                               // A bool counts as set for any non-zero number; the other types
                               // take the number by a cast.
                               if constexpr (std::is_same_v<Value, bool>)
                                   this->*number = read != 0;
                               else
                                   this->*number = static_cast<Value>(read);
                           },
                       },
                attribute.field);
        }
        // Not added when missing. The test keeps the fresh effect 1, because ColorEffectFromText
        // would turn an empty text into 0.
        if (element.find_attribute_record(L"color-effect") != nullptr)
            m_colorEffect = ColorEffectFromText(OptXml::AttributeText(element, L"color-effect"));
    }
    // Files without a user order fall back to the plain order, so 3 and no user order gives 3.
    // With neither present the fresh order makes it 1, which the next WriteXml then writes out.
    if (m_userOrder == 0 && m_order != 0)
        m_userOrder = m_order;
}
