#pragma once
// A web page's document without a browser: the page's bytes decoded to UTF-8 by their byte-order mark,
// else a charset named near their start, else as windows-1252 as browsers do; parsed by gumbo and laid
// out in a viewport of its own, 1024 pixels wide: blocks stacked inside the body's margin, the inline
// content of a block on one line (broken only at <br>), tables as grids whose columns are as wide as
// their widest cell in the layer's fonts. Nothing on the page runs and nothing else is fetched. It
// answers what a reader of a browser's document asks: every element in document order with its
// offsets, offset parent, element children, inner text and current font.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>
#include <string>
#include <vector>

class CHtmlElement {
public:
    struct CStyle {
        CString fontFamily;  // as the page names it
        CString fontSize;    // in points, as "12pt"
        int fontWeight = 400;
    };

    const CString& GetTagName() const { return m_tag; }
    // From the offset parent's box; from the page's origin for the body's children.
    int GetOffsetLeft() const { return m_left - (m_offsetParent != nullptr ? m_offsetParent->OriginLeft() : 0); }
    int GetOffsetTop() const { return m_top - (m_offsetParent != nullptr ? m_offsetParent->OriginTop() : 0); }
    // The nearest cell, table or body around the element; null for the body and what is outside it.
    const CHtmlElement* GetOffsetParent() const { return m_offsetParent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    const CHtmlElement* GetChild(int index) const { return m_children[static_cast<size_t>(index)]; }
    // White space collapsed outside preformatted text; lines end with "\r\n".
    CString GetInnerText() const;
    const CStyle& GetCurrentStyle() const { return m_style; }

private:
    friend class CHtmlPageLayout;

    // The body stands at the page's origin for the offsets of what it holds.
    int OriginLeft() const { return m_isBody ? 0 : m_left; }
    int OriginTop() const { return m_isBody ? 0 : m_top; }
    void AppendText(std::wstring& out) const;

    CString m_tag;
    CStyle m_style;
    bool m_isBody = false;
    bool m_block = false;
    bool m_preformatted = false;
    int m_left = 0;
    int m_top = 0;
    const CHtmlElement* m_offsetParent = nullptr;
    std::vector<const CHtmlElement*> m_children;
    // The element's own content in order: texts, and line breaks as "\n"; an empty entry stands for the
    // element child of the same rank among the children.
    std::vector<std::wstring> m_content;
};

class CHtmlPage {
public:
    static constexpr int kViewportWidth = 1024;

    CHtmlPage();
    ~CHtmlPage();
    CHtmlPage(const CHtmlPage&) = delete;
    CHtmlPage& operator=(const CHtmlPage&) = delete;

    // Replaces the document with the page of the bytes.
    void Load(const BYTE* bytes, size_t size);
    // The page's bytes as UTF-8.
    static std::string DecodeToUtf8(const BYTE* bytes, size_t size);

    // Every element of the document, in document order.
    const std::vector<std::unique_ptr<CHtmlElement>>& GetAll() const { return m_elements; }

private:
    std::vector<std::unique_ptr<CHtmlElement>> m_elements;
};
