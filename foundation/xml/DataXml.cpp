/*
 * Builds, reads, edits and frees the XML tree. A parse moves the text into the parser's buffer,
 * makes a pool and a document record, and lets CDataXmlParser fill the tree. Node handles then
 * work on records through one pointer, with a shared blank record in place of null. Each record
 * notes who frees what: an in-place flag for its texts, and the pool pointer or in_pool for the
 * record itself. Teardown therefore runs document first, then pool, then buffer.
 */
#include "foundation/xml/DataXml.h"

#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilFileException.h"
#include "foundation/xml/DataXmlParser.h"
#include "foundation/xml/DataXmlPool.h"
#include "foundation/xml/DataXmlWriter.h"
#include "platform/mfc/files/FileException.h"
#include "platform/mfc/values/String.h"

#include <climits>
#include <cwchar>
#include <iterator>
#include <utility>

namespace {

using Node = CDataXml::xml_node_struct;
using Attribute = CDataXml::xml_attribute_struct;

// What every empty handle points at; no operation changes a record of kind null.
Node& BlankRecord()
{
    // A function-local static is made on first use, so an empty handle built during another file's
    // static initialisation already has its record.
    static Node blank(CDataXml::node_null);
    return blank;
}

// Null for a null text.
wchar_t* CopyText(LPCTSTR text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t length = std::wcslen(text);
    auto* copy = new wchar_t[length + 1];
    std::wmemcpy(copy, text, length + 1);
    return copy;
}

void FreeText(wchar_t* text, bool inPlace)
{
    if (!inPlace)
        delete[] text;
}

bool TextEquals(const wchar_t* text, LPCTSTR other)
{
    // Names mostly differ in their first character: the call is spared for them.
    return text != nullptr && other != nullptr && text[0] == other[0]
        && (text[0] == 0 || std::wcscmp(text + 1, other + 1) == 0);
}

// Index of the first record of that name among children or attributes, or -1.
template <class Record>
int IndexOfName(const std::pmr::vector<std::unique_ptr<Record>>& records, LPCTSTR name)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        if (TextEquals(records[i]->name, name))
            return static_cast<int>(i);
    return -1;
}

// Decimal (or, with base 0, C-style) leading digits, held to the 32-bit range.
LONG ReadLong(LPCTSTR text, int base)
{
    // wcstol stops at the first character that is no digit and saturates at the limits of long;
    // the tests below matter where long is wider than 32 bits. "12px" gives 12, "abc" 0 and
    // "99999999999" 2147483647. With base 0, "0x1F" gives 31 and "010" gives 8.
    const long value = std::wcstol(text, nullptr, base);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<LONG>(value);
}

CString DecimalText(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

bool CanHoldChildren(CDataXml::xml_node_type kind)
{
    return kind == CDataXml::node_document || kind == CDataXml::node_element;
}

std::unique_ptr<Attribute> NewAttribute(LPCTSTR name, LPCTSTR value)
{
    auto attribute = std::make_unique<Attribute>();
    attribute->name = CopyText(name);
    // The flag starts out true; left so, the destructor would not free this allocated text.
    attribute->name_in_place = false;
    attribute->value = CopyText(value);
    attribute->value_in_place = false;
    return attribute;
}

// The record alone: kind, name, attributes in order and value, all texts owned by the copy.
std::unique_ptr<Node> CopyRecord(const Node& source)
{
    // Made on the heap with a null pool, so the copy does not depend on the source's parser. It is
    // its own parent until CopySubtree or copy_to links it.
    auto copy = std::make_unique<Node>(source.kind);
    copy->name = CopyText(source.name);
    copy->name_in_place = false;
    copy->value = CopyText(source.value);
    copy->value_in_place = false;
    copy->attributes.reserve(source.attributes.size());
    for (const std::unique_ptr<Attribute>& attribute : source.attributes)
        copy->attributes.push_back(NewAttribute(attribute->name, attribute->value));
    return copy;
}

// Built detached from the source, so a target inside the source's own subtree is copied as it was.
std::unique_ptr<Node> CopySubtree(const Node& source)
{
    std::unique_ptr<Node> root = CopyRecord(source);
    // A stack of source and copy pairs replaces recursion, so a deep tree does not use up the call
    // stack.
    std::vector<std::pair<const Node*, Node*>> pending{{&source, root.get()}};
    while (!pending.empty()) {
        // Taken by value, because pop_back and the later emplace_back invalidate references into
        // the stack.
        const auto [from, to] = pending.back();
        pending.pop_back();
        to->children.reserve(from->children.size());
        for (const std::unique_ptr<Node>& child : from->children) {
            std::unique_ptr<Node> copy = CopyRecord(*child);
            copy->parent = to;
            pending.emplace_back(child.get(), copy.get());
            to->children.push_back(std::move(copy));
        }
    }
    return root;
}

}  // namespace

CDataXml::xml_attribute_struct::~xml_attribute_struct()
{
    FreeText(name, name_in_place);
    FreeText(value, value_in_place);
}

void CDataXml::xml_attribute_struct::operator delete(xml_attribute_struct* record, std::destroying_delete_t)
{
    // Read first, since the fields are gone once the destructor has run. A destroying delete must
    // call that destructor itself.
    const bool inPool = record->in_pool;
    record->~xml_attribute_struct();
    if (!inPool)
        ::operator delete(record);
}

CDataXml::xml_node_struct::xml_node_struct(xml_node_type type, std::pmr::memory_resource* arrays)
    : attributes(arrays)
    , children(arrays)
    , kind(type)
{
}

CDataXml::xml_node_struct::~xml_node_struct()
{
    FreeText(name, name_in_place);
    FreeText(value, value_in_place);
    // Every descendant is emptied of its children before it goes, so none of them recurses.
    std::vector<std::unique_ptr<xml_node_struct>> pending(std::make_move_iterator(children.begin()),
                                                          std::make_move_iterator(children.end()));
    children.clear();
    while (!pending.empty()) {
        std::unique_ptr<xml_node_struct> node = std::move(pending.back());
        pending.pop_back();
        std::move(node->children.begin(), node->children.end(), std::back_inserter(pending));
        // With its children moved to pending, node is deleted at the end of this pass with nothing
        // below it, so its own destructor finds no work.
        node->children.clear();
    }
}

void CDataXml::xml_node_struct::operator delete(xml_node_struct* record, std::destroying_delete_t)
{
    CDataXmlPool* const pool = record->pool;
    // A record detached by remove_child_at is its own parent and carries a hold on the pool. A
    // descendant has another parent and no hold, so it leaves the pool alone. Release comes last,
    // because the record lies in the pool's memory.
    const bool detached = record->parent == record;
    record->~xml_node_struct();
    if (pool == nullptr)
        ::operator delete(record);
    else if (detached)
        pool->Release();
}

bool CDataXml::xml_copy_text_in_place(wchar_t*& target, bool& inPlace, LPCTSTR text)
{
    if (text == nullptr)
        return false;
    const std::size_t oldLength = target != nullptr ? std::wcslen(target) : 0;
    const std::size_t newLength = std::wcslen(text);
    // A missing text given "" stays null, so has_value and has_name stay false.
    if (oldLength == 0 && newLength == 0)
        return false;
    // Lengths are measured on the text now held, not on the storage behind it. "abcd" set to "xy"
    // is overwritten where it lies; set next to "abc", it is replaced by an allocation, since 3
    // exceeds 2.
    if (target != nullptr && oldLength >= newLength) {
        // wmemmove allows overlap, so the new text may be a tail of the old one.
        std::wmemmove(target, text, newLength + 1);
        return true;
    }
    // Allocated before the old text is freed, so a failing new leaves the record unchanged.
    wchar_t* copy = CopyText(text);
    FreeText(target, inPlace);
    target = copy;
    inPlace = false;
    return true;
}

// xml_attribute

LONG CDataXml::xml_attribute::value_as_long() const
{
    const LPCTSTR value = value_or_null();
    return value != nullptr ? ReadLong(value, 10) : 0;
}

LONG CDataXml::xml_attribute::value_as_long_auto_base() const
{
    const LPCTSTR value = value_or_null();
    return value != nullptr ? ReadLong(value, 0) : 0;
}

bool CDataXml::xml_attribute::value_equals(LPCTSTR text) const
{
    return TextEquals(value_or_null(), text);
}

bool CDataXml::xml_attribute::set_value(LPCTSTR text)
{
    return m_record != nullptr && xml_copy_text_in_place(m_record->value, m_record->value_in_place, text);
}

bool CDataXml::xml_attribute::SetIntValue(int value)
{
    // The temporary CString lives until set_value returns, which has copied the characters by
    // then.
    return set_value(DecimalText(value));
}

// xml_node: reading

CDataXml::xml_node::xml_node()
    : m_record(&BlankRecord())
{
}

CDataXml::xml_node::xml_node(xml_node_struct* record)
    : m_record(record != nullptr ? record : &BlankRecord())
{
}

unsigned CDataXml::xml_node::child_count() const
{
    return static_cast<unsigned>(m_record->children.size());
}

bool CDataXml::xml_node::has_children() const
{
    return !m_record->children.empty();
}

CDataXml::xml_node CDataXml::xml_node::child_at(unsigned index) const
{
    return index < m_record->children.size() ? xml_node(m_record->children[index].get()) : xml_node();
}

CDataXml::xml_node_struct* CDataXml::xml_node::find_child_record(LPCTSTR name) const
{
    const int index = find_child_index(name);
    return index >= 0 ? m_record->children[index].get() : nullptr;
}

int CDataXml::xml_node::find_child_index(LPCTSTR name) const
{
    return IndexOfName(m_record->children, name);
}

CDataXml::xml_node CDataXml::xml_node::find_descendant_named(LPCTSTR name) const
{
    // Children are stacked last first, so the first child is looked at first.
    std::vector<xml_node_struct*> pending;
    const auto stackChildren = [&pending](const xml_node_struct& node) {
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
            pending.push_back(child->get());
    };
    stackChildren(*m_record);
    // Below a node with children b and d, where b holds c, the stack yields b, c, d. The starting
    // node itself is not tested.
    while (!pending.empty()) {
        xml_node_struct* node = pending.back();
        pending.pop_back();
        if (node->kind == node_element && TextEquals(node->name, name))
            return xml_node(node);
        stackChildren(*node);
    }
    return xml_node();
}

CDataXml::xml_node CDataXml::xml_node::parent_node() const
{
    return m_record->parent != m_record ? xml_node(m_record->parent) : xml_node();
}

CDataXml::xml_attribute_struct* CDataXml::xml_node::find_attribute_record(LPCTSTR name) const
{
    const int index = find_attribute_index(name);
    return index >= 0 ? m_record->attributes[index].get() : nullptr;
}

CDataXml::xml_attribute CDataXml::xml_node::find_attribute(LPCTSTR name) const
{
    return xml_attribute(find_attribute_record(name));
}

int CDataXml::xml_node::find_attribute_index(LPCTSTR name) const
{
    return IndexOfName(m_record->attributes, name);
}

LPCTSTR CDataXml::xml_node::name_or_empty() const
{
    return m_record->name != nullptr ? m_record->name : L"";
}

bool CDataXml::xml_node::has_name() const
{
    return m_record->name != nullptr;
}

bool CDataXml::xml_node::name_equals(LPCTSTR text) const
{
    return TextEquals(m_record->name, text);
}

LPCTSTR CDataXml::xml_node::value_or_empty() const
{
    return value_or_default(L"");
}

bool CDataXml::xml_node::has_value() const
{
    return m_record->value != nullptr;
}

LPCTSTR CDataXml::xml_node::value_or_default(LPCTSTR fallback) const
{
    return m_record->value != nullptr ? m_record->value : fallback;
}

int CDataXml::xml_node::value_as_int(int fallback) const
{
    return has_value() ? ReadLong(m_record->value, 10) : fallback;
}

bool CDataXml::xml_node::value_as_bool(bool fallback) const
{
    // Judged as a number: "2" is true, while "true" reads as 0 and so is false.
    return has_value() ? value_as_int(0) != 0 : fallback;
}

// xml_node: editing

bool CDataXml::xml_node::has_attributes() const
{
    // Tells whether the kind may carry attributes, not whether this node has some.
    switch (m_record->kind) {
    case node_element:
    case node_pi:
    case node_doctype:
    case node_dtd_entity:
    case node_dtd_attlist:
    case node_dtd_element:
    case node_dtd_notation:
        return true;
    default:
        return false;
    }
}

CDataXml::xml_node CDataXml::xml_node::append_child(xml_node_type type)
{
    // The range leaves out node_null and node_document, so a document cannot be nested in another.
    if (!CanHoldChildren(m_record->kind) || type < node_element || type > node_dtd_notation)
        return xml_node();
    // Made by new even below a record from the pool, so its pool stays null and deleting it frees
    // its memory.
    auto child = std::make_unique<xml_node_struct>(type);
    child->parent = m_record;
    child->name_in_place = false;
    child->value_in_place = false;
    m_record->children.push_back(std::move(child));
    return xml_node(m_record->children.back().get());
}

bool CDataXml::xml_node::set_name(LPCTSTR text)
{
    if (m_record->kind != node_element && m_record->kind != node_pi)
        return false;
    return xml_copy_text_in_place(m_record->name, m_record->name_in_place, text);
}

bool CDataXml::xml_node::set_value(LPCTSTR text)
{
    if (m_record->kind != node_text && m_record->kind != node_cdata && m_record->kind != node_comment)
        return false;
    return xml_copy_text_in_place(m_record->value, m_record->value_in_place, text);
}

bool CDataXml::xml_node::set_value_int(int value)
{
    return set_value(DecimalText(value));
}

CDataXml::xml_attribute CDataXml::xml_node::append_attribute(LPCTSTR name, LPCTSTR value)
{
    if (name == nullptr || value == nullptr || !has_attributes())
        return xml_attribute();
    m_record->attributes.push_back(NewAttribute(name, value));
    return xml_attribute(m_record->attributes.back().get());
}

CDataXml::xml_attribute CDataXml::xml_node::get_attribute_or_add(LPCTSTR name)
{
    return get_attribute_or_add_default(name, L"");
}

CDataXml::xml_attribute CDataXml::xml_node::get_attribute_or_add_default(LPCTSTR name, LPCTSTR value)
{
    xml_attribute_struct* found = find_attribute_record(name);
    return found != nullptr ? xml_attribute(found) : append_attribute(name, value);
}

CDataXml::xml_attribute CDataXml::xml_node::get_attribute_or_add_bool(LPCTSTR name, bool value)
{
    return get_attribute_or_add_default(name, value ? L"1" : L"0");
}

CDataXml::xml_attribute CDataXml::xml_node::get_attribute_or_add_int(LPCTSTR name, int value)
{
    return get_attribute_or_add_default(name, DecimalText(value));
}

bool CDataXml::xml_node::remove_child_at(unsigned index, bool free)
{
    std::pmr::vector<std::unique_ptr<xml_node_struct>>& children = m_record->children;
    if (index >= children.size())
        return false;
    std::unique_ptr<xml_node_struct> removed = std::move(children[index]);
    children.erase(children.begin() + index);
    // Being its own parent marks the record as detached, which its operator delete looks for. Hold
    // pairs with the Release in that delete: with free set, both happen within this call, as
    // removed goes out of scope; without it, the pool stays until the kept record is deleted.
    removed->parent = removed.get();
    if (removed->pool != nullptr)
        removed->pool->Hold();
    if (!free)
        static_cast<void>(removed.release());
    return true;
}

void CDataXml::xml_node::remove_children_named(LPCTSTR name, bool free)
{
    // The index stands still after a removal, because the next child has moved into that place.
    // Removing a from a, a, b works at index 0 twice and then steps over b.
    for (unsigned index = 0; index < child_count();) {
        if (TextEquals(m_record->children[index]->name, name))
            remove_child_at(index, free);
        else
            ++index;
    }
}

// xml_node: copying and writing

void CDataXml::xml_node::copy_to(xml_node target) const
{
    if (empty() || !CanHoldChildren(target.m_record->kind))
        return;
    std::unique_ptr<xml_node_struct> copy = CopySubtree(*m_record);
    copy->parent = target.m_record;
    target.m_record->children.push_back(std::move(copy));
}

void CDataXml::xml_node::copy_attributes_to(xml_node target) const
{
    const unsigned count = attribute_count();
    for (unsigned index = 0; index < count; ++index) {
        const xml_attribute_struct& attribute = *m_record->attributes[index];
        // With two source attributes of one name, the later value ends up on the target. If the
        // target's kind cannot hold attributes, the handle is empty and set_value does nothing.
        target.get_attribute_or_add(attribute.name).set_value(attribute.value);
    }
}

void CDataXml::xml_node::copy_children_to(xml_node target) const
{
    // Fixed before the loop: when the target is this node, the copies land beyond count, so 2
    // children become 4. A count read anew would grow with every pass.
    const unsigned count = child_count();
    for (unsigned index = 0; index < count; ++index)
        child_at(index).copy_to(target);
}

void CDataXml::xml_node::write_to(CDataTextFileWrite& writer, wchar_t indent, bool lineBreaks) const
{
    if (!empty())
        CDataXmlWriter(writer, indent, lineBreaks).Write(*m_record);
}

// xml_parser

bool CDataXml::xml_parser::parse_file(LPCTSTR path, DWORD options)
{
    ClearFileException();
    CFileException error;
    CDataTextFileRead reader(path, &error, textEncodingDetect, textLineEndsAny);
    if (!reader.IsOpen()) {
        SetFileException(error);
        // An empty buffer still goes through parse_text, so the old document is dropped, the
        // options are taken and the status becomes status_no_text.
        return parse_text(WideTextBuffer(), options);
    }
    return parse_stream(reader, options);
}

bool CDataXml::xml_parser::parse_stream(CDataTextFileRead& reader, DWORD options)
{
    WideTextBuffer text;
    try {
        reader.ReadAll(text, L"\r\n");
    } catch (CFileException* error) {
        SetFileException(*error);
        error->Delete();
        // What was read before the error is dropped, so a partial read gives no text instead of a
        // cut-off tree.
        text.clear();
    }
    return parse_text(std::move(text), options);
}

bool CDataXml::xml_parser::parse_string(LPCTSTR text, DWORD options)
{
    return parse_text(text != nullptr ? WideTextBuffer(text) : WideTextBuffer(), options);
}

bool CDataXml::xml_parser::parse_text(WideTextBuffer text, DWORD options)
{
    // Clearing comes before the empty test, so a failed call leaves no older document behind.
    clear();
    if (options != parse_keep_options)
        m_options = options;
    if (text.empty()) {
        m_status = status_no_text;
        return false;
    }
    // Moved to its final place before parsing, because the records point into this buffer.
    m_buffer = std::move(text);
    m_pool.reset(new CDataXmlPool(m_buffer.size()));
    m_document = std::make_unique<xml_node_struct>(node_document);
    m_status = CDataXmlParser(m_options, *m_pool).Parse(m_buffer.data(), m_buffer.size(), *m_document);
    m_pool->Seal();
    return true;
}

CDataXml::xml_node CDataXml::xml_parser::document_node() const
{
    return xml_node(m_document.get());
}

CDataXml::xml_node CDataXml::xml_parser::create_document()
{
    clear();
    m_document = std::make_unique<xml_node_struct>(node_document);
    return document_node();
}

void CDataXml::xml_parser::release_pool::operator()(CDataXmlPool* pool) const
{
    // Released, not deleted: a detached record may still hold the pool after the parser lets go.
    pool->Release();
}

void CDataXml::xml_parser::clear()
{
    // The order matters: deleting the document runs the destructors of records lying in the pool,
    // so the pool must still be there. The options are left as they are.
    m_document.reset();
    m_pool.reset();
    m_buffer = WideTextBuffer();
    m_status = status_ok;
}
