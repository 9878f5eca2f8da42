#pragma once
// The program's XML document model: a tree of node records, light handles that read and edit it, and
// the parser that owns a document. The parser works in place: names and values it finds stay in its
// text buffer (zero-terminated where they end); texts set later are allocated and owned by their record.
// Handles own nothing and stay valid while their record lives; every operation on an empty handle is
// safe and gives an empty result.

#include "foundation/text/DataTextFile.h"
#include "platform/win/BaseTypes.h"

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>
#include <vector>

class CDataXmlPool;

class CDataXml {
public:
    enum xml_node_type : int {
        node_null = 0,  // the kind of an empty handle
        node_document = 1,
        node_element = 2,
        node_text = 3,
        node_cdata = 4,
        node_comment = 5,
        node_pi = 6,
        node_include = 7,
        node_doctype = 8,
        node_dtd_entity = 9,  // also any declaration keyword that is not recognised
        node_dtd_attlist = 10,
        node_dtd_element = 11,
        node_dtd_notation = 12,
    };

    // Parser options; only the low 16 bits are read.
    enum : DWORD {
        parse_pi = 0x2,
        parse_doctype = 0x4,  // DOCTYPE and INCLUDE sections become nodes
        parse_comments = 0x8,
        parse_cdata = 0x10,
        parse_trim_text = 0x40,
        parse_trim_attributes = 0x80,
        parse_trim_cdata = 0x100,  // also INCLUDE sections
        parse_trim_dtd = 0x200,
        parse_trim_doctype = 0x400,  // the internal subset, when it is not parsed
        parse_trim_comments = 0x800,
        parse_collapse = 0x1000,  // trimming also turns every inner run of blanks into one space
        parse_dtd = 0x2000,  // the internal subset becomes declaration children of the DOCTYPE
        parse_stop_after_dtd = 0x4000,
        parse_default = 0xFF7F,
        parse_keep_options = 0x80000000,  // as an argument: leave the parser's options as they are
    };

    // How well the last parse went. The tree always holds what was recognised; a fault says the text
    // was not all the document it should be. The first fault found is kept.
    enum xml_parse_status : int {
        status_ok = 0,
        status_no_text,           // nothing was read
        status_unclosed_element,  // the text ended with elements still open
        status_truncated,         // the text ended inside a tag, value, comment, section or declaration
        status_end_tag_mismatch,  // an end tag named another element than the open one, or none was open
        status_invalid_character, // a zero, a surrogate, U+FFFD (bytes that read as no character) or
                                  // a value past U+10FFFF in the text
    };

    // A record the parser made lies in the parser's pool (DataXmlPool.h): deleting it, as its tree does,
    // leaves its memory to the pool. Any other record was made by new and is freed by delete. The arrays
    // of a node's children and attributes come from the resource it was made with: the parser's pool
    // while it parses, the heap otherwise.
    struct xml_attribute_struct {
        xml_attribute_struct() = default;
        ~xml_attribute_struct();
        xml_attribute_struct(const xml_attribute_struct&) = delete;
        xml_attribute_struct& operator=(const xml_attribute_struct&) = delete;
        void operator delete(xml_attribute_struct* record, std::destroying_delete_t);

        wchar_t* name = nullptr;
        wchar_t* value = nullptr;
        bool name_in_place = true;  // lies in the parse buffer, not freed with the record
        bool value_in_place = true;
        bool in_pool = false;
    };

    struct xml_node_struct {
        explicit xml_node_struct(xml_node_type type,
                                 std::pmr::memory_resource* arrays = std::pmr::new_delete_resource());
        // Frees the subtree level by level, so a deep tree never recurses.
        ~xml_node_struct();
        xml_node_struct(const xml_node_struct&) = delete;
        xml_node_struct& operator=(const xml_node_struct&) = delete;
        void operator delete(xml_node_struct* record, std::destroying_delete_t);

        xml_node_struct* parent = this;  // the document and a detached record are their own parent
        wchar_t* name = nullptr;
        wchar_t* value = nullptr;  // text, CDATA, comment, INCLUDE and declaration text; an unparsed subset
        // The pool the record lies in, null for one made by new. A detached record of a pool holds it
        // until the record is deleted.
        CDataXmlPool* pool = nullptr;
        std::pmr::vector<std::unique_ptr<xml_attribute_struct>> attributes;
        std::pmr::vector<std::unique_ptr<xml_node_struct>> children;
        xml_node_type kind = node_null;
        bool name_in_place = true;
        bool value_in_place = true;
    };

    class xml_attribute {
    public:
        xml_attribute() = default;
        explicit xml_attribute(xml_attribute_struct* record) : m_record(record) {}

        LPCTSTR name_or_null() const { return m_record != nullptr ? m_record->name : nullptr; }
        LPCTSTR value_or_null() const { return m_record != nullptr ? m_record->value : nullptr; }
        // Base 10; 0 without a value or digits.
        LONG value_as_long() const;
        // "0x" reads hexadecimal and a leading 0 octal.
        LONG value_as_long_auto_base() const;
        // False for a null text or a missing value.
        bool value_equals(LPCTSTR text) const;

        bool set_value(LPCTSTR text);
        bool SetIntValue(int value);

    private:
        xml_attribute_struct* m_record = nullptr;
    };

    class xml_node {
    public:
        xml_node();
        // A null record gives an empty handle.
        explicit xml_node(xml_node_struct* record);

        bool empty() const { return m_record->kind == node_null; }
        xml_node_type kind() const { return m_record->kind; }

        unsigned child_count() const;
        bool has_children() const;
        // Empty when index >= child_count.
        xml_node child_at(unsigned index) const;
        // Names are compared by code point; a node without a name matches no text.
        xml_node_struct* find_child_record(LPCTSTR name) const;
        int find_child_index(LPCTSTR name) const;
        // The first element of that name below this node, a node before its children.
        xml_node find_descendant_named(LPCTSTR name) const;
        // Empty for the document and for a detached record.
        xml_node parent_node() const;

        unsigned attribute_count() const { return static_cast<unsigned>(m_record->attributes.size()); }
        xml_attribute attribute_at(unsigned index) const
        {
            return xml_attribute(index < m_record->attributes.size() ? m_record->attributes[index].get() : nullptr);
        }
        xml_attribute_struct* find_attribute_record(LPCTSTR name) const;
        // An empty handle (null value) when there is none.
        xml_attribute find_attribute(LPCTSTR name) const;
        int find_attribute_index(LPCTSTR name) const;

        LPCTSTR name_or_empty() const;
        bool has_name() const;
        bool name_equals(LPCTSTR text) const;
        LPCTSTR value_or_empty() const;
        bool has_value() const;
        LPCTSTR value_or_default(LPCTSTR fallback) const;
        // Leading decimal digits (0 without any), or the default without a value.
        int value_as_int(int fallback) const;
        bool value_as_bool(bool fallback) const;

        // Only on the document or an element; empty otherwise.
        xml_node append_child(xml_node_type type);
        // Only on an element or a processing instruction.
        bool set_name(LPCTSTR text);
        // Only on text, CDATA and comment nodes.
        bool set_value(LPCTSTR text);
        bool set_value_int(int value);
        // Both texts required, on a kind that has attributes; no test for a duplicate name.
        xml_attribute append_attribute(LPCTSTR name, LPCTSTR value);
        // The attribute of that name, or a new one with the value "" (or the given value, left as it is
        // on an attribute that exists).
        xml_attribute get_attribute_or_add(LPCTSTR name);
        xml_attribute get_attribute_or_add_default(LPCTSTR name, LPCTSTR value);
        xml_attribute get_attribute_or_add_bool(LPCTSTR name, bool value);
        xml_attribute get_attribute_or_add_int(LPCTSTR name, int value);
        // Without free the removed record is detached (its own parent) and the tree no longer owns
        // it: whoever kept its record frees it.
        bool remove_child_at(unsigned index, bool free);
        void remove_children_named(LPCTSTR name, bool free);

        // A deep copy of this node as the last child of the target (a document or an element), also
        // when the target lies inside this node.
        void copy_to(xml_node target) const;
        // Each attribute of this node set on the target, overwriting one of the same name.
        void copy_attributes_to(xml_node target) const;
        void copy_children_to(xml_node target) const;

        // The node and its subtree as text, one indent character per level (0: none), a line feed
        // after every line when asked; a document writes its children.
        void write_to(CDataTextFileWrite& writer, wchar_t indent, bool lineBreaks) const;

    private:
        bool has_attributes() const;

        xml_node_struct* m_record;
    };

    class xml_parser {
    public:
        xml_parser() = default;
        xml_parser(const xml_parser&) = delete;
        xml_parser& operator=(const xml_parser&) = delete;

        // Each first clears the parser; options other than parse_keep_options replace the parser's.
        // The result is false, and the parser empty, when there was no text; malformed text still
        // gives true and the tree of what was recognised, with the fault in parse_status.
        // parse_file reads the file with its encoding detected and its lines joined by CR LF; a file
        // that cannot be opened is recorded as the last file error.
        bool parse_file(LPCTSTR path, DWORD options = parse_keep_options);
        bool parse_stream(CDataTextFileRead& reader, DWORD options = parse_keep_options);
        bool parse_string(LPCTSTR text, DWORD options = parse_keep_options);

        xml_parse_status parse_status() const { return m_status; }
        DWORD options() const { return m_options; }

        // Empty before a document exists.
        xml_node document_node() const;
        // Clears the parser and gives it a new, empty document to fill.
        xml_node create_document();
        void clear();

    private:
        struct release_pool {
            void operator()(CDataXmlPool* pool) const;
        };

        // Parses the text, which becomes the parser's buffer.
        bool parse_text(WideTextBuffer text, DWORD options);

        // The parser's hold on the pool of its records, let go of after the document is gone.
        std::unique_ptr<CDataXmlPool, release_pool> m_pool;
        std::unique_ptr<xml_node_struct> m_document;
        WideTextBuffer m_buffer;
        DWORD m_options = parse_default;
        xml_parse_status m_status = status_ok;
    };

    // The text replacement behind set_name and set_value: a new text that fits is copied over the old
    // storage (also inside a parse buffer); a longer one replaces it with an allocated copy, and the
    // text is then no longer in place. False without a new text, or when old and new are both empty.
    static bool xml_copy_text_in_place(wchar_t*& target, bool& inPlace, LPCTSTR text);
};
