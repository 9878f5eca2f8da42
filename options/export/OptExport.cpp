#include "options/export/OptExport.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "foundation/text/JoinTexts.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptPortableRoots.h"
#include "schedule/cells/SchedCell.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <climits>

namespace {

constexpr UINT kPhraseSettings = 2878;
constexpr UINT kPhraseFirstKindOrder = 230;

}  // namespace

const COptExport::TitleFile COptExport::kHeader{&COptExport::m_headerFile, L"header-file", L"Header.rtf"};
const COptExport::TitleFile COptExport::kFooter{&COptExport::m_footerFile, L"footer-file", L"Footer.rtf"};
const COptExport::TitleFile COptExport::kCover{&COptExport::m_coverFile, L"cover-file", L"Cover.rtf"};

COptExport::COptExport()
    : m_name(GetPhrase(kPhraseSettings)),
      m_headerFile(kHeader.defaultName),
      m_footerFile(kFooter.defaultName),
      m_coverFile(kCover.defaultName)
{
    // Kind 0 is a kind, not the empty element.
    m_objTypes.SetEmptyValue(-1);
}

void COptExport::SetHeaderFile(const CString& path)
{
    SetTitleFile(kHeader, path);
}

void COptExport::SetFooterFile(const CString& path)
{
    SetTitleFile(kFooter, path);
}

void COptExport::SetCoverFile(const CString& path)
{
    SetTitleFile(kCover, path);
}

CString COptExport::GetHeaderFile(bool asStored) const
{
    return GetTitleFile(kHeader, asStored);
}

CString COptExport::GetFooterFile(bool asStored) const
{
    return GetTitleFile(kFooter, asStored);
}

CString COptExport::GetCoverFile(bool asStored) const
{
    return GetTitleFile(kCover, asStored);
}

void COptExport::SetTitleFile(const TitleFile& file, const CString& path)
{
    const CString stored = ConvertPortablePath(path, true);
    // Other users open the document too: only a path inside the roots may travel with it.
    const bool portable = stored != path;
    this->*file.stored = portable ? stored : CString(file.defaultName);
    if (m_accounts != nullptr)
        m_accounts->Store(m_name, file.field, portable ? CString() : path);
}

CString COptExport::GetTitleFile(const TitleFile& file, bool asStored) const
{
    const CString& stored = this->*file.stored;
    if (asStored)
        return stored;
    const COptPortableRoots& roots = COptPortableRoots::Get();
    if (m_accounts != nullptr && stored.CompareNoCase(file.defaultName) == 0) {
        const CString own = m_accounts->Find(m_name, file.field);
        if (!own.IsEmpty() && FolderExists(GetPathFolder(own)))
            return own;
    }
    // The titles page writes into the file it resolves to, so a shared document may name only an RTF
    // file among the user's portable folders.
    const CString path = roots.FromStored(stored);
    if (!roots.Contains(path) || GetPathExtension(path).CompareNoCase(L".rtf") != 0 ||
        !FolderExists(GetPathFolder(path)))
        return roots.InFirst(file.defaultName);
    return path;
}

int COptExport::GetChoiceCount(int kind) const
{
    const CDataObjs& list = *m_choices.Lookup(kind);
    if ((list.GetFlags() & kChoiceAll) == 0)
        return list.GetCount();
    CObjInstitution* school = GetCurrentSchool();
    CObjs* objects = school != nullptr ? school->GetObjs(kind) : nullptr;
    if (objects == nullptr)
        return 0;
    CDataObjs all;
    objects->GetAllRefs(all);
    return all.GetCount();
}

int COptExport::GetTotalChoiceCount(const CDataArrMap<int>* kinds) const
{
    const CDataArrMap<int>& counted = kinds != nullptr ? *kinds : m_objTypes;
    int total = 0;
    for (int i = 0; i < counted.GetCount(); ++i)
        total += GetChoiceCount(counted.GetAt(i));
    return total;
}

int COptExport::GetMaxChoiceCount() const
{
    int most = 0;
    for (int i = 0; i < m_objTypes.GetCount(); ++i)
        most = std::max(most, GetChoiceCount(m_objTypes.GetAt(i)));
    return most;
}

CString COptExport::FormatChoices(int maxLength)
{
    // The language orders the resource kinds; the others follow them.
    const auto order = [](int kind) {
        return kind >= kKindTeacher && kind <= kKindLastResource ? GetPhraseInt(kPhraseFirstKindOrder + kind) : INT_MAX;
    };
    m_objTypes.SortWith([&order](int a, int b) { return order(a) < order(b) ? -1 : order(b) < order(a) ? 1 : 0; });

    CString kindsText;
    CDataObjs named;
    for (int i = 0; i < m_objTypes.GetCount(); ++i) {
        const int kind = m_objTypes.GetAt(i);
        const CDataObjs& list = *m_choices.Lookup(kind);
        if ((list.GetFlags() & kChoiceAll) == 0) {
            named.AddArray(list);
            continue;
        }
        CString all = GetKindAllName(kind);
        if (kind == kKindActivity) {
            CString own;
            if (CObjInstitution* school = GetCurrentSchool(); school != nullptr)
                school->GetInstitutionObject().GetPropertyText(own, kPropSchoolName);
            if (!own.IsEmpty())
                all = own;
        }
        kindsText = JoinTexts({kindsText, all});
    }
    named.Sort(true);
    return JoinTexts({kindsText, named.Format(g_DefaultTextFormat).Left(maxLength)});
}

bool COptExport::ChoicesInvolve(CObj& item, CDataObjsMap<CDataObjs>* cache) const
{
    if (cache == nullptr) {
        for (int i = 0; i < m_objTypes.GetCount(); ++i) {
            if (item.IsRelatedTo(*m_choices.Lookup(m_objTypes.GetAt(i))))
                return true;
        }
        return false;
    }
    // With a cache the item is an activity, and every kind adds what it matched to the activity's entry.
    CObjActivity& activity = static_cast<CObjActivity&>(item);
    CDataObjs* matched = cache->GetOrCreate(CDataObj(&item));
    bool any = false;
    for (int i = 0; i < m_objTypes.GetCount(); ++i) {
        if (activity.CollectRelated(*m_choices.Lookup(m_objTypes.GetAt(i)), false, matched))
            any = true;
    }
    return any;
}

bool COptExport::ChoicesInvolve(const CSchedCell& cell) const
{
    for (int i = 0; i < m_objTypes.GetCount(); ++i) {
        const CDataObjs& list = *m_choices.Lookup(m_objTypes.GetAt(i));
        for (int j = 0; j < list.GetCount(); ++j) {
            if (cell.Involves(*list.GetPtrAt(j)))
                return true;
        }
    }
    return false;
}

void COptExport::RemoveDeletedChoices()
{
    for (int i = 0; i < m_choices.GetCount(); ++i)
        m_choices.GetValueAt(i)->RemoveDeleted();
    m_filter.m_days.RemoveDeleted();
    m_filter.m_periods.RemoveDeleted();
}
