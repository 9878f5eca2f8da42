#include "schedule/bulk/SchedPartsBulk.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgress.h"
#include "foundation/xml/DataMemoryXml.h"
#include "foundation/xml/DataXml.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSemester.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/bulk/MoveAllDocument.h"
#include "schedule/bulk/MoveAllSettings.h"

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kBulkPlannedPrefix[] = L"schedule";
constexpr wchar_t kBulkChangesPrefix[] = L"changes";
constexpr wchar_t kBulkTemporarySuffix[] = L".tmp";
// The sum modes of planned quantities over a selection.
constexpr int kBulkSumPerWeek = 0;
constexpr int kBulkSumPerTerm = 2;

CString BulkPartName(const wchar_t* prefix, const CString& title)
{
    return CString(prefix) + L"\\" + title;
}

// The titles of the parts of the prefix, as the container lists them.
std::vector<CString> ListBulkTitles(CDataContainerFile& container, const wchar_t* prefix)
{
    CStringList listed;
    container.ListFiles(prefix, listed, true, true);
    std::vector<CString> titles;
    for (POSITION pos = listed.GetHeadPosition(); pos != nullptr;)
        titles.push_back(listed.GetNext(pos));
    return titles;
}

// The element children of the node, taken before the visits change them.
std::vector<CDataXml::xml_node> BulkChildElements(CDataXml::xml_node parent)
{
    std::vector<CDataXml::xml_node> children;
    for (unsigned i = 0; !parent.empty() && i < parent.child_count(); ++i) {
        if (const CDataXml::xml_node child = parent.child_at(i); child.kind() == CDataXml::node_element)
            children.push_back(child);
    }
    return children;
}

// Removes the child elements for which remove answers true; true when one went.
template <class Remove>
bool RemoveBulkChildren(CDataXml::xml_node parent, Remove remove)
{
    bool removed = false;
    for (unsigned i = parent.child_count(); i-- > 0;) {
        const CDataXml::xml_node child = parent.child_at(i);
        if (child.kind() == CDataXml::node_element && remove(child)) {
            parent.remove_child_at(i, true);
            removed = true;
        }
    }
    return removed;
}

std::wstring BulkAttribute(CDataXml::xml_node element, const wchar_t* name)
{
    const LPCTSTR value = element.find_attribute(name).value_or_null();
    return value != nullptr ? std::wstring(value) : std::wstring();
}

bool IsBulkFlagSet(CDataXml::xml_node cell, const wchar_t* name)
{
    return cell.find_attribute(name).value_equals(L"1");
}

// Each pass of a bulk edit runs over the whole bar of the progress frame it is given.
void BeginBulkSteps(int steps)
{
    const int span = IsProgressActive() ? GetThreadProgress().front().range : 0;
    BeginProgressSteps(steps, span, CString(), 0, 100);
}

// A new element of the name after the children of the parent, with the attributes of the model.
CDataXml::xml_node AppendBulkCopy(CDataXml::xml_node parent, const wchar_t* name, CDataXml::xml_node model)
{
    CDataXml::xml_node copy = parent.append_child(CDataXml::node_element);
    copy.set_name(name);
    model.copy_attributes_to(copy);
    return copy;
}

}  // namespace

CSchedPartsBulk::CSchedPartsBulk(CDataContainerFile& container) : m_container(container)
{
}

bool CSchedPartsBulk::IsSelectedDay(const CString& title, int kind, const CSchedFilter* filter)
{
    if (filter == nullptr)
        return true;
    const CDataObj day(title, kind);
    return day.IsSet() && filter->MatchesAnyObject(CDataObjs(day));
}

bool CSchedPartsBulk::DeletesCell(const CDeleteChoices& choices, bool blocked, bool fixated) const
{
    if (choices.lessons && choices.fixated && choices.blocked)
        return true;
    if (blocked)
        return choices.blocked;
    return choices.lessons && (choices.fixated || !fixated);
}

void CSchedPartsBulk::DeleteCellsInParts(const CDeleteChoices& choices, const CSchedFilter* filter)
{
    const std::vector<CString> planned = ListBulkTitles(m_container, kBulkPlannedPrefix);
    const std::vector<CString> changes = ListBulkTitles(m_container, kBulkChangesPrefix);
    const bool everything = choices.lessons && choices.fixated && choices.blocked;
    const bool tracked = choices.deletedActivities || choices.unscheduledActivities;
    if (everything && filter == nullptr) {
        BeginBulkSteps(1);
        CStringList names;
        for (const CString& title : planned)
            names.AddTail(BulkPartName(kBulkPlannedPrefix, title));
        for (const CString& title : changes)
            names.AddTail(BulkPartName(kBulkChangesPrefix, title));
        m_container.DeleteXmlList(names);
        if (tracked) {
            m_container.WriteEmptyXml(L"A");
            m_container.WriteEmptyXml(L"change-activities");
        }
        StepProgress(CString());
        return;
    }
    CIdSet touched;
    CIdSet kept;
    BeginBulkSteps(static_cast<int>(planned.size()));
    for (const CString& title : planned) {
        const CString name = BulkPartName(kBulkPlannedPrefix, title);
        if (!IsSelectedDay(title, kKindDay, filter)) {
            if (tracked) {
                const CDataMemoryXml xml = m_container.ReadXml(name);
                for (const CDataXml::xml_node& cell : BulkChildElements(xml.GetRootElement())) {
                    if (const std::wstring id = BulkAttribute(cell, L"a"); !id.empty())
                        kept.insert(id);
                }
            }
        } else if (everything && !tracked) {
            m_container.DeleteXml(name);
        } else {
            DeleteInPlannedPart(name, choices, touched, kept);
        }
        StepProgress(CString());
    }
    BeginBulkSteps(static_cast<int>(changes.size()));
    for (const CString& title : changes) {
        if (IsSelectedDay(title, kKindChangesDay, filter)) {
            const CString name = BulkPartName(kBulkChangesPrefix, title);
            if (everything)
                m_container.DeleteXml(name);
            else
                DeleteInChangesPart(name, choices);
        }
        StepProgress(CString());
    }
    if (tracked)
        RemoveActivities(touched, kept, choices.unscheduledActivities);
}

void CSchedPartsBulk::DeleteInPlannedPart(const CString& name, const CDeleteChoices& choices, CIdSet& touched,
                                          CIdSet& kept)
{
    const bool tracked = choices.deletedActivities || choices.unscheduledActivities;
    const CDataMemoryXml xml = m_container.ReadXml(name);
    const CDataXml::xml_node root = xml.GetRootElement();
    const bool changed = RemoveBulkChildren(root, [&](CDataXml::xml_node cell) {
        const std::wstring id = tracked ? BulkAttribute(cell, L"a") : std::wstring();
        if (!id.empty())
            touched.insert(id);
        const bool removed = DeletesCell(choices, IsBulkFlagSet(cell, L"b"), IsBulkFlagSet(cell, L"f"));
        if (!removed && !id.empty())
            kept.insert(id);
        return removed;
    });
    if (BulkChildElements(root).empty())
        m_container.DeleteXml(name);
    else if (changed)
        m_container.WriteXml(xml, name);
}

void CSchedPartsBulk::DeleteInChangesPart(const CString& name, const CDeleteChoices& choices)
{
    const CDataMemoryXml xml = m_container.ReadXml(name);
    const CDataXml::xml_node root = xml.GetRootElement();
    // A slot left empty goes, a recorded cancellation among them, and then an object left empty.
    const bool changed = RemoveBulkChildren(root, [&](CDataXml::xml_node object) {
        RemoveBulkChildren(object, [&](CDataXml::xml_node slot) {
            RemoveBulkChildren(slot, [&](CDataXml::xml_node cell) {
                return DeletesCell(choices, IsBulkFlagSet(cell, L"b"), IsBulkFlagSet(cell, L"f"));
            });
            return BulkChildElements(slot).empty();
        });
        return BulkChildElements(object).empty();
    });
    if (BulkChildElements(root).empty())
        m_container.DeleteXml(name);
    else if (changed)
        m_container.WriteXml(xml, name);
}

void CSchedPartsBulk::RemoveActivities(const CIdSet& touched, const CIdSet& kept, bool unscheduled)
{
    const CDataMemoryXml xml = m_container.ReadXml(L"A");
    const auto goes = [&](CDataXml::xml_node element) {
        const std::wstring id = BulkAttribute(element, L"i");
        return element.name_equals(L"a") && !kept.contains(id) && (unscheduled || touched.contains(id));
    };
    const bool removed = RemoveBulkChildren(xml.GetRootElement(), [&](CDataXml::xml_node element) {
        if (element.name_equals(L"Z"))
            return RemoveBulkChildren(element, goes) && BulkChildElements(element).empty();
        return goes(element);
    });
    if (removed)
        m_container.WriteXml(xml, L"A");
}

void CSchedPartsBulk::AppendCells(const CString& from, const CString& to)
{
    const CDataMemoryXml target = m_container.ReadXml(to);
    const CDataMemoryXml source = m_container.ReadXml(from);
    for (const CDataXml::xml_node& cell : BulkChildElements(source.GetRootElement()))
        cell.copy_to(target.GetRootElement());
    m_container.WriteXml(target, to);
}

void CSchedPartsBulk::MoveCellsInParts(CMoveAllSettings& settings)
{
    const bool copy = settings.m_mode == CMoveAllSettings::kModeCopy || settings.m_mode == CMoveAllSettings::kModeCopyNew;
    settings.ComputeTargetEnd();
    const std::vector<CString> titles = ListBulkTitles(m_container, kBulkPlannedPrefix);
    std::vector<CString> sources;
    std::vector<CString> temporaries;
    for (const CString& title : titles) {
        const CDataObj day(title, kKindDay);
        if (!day.IsSet() || !settings.IsSourceDay(day))
            continue;
        const CString source = BulkPartName(kBulkPlannedPrefix, title);
        sources.push_back(source);
        const CDataObjs targets = settings.GetTargetDays(day);
        for (int i = 0; i < targets.GetCount(); ++i) {
            const CString temporary = BulkPartName(kBulkPlannedPrefix, targets.GetAt(i).GetText()) + kBulkTemporarySuffix;
            // A working day and the days off after it map onto one target, which takes the cells of all.
            if (std::ranges::find(temporaries, temporary) != temporaries.end()) {
                AppendCells(source, temporary);
            } else {
                m_container.CopyXml(source, temporary);
                temporaries.push_back(temporary);
            }
        }
    }
    for (const CString& title : titles) {
        if (settings.IsTargetPart(title))
            m_container.DeleteXml(BulkPartName(kBulkPlannedPrefix, title));
    }
    CIdMap ids;
    std::vector<CString> targets;
    for (const CString& temporary : temporaries) {
        const CString target = temporary.Left(temporary.GetLength() - CString(kBulkTemporarySuffix).GetLength());
        m_container.RenameXml(temporary, target);
        targets.push_back(target);
        FixActivityIds(target, settings, ids);
    }
    CopyActivities(settings, ids);
    if (copy)
        return;
    for (const CString& source : sources) {
        if (std::ranges::find(targets, source) == targets.end())
            m_container.DeleteXml(source);
    }
}

void CSchedPartsBulk::FixActivityIds(const CString& name, const CMoveAllSettings& settings, CIdMap& ids)
{
    const bool renews = settings.m_mode == CMoveAllSettings::kModeCopyNew;
    const CDataMemoryXml xml = m_container.ReadXml(name);
    for (CDataXml::xml_node& cell : BulkChildElements(xml.GetRootElement())) {
        const std::wstring id = BulkAttribute(cell, L"a");
        if (id.empty())
            continue;
        auto entry = ids.find(id);
        if (entry == ids.end()) {
            const std::wstring made = renews ? std::wstring(settings.m_document->NewObjectId(CString())) : id;
            entry = ids.emplace(id, made).first;
        }
        if (renews)
            cell.find_attribute(L"a").set_value(entry->second.c_str());
    }
    if (renews)
        m_container.WriteXml(xml, name);
}

void CSchedPartsBulk::CopyActivities(const CMoveAllSettings& settings, const CIdMap& ids)
{
    const bool listToRange = !settings.HasSourceRange() && settings.HasTargetRange();
    if (settings.IsSameTerm() || listToRange)
        UpdateSchemasForMove(settings.IsSameTerm(), listToRange);
    if (settings.ExtendsTerm())
        SetTermDates(settings);
    const bool renews = settings.m_mode == CMoveAllSettings::kModeCopyNew;
    const CDataMemoryXml xml = m_container.ReadXml(L"A");
    const CDataXml::xml_node root = xml.GetRootElement();
    const auto newId = [&ids](CDataXml::xml_node element) {
        const auto found = ids.find(BulkAttribute(element, L"i"));
        return found != ids.end() ? found->second : std::wstring();
    };
    bool wrote = false;
    const auto adjust = [&](CDataXml::xml_node old, CDataXml::xml_node element) {
        wrote = settings.AdjustActivityElement(old, element) || wrote;
    };
    for (const CDataXml::xml_node& element : BulkChildElements(root)) {
        if (element.name_equals(L"a") && !newId(element).empty()) {
            if (renews) {
                CDataXml::xml_node made = AppendBulkCopy(root, L"a", element);
                made.get_attribute_or_add(L"i").set_value(newId(element).c_str());
                wrote = true;
                adjust(element, made);
            } else {
                adjust(CDataXml::xml_node(), element);
            }
            continue;
        }
        if (!element.name_equals(L"Z"))
            continue;
        // A set goes along with the activities of it that have moved cells.
        std::vector<CDataXml::xml_node> moved;
        for (const CDataXml::xml_node& child : BulkChildElements(element)) {
            if (!newId(child).empty())
                moved.push_back(child);
        }
        if (moved.empty())
            continue;
        if (!renews) {
            adjust(CDataXml::xml_node(), element);
            for (const CDataXml::xml_node& child : moved)
                adjust(CDataXml::xml_node(), child);
            continue;
        }
        CDataXml::xml_node set = AppendBulkCopy(root, L"Z", element);
        const CString setId = settings.m_document->NewObjectId(CString());
        set.get_attribute_or_add(L"i").set_value(setId);
        wrote = true;
        adjust(element, set);
        for (const CDataXml::xml_node& child : moved) {
            CDataXml::xml_node made = AppendBulkCopy(set, L"a", child);
            made.get_attribute_or_add(L"i").set_value(newId(child).c_str());
            made.get_attribute_or_add(L"Z").set_value(setId);
            adjust(child, made);
        }
    }
    if (wrote)
        m_container.WriteXml(xml, L"A");
}

void CSchedPartsBulk::SetTermDates(const CMoveAllSettings& settings)
{
    CObj& term = *settings.m_sourceTerm.m_pObj;
    COleDateTime start = settings.m_targetStart;
    COleDateTime end = settings.m_targetEnd;
    term.SetPropertyValue(CObjProperty(kPropStartDate, &start));
    term.SetPropertyValue(CObjProperty(kPropEndDate, &end));
    CObjInstitution* school = term.m_pObjs != nullptr ? term.m_pObjs->m_pSchool : nullptr;
    if (CObjs* planned = school != nullptr ? school->GetObjs(kKindDay) : nullptr)
        planned->SaveXml(m_container);
}

void CSchedPartsBulk::UpdateSchemasForMove(bool sameTerm, bool listToRange)
{
    CObjInstitution* school = GetCurrentSchool();
    if (school == nullptr)
        return;
    std::vector<CObjs*> changed;
    CObjs* activities = sameTerm ? school->GetObjs(kKindActivity) : nullptr;
    if (CObjPropertyInfo* terms = activities != nullptr ? activities->m_infos.Find(kPropTerms) : nullptr;
        terms != nullptr && !terms->m_bEnabled) {
        terms->m_bEnabled = true;
        changed.push_back(activities);
    }
    for (int kind = kKindTeacher; listToRange && kind <= kKindActivity; ++kind) {
        CObjs* objs = school->GetObjs(kind);
        if (objs != nullptr && objs->m_nQtySum == kBulkSumPerTerm) {
            objs->m_nQtySum = kBulkSumPerWeek;
            changed.push_back(objs);
        }
    }
    if (changed.empty())
        return;
    CDataMemoryXml xml = m_container.ReadXml(L"properties");
    if (!xml.GetRootElement().has_name())
        xml.CreateRoot(L"properties");
    for (CObjs* objs : changed)
        objs->WriteXmlSchema(xml.GetRootElement());
    m_container.WriteXml(xml, L"properties");
}
