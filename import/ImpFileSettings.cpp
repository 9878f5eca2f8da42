// The settings document of a source, as the document keeps it and the sharing server receives it.
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/container/DataContainerFile.h"
#include "import/ImpFile.h"
#include "import/ImpFiles.h"
#include "options/xml/OptXml.h"
#include "vocabulary/KeywordTables.h"

namespace {

constexpr LPCTSTR kSettingsPart = L"import";
constexpr int kImportSettingsPart = 5;

}  // namespace

void CImpFile::WriteSettingsXml(CDataMemoryXml* out, bool allFields, const CImpFiles* sources)
{
    CDataMemoryXml document;
    CDataXml::xml_node root = document.CreateRoot(L"import");
    CDataXml::xml_node settings = OptXml::AppendElement(root, L"settings");
    const int type = m_pOwner != nullptr ? m_pOwner->m_template.m_nType : m_nType;
    settings.append_attribute(L"type", g_strImportSourceKeywords.GetKeyword(type));
    if (type == kImpSourceVault && m_pOwner != nullptr && m_pOwner->m_selected != nullptr) {
        settings.append_attribute(L"vault-name", m_pOwner->m_selected->m_strName);
        settings.append_attribute(L"vault-id", m_pOwner->m_selected->m_strId);
    }
    m_settings.WriteXml(settings);
    m_options.WriteXml(settings);
    if (m_pOwner != nullptr)
        m_pOwner->WriteVaultsXml(settings);
    CDataXml::xml_node fields = OptXml::AppendElement(root, L"fields");
    if (sources != nullptr) {
        for (int i = 0; i < sources->GetCount(); ++i)
            (*sources)[i].m_fields.WriteXml(fields, allFields);
    } else {
        m_fields.WriteXml(fields, allFields);
    }
    if (out != nullptr) {
        *out = document;
        return;
    }
    CVantorDoc* doc = GetCurrentDoc();
    if (doc == nullptr)
        return;
    doc->GetContainer()->WriteXml(document, kSettingsPart);
    doc->SetModified(kImportSettingsPart, 1);
}

void CImpFile::ReadSettingsXml(const CDataMemoryXml* in)
{
    CDataMemoryXml stored;
    if (in == nullptr) {
        if (CVantorDoc* doc = GetCurrentDoc(); doc != nullptr)
            stored = doc->GetContainer()->ReadXml(kSettingsPart);
        in = &stored;
    }
    const CDataXml::xml_node root = in->GetRootElement();
    if (root.empty() || root.kind() != CDataXml::node_element)
        return;
    const CDataXml::xml_node settings = OptXml::FindChild(root, L"settings");
    if (!settings.empty()) {
        int& type = m_pOwner != nullptr ? m_pOwner->m_template.m_nType : m_nType;
        if (const LPCTSTR keyword = settings.find_attribute(L"type").value_or_null(); keyword != nullptr)
            type = ImportSourceFromKeyword(keyword);
        if (m_pOwner != nullptr && settings.find_attribute_index(L"vault-name") >= 0) {
            const int found = m_pOwner->m_definitions.Find(OptXml::AttributeText(settings, L"vault-name"),
                                                           OptXml::AttributeText(settings, L"vault-id"));
            if (found >= 0)
                m_pOwner->m_selected = &m_pOwner->m_definitions[found];
        }
        if (type == kImpSourceVault && (m_pOwner == nullptr || m_pOwner->m_selected == nullptr))
            type = kImpSourceText;
        m_settings.ReadXml(settings);
        m_options.ReadXml(settings);
    }
    m_fields.ReadXml(OptXml::FindChild(root, L"fields"));
    if (m_pOwner != nullptr && !settings.empty())
        m_pOwner->ReadVaultsXml(settings);
}
