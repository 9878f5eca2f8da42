#include "reports/RepReportTypes.h"

#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kObjectsReport = 4;

struct TypeRow {
    int reportType;
    UINT namePhrase;
};

constexpr std::array<TypeRow, 9> kTypes = {{
    {kObjectsReport, 3606},
    {3, 2507},
    {12, 3436},
    {2, 5742},
    {1, 2487},
    {11, 3863},
    {13, 6524},
    {15, 6373},
    {14, 6251},
}};

}  // namespace

std::vector<CReportType> GetReportTypes()
{
    std::vector<CReportType> types;
    for (const TypeRow& row : kTypes)
        types.push_back({row.reportType, GetPhrase(row.namePhrase), GetProgramPhrase(row.namePhrase)});
    return types;
}

CString GetReportName(int reportType, int objKind)
{
    if (reportType == kObjectsReport && objKind != -1)
        return GetKindPluralName(objKind);
    const auto found = std::ranges::find(kTypes, reportType, &TypeRow::reportType);
    return found != kTypes.end() ? GetPhrase(found->namePhrase) : CString();
}

int FindReportType(const CString& text)
{
    for (const CReportType& type : GetReportTypes()) {
        if (type.name.CompareNoCase(text) == 0 || type.programName.CompareNoCase(text) == 0)
            return type.reportType;
    }
    return -1;
}
