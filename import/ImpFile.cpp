#include "import/ImpFile.h"

#include "foundation/data/UtilMessageDlg.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilPath.h"
#include "import/ImpPreviewHost.h"
#include "import/ImpTextLineSplitter.h"
#include "import/ImpXmlOutline.h"
#include "platform/mfc/files/FileException.h"
#include "vocabulary/PhraseLookup.h"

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

}  // namespace

CImpFile::CImpFile(CDataTree& tree, CDataMemoryFiles* fetchedFiles, CImpPreviewHost* host)
    : m_tree(tree), m_fetchedFiles(fetchedFiles), m_host(host)
{
}

CImpFile::~CImpFile() = default;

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
    if (!Prepare())
        return;
    ShowProgress(GetPhrase(type == kImpSourceWebPage ? kPhraseLoadingWebPage : kPhraseReadingFile) + L"...", 0, 0);
    if (type == kImpSourceText || type == kImpSourceVault)
        ReadText(path, fetched);
    else if (type == kImpSourceXml)
        ReadXml(path, fetched);
    Finish();
}

bool CImpFile::Prepare()
{
    m_nImportedObjects = m_nImportedRows = 0;
    if (m_nType == kImpSourceVault && (m_fetchedFiles == nullptr || m_fetchedFiles->GetFile(m_strPath) == nullptr))
        return false;
    if (m_host != nullptr) {
        m_host->EnableImport();
        m_host->ShowWaitCursor(true);
        m_host->EndEdit();
    }
    RemoveRootItem();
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

void CImpFile::ReadText(const CString& path, bool fetched)
{
    CDataTextFileRead reader;
    if (m_nType == kImpSourceVault || fetched) {
        CDataMemoryFile* file = m_fetchedFiles != nullptr ? m_fetchedFiles->GetFile(path) : nullptr;
        if (file == nullptr)
            return;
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
    m_columnItems.clear();
    m_columnCounts.clear();
    std::vector<CString> fields;
    CString line;
    for (int number = 1; reader.ReadLine(line); ++number) {
        if (number % kProgressLines == 0)
            ShowProgress(GetPhrase(kPhraseReadingLine), number, 0);
        splitter.Split(line, fields);
        for (int column = 0; column < static_cast<int>(fields.size()); ++column)
            PreviewValue(column, fields[static_cast<size_t>(column)]);
    }
    reader.Close();
    AddTotals();
}

void CImpFile::ReadXml(const CString& path, bool fetched)
{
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

void CImpFile::PreviewValue(int column, const CString& value)
{
    const auto index = static_cast<size_t>(column);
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
