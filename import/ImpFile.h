#pragma once

#include "foundation/data/DataTree.h"
#include "foundation/xml/DataMemoryXml.h"
#include "import/ImpFields.h"
#include "import/ImpOptions.h"
#include "import/ImpTextSettings.h"
#include "platform/mfc/values/String.h"

#include <map>
#include <memory>
#include <vector>

class CDaoDatabase;
class CDataMemoryFiles;
class CHtmlPage;
class CImpFiles;
class CImpPreviewHost;

// The kinds of import source.
enum : int {
    kImpSourceNone = 0,
    kImpSourceText = 1,
    kImpSourceXml = 2,
    kImpSourceAccess = 3,
    kImpSourceWebPage = 4,
    kImpSourceVault = 5,
};

// Row data of a source's row in the preview tree.
inline constexpr DWORD kImpSourceRowData = 64012;

// One source of an import, previewed as a row of the preview tree with a row per field below it,
// each with samples of its values and their total. A fetched source is read from the memory files.
class CImpFile {
public:
    // The memory files and the host may be null.
    CImpFile(CDataTree& tree, CDataMemoryFiles* fetchedFiles, CImpPreviewHost* host);
    virtual ~CImpFile();
    CImpFile(const CImpFile&) = delete;
    CImpFile& operator=(const CImpFile&) = delete;

    // Previews the source anew, replacing its previous row.
    void Read(const CString& path, int type, bool fetched);
    // Starts a preview; false for a fetched source that was not fetched.
    bool Prepare();
    void Finish();
    void ReadText(const CString& path, bool fetched);
    // Every element, text and attribute as a field keyed by its path, from the file or the fetched file.
    void ReadXml(const CString& path, bool fetched);
    // Maps the preview fields by the definition's field records or by their own names; true when a
    // field got a target. Import options come only from a definition's record, never from a heading.
    bool AutoMapFields();

    // The settings document of this source, with the fields of every source of the list when one is
    // given. Into the output document, or without one into the current document's part "import".
    void WriteSettingsXml(CDataMemoryXml* out, bool allFields, const CImpFiles* sources);
    // From the document given, or without one from the current document's part "import"; a document
    // without a root changes nothing.
    void ReadSettingsXml(const CDataMemoryXml* in);
    // Every column of the database's visible tables is a field, keyed (column << 16) | table.
    void ReadAccess(const CString& path);

    // The fetched page's leaf texts as fields: texts at one left edge in one font form a field, listed
    // when it has at least three.
    void ReadHtml(const CString& url);
    void OnPageLoaded(const CHtmlPage& page, const CString& url);

    CDataTreeNode* GetRootItem() const { return m_root; }
    void RemoveRootItem();
    // The field a column row of the preview stands for; null for any other row.
    CImpField* GetPreviewField(const CDataTreeNode* item) const;

    CImpTextSettings m_settings;
    CImpOptions m_options;
    CImpFields m_fields{this};
    CString m_strPath;
    bool m_bFetched = false;
    int m_nType = kImpSourceText;
    // The import the source belongs to, which holds the import's type and its definitions; may be null.
    CImpFiles* m_pOwner = nullptr;
    // Kept for the callers of the import's result; a preview imports nothing.
    int m_nImportedObjects = 0;
    int m_nImportedRows = 0;

private:
    friend class xml_import_outline;

    // A text of a page with its position in pixels and the key of its field: its left and its font.
    struct CImpHtmlText {
        int left = 0;
        int top = 0;
        CString key;
        CString text;
    };

    // Adds the value to its column's row: the first names the column, ten more are samples.
    void PreviewValue(int column, const CString& value);
    CDataTreeNode* AddValueRow(CDataTreeNode* column, const CString& text);
    void AddTotals();
    // The field's row shown as a field with its total.
    void MarkFieldTotal(CDataTreeNode* item, int count);
    void CollectPageTexts(const CHtmlPage& page);
    void ReadPageTexts();
    // The fields of one table of the database, their samples and their counts, by key.
    void ReadAccessTable(CDaoDatabase* database, int table, std::map<DWORD, CDataTreeNode*>& items,
        std::map<DWORD, int>& counts);
    void ShowProgress(const CString& text, int number, int total);
    // One step of the busy animation, as a line, node or record is read; the host throttles it.
    void StepProgress();

    CDataTree& m_tree;
    CDataMemoryFiles* m_fetchedFiles;
    CImpPreviewHost* m_host;
    CDataTreeNode* m_root = nullptr;
    std::vector<CDataTreeNode*> m_columnItems;
    std::vector<int> m_columnCounts;
    std::map<const CDataTreeNode*, std::unique_ptr<CImpField>> m_previewFields;
    std::unique_ptr<CHtmlPage> m_page;  // kept for the source's next read
    std::map<CString, std::vector<CImpHtmlText>> m_pageTexts;
    std::vector<const CImpHtmlText*> m_pageTextOrder;
    int m_largestLeft = 0;
    int m_largestTop = 0;
};
