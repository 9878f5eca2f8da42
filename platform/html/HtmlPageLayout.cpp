/*
 * Works in two passes over a page. Build walks the parse tree, makes the elements with their
 * inherited styles, and notes sizes and spans in maps keyed by element; the layout pass then reads
 * those maps to place the body's content. Blocks, inline elements and texts share a line cursor
 * (CLine) that moves right with text and down with closed lines. Tables lay their cells out at the
 * origin first and shift them once the column widths and row heights are known. Positions end up
 * in page coordinates, in pixels.
 */
#include "platform/html/HtmlPageLayout.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/gdi/TextOutput.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/win/NativeText.h"

#include <gumbo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <numeric>
#include <string_view>

namespace {

constexpr double kDefaultPoints = 12;
// Spacing stands between cells and also around the outer ones, padding inside each cell. A table
// with one cell whose content is 50 wide has a column of 52 and is 56 wide itself.
constexpr int kCellSpacing = 2;
constexpr int kCellPadding = 1;
constexpr int kListIndent = 40;
// Spans beyond this are taken for damage, as browsers cap them too.
constexpr int kLargestSpan = 1000;
// Elements nested deeper are left out, as browsers' parsers cap the depth: the walks recurse.
constexpr int kDeepestNesting = 512;

// The comparison is exact, so the tags must be given in lower case, as Build stores them.
bool IsTag(const CHtmlElement& element, std::initializer_list<const wchar_t*> tags)
{
    return std::ranges::any_of(tags, [&element](const wchar_t* tag) { return element.GetTagName() == tag; });
}

// Concerns only the text directly inside such an element. Build still makes the element and its
// children, and it makes an exception for the title, whose text is kept.
bool IsHidden(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_META:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
        return true;
    default:
        return false;
    }
}

// A tag that is not listed flows inline. Table rows and cells are left out because LayOutTable
// places them.
bool IsBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_P:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_FIGURE:
        return true;
    default:
        return false;
    }
}

std::wstring Wide(const char* utf8)
{
    return utf8 != nullptr ? Utf8ToWide(utf8) : std::wstring();
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n\f") - first + 1));
}

// A CSS length in points: pt, px, em and % of the inherited size; a keyword of the absolute sizes.
double ParsePoints(const std::string& value, double inherited)
{
    // A negative entry is a factor on the inherited size instead of a size in points: "smaller"
    // under 12 points gives 9.96.
    static const std::pair<const char*, double> kKeywords[] = {
        {"xx-small", 7}, {"x-small", 7.5}, {"small", 10}, {"medium", 12}, {"large", 13.5},
        {"x-large", 18}, {"xx-large", 24}, {"smaller", -0.83}, {"larger", -1.2}};
    for (const auto& [keyword, points] : kKeywords) {
        if (value == keyword)
            return points < 0 ? inherited * -points : points;
    }
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // No number at all, zero, a negative or an infinite one leaves the inherited size, as does an
    // unknown or absent unit further down.
    if (end == value.c_str() || !std::isfinite(number) || number <= 0)
        return inherited;
    // Under an inherited 12 points, "16px" gives 12, and both "1.5em" and "150%" give 18. The e of
    // "em" is not read as an exponent, since no digits follow it.
    const std::string unit = Trimmed(end);
    double points = number;
    if (unit == "px")
        points = number * 0.75;
    else if (unit == "em")
        points = number * inherited;
    else if (unit == "%")
        points = number * inherited / 100;
    else if (unit != "pt")
        return inherited;
    return std::clamp(points, 1.0, 500.0);
}

// Rounds to two decimals and writes no trailing zeros, as "12pt" or "9.96pt". FontOf reads the
// number back from this text.
CString PointsText(double points)
{
    CString text;
    text.Format(L"%gpt", std::round(points * 100) / 100);
    return text;
}

int SpanOf(const GumboElement& element, const char* name)
{
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    if (attribute == nullptr)
        return 1;
    // A value that is no number reads as 0 and so becomes 1, like "0" itself; the result can be
    // used as a count without further checks.
    return std::clamp(std::atoi(attribute->value), 1, kLargestSpan);
}

// Runs of white space as one space.
std::wstring Collapsed(const std::wstring& text)
{
    // A run at either end survives as one space, so words of neighbouring elements stay apart: "
    // a  b " becomes " a b ". FlowText drops the leading one where the line already ends with a
    // space.
    std::wstring out;
    bool space = false;
    for (wchar_t c : text) {
        if (std::iswspace(static_cast<wint_t>(c))) {
            space = true;
            continue;
        }
        if (space)
            out += L' ';
        space = false;
        out += c;
    }
    if (space)
        out += L' ';
    return out;
}

}  // namespace

CHtmlPageLayout::CHtmlPageLayout(std::vector<std::unique_ptr<CHtmlElement>>& elements)
    : m_elements(elements), m_dc(CreateCompatibleDC(nullptr))
{
}

CHtmlPageLayout::~CHtmlPageLayout()
{
    // The context goes first because the font measured last is still selected into it, and GDI
    // does not delete a selected font.
    DeleteDC(m_dc);
    for (const auto& [key, font] : m_fonts)
        DeleteObject(font);
}

void CHtmlPageLayout::Run(const GumboNode& root)
{
    // Build has to finish before the layout starts, since it finds the body and its margin and
    // fills the maps. Without a body the elements exist but keep their zero positions.
    CHtmlElement* html = Build(root, nullptr, nullptr, 0);
    if (html == nullptr || m_body == nullptr)
        return;
    m_body->m_left = m_body->m_top = m_bodyMargin;
    LayOutBlock(*m_body, m_bodyMargin, m_bodyMargin);
}

CHtmlElement* CHtmlPageLayout::Build(const GumboNode& node, CHtmlElement* parent, const CHtmlElement* offsetParent,
                                     int depth)
{
    // For a null result the caller adds neither a child nor a content entry, so comments and
    // elements nested too deep leave no trace.
    if ((node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) || depth > kDeepestNesting)
        return nullptr;
    const GumboElement& source = node.v.element;
    auto owned = std::make_unique<CHtmlElement>();
    CHtmlElement& element = *owned;
    // Adding the element before its children are built is what gives the list its document order.
    // The reference stays good while the vector grows, as only the owning pointers move.
    m_elements.push_back(std::move(owned));
    element.m_tag = Wide(gumbo_normalized_tagname(source.tag)).c_str();
    // Gumbo has no normalized name for a tag it does not know, so the name is cut from the source
    // text: <Foo a=1> becomes "foo".
    if (element.m_tag.IsEmpty()) {
        GumboStringPiece original = source.original_tag;
        gumbo_tag_from_original_text(&original);
        element.m_tag = Utf8ToWide(Lower(std::string_view(original.data, original.length))).c_str();
    }
    element.m_block = IsBlock(source.tag);
    element.m_isBody = source.tag == GUMBO_TAG_BODY;
    element.m_offsetParent = offsetParent;
    if (parent != nullptr) {
        // Inheritance is a copy of the parent's finished style; the tag and the style attribute
        // then override parts of it.
        element.m_style = parent->m_style;
        element.m_preformatted = parent->m_preformatted;
    } else {
        element.m_style = {L"Times New Roman", PointsText(kDefaultPoints), 400};
    }
    // The size is inherited as the exact number from the map, not from the rounded text, so
    // rounding does not add up over nested elements. The parent's entry is final before its
    // children are built.
    const double inherited = parent != nullptr ? m_points[parent] : kDefaultPoints;
    double points = inherited;
    static const std::pair<GumboTag, double> kHeadings[] = {{GUMBO_TAG_H1, 2},    {GUMBO_TAG_H2, 1.5},
                                                            {GUMBO_TAG_H3, 1.17}, {GUMBO_TAG_H4, 1},
                                                            {GUMBO_TAG_H5, 0.83}, {GUMBO_TAG_H6, 0.67}};
    for (const auto& [tag, scale] : kHeadings) {
        if (source.tag == tag) {
            points = inherited * scale;
            element.m_style.fontWeight = 700;
        }
    }
    switch (source.tag) {
    case GUMBO_TAG_B:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_TH:
        element.m_style.fontWeight = 700;
        break;
    case GUMBO_TAG_SMALL:
        points = inherited * 0.83;
        break;
    case GUMBO_TAG_BIG:
        points = inherited * 1.2;
        break;
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_TT:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_SAMP:
        element.m_style.fontFamily = L"monospace";
        points = source.tag == GUMBO_TAG_PRE ? 9.75 : points;
        // Keeps the inherited flag, so a code element inside a pre element stays preformatted.
        element.m_preformatted = element.m_preformatted || source.tag == GUMBO_TAG_PRE;
        break;
    case GUMBO_TAG_FONT:
        if (const GumboAttribute* face = gumbo_get_attribute(&source.attributes, "face"))
            element.m_style.fontFamily = Wide(face->value).c_str();
        if (const GumboAttribute* size = gumbo_get_attribute(&source.attributes, "size")) {
            static constexpr double kSizes[] = {7.5, 10, 12, 13.5, 18, 24, 36};
            // Sizes run from 1 to 7 and are held to that range: "3" gives 12 points, "9" counts as
            // 7 and gives 36.
            const int index = std::clamp(std::atoi(size->value), 1, 7) - 1;
            points = kSizes[index];
        }
        break;
    default:
        break;
    }
    // The tag's size must be in the map before the style attribute is applied, which may replace
    // it, and the text is made from the outcome. Relative sizes there refer to the inherited size:
    // an h1 with "2em" under 12 points becomes 24, not 48.
    m_points[&element] = points;
    if (const GumboAttribute* style = gumbo_get_attribute(&source.attributes, "style"))
        ApplyStyleAttribute(element, style->value, inherited);
    element.m_style.fontSize = PointsText(m_points[&element]);
    m_colspans[&element] = SpanOf(source, "colspan");
    m_rowspans[&element] = SpanOf(source, "rowspan");
    if (element.m_isBody)
        m_body = &element;

    const bool hidden = IsHidden(source.tag);
    // Decides what the children measure their offsets from; the element itself keeps the offset
    // parent it was given.
    const bool opensOffsets = element.m_isBody || source.tag == GUMBO_TAG_TD || source.tag == GUMBO_TAG_TH
        || source.tag == GUMBO_TAG_TABLE;
    const CHtmlElement* childOffsetParent = opensOffsets ? &element : offsetParent;
    for (unsigned i = 0; i < source.children.length; ++i) {
        const auto& child = *static_cast<const GumboNode*>(source.children.data[i]);
        if (child.type == GUMBO_NODE_TEXT || child.type == GUMBO_NODE_WHITESPACE || child.type == GUMBO_NODE_CDATA) {
            if (!hidden || source.tag == GUMBO_TAG_TITLE)
                element.m_content.push_back(Wide(child.v.text.text));
        } else if (CHtmlElement* made = Build(child, &element, childOffsetParent, depth + 1)) {
            // These two lines belong together: Flow and AppendText count the empty entries to find
            // the matching child, so a child without its entry would shift every later one.
            element.m_children.push_back(made);
            element.m_content.emplace_back();
        }
    }
    return &element;
}

// Goes through the declarations from left to right, so a later one wins over an earlier one of the
// same name. A part without a colon and an unknown name are passed over. With 12 points inherited,
// "font-size: 150%; color: red" only sets the size to 18.
void CHtmlPageLayout::ApplyStyleAttribute(CHtmlElement& element, const char* style, double inheritedPoints)
{
    std::string_view rest(style);
    while (!rest.empty()) {
        const auto end = rest.find(';');
        const std::string_view declaration = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto colon = declaration.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string name = Lower(Trimmed(declaration.substr(0, colon)));
        const std::string value = Trimmed(declaration.substr(colon + 1));
        if (name == "font-family" && !value.empty()) {
            element.m_style.fontFamily = Utf8ToWide(value).c_str();
        } else if (name == "font-size") {
            m_points[&element] = ParsePoints(Lower(value), inheritedPoints);
        } else if (name == "font-weight") {
            // A number outside 100 to 900 or an unknown word leaves the weight that the element
            // already has.
            const std::string weight = Lower(value);
            if (weight == "bold" || weight == "bolder")
                element.m_style.fontWeight = 700;
            else if (weight == "normal" || weight == "lighter")
                element.m_style.fontWeight = 400;
            else if (const int number = std::atoi(weight.c_str()); number >= 100 && number <= 900)
                element.m_style.fontWeight = number;
        } else if (name == "margin" && element.m_isBody) {
            // Only the leading number counts, for all sides: "8px 4px" gives 8. The upper limit is
            // 256, a quarter of the viewport.
            m_bodyMargin = std::clamp(std::atoi(value.c_str()), 0, CHtmlPage::kViewportWidth / 4);
        } else if (name == "white-space") {
            element.m_preformatted = Lower(value).starts_with("pre");
        }
    }
}

// The spacing grows with the block's own font: a paragraph of 12 points has an em of 16 pixels and
// gets 16 above and below, a heading of 24 points has 32 and gets 21. The block must have come
// through Build, or the lookup throws.
CHtmlPageLayout::CBlockSpacing CHtmlPageLayout::SpacingOf(const CHtmlElement& block) const
{
    const int em = static_cast<int>(std::lround(m_points.at(&block) / 0.75));
    if (IsTag(block, {L"p", L"ul", L"ol", L"dl", L"pre", L"blockquote", L"h4"}))
        return {em, em, IsTag(block, {L"ul", L"ol", L"blockquote"}) ? kListIndent : 0};
    if (IsTag(block, {L"h1", L"h2", L"h3", L"h5", L"h6"}))
        return {em * 2 / 3, em * 2 / 3, 0};
    if (IsTag(block, {L"dd"}))
        return {0, 0, kListIndent};
    return {};
}

// Places the content only; the caller sets the block's own position and adds its margins. The
// returned width runs from the given left edge to the widest line, indent included, so a list at 8
// has its content at 48 and counts the 40 as its own.
CHtmlPageLayout::CSize CHtmlPageLayout::LayOutBlock(CHtmlElement& block, int left, int top)
{
    if (block.GetTagName() == L"table")
        return LayOutTable(block, left, top);
    CLine line;
    line.left = line.x = line.right = left + SpacingOf(block).indent;
    line.top = top;
    Flow(block, line);
    EndLine(line, 0);
    return {line.right - left, line.top - top};
}

void CHtmlPageLayout::EndLine(CLine& line, int lineHeight)
{
    // With a height of 0 a line that holds nothing takes no room, which lets a block follow
    // another without a gap. A <br> passes its line height, so an empty line still moves down.
    if (line.used || lineHeight > 0)
        line.top += std::max(line.height, lineHeight);
    line.x = line.left;
    line.height = 0;
    line.used = false;
    // Makes FlowText drop white space at the start of the next line.
    line.endsWithSpace = true;
}

void CHtmlPageLayout::Flow(CHtmlElement& element, CLine& line)
{
    std::size_t child = 0;
    for (const std::wstring& entry : element.m_content) {
        if (!entry.empty()) {
            FlowText(element, entry, line);
            continue;
        }
        CHtmlElement& inner = const_cast<CHtmlElement&>(*element.m_children[child++]);
        if (inner.GetTagName() == L"br") {
            // The break takes its position before the line is closed, so it stands at the end of
            // the line it ends.
            inner.m_left = line.x;
            inner.m_top = line.top;
            EndLine(line, LineHeight(element.m_style));
        } else if (inner.m_block) {
            // The open line has to be closed before the top is read, or the block would overlap
            // the text in front of it.
            EndLine(line, 0);
            const CBlockSpacing spacing = SpacingOf(inner);
            line.top += spacing.top;
            inner.m_left = line.left;
            inner.m_top = line.top;
            const CSize size = LayOutBlock(inner, line.left, line.top);
            line.top += size.height + spacing.bottom;
            // The cursor is already back at the left edge; only the widest extent is carried on,
            // which gives the outer block its width.
            line.right = std::max(line.right, line.left + size.width);
        } else {
            inner.m_left = line.x;
            inner.m_top = line.top;
            // An inline element shares the caller's cursor, so its text continues on the same line
            // and what follows goes on behind it.
            Flow(inner, line);
        }
    }
}

// Preformatted text is split at its line feeds: "a\nb" measures "a", closes the line, measures "b"
// and leaves that line open for what follows. Other text is one piece and is not wrapped at the
// viewport's width.
void CHtmlPageLayout::FlowText(const CHtmlElement& element, const std::wstring& text, CLine& line)
{
    std::wstring::size_type start = 0;
    while (start <= text.size()) {
        const auto end = element.m_preformatted ? text.find(L'\n', start) : std::wstring::npos;
        std::wstring piece = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (!element.m_preformatted) {
            piece = Collapsed(piece);
            if (line.endsWithSpace && !piece.empty() && piece.front() == L' ')
                piece.erase(0, 1);
        }
        if (!piece.empty()) {
            const CSize size = Measure(element.m_style, piece);
            line.x += size.width;
            line.right = std::max(line.right, line.x);
            line.height = std::max(line.height, size.height);
            line.used = true;
            line.endsWithSpace = piece.back() == L' ';
        }
        if (end == std::wstring::npos)
            break;
        // The font's line height is passed so that an empty line in preformatted text keeps its
        // room.
        EndLine(line, LineHeight(element.m_style));
        start = end + 1;
    }
}

CHtmlPageLayout::CSize CHtmlPageLayout::LayOutTable(CHtmlElement& table, int left, int top)
{
    struct CCell {
        CHtmlElement* element;
        int row;
        int column;
        int rows;
        int columns;
        CSize content;
    };
    // Rows are gathered in document order, both those directly in the table and those one level
    // down in a section.
    std::vector<CHtmlElement*> rows;
    for (const CHtmlElement* part : table.m_children) {
        if (part->GetTagName() == L"tr") {
            rows.push_back(const_cast<CHtmlElement*>(part));
            continue;
        }
        for (const CHtmlElement* row : part->m_children) {
            if (row->GetTagName() == L"tr")
                rows.push_back(const_cast<CHtmlElement*>(row));
        }
    }
    std::vector<CCell> cells;
    // Marks the grid places in use, by row and column, so that a cell reaching down from an
    // earlier row pushes later cells aside.
    std::vector<std::vector<bool>> taken;
    int columnCount = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        int column = 0;
        for (const CHtmlElement* cellElement : rows[static_cast<size_t>(r)]->m_children) {
            if (!IsTag(*cellElement, {L"td", L"th"}))
                continue;
            auto& element = const_cast<CHtmlElement&>(*cellElement);
            // Cut to the rows that are left, since the heights are indexed by it later: a span of
            // 5 in the second of three rows becomes 2.
            const int rowSpan = std::min(m_rowspans[&element], static_cast<int>(rows.size()) - r);
            const int columnSpan = m_colspans[&element];
            if (taken.size() < static_cast<size_t>(r + rowSpan))
                taken.resize(static_cast<size_t>(r + rowSpan));
            auto isTaken = [&taken](int row, int c) {
                const auto& line = taken[static_cast<size_t>(row)];
                return static_cast<size_t>(c) < line.size() && line[static_cast<size_t>(c)];
            };
            // If the first row opens with a cell over two rows, the first cell of the second row
            // lands in column 1.
            while (isTaken(r, column))
                ++column;
            for (int y = r; y < r + rowSpan; ++y) {
                auto& line = taken[static_cast<size_t>(y)];
                if (line.size() < static_cast<size_t>(column + columnSpan))
                    line.resize(static_cast<size_t>(column + columnSpan));
                std::fill(line.begin() + column, line.begin() + column + columnSpan, true);
            }
            // The cell's column and row positions are not known yet, so its content is laid out
            // from the cell's own corner. Starting at zero makes the later Move set page
            // positions.
            element.m_left = element.m_top = 0;
            const CSize content = LayOutBlock(element, kCellPadding, kCellPadding);
            cells.push_back({&element, r, column, rowSpan, columnSpan, content});
            column += columnSpan;
            columnCount = std::max(columnCount, column);
        }
    }
    std::vector<int> widths(static_cast<size_t>(columnCount), 0);
    std::vector<int> heights(rows.size(), 0);
    // Single spans first, so that a wider span adds only what its columns lack, to its last one.
    for (const bool spanned : {false, true}) {
        for (const CCell& cell : cells) {
            const auto first = widths.begin() + cell.column;
            if ((cell.columns > 1) == spanned) {
                // Columns of 30 and 40 under a spanning content of 100: 102 are needed, 30 + 40 +
                // 2 = 72 are there, so the last column grows by 30 to 70. For a single column the
                // same sum keeps the widest cell.
                const int have = std::accumulate(first, first + cell.columns, 0) + (cell.columns - 1) * kCellSpacing;
                widths[static_cast<size_t>(cell.column + cell.columns - 1)] +=
                    std::max(0, cell.content.width + 2 * kCellPadding - have);
            }
            const auto firstRow = heights.begin() + cell.row;
            // Tested apart from the columns, as a cell may span rows but only one column.
            if ((cell.rows > 1) == spanned) {
                const int have = std::accumulate(firstRow, firstRow + cell.rows, 0) + (cell.rows - 1) * kCellSpacing;
                heights[static_cast<size_t>(cell.row + cell.rows - 1)] +=
                    std::max(0, cell.content.height + 2 * kCellPadding - have);
            }
        }
    }
    // One entry more than there are columns: the last is the table's right edge with its spacing.
    // A table without cells in it is thus 2 wide.
    std::vector<int> columnLefts(static_cast<size_t>(columnCount) + 1, left + kCellSpacing);
    for (size_t c = 0; c < widths.size(); ++c)
        columnLefts[c + 1] = columnLefts[c] + widths[c] + kCellSpacing;
    std::vector<int> rowTops(rows.size() + 1, top + kCellSpacing);
    for (size_t r = 0; r < rows.size(); ++r) {
        rowTops[r + 1] = rowTops[r] + heights[r] + kCellSpacing;
        // Set directly and not through Move, which would carry the row's cells along and shift
        // them twice.
        rows[r]->m_left = left + kCellSpacing;
        rows[r]->m_top = rowTops[r];
    }
    for (const CCell& cell : cells)
        Move(*cell.element, columnLefts[static_cast<size_t>(cell.column)], rowTops[static_cast<size_t>(cell.row)]);
    for (const CHtmlElement* part : table.m_children) {
        if (part->GetTagName() != L"tr" && !part->m_children.empty()) {
            auto& section = const_cast<CHtmlElement&>(*part);
            // A section has no place of its own and takes that of its first child, so this must
            // follow the placing of the rows.
            section.m_left = part->m_children.front()->m_left;
            section.m_top = part->m_children.front()->m_top;
        }
    }
    return {columnLefts.back() - left, rowTops.back() - top};
}

// Positions are not relative to the parent, so the whole subtree has to shift by the same amount,
// nested tables included. The nesting limit in Build bounds the recursion.
void CHtmlPageLayout::Move(CHtmlElement& element, int dx, int dy)
{
    element.m_left += dx;
    element.m_top += dy;
    for (const CHtmlElement* child : element.m_children)
        Move(const_cast<CHtmlElement&>(*child), dx, dy);
}

CHtmlPageLayout::CSize CHtmlPageLayout::Measure(const CHtmlElement::CStyle& style, const std::wstring& text)
{
    // Both calls below answer for the selected font. The height is the font's, not the text's, so
    // pieces in one style are equally high.
    SelectObject(m_dc, FontOf(style));
    SIZE size{};
    GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_dc, &metrics);
    return {static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
}

HFONT CHtmlPageLayout::FontOf(const CHtmlElement::CStyle& style)
{
    // The first family of the list, without its quotes.
    std::wstring family(static_cast<LPCTSTR>(style.fontFamily));
    family = family.substr(0, family.find(L','));
    std::erase_if(family, [](wchar_t c) { return c == L'"' || c == L'\''; });
    const auto begin = family.find_first_not_of(L' ');
    family = begin == std::wstring::npos ? std::wstring() : family.substr(begin, family.find_last_not_of(L' ') - begin + 1);
    // Reading stops at the unit: "12pt" gives 12, which is 16 pixels. Sizes that round to the same
    // pixel count share one font.
    const int pixels = static_cast<int>(std::lround(std::wcstod(style.fontSize, nullptr) / 0.75));
    const auto key = std::make_tuple(family, pixels, style.fontWeight);
    if (const auto found = m_fonts.find(key); found != m_fonts.end())
        return found->second;
    LOGFONTW description{};
    // A negative height asks for the character height, without the font's internal leading.
    description.lfHeight = -pixels;
    description.lfWeight = style.fontWeight;
    // At most 31 characters are copied into the zeroed description, so the name stays terminated.
    wcsncpy(description.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&description);
    // The map owns the font until the destructor deletes it; callers only borrow the handle.
    m_fonts[key] = font;
    return font;
}
