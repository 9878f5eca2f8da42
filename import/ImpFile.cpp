/*
 * Reads an import source of one of several types and shows it in the tree as a root row with its
 * columns, a few sample values under each and their total. Read drives the sequence: Prepare
 * builds an empty root, the reader for the type adds the rows, and Finish maps the fields and
 * completes the settings. The preview fields are keyed by tree node, so they have to be dropped
 * whenever their nodes are deleted. The host is optional; without one the same rows are built, but
 * no progress or settings are shown.
 */
#include "import/ImpFile.h"

#include "foundation/data/UtilMessageDlg.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilPath.h"
#include "import/ImpAccessDatabase.h"
#include "import/ImpPreviewHost.h"
#include "import/ImpTextLineSplitter.h"
#include "import/ImpXmlOutline.h"
#include "platform/dao/DaoException.h"
#include "platform/html/HtmlPage.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/files/FileException.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr COLORREF kSourceColor = 0x278A2C;
constexpr int kSampleImage = 21;
constexpr BYTE kMappingEditKind = 15;
constexpr int kSampleCount = 10;
constexpr int kProgressLines = 10;

constexpr UINT kPhraseImport = 5226;
constexpr UINT kPhraseColumn = 3594;
constexpr UINT kPhraseTotal = 3514;
constexpr UINT kPhraseReadingLine = 5749;
constexpr UINT kPhraseReadingFile = 5752;
constexpr UINT kPhraseLoadingWebPage = 5753;
constexpr UINT kPhraseReadingPageTexts = 5750;
constexpr UINT kPhraseExaminingPage = 5751;
// Fewer texts at one left edge in one font are no column.
constexpr int kLeastPageFieldTexts = 3;

// A table's attributes that keep it out of the preview: a system or a hidden table.
constexpr long kAccessHiddenTables = static_cast<long>(0x80000003);

// A column of a table: the column in the high half, the table in the low half.
DWORD AccessFieldKey(int table, int column)
{
    // Table 3, column 2 gives 0x00020003, that is 131075; ReadAccessTable also uses this number,
    // as text, for the field's identifier.
    return (static_cast<DWORD>(column) << 16) | static_cast<DWORD>(table & 0xFFFF);
}

// Integers and text are sampled; dates, numbers with a fraction, currency, truth values and nulls are not.
CString AccessValueText(const COleVariant& value)
{
    // Types that are not sampled leave the text empty, and ReadAccessTable then neither shows nor
    // counts the value.
    CString text;
    switch (value.vt) {
    case VT_I2:
        text.Format(L"%d", static_cast<int>(value.iVal));
        break;
    case VT_UI1:
        text.Format(L"%d", static_cast<int>(value.bVal));
        break;
    case VT_I4:
        text.Format(L"%ld", static_cast<long>(value.lVal));
        break;
    case VT_BSTR:
        text = value.bstrVal.c_str();
        break;
    default:
        break;
    }
    return text;
}

}  // namespace

CImpFile::CImpFile(CDataTree& tree, CDataMemoryFiles* fetchedFiles, CImpPreviewHost* host)
    : m_tree(tree), m_fetchedFiles(fetchedFiles), m_host(host)
{
}

CImpFile::~CImpFile() = default;

// Rows without an entry, such as the samples and totals, give null. The map keeps ownership, so
// the pointer does not outlive RemoveRootItem.
CImpField* CImpFile::GetPreviewField(const CDataTreeNode* item) const
{
    const auto found = m_previewFields.find(item);
    return found != m_previewFields.end() ? found->second.get() : nullptr;
}

void CImpFile::Read(const CString& path, int type, bool fetched)
{
    m_strPath = path;
    m_nType = type;
    m_bFetched = fetched;
    // Nothing has been shown yet when Prepare refuses, so Finish must not run. Once it has
    // succeeded, Finish is reached even if a reader gives up early, which ends the wait cursor.
    if (!Prepare())
        return;
    ShowProgress(GetPhrase(type == kImpSourceWebPage ? kPhraseLoadingWebPage : kPhraseReadingFile) + L"...", 0, 0);
    if (type == kImpSourceText || type == kImpSourceVault)
        ReadText(path, fetched);
    else if (type == kImpSourceXml)
        ReadXml(path, fetched);
    else if (type == kImpSourceAccess)
        ReadAccess(path);
    else if (type == kImpSourceWebPage)
        ReadHtml(path);
    Finish();
}

bool CImpFile::Prepare()
{
    m_nImportedObjects = m_nImportedRows = 0;
    // Checked before the old preview is removed: a vault source whose file has not been fetched
    // leaves the tree as it was.
    if (m_nType == kImpSourceVault && (m_fetchedFiles == nullptr || m_fetchedFiles->GetFile(m_strPath) == nullptr))
        return false;
    if (m_host != nullptr) {
        m_host->EnableImport();
        m_host->ShowWaitCursor(true);
        m_host->EndEdit();
    }
    RemoveRootItem();
    // The row carries the title while reading; Finish replaces it with the full file name.
    m_root = m_tree.InsertItem(GetPathFileTitle(m_strPath), nullptr, nullptr, nullptr, false);
    CDataTreeItem& item = m_root->GetItem();
    item.SetAutoSpan(true);
    item.SetData(kImpSourceRowData);
    item.SetCellColor(kSourceColor, 0);
    item.SetCellBold(true, 0);
    m_fields.RemoveAll();
    if (m_host != nullptr)
        m_host->ShowSourceSettings();
    return true;
}

// Deletes the preview together with everything that refers to its nodes. The lookups are emptied
// first, so that none of them is left with a pointer to a deleted node, and a second call finds
// nothing to do.
void CImpFile::RemoveRootItem()
{
    m_previewFields.clear();
    m_columnItems.clear();
    if (m_root != nullptr)
        m_tree.DeleteNode(m_root, true);
    m_root = nullptr;
}

void CImpFile::Finish()
{
    // When AutoMapFields reports success, at least one line is skipped; a larger number already
    // set is kept.
    if (AutoMapFields() && m_settings.m_skipLines < 1)
        m_settings.m_skipLines = 1;
    if (m_host != nullptr) {
        m_host->AddOptionRows(m_root);
        m_host->ShowSourceSettings();
    }
    m_root->GetItem().SetText(GetPathFileName(m_strPath));
    if (m_host != nullptr) {
        m_host->RedrawTree();
        m_host->ShowWaitCursor(false);
    }
}

// Shows delimited lines column by column. A file on disk is read with the encoding and line ends
// of the settings, and a failure to open it is reported; a fetched file that is not there just
// ends the reading.
void CImpFile::ReadText(const CString& path, bool fetched)
{
    CDataTextFileRead reader;
    if (m_nType == kImpSourceVault || fetched) {
        CDataMemoryFile* file = m_fetchedFiles != nullptr ? m_fetchedFiles->GetFile(path) : nullptr;
        if (file == nullptr)
            return;
        // The memory file stays with its owner and may have been read before, so its position
        // cannot be relied on.
        file->SeekToBegin();
        // Fetched files are written here, always the same way.
        reader.Open(file, textEncodingUtf8, textLineEndsAny);
    } else {
        CFileException error;
        if (!reader.Open(path, &error, m_settings.m_encoding, m_settings.m_lineEnd)) {
            ShowMessageDlg(GetFileErrorText(error), static_cast<int>(kPhraseImport), kMessageIconWarning | kMessageOk);
            return;
        }
    }
    const CImpTextLineSplitter splitter(m_settings);
    // Items and counts are indexed alike and are cleared together, or counts of an earlier reading
    // would be added to the new columns.
    m_columnItems.clear();
    m_columnCounts.clear();
    std::vector<CString> fields;
    CString line;
    for (int number = 1; reader.ReadLine(line); ++number) {
        if (number % kProgressLines == 0)
            ShowProgress(GetPhrase(kPhraseReadingLine), number, 0);
        StepProgress();
        splitter.Split(line, fields);
        // Lines may differ in length; PreviewValue adds a column when a longer line first reaches
        // it.
        for (int column = 0; column < static_cast<int>(fields.size()); ++column)
            PreviewValue(column, fields[static_cast<size_t>(column)]);
    }
    reader.Close();
    AddTotals();
}

void CImpFile::ReadXml(const CString& path, bool fetched)
{
    // The parser owns the document, so it has to live until the outline has been traversed.
    CDataXml::xml_parser parser;
    if (fetched) {
        CDataMemoryFile* file = m_fetchedFiles != nullptr ? m_fetchedFiles->GetFile(path) : nullptr;
        if (file == nullptr)
            return;
        file->SeekToBegin();
        CDataTextFileRead reader(file, textEncodingUtf8, textLineEndsAny);
        parser.parse_stream(reader, CDataXml::parse_keep_options);
    } else {
        parser.parse_file(path, CDataXml::parse_keep_options);
    }
    xml_import_outline(*this).Traverse(parser.document_node());
}

void CImpFile::ReadAccess(const CString& path)
{
    CDaoDatabase* database = nullptr;
    if (OpenAccessDatabase(database, path, true) != kAccessOpened)
        return;
    // Both maps span all the tables, which is possible because the key holds the table as well as
    // the column.
    std::map<DWORD, CDataTreeNode*> items;
    std::map<DWORD, int> counts;
    const int tables = database->GetTableDefCount();
    for (int table = 0; table < tables; ++table)
        ReadAccessTable(database, table, items, counts);
    // The readers have finished with their records by now, and the totals need only the tree and
    // the counts.
    CloseAccessDatabase(database);
    for (const auto& [key, count] : counts) {
        const auto item = items.find(key);
        // A column can have a count but no row, when its values were read although its field
        // information was not available.
        if (count == 0 || item == items.end())
            continue;
        MarkFieldTotal(item->second, count);
    }
}

// Makes a column row editable for mapping and adds its total. The Access and web page readers call
// it with the number of all values found, not just of those shown; text columns are handled by
// PreviewValue and AddTotals instead.
void CImpFile::MarkFieldTotal(CDataTreeNode* item, int count)
{
    CDataTreeItem& column = item->GetItem();
    column.SetCellBold(true, 0);
    column.SetCellEditKind(true, kMappingEditKind, 1);
    CString text;
    text.Format(L"%s: %d.", GetPhrase(kPhraseTotal), count);
    CDataTreeItem& total = AddValueRow(item, text)->GetItem();
    total.SetCellColor(kSourceColor, 0);
    total.SetCellBold(true, 0);
}

void CImpFile::ReadHtml(const CString& url)
{
    CDataMemoryFile* file = m_fetchedFiles != nullptr ? m_fetchedFiles->GetFile(url) : nullptr;
    if (file == nullptr)
        return;
    // The page object is made on first use and loaded anew for each later page.
    if (m_page == nullptr)
        m_page = std::make_unique<CHtmlPage>();
    UINT length = 0;
    const BYTE* bytes = file->GetBuffer(length);
    m_page->Load(bytes, length);
    OnPageLoaded(*m_page, url);
}

// Turns a loaded page into preview rows. It sets the path and type itself, so it does not rely on
// Read for them, but the rows go under the root that Prepare makes.
void CImpFile::OnPageLoaded(const CHtmlPage& page, const CString& url)
{
    m_strPath = url;
    m_nType = kImpSourceWebPage;
    CollectPageTexts(page);
    ReadPageTexts();
}

// Gathers the page's texts and guesses its columns from the layout: texts with the same left edge
// and font share a key and so become one field. The result is kept twice, grouped by key and as a
// list of pointers in reading order.
void CImpFile::CollectPageTexts(const CHtmlPage& page)
{
    // The order list points into the grouped texts, so the two are always emptied together.
    m_pageTexts.clear();
    m_pageTextOrder.clear();
    m_largestLeft = m_largestTop = 0;
    const auto& elements = page.GetAll();
    int examined = 0;
    for (const auto& element : elements) {
        ++examined;
        int left = 0;
        int top = 0;
        // Each offset counts from the offset parent, so the sum up the chain gives the position on
        // the page: 20 within a box at 100 makes 120.
        for (const CHtmlElement* at = element.get(); at != nullptr; at = at->GetOffsetParent()) {
            left += at->GetOffsetLeft();
            top += at->GetOffsetTop();
        }
        // An element with children is passed over, as its inner text would repeat theirs.
        if (element->GetChildCount() != 0)
            continue;
        const CString text = element->GetInnerText();
        if (text.IsEmpty() || left <= 0 || top <= 0)
            continue;
        const CHtmlElement::CStyle& style = element->GetCurrentStyle();
        CString family = style.fontFamily;
        // Quotes around a font name are dropped, so that a family written with and without them
        // gives the same key.
        family.Remove(L'"');
        CString fontKey;
        fontKey.Format(L"%s %s %d", static_cast<LPCTSTR>(family), static_cast<LPCTSTR>(style.fontSize), style.fontWeight);
        CString key;
        // A bold 12px Arial text at 120 gets the key "120 Arial 12px 700"; the same text one pixel
        // further right would belong to another column.
        key.Format(L"%d %s", left, static_cast<LPCTSTR>(fontKey));
        m_pageTexts[key].push_back({left, top, key, text});
        m_largestLeft = std::max(m_largestLeft, left);
        m_largestTop = std::max(m_largestTop, top);
        if (examined % 10 == 0)
            ShowProgress(GetPhrase(kPhraseExaminingPage) + L"...", examined, static_cast<int>(elements.size()));
    }
    // Pointers are taken only now that all texts are in place, because adding to a vector may move
    // its elements.
    for (const auto& [key, texts] : m_pageTexts) {
        for (const CImpHtmlText& text : texts)
            m_pageTextOrder.push_back(&text);
    }
    // From top to bottom, then from left to right, so the first text of a column in ReadPageTexts
    // is its topmost one.
    std::ranges::stable_sort(m_pageTextOrder, [](const CImpHtmlText* a, const CImpHtmlText* b) {
        return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
}

void CImpFile::ReadPageTexts()
{
    std::map<CString, CDataTreeNode*> items;
    std::map<CString, int> counts;
    const int total = static_cast<int>(m_pageTextOrder.size());
    for (int n = 0; n < total; ++n) {
        const CImpHtmlText& text = *m_pageTextOrder[static_cast<size_t>(n)];
        CString value = text.text;
        // Only the first line of a text is used. It is trimmed before the cut, or a leading line
        // break would leave nothing, and again after it, as blanks may remain before the break.
        value.Trim();
        value.Remove(L'\t');
        if (const int end = value.FindOneOf(L"\r\n"); end >= 0)
            value = value.Left(end);
        value.Trim();
        if (!value.IsEmpty()) {
            CDataTreeNode*& item = items[text.key];
            if (item == nullptr) {
                item = m_tree.InsertItem(value, m_root, nullptr, nullptr, false);
                // The topmost text names the field and gives its position, while the key is its
                // identifier. The same text is also the first sample below.
                m_previewFields[item] = std::make_unique<CImpField>(text.key, value, text.left, text.top);
            }
            int& count = counts[text.key];
            // Counts 0 to 9 add the ten samples, count 10 adds the dots, and later texts are only
            // counted.
            if (count <= kSampleCount)
                AddValueRow(item, count < kSampleCount ? value : CString(L"..."));
            ++count;
        }
        if ((n + 1) % 10 == 0)
            ShowProgress(GetPhrase(kPhraseReadingPageTexts) + L"...", n + 1, total);
    }
    for (const auto& [key, item] : items) {
        const int count = counts[key];
        if (count >= kLeastPageFieldTexts) {
            MarkFieldTotal(item, count);
            continue;
        }
        // Too few texts make no column. The field is erased before its node is deleted, since the
        // node is its key.
        m_previewFields.erase(item);
        m_tree.DeleteNode(item, true);
    }
    if (m_host != nullptr)
        m_host->RedrawTree();
}

// Adds one table with its columns and samples to the tree. A table that is hidden, or whose
// information or definition cannot be had, adds nothing; the caller's maps collect the rows and
// counts for the totals.
void CImpFile::ReadAccessTable(CDaoDatabase* database, int table, std::map<DWORD, CDataTreeNode*>& items,
    std::map<DWORD, int>& counts)
{
    CDaoTableDefInfo info;
    if (!GetAccessTableInfo(database, info, table, true) || (info.m_lAttributes & kAccessHiddenTables) != 0)
        return;
    CDaoTableDef* opened = nullptr;
    if (!OpenAccessTableDef(database, opened, info.m_strName))
        return;
    // Declared outside the try block, so that it outlives the recordset opened on it.
    const std::unique_ptr<CDaoTableDef> tableDef(opened);
    const int columns = tableDef->GetFieldCount();
    CDataTreeNode* tableItem = m_tree.InsertItem(info.m_strName, m_root, nullptr, nullptr, false);
    for (int column = 0; column < columns; ++column) {
        CDaoFieldInfo field;
        if (!GetAccessFieldInfo(tableDef.get(), field, column, true))
            continue;
        const DWORD key = AccessFieldKey(table, column);
        // The column row is made from the definition, so a column without any sampled value still
        // appears, though without a total.
        CDataTreeNode* item = m_tree.InsertItem(field.m_strName, tableItem, nullptr, nullptr, false);
        items[key] = item;
        CString id;
        id.Format(L"%d", static_cast<int>(key));
        m_previewFields[item] = std::make_unique<CImpField>(id, field.m_strName, column, 0);
    }
    try {
        CDaoRecordset records(database);
        for (records.Open(tableDef.get()); !records.IsEOF(); records.MoveNext()) {
            for (int column = 0; column < columns; ++column) {
                CString text = AccessValueText(records.GetFieldValue(column));
                text.Trim();
                if (text.IsEmpty())
                    continue;
                const DWORD key = AccessFieldKey(table, column);
                // Empty values were skipped above, so the ten samples are the first ten with
                // content, whichever records they come from.
                int& count = counts[key];
                const auto item = items.find(key);
                if (item != items.end() && count <= kSampleCount)
                    AddValueRow(item->second, count < kSampleCount ? text : CString(L"..."));
                ++count;
            }
            StepProgress();
        }
    } catch (CDaoException* error) {
        // A table whose records cannot be read keeps the samples read so far.
        AfxMessageBox(error->m_pErrorInfo->m_strDescription, MB_OK);
        // An MFC exception caught by pointer has to be freed with Delete().
        error->Delete();
    }
}

// Adds one value of a text line to its column. The first value becomes part of the column's
// caption instead of a sample. Empty values are shown and counted too, unlike in the other
// sources.
void CImpFile::PreviewValue(int column, const CString& value)
{
    const auto index = static_cast<size_t>(column);
    // Growing comes before the reference into the vector is taken, since a resize may move the
    // elements.
    if (index >= m_columnItems.size()) {
        m_columnItems.resize(index + 1, nullptr);
        m_columnCounts.resize(index + 1, 0);
    }
    CDataTreeNode*& item = m_columnItems[index];
    if (item == nullptr) {
        CString label;
        label.Format(L"%s (%s %d)", value, GetPhrase(kPhraseColumn), column + 1);
        item = m_tree.InsertItem(label, m_root, nullptr, nullptr, false);
        item->GetItem().SetCellBold(true, 0);
        item->GetItem().SetCellEditKind(true, kMappingEditKind, 1);
        CString id;
        id.Format(L"%d", column);
        m_previewFields[item] = std::make_unique<CImpField>(id, value, column, 0);
    }
    // With 13 lines, count 0 makes the caption, counts 1 to 10 the samples, count 11 the dots, and
    // count 12 adds no row.
    const int count = m_columnCounts[index]++;
    if (count >= 1 && count <= kSampleCount)
        AddValueRow(item, value);
    else if (count == kSampleCount + 1)
        AddValueRow(item, L"...");
}

CDataTreeNode* CImpFile::AddValueRow(CDataTreeNode* column, const CString& text)
{
    CDataTreeNode* row = m_tree.InsertItem(text, column, nullptr, nullptr, false);
    row->GetItem().SetAutoSpan(true);
    row->GetItem().GetImage().index = kSampleImage;
    return row;
}

void CImpFile::AddTotals()
{
    for (size_t column = 0; column < m_columnItems.size(); ++column) {
        if (m_columnItems[column] == nullptr)
            continue;
        CString text;
        // The caption's value is left out of the total, so a column found in 13 lines shows 12.
        text.Format(L"%s: %d", GetPhrase(kPhraseTotal), m_columnCounts[column] - 1);
        CDataTreeItem& total = AddValueRow(m_columnItems[column], text)->GetItem();
        total.SetCellColor(kSourceColor, 0);
        total.SetCellBold(true, 0);
    }
}

void CImpFile::ShowProgress(const CString& text, int number, int total)
{
    if (m_host != nullptr)
        m_host->ShowProgress(m_root, text, number, total);
}

void CImpFile::StepProgress()
{
    if (m_host != nullptr)
        m_host->StepIndefiniteProgress();
}
