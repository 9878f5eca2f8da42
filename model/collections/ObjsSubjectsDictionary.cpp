/*
 * Reads the dictionary files on demand into a tree of names and codes and a map from code to row.
 * Both are filled by the same single pass, whichever of them is asked for first, and the map
 * points at rows the tree owns. The search for files is guarded separately, so asking whether a
 * dictionary exists reads none of them.
 */
#include "model/collections/ObjsSubjectsDictionary.h"

#include "foundation/data/UtilMessageDlg.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilString.h"
#include "platform/mfc/files/FileException.h"

#include <utility>

namespace {

constexpr UINT kNamePhrase = 1772;
constexpr UINT kCodePhrase = 1773;
constexpr int kSubjectsPhrase = 2500;
constexpr int kNameShare = 80;
constexpr int kCodeShare = 20;

// Rows with children first, then by type, then by name in natural order.
int CompareDictionaryRows(CDataTree&, CDataTreeNode* a, CDataTreeNode* b, int, bool)
{
    // ReadFile puts each row at the root and sets no type, so among the rows built here the name
    // decides.
    const bool aParent = a->GetFirstChild() != nullptr;
    const bool bParent = b->GetFirstChild() != nullptr;
    if (aParent != bParent)
        return aParent ? -1 : 1;
    const DWORD aType = a->GetItem().GetData();
    const DWORD bType = b->GetItem().GetData();
    if (aType != bType)
        return aType < bType ? -1 : 1;
    return CompareNatural(a->GetItem().GetText(), b->GetItem().GetText(), false);
}

// The name field: spaces and quotes around it go, and a doubled quote inside stands for one.
CString DictionaryName(const CString& line)
{
    // The outer quotes go before the doubled ones are reduced: a field "Art ""B"" basics" first
    // loses its enclosing quotes and then becomes Art "B" basics.
    CString name = GetTextField(line, L',', 1);
    name.Trim(L" \"");
    name.Replace(L"\"\"", L"\"");
    return name;
}

void ReportUnreadableFile(const CException& error)
{
    ShowMessageDlg(GetFileErrorText(error), CDataStringID(kSubjectsPhrase), kMessageOk | kMessageIconWarning);
}

}  // namespace

CObjsSubjectsDictionary::CObjsSubjectsDictionary(FolderLookup folder) : m_folder(std::move(folder))
{
}

bool CObjsSubjectsDictionary::HasDictionary()
{
    // The folder is asked for only now, not in the constructor. If the search throws, the flag
    // stays unset and the next call searches again.
    std::call_once(m_searched, [this] { FindFiles(m_folder(), m_files, false, ComparePaths, L"*Subjects.csv"); });
    return !m_files.IsEmpty();
}

CDataTree& CObjsSubjectsDictionary::GetTree()
{
    // Shares its flag with GetCodeMap, so the files are read once for both. Build calls
    // HasDictionary, which uses the other flag; entering the same flag from within its own call
    // would block.
    std::call_once(m_built, [this] { Build(); });
    return m_tree;
}

const CObjsSubjectsDictionary::CodeMap& CObjsSubjectsDictionary::GetCodeMap()
{
    std::call_once(m_built, [this] { Build(); });
    return m_codeMap;
}

void CObjsSubjectsDictionary::Build()
{
    if (!HasDictionary())
        return;
    m_tree.ClearAll(false);
    m_tree.RemoveAllColumns();
    m_tree.AddColumn(kPropName, GetDataPhrase(kNamePhrase), 0, -1, kNameShare);
    m_tree.AddColumn(kPropShortName, GetDataPhrase(kCodePhrase), 0, -1, kCodeShare);
    // The order of the files matters: when two files hold the same code, the map keeps the row
    // from the later path.
    for (int i = 0; i < m_files.GetSize(); ++i)
        ReadFile(m_files[i]);
    // The sort is stable, so rows of one name keep the order of their files.
    m_tree.SortItems(0, nullptr, CompareDictionaryRows, false, true, true, nullptr);
}

void CObjsSubjectsDictionary::ReadFile(const CString& path)
{
    CFileException error;
    CDataTextFileRead reader(path, &error, textEncodingDetect, textLineEndsAny);
    // A failed open is not thrown but left in error, while a failure during reading arrives as an
    // exception; both end in the same message.
    if (!reader.IsOpen()) {
        ReportUnreadableFile(error);
        return;
    }
    try {
        CString line;
        reader.ReadLine(line);  // the header
        while (reader.ReadLine(line)) {
            CString code = GetTextField(line, L',', 0);
            code.Trim();
            // The name fills the first column and the code the second: MAT,"Maths" gives a row
            // Maths with MAT beside it.
            CDataTreeNode* row = m_tree.InsertItem(DictionaryName(line), TVI_ROOT, TVI_LAST, nullptr, false);
            row->GetItem().SetCellText(1, code);
            m_codeMap.SetAt(code, row);
        }
    } catch (CFileException* failure) {
        ReportUnreadableFile(*failure);
        // An MFC exception caught by pointer has to be released by whoever catches it. The rows
        // read before the failure stay in the tree and the map.
        failure->Delete();
    }
}
