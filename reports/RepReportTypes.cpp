/*
 * Serves the fixed report types from one constant table, whose row order is the order offered.
 * Names, tooltips and icons are looked up anew on each call, and nothing is cached. Lookups by
 * number go straight to the table, while the lookup by text builds the whole list first, icons
 * included.
 */
#include "reports/RepReportTypes.h"

#include "foundation/data/ObjKinds.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kObjectsReport = 4;
constexpr int kActivitiesReport = 3;
constexpr int kIconSizeClass = 2;

struct TypeRow {
    int reportType;
    UINT namePhrase;
    UINT iconPhrase;  // 0: the activities' own icon
    UINT descriptionPhrase;
};

// The size has to match the rows written here: a larger one would add zeroed rows with report type
// 0.
constexpr std::array<TypeRow, 9> kTypes = {{
    {kObjectsReport, 3606, 3900, 6402},
    {kActivitiesReport, 2507, 0, 6403},
    {12, 3436, 3436, 6404},
    {2, 5742, 3928, 6405},
    {1, 2487, 2487, 6406},
    {11, 3863, 2197, 6407},
    {13, 6524, 2581, 6408},
    {15, 6373, 6373, 6409},
    {14, 6251, 6251, 6410},
}};

// Null for a number without a row; otherwise the pointer goes into the static table and stays
// valid.
const TypeRow* FindType(int reportType)
{
    const auto found = std::ranges::find(kTypes, reportType, &TypeRow::reportType);
    return found != kTypes.end() ? &*found : nullptr;
}

}  // namespace

std::vector<CReportType> GetReportTypes()
{
    std::vector<CReportType> types;
    for (const TypeRow& row : kTypes)
        types.push_back({row.reportType, GetPhrase(row.namePhrase), GetProgramPhrase(row.namePhrase),
                         row.iconPhrase != 0 ? GetPhraseImage(row.iconPhrase, kIconSizeClass)
                                             : GetKindImage(kKindActivity, kIconSizeClass)});
    return types;
}

CString GetReportName(int reportType, int objKind)
{
    // A kind of -1 means no particular kind: type 4 then takes its name from the table like the
    // others, which ignore the kind.
    if (reportType == kObjectsReport && objKind != -1)
        return GetKindPluralName(objKind);
    const TypeRow* type = FindType(reportType);
    return type != nullptr ? GetPhrase(type->namePhrase) : CString();
}

CString GetReportTypeToolTip(int reportType)
{
    const TypeRow* type = FindType(reportType);
    return type != nullptr ? GetPhrase(type->namePhrase) + L"\r" + GetPhrase(type->descriptionPhrase) : CString();
}

int FindReportType(const CString& text)
{
    for (const CReportType& type : GetReportTypes()) {
        if (type.name.CompareNoCase(text) == 0 || type.programName.CompareNoCase(text) == 0)
            return type.reportType;
    }
    return -1;
}
