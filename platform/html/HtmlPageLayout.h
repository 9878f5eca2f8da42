#pragma once
// Builds a page's elements from gumbo's tree and lays them out: their fonts from the tags' defaults,
// the <font> tag and inline style attributes, inherited from the element around them; their positions
// in pixels, measured with the layer's fonts.

#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/html/HtmlPage.h"
#include "platform/win/BaseTypes.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

struct GumboInternalNode;

class CHtmlPageLayout {
public:
    explicit CHtmlPageLayout(std::vector<std::unique_ptr<CHtmlElement>>& elements);
    ~CHtmlPageLayout();
    CHtmlPageLayout(const CHtmlPageLayout&) = delete;
    CHtmlPageLayout& operator=(const CHtmlPageLayout&) = delete;

    void Run(const GumboInternalNode& root);

private:
    // The line that inline content flows along: its left edge, where the next text goes, its top and
    // height so far.
    struct CLine {
        int left = 0;
        int x = 0;
        int top = 0;
        int height = 0;
        bool used = false;
        bool endsWithSpace = true;
        int right = 0;
    };
    struct CSize {
        int width = 0;
        int height = 0;
    };
    struct CBlockSpacing {
        int top = 0;
        int bottom = 0;
        int indent = 0;
    };

    CHtmlElement* Build(const GumboInternalNode& node, CHtmlElement* parent, const CHtmlElement* offsetParent, int depth);
    void ApplyStyleAttribute(CHtmlElement& element, const char* style, double inheritedPoints);

    // The block's content laid out from its content's top left corner; its size.
    CSize LayOutBlock(CHtmlElement& block, int left, int top);
    void Flow(CHtmlElement& element, CLine& line);
    void FlowText(const CHtmlElement& element, const std::wstring& text, CLine& line);
    static void EndLine(CLine& line, int lineHeight);
    CSize LayOutTable(CHtmlElement& table, int left, int top);
    static void Move(CHtmlElement& element, int dx, int dy);
    CBlockSpacing SpacingOf(const CHtmlElement& block) const;

    CSize Measure(const CHtmlElement::CStyle& style, const std::wstring& text);
    int LineHeight(const CHtmlElement::CStyle& style) { return Measure(style, L"X").height; }
    HFONT FontOf(const CHtmlElement::CStyle& style);

    std::vector<std::unique_ptr<CHtmlElement>>& m_elements;
    CHtmlElement* m_body = nullptr;
    int m_bodyMargin = 8;
    std::map<const CHtmlElement*, int> m_colspans;
    std::map<const CHtmlElement*, int> m_rowspans;
    std::map<const CHtmlElement*, double> m_points;
    HDC m_dc;
    std::map<std::tuple<std::wstring, int, int>, HFONT> m_fonts;
};
