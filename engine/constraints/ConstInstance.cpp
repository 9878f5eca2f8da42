#include "engine/constraints/ConstInstance.h"

#include "document/SchedUndo.h"
#include "engine/patterns/AutoCompiled.h"
#include "engine/constraints/Instances.h"
#include "vocabulary/KeywordTables.h"
#include "vocabulary/ProgramLanguage.h"

CConstInstance::CConstInstance(CInstances& owner, const CDataObj& object)
    : m_owner(owner), m_key(owner.GetKey()), m_objects(object)
{
}

CConstInstance::~CConstInstance()
{
    for (const std::set<CAutoCompiledInstance*>& compiled : m_compiled) {
        for (CAutoCompiledInstance* instance : compiled)
            instance->DetachDocumentInstance();
    }
}

CInstanceValues CConstInstance::GetValues(int variant, int key) const
{
    const std::map<int, CInstanceValues>& values = m_values[static_cast<size_t>(variant)];
    const auto found = values.find(key);
    return found != values.end() ? found->second : CInstanceValues();
}

std::unique_ptr<CVantorInstanceValues> CConstInstance::GetInstanceValues(int variant, int key) const
{
    return std::make_unique<CInstanceValues>(GetValues(variant, key));
}

void CConstInstance::SetInstanceValues(int variant, int key, const CVantorInstanceValues& values)
{
    m_owner.GetJournal().RecordConstraintValues(*this, variant, key, GetValues(variant, key));
    m_values[static_cast<size_t>(variant)][key] = CInstanceValues::Of(values);
    if (!m_listed)
        m_owner.ListAgain(*this);
}

template <class Change>
void CConstInstance::ChangeValues(int variant, int key, Change change)
{
    CInstanceValues values = GetValues(variant, key);
    change(values);
    SetInstanceValues(variant, key, values);
}

void CConstInstance::SetMinText(int variant, int key, const CString& text)
{
    ChangeValues(variant, key, [&text](CInstanceValues& values) { values.m_strMin = text; });
}

void CConstInstance::SetMaxText(int variant, int key, const CString& text)
{
    ChangeValues(variant, key, [&text](CInstanceValues& values) { values.m_strMax = text; });
}

void CConstInstance::SetDesText(int variant, int key, const CString& text)
{
    ChangeValues(variant, key, [&text](CInstanceValues& values) { values.m_strDes = text; });
}

void CConstInstance::SetIgnoredScore(int variant, int key, const CAutoScore& score)
{
    ChangeValues(variant, key, [&score](CInstanceValues& values) { values.m_ignored = score; });
}

void CConstInstance::SetStatus(int variant, int key, const CString& status, const CInstanceValues::CStatusFlags& flags)
{
    CInstanceValues& values = m_values[static_cast<size_t>(variant)][key];
    values.m_strStatus = status;
    values.m_flags = flags;
}

bool CConstInstance::HasValues(int variant, int key) const
{
    return GetValues(variant, key).HasValues();
}

bool CConstInstance::HasAnyValues(int variant) const
{
    for (const auto& [key, values] : m_values[static_cast<size_t>(variant)]) {
        if (values.HasValues())
            return true;
    }
    return false;
}

CAutoScore CConstInstance::UpdateStatus(int variant, int key)
{
    const CInstanceValues values = GetValues(variant, key);
    CAutoScore sum;
    bool above = false;
    bool below = false;
    bool covered = true;
    for (CAutoCompiledInstance* compiled : m_compiled[static_cast<size_t>(variant)]) {
        const CAutoInstanceStatus status = compiled->MeasureStatus(key);
        if (status.weighted <= CAutoScore())
            continue;
        above = above || status.aboveMaximum;
        below = below || status.belowMinimum;
        if (!values.m_ignored.IsZero() && status.weighted > values.m_ignored)
            covered = false;
        sum.Add(status.unweighted);
    }

    const int total = sum.Total();
    CString text;
    if (total > 0) {
        const bool rightToLeft = g_programLanguage.IsRightToLeft();
        if (above && below)
            text.Format(L"\u00B1%d", total);
        else if (above)
            text.Format(rightToLeft ? L"%d+" : L"+%d", total);
        else
            text.Format(rightToLeft ? L"%d-" : L"-%d", total);
    }
    CInstanceValues::CStatusFlags flags{};
    flags[CInstanceValues::kFlagHard] = sum.Get(0) > 0 || sum.Get(1) > 0;
    flags[CInstanceValues::kFlagPlain] = sum.Get(2) > 0;
    flags[CInstanceValues::kFlagDesirable] = sum.Get(3) > 0;
    flags[CInstanceValues::kFlagWeak] = sum.Get(4) > 0;
    flags[CInstanceValues::kFlagAccepted] = covered && !values.m_ignored.IsZero();
    SetStatus(variant, key, text, flags);
    return sum;
}

void CConstInstance::AddCompiledInstance(int variant, CAutoCompiledInstance* compiled)
{
    m_compiled[static_cast<size_t>(variant)].insert(compiled);
}

void CConstInstance::RemoveCompiledInstance(int variant, CAutoCompiledInstance* compiled)
{
    m_compiled[static_cast<size_t>(variant)].erase(compiled);
}

namespace {

CString ConstAttributeText(CDataXml::xml_node element, LPCTSTR name)
{
    const LPCTSTR value = element.find_attribute(name).value_or_null();
    return value != nullptr ? CString(value) : CString();
}

}  // namespace

CVantorInstanceValuesEntry CConstInstance::ReadInstanceValuesXml(CDataXml::xml_node element) const
{
    CVantorInstanceValuesEntry entry;
    entry.key = element.find_attribute(L"specvalue").value_as_long();
    entry.kind = element.find_attribute(L"online").value_as_long();
    // A variant past the three (from a newer program or a damaged file) has nowhere to go.
    if (entry.kind < 0 || entry.kind >= kVariants)
        return entry;
    auto values = std::make_unique<CInstanceValues>(ConstAttributeText(element, L"min"),
                                                    ConstAttributeText(element, L"max"),
                                                    ConstAttributeText(element, L"des"));
    if (const LPCTSTR ignored = element.find_attribute(L"ign").value_or_null())
        values->m_ignored.Parse(ignored);
    entry.values = std::move(values);
    return entry;
}

void CConstInstance::WriteInstanceValuesXml(CDataXml::xml_node parent, int variant, int key,
                                            const CVantorInstanceValues& values) const
{
    if (!CInstances::IsValidKey(m_key))
        return;
    const CInstanceValues& written = CInstanceValues::Of(values);
    CDataXml::xml_node element = parent.append_child(CDataXml::node_element);
    element.set_name(L"const");
    element.append_attribute(L"objtype", g_strObjKindKeywords.GetKeyword(CInstances::ObjKindOf(m_key)));
    element.append_attribute(L"consttype", ConstraintKindKeyword(CInstances::ConstraintKindOf(m_key)));
    element.append_attribute(L"obj", m_objects.GetText());
    element.append_attribute(L"specvalue", L"").SetIntValue(key);
    element.append_attribute(L"online", L"").SetIntValue(variant);
    element.append_attribute(L"min", written.m_strMin);
    element.append_attribute(L"max", written.m_strMax);
    element.append_attribute(L"des", written.m_strDes);
    if (!written.m_ignored.IsZero())
        element.append_attribute(L"ign", written.m_ignored.Format());
}

void CConstInstance::ReadXml(CDataXml::xml_node element)
{
    const CVantorInstanceValuesEntry entry = ReadInstanceValuesXml(element);
    if (entry.values != nullptr)
        SetInstanceValues(entry.kind, entry.key, *entry.values);
}
