#pragma once
// What a document keeps of its reports beside the computed rows: the keys of the rows the user left
// out of the sums and the print, and per report category the user's own rows in their order. It is the
// document's report-rows part, stored in the file's part "reports". It also keeps the tree of the
// report types the user picks from.

#include "document/VantorDocPart.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

#include <array>
#include <list>
#include <memory>
#include <set>

class CDataContainerFile;
class CRepUserRow;
class CVantorDoc;

class CRepUserData : public CVantorDocPart, public CDataTreeOwner {
public:
    static constexpr int kCategories = 15;
    static constexpr const wchar_t* kPartName = L"reports";

    // The document's report-rows part.
    static std::unique_ptr<CVantorDocPart> MakeForDocument(CVantorDoc& document);
    // Null for a document whose part is not this one.
    static CRepUserData* Of(const CVantorDoc& document);

    // The document is marked modified when the keys change; null for none. The types tree is filled.
    explicit CRepUserData(CVantorDoc* doc);
    CRepUserData(const CRepUserData&) = delete;
    CRepUserData& operator=(const CRepUserData&) = delete;
    ~CRepUserData() override;

    // CVantorDocPart. A missing part leaves the data empty.
    void LoadFromContainer(CDataContainerFile& container) override;
    void WriteToContainer(CDataContainerFile& container) override;

    // The stored rows and keys are replaced. An entry with a key is a print setting, kept only with a
    // "print" of 0; any other entry is a user row of the category it names, skipped when it names none.
    void ReadXml(CDataXml::xml_node root);
    // One entry per key not printed, then one per stored row, category by category.
    void WriteXml(CDataXml::xml_node root) const;

    bool IsExcluded(const CString& key) const { return m_excludedKeys.contains(key); }
    // An empty key is never kept.
    void SetExcluded(const CString& key, bool excluded);
    const std::set<CString>& GetExcludedKeys() const { return m_excludedKeys; }

    // The stored user rows of a category (0 to 14), in their order.
    const std::list<std::unique_ptr<CRepUserRow>>& GetUserRows(int category) const { return m_userRows.at(category); }
    // Each marks the document's report rows modified. A row that the category does not hold is left.
    CRepUserRow* AddUserRow(int category, std::unique_ptr<CRepUserRow> row);
    void RemoveUserRow(int category, const CRepUserRow* row);

    // One bold row per report type offered, its data the type, under one column; again whenever the
    // language or the institution's words change.
    void FillReportTypesTree();
    CDataTree& GetReportTypesTree() { return m_typesTree; }

    // CDataTreeOwner. Of the types tree, the name of the first type chosen, else "Please choose".
    bool GetChoicesText(CCtrlTree* control, CDataTree* model, const CCtrlTreeChoices& choices, int summaryMode,
                        CString& text) override;
    // Of a type row, its name and what the type reports.
    CString GetToolTip(CCtrlTree* control, CDataTreeNode* item, DWORD data, CObj* object, int column) override;

private:
    void MarkModified();

    CVantorDoc* m_doc;
    std::set<CString> m_excludedKeys;
    std::array<std::list<std::unique_ptr<CRepUserRow>>, kCategories> m_userRows;
    CDataTree m_typesTree{this, 0};
};
