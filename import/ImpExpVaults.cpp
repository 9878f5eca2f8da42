#include "import/ImpExpVaults.h"

#include "foundation/files/UtilFileLists.h"
#include "import/ImpDefinitionFile.h"

#include <algorithm>

void CImpExpVaults::LoadAll(const CString& folder, bool import, CStringArray& problems)
{
    RemoveAll();
    CStringArray paths;
    FindFiles(folder, paths, false, &ComparePaths, import ? L"*.impx" : L"*.expx");
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        CString problem;
        if (!LoadFile(paths[i], import, problem))
            problems.Add(problem);
    }
}

bool CImpExpVaults::LoadFile(const CString& path, bool import, CString& problem)
{
    const CImpDefinitionFile file(path, import);
    problem = file.GetError();
    const CDataXml::xml_node databases = file.GetSection(L"databases");
    for (unsigned i = 0; i < databases.child_count(); ++i) {
        const CDataXml::xml_node element = databases.child_at(i);
        if (element.kind() == CDataXml::node_element)
            m_vaults.push_back(std::make_unique<CImpExpVault>(path, element));
    }
    return problem.IsEmpty();
}

void CImpExpVaults::RemoveAll()
{
    m_vaults.clear();
}

int CImpExpVaults::Find(const CString& name, const CString& id) const
{
    const auto found = std::ranges::find_if(m_vaults, [&](const std::unique_ptr<CImpExpVault>& vault) {
        return (name.IsEmpty() || vault->m_strName == name) && (id.IsEmpty() || vault->m_strId == id);
    });
    return found != m_vaults.end() ? static_cast<int>(found - m_vaults.begin()) : -1;
}
