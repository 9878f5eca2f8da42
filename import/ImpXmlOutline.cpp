#include "import/ImpXmlOutline.h"

#include "import/ImpFile.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr int kSampleCount = 10;
constexpr BYTE kMappingEditKind = 15;
constexpr COLORREF kTotalColor = 0x278A2C;
constexpr UINT kPhraseTotal = 3514;

bool IsRealKind(CDataXml::xml_node node)
{
    return !node.empty() && node.kind() != CDataXml::node_null;
}

}  // namespace

void xml_import_outline::Traverse(CDataXml::xml_node document)
{
    if (IsRealKind(document) && OnBegin(document)) {
        for (unsigned i = 0; i < document.child_count(); ++i) {
            if (!Visit(document.child_at(i)))
                break;
        }
    }
    OnEnd(document);
}

bool xml_import_outline::Visit(CDataXml::xml_node node)
{
    if (!OnNode(node))
        return false;
    for (unsigned i = 0; i < node.child_count(); ++i) {
        if (!Visit(node.child_at(i)))
            return false;
    }
    return true;
}

bool xml_import_outline::OnBegin(CDataXml::xml_node)
{
    m_items.clear();
    m_counts.clear();
    return true;
}

bool xml_import_outline::OnNode(CDataXml::xml_node node)
{
    m_source.StepProgress();
    // Comments, declarations and instructions hold no data.
    const CDataXml::xml_node_type kind = node.kind();
    if (kind != CDataXml::node_element && kind != CDataXml::node_text && kind != CDataXml::node_cdata)
        return true;
    CString path;
    for (CDataXml::xml_node parent = node.parent_node(); IsRealKind(parent); parent = parent.parent_node()) {
        const CString name = parent.name_or_empty();
        if (!name.IsEmpty())
            path = path.IsEmpty() ? name : name + L"\\" + path;
    }
    const CString name = node.name_or_empty();
    CString key = path.IsEmpty() ? name : path + L"\\" + name;
    if (node.kind() == CDataXml::node_text)
        key = path;
    AddNodeValue(name, key, path, node.value_or_empty());
    for (unsigned i = 0; i < node.attribute_count(); ++i) {
        const CDataXml::xml_attribute attribute = node.attribute_at(i);
        const CString attributeName = attribute.name_or_null() != nullptr ? attribute.name_or_null() : L"";
        const CString value = attribute.value_or_null() != nullptr ? attribute.value_or_null() : L"";
        AddNodeValue(attributeName, key + L"\\" + attributeName, key, value);
    }
    return true;
}

void xml_import_outline::AddNodeValue(const CString& display, const CString& key, const CString& parentKey,
                                      const CString& value)
{
    CDataTreeNode*& item = m_items[key];
    if (item == nullptr) {
        const auto parent = m_items.find(parentKey);
        CDataTreeNode* parentItem = parent != m_items.end() && parent->first != key ? parent->second : m_source.m_root;
        item = m_source.m_tree.InsertItem(display, parentItem, nullptr, nullptr, false);
        item->GetItem().SetData(static_cast<DWORD>(key.GetLength()));
        m_source.m_previewFields[item] = std::make_unique<CImpField>(key, key, 0, 0);
    }
    CString sample = value;
    sample.Trim();
    if (sample.IsEmpty())
        return;
    int& count = m_counts[key];
    if (count < kSampleCount)
        m_source.AddValueRow(item, sample);
    else if (count == kSampleCount)
        m_source.AddValueRow(item, L"...");
    ++count;
}

bool xml_import_outline::OnEnd(CDataXml::xml_node)
{
    for (const auto& [key, item] : m_items) {
        const auto counted = m_counts.find(key);
        if (counted == m_counts.end() || counted->second == 0)
            continue;
        CDataTreeItem& row = item->GetItem();
        row.SetCellBold(true, 0);
        row.SetCellEditKind(true, kMappingEditKind, 1);
        CString text;
        text.Format(L"%s: %d.", GetPhrase(kPhraseTotal), counted->second);
        CDataTreeItem& total = m_source.m_tree.InsertItem(text, item, nullptr, nullptr, false)->GetItem();
        total.SetCellColor(kTotalColor, 0);
        total.SetCellBold(true, 0);
    }
    return true;
}
