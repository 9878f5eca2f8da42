/*
 * Loads the "files" section of an import definition into two lists and answers lookups against
 * them. The distinct file patterns keep the order of the section and so give a file its place;
 * each field record repeats its file's pattern, so a field is found without the other list. Both
 * lookups take the first match, so a specific pattern has to stand before a general one.
 */
#include "import/ImpFieldNames.h"

#include "foundation/files/UtilPath.h"
#include "foundation/text/UtilString.h"
#include "import/ImpDefinitionFile.h"

#include <algorithm>
#include <span>

namespace {

std::span<const CString> Elements(const CStringArray& texts)
{
    return {texts.GetData(), static_cast<std::size_t>(texts.GetSize())};
}

}  // namespace

bool CImpFieldNames::LoadFile(const CString& path, bool namesOnly, CString& problem)
{
    m_names.clear();
    m_filePatterns.RemoveAll();
    const CImpDefinitionFile file(path, true);
    problem = file.GetError();
    const CDataXml::xml_node files = file.GetSection(L"files");
    for (unsigned i = 0; i < files.child_count(); ++i) {
        const CDataXml::xml_node entry = files.child_at(i);
        if (entry.kind() != CDataXml::node_element)
            continue;
        const CString pattern = ReadAttribute(entry, L"name");
        // A repeated pattern keeps its first place and adds no second one, but the field records
        // under it are still read below.
        if (std::ranges::find(Elements(m_filePatterns), pattern) == Elements(m_filePatterns).end())
            m_filePatterns.Add(pattern);
        if (namesOnly)
            continue;
        for (unsigned j = 0; j < entry.child_count(); ++j) {
            const CDataXml::xml_node field = entry.child_at(j);
            if (field.kind() == CDataXml::node_element)
                m_names.emplace_back(pattern, ReadAttribute(field, L"name"), ReadAttribute(field, L"property"));
        }
    }
    return !m_filePatterns.IsEmpty();
}

int CImpFieldNames::GetFileOrder(const CString& path) const
{
    // The folder plays no part: with the patterns a*.txt and *.txt, the path C:\in\b.txt gives 1.
    const CString name = GetPathFileName(path);
    const auto patterns = Elements(m_filePatterns);
    const auto found =
        std::ranges::find_if(patterns, [&](const CString& pattern) { return WildcardMatch(name, pattern); });
    return found != patterns.end() ? static_cast<int>(found - patterns.begin()) : -1;
}

const CImpFieldName* CImpFieldNames::FindFieldName(const CString& fileName, const CString& fieldName) const
{
    const auto found = std::ranges::find_if(m_names, [&](const CImpFieldName& entry) {
        return entry.Matches(fileName, fieldName);
    });
    // The pointer leads into the vector, so it is valid only until the next LoadFile.
    return found != m_names.end() ? &*found : nullptr;
}
