/*
 * Keeps the user's report choices for a document and carries them to and from XML. Loading
 * replaces the excluded keys and user rows directly, without marking the document, while the
 * editing methods change them and then call MarkModified. The rows are owned here, and the
 * pointers handed out only refer to them. The tree of report types is built separately from the
 * offered types, and its row data, the type number, is what the choice text and the tooltip work
 * from.
 */
#include "reports/RepUserData.h"

#include "document/VantorDoc.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTreeNode.h"
#include "foundation/xml/DataMemoryXml.h"
#include "reports/RepReportTypes.h"
#include "reports/RepUserRow.h"
#include "reports/RepXmlText.h"
#include "vocabulary/KeywordTables.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kPhraseReports = 3422;
constexpr UINT kPhrasePleaseChoose = 3748;
constexpr int kWholeWidth = 100;
// A row chosen alone, as a radio button is.
constexpr DWORD kTypeRowStyle = 0x400;
// The report types are numbered below this.
constexpr int kReportTypeLimit = 16;

}  // namespace

// The tree member is already constructed when the body runs, so it can be filled here.
CRepUserData::CRepUserData(CVantorDoc* doc) : m_doc(doc)
{
    FillReportTypesTree();
}

CRepUserData::~CRepUserData() = default;

std::unique_ptr<CVantorDocPart> CRepUserData::MakeForDocument(CVantorDoc& document)
{
    return std::make_unique<CRepUserData>(&document);
}

CRepUserData* CRepUserData::Of(const CVantorDoc& document)
{
    return dynamic_cast<CRepUserData*>(document.GetReportData());
}

// ReadXml fills the members without MarkModified, so opening a document does not make it count as
// changed.
void CRepUserData::LoadFromContainer(CDataContainerFile& container)
{
    ReadXml(container.ReadXml(kPartName).GetRootElement());
}

void CRepUserData::WriteToContainer(CDataContainerFile& container)
{
    CDataMemoryXml xml;
    WriteXml(xml.CreateRoot(kPartName));
    container.WriteXml(xml, kPartName);
}

void CRepUserData::ReadXml(CDataXml::xml_node root)
{
    // Both collections are emptied first, so a root without entries leaves no old data behind.
    m_excludedKeys.clear();
    for (auto& rows : m_userRows)
        rows.clear();
    for (unsigned i = 0; i < root.child_count(); ++i) {
        const CDataXml::xml_node entry = root.child_at(i);
        if (entry.kind() != CDataXml::node_element)
            continue;
        const CString key = UnescapeReportXmlText(entry.find_attribute(L"key").value_or_null());
        // The "key" attribute, not the element's name, tells a print setting from a user row. A
        // stored row must therefore never be given an attribute of that name.
        if (!key.IsEmpty()) {
            if (entry.find_attribute(L"print").value_as_long() == 0)
                m_excludedKeys.insert(key);
            continue;
        }
        const int category = ReportCategoryFromKeyword(entry.find_attribute(L"category").value_or_null());
        // The category indexes a fixed array below, so a number outside 0 to 14 has to be dropped
        // here.
        if (category < 0 || category >= kCategories)
            continue;
        auto row = std::make_unique<CRepUserRow>(category, 0);
        row->ReadXml(entry);
        // Appending keeps the rows of a category in the order of the file, which is also the order
        // WriteXml writes.
        m_userRows[static_cast<std::size_t>(category)].push_back(std::move(row));
    }
}

void CRepUserData::WriteXml(CDataXml::xml_node root) const
{
    for (const CString& key : m_excludedKeys) {
        CDataXml::xml_node entry = root.append_child(CDataXml::node_element);
        entry.set_name(L"print");
        // The key is escaped here and unescaped in ReadXml; both sides have to change together, or
        // a stored key no longer matches its row.
        entry.append_attribute(L"key", EscapeReportXmlText(key));
        entry.append_attribute(L"print", L"0");
    }
    for (int category = 0; category < kCategories; ++category) {
        for (const auto& row : m_userRows[static_cast<std::size_t>(category)]) {
            CDataXml::xml_node entry = root.append_child(CDataXml::node_element);
            entry.set_name(L"row");
            entry.append_attribute(L"category", g_strReportCategoryKeywords.GetKeyword(category));
            row->WriteXml(entry);
        }
    }
}

void CRepUserData::SetExcluded(const CString& key, bool excluded)
{
    if (key.IsEmpty())
        return;
    if (excluded)
        m_excludedKeys.insert(key);
    else
        m_excludedKeys.erase(key);
    MarkModified();
}

// The list takes ownership. The returned pointer stays valid while other rows are added or
// removed, until this row itself goes. A category out of range throws from at().
CRepUserRow* CRepUserData::AddUserRow(int category, std::unique_ptr<CRepUserRow> row)
{
    CRepUserRow* added = m_userRows.at(category).emplace_back(std::move(row)).get();
    MarkModified();
    return added;
}

void CRepUserData::RemoveUserRow(int category, const CRepUserRow* row)
{
    // Rows are compared by address, not by content. The match is destroyed here, so no shown copy
    // may still be linked to it when it is edited next.
    if (std::erase_if(m_userRows.at(category), [row](const auto& stored) { return stored.get() == row; }) != 0)
        MarkModified();
}

void CRepUserData::FillReportTypesTree()
{
    // Rows and columns are both cleared, since the tree is filled again on later calls and would
    // otherwise hold everything twice.
    m_typesTree.ClearAll(false);
    m_typesTree.RemoveAllColumns();
    m_typesTree.AddColumn(0, GetPhrase(kPhraseReports), 0, -1, kWholeWidth);
    for (const CReportType& type : GetReportTypes()) {
        CDataTreeItem& item = m_typesTree.InsertItem(type.name, nullptr, nullptr, nullptr, false)->GetItem();
        // The type number is stored as the row's data; GetChoicesText finds the row again by it.
        item.SetData(static_cast<DWORD>(type.reportType));
        item.SetStyle(kTypeRowStyle);
        item.SetCellBold(true, 0);
        item.GetImage().imageList = type.icon.GetImageList();
        item.GetImage().index = type.icon.GetIndex();
        item.GetImage().sizeClass = type.icon.GetSizeClass();
    }
    m_typesTree.UpdateControls(false, false);
}

bool CRepUserData::GetChoicesText(CCtrlTree*, CDataTree* model, const CCtrlTreeChoices& choices, int, CString& text)
{
    if (model != &m_typesTree)
        return false;
    for (int i = 0; i < choices.GetCount(); ++i) {
        const CDataTreeNode* chosen = choices.GetAt(i).item;
        // A choice without a node counts as -1 and is skipped, as are numbers from 16 up: for the
        // choices null, 20 and 3, the text is the name of type 3 if the tree has it.
        const int type = chosen != nullptr ? static_cast<int>(chosen->GetItem().GetData()) : -1;
        if (type == -1 || type >= kReportTypeLimit)
            continue;
        if (CDataTreeNode* row = m_typesTree.FindItemByData(static_cast<DWORD>(type), nullptr, false)) {
            text = row->GetItem().GetText();
            return true;
        }
    }
    // Having no usable choice is still an answer, so the result is true; false is kept for trees
    // that are not this one.
    text = GetPhrase(kPhrasePleaseChoose);
    return true;
}

CString CRepUserData::GetToolTip(CCtrlTree*, CDataTreeNode*, DWORD data, CObj*, int)
{
    return GetReportTypeToolTip(static_cast<int>(data));
}

void CRepUserData::MarkModified()
{
    if (m_doc != nullptr)
        m_doc->MarkModified(CVantorDoc::kPartReportRows);
}
