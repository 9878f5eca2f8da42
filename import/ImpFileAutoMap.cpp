// The automatic mapping of a source's preview fields by their names.
#include "foundation/data/DataObjStrs.h"
#include "foundation/files/UtilPath.h"
#include "import/ImpFieldMappingTree.h"
#include "import/ImpFile.h"
#include "import/ImpFiles.h"

#include <memory>

namespace {

void SetFieldOption(CImpField& field, int option)
{
    switch (option) {
    case kImpOptionHeading: field.m_bHeading = true; break;
    case kImpOptionNewItem: field.m_bNewItem = true; break;
    case kImpOptionCommaSeparated: field.m_bCommaSeparated = true; break;
    case kImpOptionSemicolonSeparated: field.m_bSemicolonSeparated = true; break;
    case kImpOptionAddToExisting: field.m_bAddToExisting = true; break;
    case kImpOptionNewObj: field.m_bNewObj = true; break;
    default: break;
    }
}

CDataTreeNode* FindOptionRow(CDataTree& tree, const CString& text, CDataTreeNode* parent)
{
    return tree.FindItemByText(text, 0, parent, false, false, 1, -1, false, nullptr);
}

CString MappingPart(const CString& text)
{
    CString part = text;
    part.Replace(L'_', L' ');
    if (const int backslash = part.ReverseFind(L'\\'); backslash >= 0)
        part = part.Mid(backslash + 1);
    return part;
}

}  // namespace

bool CImpFile::AutoMapFields()
{
    CDataTree catalogue(nullptr, 0);
    BuildFieldMappingTree(catalogue);
    CDataTree optionsList(nullptr, 0);
    BuildImportOptionsList(optionsList);
    CDataTreeNode* optionGroup = catalogue.FindItemByData(kImpOptionRow, nullptr, false);
    const CString fileName = GetPathFileName(m_strPath);
    bool mapped = false;
    bool optionsReset = false;
    for (const auto& [item, preview] : m_previewFields) {
        const CString& name = preview->m_strName;
        if (const CImpField* remembered = m_fields.m_remembered.Find(name);
            remembered != nullptr && !remembered->m_targets.IsEmpty())
            continue;
        const CImpFieldName* record = m_pOwner != nullptr ? m_pOwner->m_fieldNames.FindFieldName(fileName, name) : nullptr;
        auto field = std::make_unique<CImpField>(preview->m_strId, name, 0, 0);
        const CDataObjStrs parts(record != nullptr ? record->m_strProperty : name);
        for (const CDataObjStr& element : parts.GetElements()) {
            CString part = MappingPart(element.m_strText);
            if (part.Find(L':') < 0) {
                if (CDataTreeNode* row = optionGroup != nullptr ? FindOptionRow(catalogue, part, optionGroup) : nullptr)
                    SetFieldOption(*field, HIWORD(row->GetItem().GetData()));
                // A heading comes with the file; what the import deletes or creates is the user's choice.
                if (record != nullptr) {
                    // Set, they stand for the rest of the call, whichever field comes first.
                    if (CDataTreeNode* row = FindOptionRow(optionsList, part, nullptr))
                        optionsReset |= m_options.SetByCode(static_cast<int>(row->GetItem().GetData()));
                }
                continue;
            }
            constexpr int kNumeralLength = 8;
            if (part.Right(kNumeralLength).CompareNoCase(L":Numeral") == 0)
                part = part.Left(part.GetLength() - kNumeralLength);
            CString newPropertyName;
            CDataTreeNode* target = FindMappingItemByPath(catalogue, part, true, &newPropertyName, true);
            if (target == nullptr)
                continue;
            if (record == nullptr && !optionsReset) {
                m_options = CImpOptions();
                optionsReset = true;
            }
            const DWORD data = target->GetItem().GetData();
            field->m_targets.Add(CImpFieldProperty(LOWORD(data), HIWORD(data)));
            if (!newPropertyName.IsEmpty())
                field->m_strNewPropName = newPropertyName;
        }
        if (field->m_targets.IsEmpty())
            continue;
        field->m_bUser = false;
        m_fields.m_remembered.SetAt(name, field.release());
        mapped = true;
    }
    return mapped;
}
