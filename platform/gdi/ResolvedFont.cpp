/*
 * Turns a LOGFONTW into a Pango font description and the GDI metrics that belong to it. The
 * constructor chooses the families, sets weight and style, and calls Measure, which reads the
 * face's tables through HarfBuzz to find the size and the metrics. The finished description then
 * becomes the text of m_key. Displayed uses the symbol face chosen at construction to map text.
 */
#include "platform/gdi/ResolvedFont.h"

#include "platform/gdi/FontStandIns.h"
#include "platform/gdi/SymbolCodes.h"
#include "platform/win/NativeText.h"

#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <utility>

namespace {

// What a face's tables say, in font units.
struct FaceUnits {
    int unitsPerEm = 2048;
    int winAscent = 0;
    int winDescent = 0;
    int lineGap = 0;  // what the typographic line adds beyond winAscent and winDescent
    int averageWidth = 0;
    int maxWidth = 0;
    int weight = FW_NORMAL;
    bool fixedPitch = false;
};

int BigEndian16(const char* data, unsigned length, unsigned offset, bool isSigned)
{
    // A table can be missing or end before the field, which then reads as 0: the field at offset
    // 74 needs a table of at least 76 bytes.
    if (offset + 2 > length)
        return 0;
    const auto value = static_cast<std::uint16_t>((static_cast<unsigned char>(data[offset]) << 8)
                                                  | static_cast<unsigned char>(data[offset + 1]));
    // The bytes FF 38 read as 65336 unsigned and as -200 signed.
    return isSigned ? static_cast<std::int16_t>(value) : value;
}

// Reads the fields of one table; all zero when the face has no such table.
template <class Reader>
void ReadFaceTable(hb_face_t* face, const char (&tag)[5], Reader&& read)
{
    hb_blob_t* const blob = hb_face_reference_table(face, hb_tag_from_string(tag, 4));
    unsigned length = 0;
    const char* const data = hb_blob_get_data(blob, &length);
    // The bytes are held only until the blob is destroyed below, so the reader must take its
    // values out during this call and not keep the field function.
    read([&](unsigned offset, bool isSigned) { return BigEndian16(data, length, offset, isSigned); });
    hb_blob_destroy(blob);
}

FaceUnits ReadFaceUnits(PangoFont* font)
{
    FaceUnits units;
    hb_face_t* const face = hb_font_get_face(pango_font_get_hb_font(font));
    // At least 1, because Scaled divides by it.
    units.unitsPerEm = std::max(1, static_cast<int>(hb_face_get_upem(face)));
    ReadFaceTable(face, "OS/2", [&](auto field) {
        units.averageWidth = field(2, true);
        units.weight = field(4, false);
        units.winAscent = field(74, false);
        units.winDescent = field(76, false);
    });
    int typographic = 0;
    ReadFaceTable(face, "hhea", [&](auto field) {
        // The descender is stored as a negative number, so subtracting it adds its depth: 1900 -
        // (-500) + 100 = 2500. With a winAscent of 1900 and a winDescent of 400, the line gap
        // becomes 200.
        typographic = field(4, true) - field(6, true) + field(8, true);
    });
    units.lineGap = std::max(0, typographic - units.winAscent - units.winDescent);
    ReadFaceTable(face, "head", [&](auto field) { units.maxWidth = field(40, true) - field(36, true); });
    // The flag is 32 bits wide and is read as two halves, since either may hold the set bit.
    ReadFaceTable(face, "post", [&](auto field) { units.fixedPitch = field(12, false) != 0 || field(14, false) != 0; });
    // Measure divides by the sum of the two, so a face that gives neither gets a split of the em
    // instead: 2048 units make 1638 and 409.
    if (units.winAscent + units.winDescent == 0) {
        units.winAscent = units.unitsPerEm * 4 / 5;
        units.winDescent = units.unitsPerEm / 5;
    }
    return units;
}

// Weights from 600 draw the bold face, which is the heaviest most families have.
int DrawnWeight(LONG weight)
{
    if (weight <= 0)
        return FW_NORMAL;
    // 600 becomes 700, 800 stays and 1200 is cut to 1000; below this branch, 50 is raised to 100
    // and 599 stays.
    if (weight >= FW_SEMIBOLD)
        return std::clamp<int>(weight, FW_BOLD, 1000);
    return std::clamp<int>(weight, 100, FW_SEMIBOLD - 1);
}

std::vector<std::wstring> FaceNamesOf(const LOGFONTW& description)
{
    const std::wstring_view all(description.lfFaceName, std::wcslen(description.lfFaceName));
    std::vector<std::wstring> names;
    std::size_t start = 0;
    // The face name may be a list with commas. Blank pieces are dropped, so "A, ,B" gives A and B.
    // A start equal to the size is still a valid, empty piece; the step past the last end is what
    // stops the loop.
    while (start <= all.size()) {
        std::size_t end = all.find(L',', start);
        if (end == std::wstring_view::npos)
            end = all.size();
        std::wstring_view name = all.substr(start, end - start);
        while (!name.empty() && std::iswspace(name.front()))
            name.remove_prefix(1);
        while (!name.empty() && std::iswspace(name.back()))
            name.remove_suffix(1);
        if (!name.empty())
            names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

std::string JoinFamilies(const std::vector<std::string>& families)
{
    std::string joined;
    for (const std::string& family : families)
        joined += (joined.empty() ? "" : ",") + family;
    return joined;
}

int Scaled(int units, int pixelsPerEm, int unitsPerEm)
{
    // The product is formed in double, so large units times a large size can't overflow an int.
    return static_cast<int>(std::lround(static_cast<double>(units) * pixelsPerEm / unitsPerEm));
}

// A character height when no size is asked for: 9 points on the screen.
constexpr int kDefaultCharacterHeight = 12;

}  // namespace

ResolvedFont::ResolvedFont(const LOGFONTW& description)
    : m_pango(pango_font_description_new())
    , m_angle(description.lfEscapement / 10.0)
{
    const auto names = FaceNamesOf(description);
    for (const std::wstring& name : names) {
        if (const FontStandIn* const standIn = FindFontStandIn(name)) {
            m_covering.assign(standIn->families.begin(), standIn->families.end());
            if (standIn->symbol)
                m_symbolFace = standIn->face;
            break;
        }
        if (std::string family = WideToUtf8(name); !FontLibrary::PrivateFonts() && FontLibrary::HasFamily(family)) {
            m_covering = {std::move(family)};
            break;
        }
    }
    // m_covering stays empty when no name matched. Only the list for drawing is then filled, with
    // the first name asked for and the default families after it, so Pango still has something to
    // fall back on.
    std::vector<std::string> drawing = m_covering;
    if (drawing.empty()) {
        if (!names.empty())
            drawing.push_back(WideToUtf8(names.front()));
        const auto& fallback = DefaultFontStandIn().families;
        drawing.insert(drawing.end(), fallback.begin(), fallback.end());
    }
    pango_font_description_set_family(m_pango, JoinFamilies(drawing).c_str());
    pango_font_description_set_weight(m_pango, static_cast<PangoWeight>(DrawnWeight(description.lfWeight)));
    pango_font_description_set_style(m_pango, description.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Needs the family, weight and style set above to load the right face, and m_symbolFace for
    // the character set. It must come before the key is made, because it sets the final size.
    Measure(description);
    char* const text = pango_font_description_to_string(m_pango);
    m_key = text;
    g_free(text);
    // A Pango description holds neither underline nor strikeout, so without these suffixes fonts
    // that differ only there would share a key.
    m_key += description.lfUnderline ? "+u" : "";
    m_key += description.lfStrikeOut ? "+s" : "";
}

ResolvedFont::~ResolvedFont()
{
    pango_font_description_free(m_pango);
}

void ResolvedFont::Measure(const LOGFONTW& description)
{
    // The table values are in font units and don't depend on the size, so any size will do for
    // loading the face. The real one can depend on those values and is set further down.
    pango_font_description_set_absolute_size(m_pango, 100.0 * PANGO_SCALE);
    FaceUnits units;
    if (const auto font = FontLibrary::Load(m_pango))
        units = ReadFaceUnits(font.get());
    const int cell = units.winAscent + units.winDescent;
    int em = kDefaultCharacterHeight;
    // A negative height is the em itself, a positive one the whole cell. With 2048 units per em,
    // ascent 1900 and descent 500, -24 gives an em of 24, while 24 gives 24 * 2048 / 2400, rounded
    // to 20.
    if (description.lfHeight < 0)
        em = -description.lfHeight;
    else if (description.lfHeight > 0)
        em = std::max(1, Scaled(description.lfHeight, units.unitsPerEm, cell));
    pango_font_description_set_absolute_size(m_pango, static_cast<double>(em) * PANGO_SCALE);

    TEXTMETRICW& metrics = m_metrics;
    metrics.tmAscent = Scaled(units.winAscent, em, units.unitsPerEm);
    metrics.tmDescent = Scaled(units.winDescent, em, units.unitsPerEm);
    // Summed from the rounded parts, so that ascent and descent always add up to the height. In
    // the example above an em of 20 gives 19 + 5 = 24, of which 4 is internal leading.
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
    metrics.tmInternalLeading = std::max(0, static_cast<int>(metrics.tmHeight) - em);
    metrics.tmExternalLeading = Scaled(units.lineGap, em, units.unitsPerEm);
    metrics.tmAveCharWidth = std::max(1, Scaled(units.averageWidth, em, units.unitsPerEm));
    metrics.tmMaxCharWidth = std::max(1, Scaled(units.maxWidth, em, units.unitsPerEm));
    // A request for bold reports at least FW_BOLD, even when the loaded face's own table names a
    // lighter weight.
    metrics.tmWeight = description.lfWeight >= FW_SEMIBOLD ? std::max(units.weight, static_cast<int>(FW_BOLD))
                                                           : units.weight;
    metrics.tmItalic = description.lfItalic ? 1 : 0;
    metrics.tmUnderlined = description.lfUnderline ? 1 : 0;
    metrics.tmStruckOut = description.lfStrikeOut ? 1 : 0;
    // TMPF_FIXED_PITCH means the opposite of its name: GDI sets it for fonts of variable pitch.
    // The upper four bits, the family, are passed on from the request.
    metrics.tmPitchAndFamily = static_cast<BYTE>((description.lfPitchAndFamily & 0xF0) | TMPF_VECTOR | TMPF_TRUETYPE
                                                 | (units.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    metrics.tmCharSet = m_symbolFace.empty() ? description.lfCharSet : SYMBOL_CHARSET;
}

std::wstring ResolvedFont::Displayed(std::wstring_view text) const
{
    std::wstring shown(text);
    if (!m_symbolFace.empty()) {
        // A character without a mapping stays as it is. Each is replaced by exactly one, so
        // positions in the result match those in the text.
        for (wchar_t& character : shown)
            character = SymbolCharacter(m_symbolFace, character).value_or(character);
    }
    return shown;
}
