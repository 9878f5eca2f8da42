#include "import/ImpExpVault.h"

#include "foundation/text/UtilString.h"
#include "import/ImpDefinitionFile.h"

#include <initializer_list>
#include <utility>

namespace {

using Replacements = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

// The edition year that "[Program:Year]" stands for in a suffix.
constexpr wchar_t kProgramYear[] = L"2024";

constexpr UINT kPhraseFiles = 5783;
constexpr int kFileColumnWidth = 100;
constexpr DWORD kCheckBoxes = 2;

// In the order given, so that each token is replaced before a later, shorter one could take part of it.
CString ReplaceTokens(CString text, Replacements replacements)
{
    for (const auto& [token, field] : replacements)
        StringReplace(text, token, field, true);
    return text;
}

}  // namespace

CImpExpVault::CImpExpVault(const CString& path, CDataXml::xml_node element)
    : m_strPath(path), m_strId(ReadAttribute(element, L"id")), m_strName(ReadAttribute(element, L"name"))
{
    m_files.FromText(ReadAttribute(element, L"files"), 0, 0, false, false);
    if (ReadAttribute(element, L"type").CompareNoCase(L"vault") == 0)
        m_nKind = kVault;
    if (const wchar_t* link = element.find_attribute(L"link").value_or_null()) {
        m_strLink = link;
        m_nKind = kLink;
    }
    m_strDateFormat = ReplaceTokens(ReadAttribute(element, L"date-format"),
                                    {{L"yyyy", L"%Y"}, {L"mm", L"%m"}, {L"dd", L"%d"}});
    m_strSuffix = ReplaceTokens(ReadAttribute(element, L"suffix"), {{L"yyyy", L"%Y"},
                                                                {L"mm", L"%m"},
                                                                {L"dd", L"%d"},
                                                                {L"hh", L"%H"},
                                                                {L"ss", L"%S"},
                                                                {L"[Program:Year]", kProgramYear}});
    m_fileTree.AddColumn(0, CDataStringID(static_cast<int>(kPhraseFiles)), 0, kFileColumnWidth);
    m_fileTree.GetColumn(0)->choiceMode = kCheckBoxes;
    for (int i = 0; i < m_files.GetCount(); ++i)
        m_fileTree.InsertItem(m_files.GetPtrAt(i)->m_strText, nullptr, nullptr, nullptr, false)->GetItem().SetStyle(kCheckBoxes);
}

bool CImpExpVault::IsSameDefinition(const CImpExpVault& other) const
{
    return m_nKind == other.m_nKind && m_strPath == other.m_strPath && m_strId == other.m_strId &&
           m_strName == other.m_strName && m_strLink == other.m_strLink && m_files == other.m_files &&
           m_strDateFormat == other.m_strDateFormat && m_strSuffix == other.m_strSuffix;
}
