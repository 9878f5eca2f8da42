#pragma once
// What a document keeps of its reports beside the computed rows: the keys of the rows the user left
// out of the sums and the print, and per report category the user's own rows in their order.

#include "platform/mfc/values/String.h"

#include <array>
#include <list>
#include <memory>
#include <set>

class CRepUserRow;
class CVantorDoc;

class CRepUserData {
public:
    static constexpr int kCategories = 15;

    // The document is marked modified when the keys change; null for none.
    explicit CRepUserData(CVantorDoc* doc);
    CRepUserData(const CRepUserData&) = delete;
    CRepUserData& operator=(const CRepUserData&) = delete;
    ~CRepUserData();

    bool IsExcluded(const CString& key) const { return m_excludedKeys.contains(key); }
    // An empty key is never kept.
    void SetExcluded(const CString& key, bool excluded);
    const std::set<CString>& GetExcludedKeys() const { return m_excludedKeys; }

    // The stored user rows of a category (0 to 14), in their order.
    const std::list<std::unique_ptr<CRepUserRow>>& GetUserRows(int category) const { return m_userRows.at(category); }
    // Each marks the document's report rows modified. A row that the category does not hold is left.
    CRepUserRow* AddUserRow(int category, std::unique_ptr<CRepUserRow> row);
    void RemoveUserRow(int category, const CRepUserRow* row);

private:
    void MarkModified();

    CVantorDoc* m_doc;
    std::set<CString> m_excludedKeys;
    std::array<std::list<std::unique_ptr<CRepUserRow>>, kCategories> m_userRows;
};
