#pragma once
// The text form of a document tree, as the program writes every XML file: element by element, each on
// a line of its own at its depth, an element with a single text child on one line. It never recurses,
// so a tree of any depth is written. Texts escape "<", ">" and "&"; attribute values only the double
// quote; comments, CDATA and declarations are written as they are. Older versions wrote texts raw:
// their files still read (the parser takes a raw "&" or "<" that starts no markup as text), while
// they show the references of newer files as written.

#include "foundation/xml/DataXml.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The node and its subtree (a document's children) as the text of a message: one element a line,
// tab-indented.
CString FormatXmlMessageText(CDataXml::xml_node node);

class CDataXmlWriter {
public:
    // An indent character of 0 indents nothing.
    CDataXmlWriter(CDataTextFileWrite& output, wchar_t indent, bool lineBreaks);

    // The node and its subtree; for a document, its children.
    void Write(const CDataXml::xml_node_struct& node);

private:
    using Node = CDataXml::xml_node_struct;
    enum class Escape { text, attribute };

    void WriteSubtree(const Node& node);
    // The node's lines, or only the start tag of an element whose children follow on lines of their
    // own; true for such an element, which is then one level deeper.
    bool WriteOpening(const Node& node);
    void WriteClosing(const Node& element);
    void WriteTagStart(const Node& node);
    void WriteDoctype(const Node& doctype);
    void WriteDeclaration(const Node& declaration);

    // Inline, as the text is written in many short pieces.
    void Put(std::wstring_view text)
    {
        if (static_cast<std::size_t>(m_end - m_next) < text.size())
            MakeRoom(text.size());
        m_next = std::copy(text.begin(), text.end(), m_next);
    }
    void Put(wchar_t character)
    {
        if (m_next == m_end)
            MakeRoom(1);
        *m_next++ = character;
    }
    void PutEscaped(LPCTSTR text, Escape escape);
    void EndLine();
    void Indent();
    void Outdent();
    // Hands the text so far to the output once there is enough of it.
    void PassOn(std::size_t atLeast);
    // Room for that many more characters after the text so far.
    void MakeRoom(std::size_t characters);

    CDataTextFileWrite& m_output;
    wchar_t m_indentCharacter;
    bool m_lineBreaks;
    std::wstring m_indent;
    // The text not yet handed on runs from the start of m_pending to m_next, its room to m_end. Short
    // pieces are most of the text, and copied without the bookkeeping of a growing string.
    std::vector<wchar_t> m_pending;
    wchar_t* m_next;
    wchar_t* m_end;
};
