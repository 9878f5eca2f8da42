#include "vocabulary/LangOrientations.h"

#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "vocabulary/LangThreadContext.h"

#include <algorithm>

const CLangOrientation* CLangOrientations::GetRecord(int index) const
{
    return index >= 0 && index < GetCount() ? &m_records[index] : nullptr;
}

int CLangOrientations::Find(const CString& id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_records[i].id == id)
            return i;
    }
    return -1;
}

int CLangOrientations::Resolve(int orientation)
{
    if (orientation != -1)
        return orientation;
    const CLangThreadContext* context = GetLangThreadContext();
    const int current = context ? context->GetThreadOrientation() : -1;
    return current == -1 ? 0 : current;
}

int CLangOrientations::Merge(const CLangOrientation& record)
{
    int index = Find(record.id);
    if (index == -1) {
        index = static_cast<int>(m_records.Add(record));
    } else {
        CLangOrientation& known = m_records[index];
        if (!record.name.IsEmpty())
            known.name = record.name;
        if (!record.samples.IsEmpty())
            known.samples = record.samples;
        if (record.icon.GetImageList())
            known.icon = record.icon;
    }
    NoteIndex(record.id, index);
    return index;
}

void CLangOrientations::AddNested(int index, int child, bool first)
{
    CLangOrientation& record = m_records[index];
    const CLangOrientation& nested = m_records[child];
    if (first) {
        record.name = nested.name;
        record.icon = nested.icon;
    }
    ++record.childCount;
    record.childSampleCount += nested.samples.GetCount();
}

void CLangOrientations::DropIcons()
{
    for (int i = 0; i < GetCount(); ++i)
        m_records[i].icon = CGrfxImage();
}

int CLangOrientations::CountChoosable() const
{
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        count += m_records[i].IsChoosable() ? 1 : 0;
    return count;
}

namespace {

CLangOrientations::SamplePattern SplitSamplePattern(const CString& programFolder, int orientation, int index,
                                                    const CString& pattern)
{
    CLangOrientations::SamplePattern sample;
    sample.orientation = orientation;
    sample.index = index;
    sample.pattern = pattern;
    sample.path = programFolder + pattern;
    SplitPath(sample.path, sample.folder, sample.title, sample.extension);
    return sample;
}

CString Lower(CString text)
{
    text.MakeLower();
    return text;
}

}  // namespace

CString CLangOrientations::SamplePattern::FolderName() const
{
    CString name = folder;
    name.TrimRight(L"\\/");
    return GetPathFileName(name);
}

std::vector<CLangOrientations::SamplePattern> CLangOrientations::GetSamplePatterns() const
{
    const CString programFolder = GetModuleFolder();
    std::vector<SamplePattern> patterns;
    for (int i = 0; i < GetCount(); ++i) {
        const CDataObjStrs& samples = m_records[i].samples;
        for (int s = 0; s < samples.GetCount(); ++s)
            patterns.push_back(SplitSamplePattern(programFolder, i, s, samples.GetPtrAt(s)->m_strText));
    }
    return patterns;
}

std::optional<CLangOrientations::SamplePattern> CLangOrientations::GetSamplePattern(int orientation, int index) const
{
    const CLangOrientation* const record = GetRecord(orientation);
    const CDataObjStr* const sample = record ? record->samples.GetPtrAt(index) : nullptr;
    if (sample == nullptr)
        return std::nullopt;
    return SplitSamplePattern(GetModuleFolder(), orientation, index, sample->m_strText);
}

bool CLangOrientations::IsSampleFile(const CString& path) const
{
    if (path.IsEmpty())
        return false;
    const CString lowerPath = Lower(path);
    return std::ranges::any_of(GetSamplePatterns(), [&lowerPath](const SamplePattern& sample) {
        const CString folder = Lower(sample.folder);
        return sample.IsFolder() ? lowerPath.Left(folder.GetLength()) == folder : lowerPath == Lower(sample.path);
    });
}

void CLangOrientations::NoteIndex(const CString& id, int index)
{
    static constexpr struct {
        const wchar_t* id;
        int CLangOrientations::*field;
    } kNamed[] = {
        {L"school", &CLangOrientations::m_school},
        {L"college", &CLangOrientations::m_college},
        {L"university", &CLangOrientations::m_university},
        {L"community", &CLangOrientations::m_community},
        {L"transport", &CLangOrientations::m_transport},
    };
    const auto* named = std::ranges::find_if(kNamed, [&id](const auto& entry) { return id == entry.id; });
    if (named != std::end(kNamed))
        this->*(named->field) = index;
}
