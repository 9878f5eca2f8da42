/*
 * Keeps the display settings of one property in a report column and moves them between memory,
 * fonts and XML. Settings that differ by report kind sit in arrays of kReportKinds entries, which
 * JoinKindList and KindListValue turn into comma-separated attribute text and back. WriteXml and
 * ReadXml share their attribute names and must change together. ReadXml needs the column id,
 * object kind and property id already set, because they steer a default and the parsing of the
 * linked property keys. Reading does not sort the links; SortLinkedProperties does that as a
 * separate call, by the current school's schema.
 */
#include "options/reports/OptFormatReportProperty.h"

#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/UtilString.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "model/ObjPropertyKeys.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "options/reports/OptFormatReportColumn.h"
#include "options/xml/OptXml.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kPhraseFontFaces = 258;
constexpr UINT kPhraseFontSize = 264;
constexpr UINT kPhraseLeft = 5248;
constexpr UINT kPhraseRight = 5249;
constexpr UINT kPhraseCentre = 5250;
constexpr int kTitleColumn = 29;
constexpr short kLinkedGrowBy = 2;

using Linked = COptFormatReportPropertyForObjToString;

// An attribute's text, or the fallback when the element lacks it.
CString ReadAttribute(CDataXml::xml_node element, LPCTSTR name, const CString& fallback)
{
    // Looking up the record tells a missing attribute from an empty one: an empty title stays
    // empty, and only a missing one gives the fallback.
    return element.find_attribute_record(name) != nullptr ? OptXml::AttributeText(element, name) : fallback;
}

int ReadIntAttribute(CDataXml::xml_node element, LPCTSTR name, int fallback)
{
    // The fallback covers a missing attribute only; one that is present without a number gives 0.
    return element.find_attribute_record(name) != nullptr ? OptXml::ToInt(OptXml::AttributeText(element, name)) : fallback;
}

bool ReadBoolAttribute(CDataXml::xml_node element, LPCTSTR name)
{
    return ReadIntAttribute(element, name, 0) != 0;
}

void AppendFlag(CDataXml::xml_node element, LPCTSTR name, bool value)
{
    element.append_attribute(name, IntToString(value ? 1 : 0));
}

// Null when there is no current school, the kind is negative or the school has no objects of that
// kind. The result points into the school's objects, so it is not the caller's to free.
const CObjPropertyInfos* FindSchema(int kind)
{
    CObjInstitution* school = GetCurrentSchool();
    const CObjs* objs = school != nullptr && kind >= 0 ? school->GetObjs(kind) : nullptr;
    return objs != nullptr ? &objs->m_infos : nullptr;
}

}  // namespace

// Writes all kReportKinds numbers, zeros included. The text therefore always holds 19 commas, and
// KindListValue cannot take it for a single number meant for every kind.
CString JoinKindList(const ReportPerKind<int>& values)
{
    CString text;
    for (std::size_t kind = 0; kind < values.size(); ++kind) {
        if (kind > 0)
            text += L",";
        text += IntToString(values[kind]);
    }
    return text;
}

// Walks from comma to comma up to the kind's field. For "3,0,2" and kind 2, start goes from 0 to 2
// to 4 and the result is 2; for kind 5 the third search finds no comma, start becomes -1 and the
// result is 0.
int KindListValue(const CString& text, int kind, bool singleForAll)
{
    // Without singleForAll a lone "1" belongs to kind 0, and the other kinds get 0.
    if (singleForAll && text.Find(L',') < 0)
        return OptXml::ToInt(text);
    int start = 0;
    for (int field = 0; field < kind && start >= 0; ++field) {
        const int comma = text.Find(L',', start);
        start = comma >= 0 ? comma + 1 : -1;
    }
    // ToInt stops at the next comma, so the field need not be cut out of the text first; an empty
    // field gives 0.
    return start >= 0 ? OptXml::ToInt(static_cast<LPCTSTR>(text) + start) : 0;
}

// A new format shows for no kind and has place 0 for each. It links to the name property alone
// until ReadXml or an assignment replaces the list. The owner must not be null, since its column
// id is read here.
COptFormatReportProperty::COptFormatReportProperty(COptFormatReportColumn* owner, int objKind, int propId)
    : m_columnId(owner->m_columnId),
      m_objKind(objKind),
      m_propId(propId),
      m_fontSize(GetPhraseInt(kPhraseFontSize)),
      m_fontName(GetPhrase(kPhraseFontFaces)),
      m_owner(owner)
{
    m_linked.SetGrowBy(kLinkedGrowBy);
    m_linked.Add(Linked{kPropName, CString()});
}

// The delegated constructor has to set m_owner first, because the assignment keeps the owner it
// finds and takes over everything else, the column id included.
COptFormatReportProperty::COptFormatReportProperty(COptFormatReportColumn* owner, const COptFormatReportProperty& source)
    : COptFormatReportProperty(owner, source.m_objKind, source.m_propId)
{
    *this = source;
}

COptFormatReportProperty& COptFormatReportProperty::operator=(const COptFormatReportProperty& other)
{
    if (&other == this)
        return *this;
    COptFormatReportColumn* const owner = m_owner;
    m_columnId = other.m_columnId;
    m_objKind = other.m_objKind;
    m_propId = other.m_propId;
    m_visible = other.m_visible;
    m_title = other.m_title;
    m_width = other.m_width;
    m_sortLevel = other.m_sortLevel;
    m_fontSize = other.m_fontSize;
    m_fontName = other.m_fontName;
    m_bold = other.m_bold;
    m_underline = other.m_underline;
    m_italic = other.m_italic;
    m_alignment = other.m_alignment;
    m_prefix = other.m_prefix;
    m_suffix = other.m_suffix;
    m_wordWrap = other.m_wordWrap;
    m_newLine = other.m_newLine;
    m_position = other.m_position;
    m_linked = other.m_linked;
    m_splitToRows = other.m_splitToRows;
    m_splitToColumns = other.m_splitToColumns;
    // Copying the pointer is enough: the font cache owns the font, and neither format frees it.
    m_font = other.m_font;
    m_owner = owner;
    return *this;
}

// Remembers the last font asked for in m_font, so a call with a description replaces one made from
// the format's own values. Size 100 with a change of -10 asks for 90, which is 9 points. The kind
// indexes the sort levels and must lie between 0 and 19.
CGrfxFont* COptFormatReportProperty::GetFont(int kind, int sizeChange, const CGrfxFontDesc* desc)
{
    const bool firstSortLevel = m_sortLevel[static_cast<std::size_t>(kind)] == 1;
    if (desc == nullptr)
        m_font = GetGrfxFont(m_fontSize + sizeChange, m_fontName, m_bold || firstSortLevel, m_underline, false, m_italic, 0);
    else
        m_font = GetGrfxFont(desc->size + sizeChange, desc->face, desc->bold || firstSortLevel, desc->underline, false,
            desc->italic, 0);
    return m_font;
}

// The phrases name fixed sides, so leading alignment gives the phrase for right in a right-to-left
// layout. ReadXml takes any number as the alignment; one outside the three constants gives an
// empty text here.
CString COptFormatReportProperty::GetAlignmentText() const
{
    switch (m_alignment) {
    case kAlignLeading:
        return GetPhrase(g_bRightToLeft ? kPhraseRight : kPhraseLeft);
    case kAlignCentre:
        return GetPhrase(kPhraseCentre);
    case kAlignTrailing:
        return GetPhrase(g_bRightToLeft ? kPhraseLeft : kPhraseRight);
    default:
        return CString();
    }
}

bool COptFormatReportProperty::IsVisibleForAnyKind() const
{
    return std::ranges::any_of(m_visible, [](bool visible) { return visible; });
}

// Splits the entries into those with a place in the schema and those without, sorts each group by
// its own key and merges the two. The list keeps its present order when the school, this
// property's schema entry or the linked kind's schema cannot be found.
void COptFormatReportProperty::SortLinkedProperties()
{
    if (m_linked.GetCount() < 2)
        return;
    const CObjPropertyInfos* schema = FindSchema(m_objKind);
    const CObjPropertyInfo* info = schema != nullptr ? schema->Find(m_propId) : nullptr;
    const CObjPropertyInfos* linkedSchema = info != nullptr ? FindSchema(info->m_nRefKind) : nullptr;
    if (linkedSchema == nullptr)
        return;
    // The parents come first and the schema orders the rest; the short name and properties the schema
    // lacks have no place of their own there and go by property id among the others, each before the
    // first placed entry of a greater id. Comparing those by id with every entry instead can make a
    // cycle, and a sort over a cycle has no defined result.
    const auto key = [linkedSchema](const Linked& entry) {
        // The value -2 sorts the parents ahead of schema index 0 and also keeps them out of the
        // loose group, which is picked by -1.
        if (entry.m_propId == kPropParents)
            return -2;
        return entry.m_propId == kPropShortName ? -1 : linkedSchema->IndexOf(entry.m_propId);
    };
    std::vector<Linked> placed;
    std::vector<Linked> loose;
    for (int i = 0; i < m_linked.GetCount(); ++i)
        (key(m_linked.GetAt(i)) == -1 ? loose : placed).push_back(m_linked.GetAt(i));
    std::ranges::sort(placed, {}, key);
    std::ranges::sort(loose, {}, &Linked::m_propId);
    // Both vectors hold copies by now, so emptying the list loses neither entries nor their
    // titles.
    m_linked.RemoveAll(false);
    auto next = loose.begin();
    // With placed ids 30, 10, 50 in schema order and a loose 40, the result is 30, 10, 40, 50: the
    // loose entry waits for the first placed id above its own.
    for (const Linked& entry : placed) {
        for (; next != loose.end() && next->m_propId < entry.m_propId; ++next)
            m_linked.Add(*next);
        m_linked.Add(entry);
    }
    // Takes the loose entries that met no greater placed id, or all of them when nothing was
    // placed.
    for (; next != loose.end(); ++next)
        m_linked.Add(*next);
}

void COptFormatReportProperty::WriteXml(CDataXml::xml_node element) const
{
    // Only the ids of the linked properties are stored. Their titles are not, and ReadXml leaves
    // them empty.
    CDataArrMap<int> linkedIds;
    for (int i = 0; i < m_linked.GetCount(); ++i)
        linkedIds.Add(m_linked.GetAt(i).m_propId);
    element.append_attribute(L"title", m_title);
    element.append_attribute(L"width", m_width);
    element.append_attribute(L"font-size", IntToString(m_fontSize));
    element.append_attribute(L"font-name", m_fontName);
    AppendFlag(element, L"bold", m_bold);
    AppendFlag(element, L"underline", m_underline);
    AppendFlag(element, L"italic", m_italic);
    element.append_attribute(L"prefix", m_prefix);
    element.append_attribute(L"postfix", m_suffix);
    AppendFlag(element, L"word-wrap", m_wordWrap);
    AppendFlag(element, L"new-line", m_newLine);
    element.append_attribute(L"align", IntToString(m_alignment));
    element.append_attribute(L"visible", FormatKindList(m_visible));
    element.append_attribute(L"sort", FormatKindList(m_sortLevel));
    element.append_attribute(L"order", FormatKindList(m_position));
    element.append_attribute(L"p", FormatPropertyKeys(m_objKind, linkedIds, m_propId));
    AppendFlag(element, L"split-objs", m_splitToRows);
    AppendFlag(element, L"split-objs-to-cols", m_splitToColumns);
}

// Gives every stored setting a value, from its attribute or a default, so none survives from
// before the call. The ids and the owner stay as they are.
void COptFormatReportProperty::ReadXml(CDataXml::xml_node element)
{
    m_title = ReadAttribute(element, L"title", CString());
    m_width = ReadAttribute(element, L"width", CString());
    m_fontSize = ReadIntAttribute(element, L"font-size", GetPhraseInt(kPhraseFontSize));
    m_fontName = ReadAttribute(element, L"font-name", GetPhrase(kPhraseFontFaces));
    m_bold = ReadBoolAttribute(element, L"bold");
    m_underline = ReadBoolAttribute(element, L"underline");
    m_italic = ReadBoolAttribute(element, L"italic");
    m_prefix = ReadAttribute(element, L"prefix", CString());
    m_suffix = ReadAttribute(element, L"postfix", CString());
    // A missing attribute turns wrapping off, although a newly made format starts with it on.
    m_wordWrap = ReadBoolAttribute(element, L"word-wrap");
    m_newLine = ReadBoolAttribute(element, L"new-line");
    // The default depends on the column, so m_columnId must be right before reading; an align
    // attribute overrides it.
    m_alignment = ReadIntAttribute(element, L"align", m_columnId == kTitleColumn ? kAlignCentre : kAlignLeading);
    // With singleForAll set, "1" shows the value for all kinds, while "1,0,1" shows it for kinds 0
    // and 2 alone.
    ParseKindList(ReadAttribute(element, L"visible", L"0"), true, m_visible);
    ParseKindList(ReadAttribute(element, L"sort", L"0"), true, m_sortLevel);
    ParseKindList(ReadAttribute(element, L"order", L"1"), true, m_position);
    const CDataArrMap<int> linkedIds = ParsePropertyKeys(m_objKind, ReadAttribute(element, L"p", CString()), m_propId);
    m_linked.RemoveAll(false);
    for (int i = 0; i < linkedIds.GetCount(); ++i)
        m_linked.Add(Linked{linkedIds.GetAt(i), CString()});
    m_splitToRows = ReadBoolAttribute(element, L"split-objs");
    m_splitToColumns = ReadBoolAttribute(element, L"split-objs-to-cols");
}
