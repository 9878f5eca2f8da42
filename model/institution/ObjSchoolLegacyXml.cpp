// The older dialect's names and their current ones, and the renaming of a tree of that dialect.

#include "model/institution/ObjSchool.h"

#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using LegacyNameMap = std::unordered_map<std::wstring_view, std::wstring_view>;

// Built on first use, which the language makes safe when two documents get there at once; only read
// afterwards.
const LegacyNameMap& LegacyNames()
{
    static const LegacyNameMap names = [] {
        // The array lives only while the map is built, but the map's views point at string
        // literals, which last as long as the program. A count above the number of pairs would
        // compile and leave null pointers at the end, from which no view may be made, so the two
        // change together.
        constexpr std::array<std::pair<const wchar_t*, const wchar_t*>, 102> entries = {{
            {L"merova", L"merova"},
            {L"id", L"i"},
            {L"nimhak", L"x"},
            {L"shem", L"N"},
            {L"kod", L"k"},
            {L"tzeva", L"z"},
            {L"horim", L"P"},
            {L"zihuy-hitnagshuyot", L"f"},
            {L"shibutz", L"c"},
            {L"peilut", L"a"},
            {L"peiluyot", L"A"},
            {L"mikbatz", L"Z"},
            {L"yom", L"d"},
            {L"yamim", L"D"},
            {L"taarih-hathala", L"H"},
            {L"taarih-siyum", L"J"},
            {L"shavua", L"w"},
            {L"shavuot", L"W"},
            {L"yom-bashavua", L"v"},
            {L"yamim-bashavua", L"V"},
            {L"semester", L"y"},
            {L"semesterim", L"Y"},
            {L"shiur", L"l"},
            {L"shiurim", L"L"},
            {L"mesheh", L"n"},
            {L"kamut", L"K"},
            {L"kamut-metuhnenet", L"e"},
            {L"hasima", L"b"},
            {L"mashav", L"o"},
            {L"mashabim", L"O"},
            {L"kibua", L"f"},
            {L"heara", L"h"},
            {L"miktzoa", L"u"},
            {L"miktzoot", L"U"},
            {L"more", L"t"},
            {L"morim", L"T"},
            {L"talmid", L"s"},
            {L"talmidim", L"S"},
            {L"kvutza", L"g"},
            {L"kvutzot", L"G"},
            {L"heder", L"r"},
            {L"hadarim", L"R"},
            {L"sug-tziyud", L"q"},
            {L"tziyud", L"Q"},
            {L"binyan", L"j"},
            {L"max-talmidim", L"ms"},
            {L"max-talmidim-zahar", L"msm"},
            {L"max-talmidim-nekeva", L"msf"},
            {L"max-talmidim-lekvutza", L"msp"},
            {L"max-anashim", L"mp"},
            {L"max-kvutzot", L"mg"},
            {L"max-peiluyot", L"ma"},
            {L"merhakim", L"di"},
            {L"meafyen", L"p"},
            {L"tzir-zman", L"B"},
            {L"reshimat-shiurim", L"M"},
            {L"hathala", L"I"},
            {L"sof", L"E"},
            {L"mispar-talmidim", L"m"},
            {L"meufshar", L"en"},
            {L"rohav-amuda", L"C"},
            {L"tag-xml", L"X"},
            {L"velmarin-shaot", L"schedule"},
            {L"shinuyim", L"changes"},
            {L"email", L"Em"},
            {L"min", L"ge"},
            {L"taarih-leyda", L"bd"},
            {L"gil", L"ag"},
            {L"miktzoot-per-semester", L"Uy"},
            {L"hafsaka", L"br"},
            {L"talmidim-kolshehem", L"Sa"},
            {L"morim-kolshehem", L"Ta"},
            {L"masrea", L"sp"},
            {L"hakbatza", L"se"},
            {L"hufsha", L"ho"},
            {L"hufshot", L"HO"},
            {L"shubatz-hathala", L"Ig"},
            {L"shubatz-sof", L"Eg"},
            {L"sug", L"ty"},
            {L"kod-misra", L"jc"},
            {L"hativa", L"dp"},
            {L"mitnagesh-im", L"cw"},
            {L"lo-mitnagesh-im", L"nc"},
            {L"zmanim", L"ts"},
            {L"mispar-yamim", L"nd"},
            {L"kol-kama", L"ev"},
            {L"mekuvan", L"on"},
            {L"kishur", L"li"},
            {L"kol-kama-shavuot", L"ew"},
            {L"arahim-efshariim", L"pv"},
            {L"rama", L"lv"},
            {L"shana", L"yr"},
            {L"maasik", L"ey"},
            {L"kamut-per-maasik", L"qp"},
            {L"peilut-makor", L"sa"},
            {L"telefon", L"Ph"},
            {L"telegram-channel", L"Tc"},
            {L"rohav-amudot-aherot", L"OC"},
            {L"mispar-siduri", L"sq"},
            {L"yehidot", L"un"},
            {L"matzavim", L"mo"},
            {L"shichva", L"gr"},
        }};
        LegacyNameMap map;
        // Legacy words are the keys and must be unique, as emplace ignores a second entry for the
        // same word. Current names may repeat: "zihuy-hitnagshuyot" and "kibua" both become "f",
        // so the map cannot be turned round. The one current name that is also a legacy word is
        // "merova", which maps to itself, so translating a tree twice gives the same result as
        // once.
        for (const auto& [legacy, current] : entries)
            map.emplace(legacy, current);
        return map;
    }();
    return names;
}

// The current name of a legacy word; null for a word the dialect does not have.
const wchar_t* CurrentName(const wchar_t* legacy)
{
    // A view must not be made from a null pointer, and callers pass on the result of value_or_null
    // directly.
    if (legacy == nullptr)
        return nullptr;
    const LegacyNameMap& names = LegacyNames();
    const auto found = names.find(legacy);
    // The view spans a whole literal, so its data ends in a null character and can be handed out
    // as a plain string; a view of part of a text could not.
    return found != names.end() ? found->second.data() : nullptr;
}

// Attributes whose values are element names.
bool HoldsLegacyElementName(std::wstring_view attribute)
{
    return attribute == L"type" || attribute == L"obj-type" || attribute == L"objtype" || attribute == L"category"
        || attribute == L"tag-xml";
}

// The element's own name and its attributes' names, and the element names that attributes hold.
void TranslateLegacyNames(CDataXml::xml_node element)
{
    // A name without an entry yields null and is left alone, which is how words of the current
    // dialect pass through unchanged.
    if (const wchar_t* current = CurrentName(element.name_or_empty()))
        element.set_name(current);
    // Each attribute is found by the name it came with, before any is renamed.
    std::vector<CDataXml::xml_attribute_struct*> records;
    // Two attributes of one element can end up with the same name: with both "zihuy-hitnagshuyot"
    // and "kibua" present, a search by name after the renaming could not tell one "f" from the
    // other. The records gathered here keep them apart.
    for (unsigned i = 0; i < element.attribute_count(); ++i)
        records.push_back(element.find_attribute_record(element.attribute_at(i).name_or_null()));
    for (CDataXml::xml_attribute_struct* record : records) {
        CDataXml::xml_attribute attribute(record);
        // The value goes first, because the test needs the legacy attribute name: "tag-xml" itself
        // becomes "X" below and would no longer be recognised. So tag-xml="more" turns into X="t",
        // while heara="more" turns into h="more", its value being ordinary text.
        if (HoldsLegacyElementName(record->name)) {
            if (const wchar_t* current = CurrentName(attribute.value_or_null()))
                attribute.set_value(current);
        }
        if (const wchar_t* current = CurrentName(record->name))
            CDataXml::xml_copy_text_in_place(record->name, record->name_in_place, current);
    }
}

}  // namespace

// The starting element is renamed whatever it is called; the exception for "vocabulary" is tested
// on children only. Such a child is never put on the list, so its own name, its attributes and
// everything below it stay as they are.
void CObjSchool::TranslateLegacyXml(CDataXml::xml_node element)
{
    // A file may nest deeper than the stack goes: the walk keeps its own.
    std::vector<CDataXml::xml_node> pending{element};
    while (!pending.empty()) {
        // Copied rather than referenced, since pop_back ends the life of the entry.
        const CDataXml::xml_node node = pending.back();
        pending.pop_back();
        TranslateLegacyNames(node);
        // Children are pushed last to first, so the first is taken next and the walk follows
        // document order. The index is unsigned: testing before the decrement ends the loop at 0
        // and skips it for a node without children.
        for (unsigned i = node.child_count(); i-- > 0;) {
            const CDataXml::xml_node child = node.child_at(i);
            // Text and other nodes that are not elements have no name to translate and are passed
            // over.
            if (child.kind() == CDataXml::node_element && !child.name_equals(L"vocabulary"))
                pending.push_back(child);
        }
    }
}
