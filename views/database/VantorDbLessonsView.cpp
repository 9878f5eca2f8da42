#include "views/database/VantorDbLessonsView.h"

#include "controls/tree/CtrlTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/LeadingNumber.h"
#include "graphics/GrfxSetRedraw.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kCommandTimeScale = 3606;
constexpr UINT kCommandPeriodsList = 3765;
constexpr UINT kPhraseResources = 3606;
constexpr UINT kPhraseDays = 3765;
constexpr UINT kPhraseTimeScale = 3834;
constexpr int kHeadingColumn = 0;
// The kinds of the resource settings grouped under Resources: teachers to students.
constexpr int kGroupedResourceKinds = 5;

constexpr int kPeriodsAtOnce = 5;

bool IsResourceSetting(int propId)
{
    return (propId >= kPropScaleAllFirst && propId < kPropScaleAllFirst + kGroupedResourceKinds)
        || (propId >= kPropScaleObjsFirst && propId < kPropScaleObjsFirst + kGroupedResourceKinds);
}

bool IsTimeScaleSetting(int propId)
{
    return propId == kPropScaleStartTime || propId == kPropScaleEndTime || propId == kPropScaleInterval
        || propId == kPropScaleSubInterval || propId == kPropScalePrecision;
}

// The next number after the highest that the list's periods' names start with.
int NextPeriodNumber(CObjDayLessons& list)
{
    int highest = 0;
    for (const CObjLesson* period : list.GetLivePeriods())
        highest = std::max(highest, ReadLeadingInt(period->m_strName));
    return highest + 1;
}

}  // namespace

CVantorDbLessonsView::CVantorDbLessonsView() : CVantorDbKindView({kKindPeriod, false, Menu(), kKindPeriodList}) {}

std::vector<CVantorDbKindView::AddItem> CVantorDbLessonsView::Menu()
{
    std::vector<AddItem> menu = KindMenu(kKindPeriod, kPeriodsAtOnce);
    menu.push_back({0, 0});
    menu.push_back({kCommandPeriodsList, 1});
    menu.push_back({kCommandTimeScale, 1});
    return menu;
}

CObj* CVantorDbLessonsView::SelectedOfKind(int kind) const
{
    CCtrlTree* const tree = m_pObjectsTree;
    const HTREEITEM selected = tree != nullptr ? tree->GetSelectedItem(false) : nullptr;
    CObj* const obj = selected != nullptr ? CCtrlTree::GetItemPtr(selected)->GetItemObject() : nullptr;
    return obj != nullptr && obj->m_kind == kind ? obj : nullptr;
}

CObjObjectLessons* CVantorDbLessonsView::FindTimeScale(bool create)
{
    if (m_pObjectsTree != nullptr && m_pObjectsTree->GetSelectedItem(false) != nullptr) {
        CObj* found = SelectedOfKind(kKindTimeScale);
        if (CObj* list = SelectedOfKind(kKindPeriodList))
            found = list->GetParent().m_pObj;
        else if (CObj* period = SelectedOfKind(kKindPeriod); period != nullptr && period->GetParent().m_pObj != nullptr)
            found = period->GetParent().m_pObj->GetParent().m_pObj;
        return dynamic_cast<CObjObjectLessons*>(found);
    }
    if (CObjs* timeScales = GetSchool().GetObjs(kKindTimeScale)) {
        if (auto* first = dynamic_cast<CObjObjectLessons*>(timeScales->FindFirstObj(false, nullptr, true)))
            return first;
    }
    HTREEITEM own = nullptr;
    return create ? AddTimeScale(own) : nullptr;
}

CObjDayLessons* CVantorDbLessonsView::FindPeriodsList(bool create)
{
    const bool selection = m_pObjectsTree != nullptr && m_pObjectsTree->GetSelectedItem(false) != nullptr;
    if (selection && SelectedOfKind(kKindTimeScale) == nullptr) {
        CObj* found = SelectedOfKind(kKindPeriodList);
        if (CObj* period = SelectedOfKind(kKindPeriod))
            found = period->GetParent().m_pObj;
        return dynamic_cast<CObjDayLessons*>(found);
    }
    CObjObjectLessons* const timeScale = FindTimeScale(create);
    if (timeScale == nullptr)
        return nullptr;
    const CDataObjs& children = *timeScale->GetChildren();
    for (int i = 0; i < children.GetCount(); ++i) {
        if (auto* list = dynamic_cast<CObjDayLessons*>(children.GetPtrAt(i)->m_pObj); list != nullptr && !list->IsDeleted())
            return list;
    }
    HTREEITEM own = m_pObjectsTree != nullptr ? m_pObjectsTree->GetSelectedItem(false) : nullptr;
    return create ? AddPeriodsList(*timeScale, own) : nullptr;
}

CObjObjectLessons* CVantorDbLessonsView::AddTimeScale(HTREEITEM& item)
{
    CObjs* const timeScales = GetSchool().GetObjs(kKindTimeScale);
    if (timeScales == nullptr)
        return nullptr;
    auto* const timeScale = new CObjObjectLessons();
    PlaceNew(*timeScales, timeScale, item);
    return timeScale;
}

CObjDayLessons* CVantorDbLessonsView::AddPeriodsList(CObjObjectLessons& timeScale, HTREEITEM& item)
{
    CObjs* const lists = GetSchool().GetObjs(kKindPeriodList);
    if (lists == nullptr)
        return nullptr;
    auto* const list = new CObjDayLessons(timeScale.m_selfRef);
    list->m_allDays = CObjDayLessons::kAllDays;
    list->UpdateName();
    PlaceNew(*lists, list, item);
    return list;
}

CObjLesson* CVantorDbLessonsView::AddPeriod(const CString& name, CObjDayLessons& list, HTREEITEM& item)
{
    CObjs* const periods = GetSchool().GetObjs(kKindPeriod);
    if (periods == nullptr)
        return nullptr;
    auto* const period = new CObjLesson(list.m_selfRef);
    period->m_strName = name;
    PlaceNew(*periods, period, item);
    return period;
}

CObj* CVantorDbLessonsView::AddObjects(UINT command)
{
    const std::vector<AddItem> periods = KindMenu(kKindPeriod, kPeriodsAtOnce);
    const auto periodItem = std::ranges::find(periods, command, &AddItem::command);
    if (m_pObjectsTree == nullptr
        || (periodItem == periods.end() && command != kCommandTimeScale && command != kCommandPeriodsList))
        return nullptr;
    const CGrfxSetRedraw redraw(m_pObjectsTree->GetSafeHwnd());
    HTREEITEM item = m_pObjectsTree->GetSelectedItem(false);
    CObj* first = nullptr;
    HTREEITEM firstItem = nullptr;
    if (command == kCommandTimeScale) {
        first = AddTimeScale(item);
        firstItem = item;
    } else if (command == kCommandPeriodsList) {
        if (CObjObjectLessons* timeScale = FindTimeScale(true)) {
            first = AddPeriodsList(*timeScale, item);
            firstItem = item;
        }
    } else if (CObjDayLessons* list = FindPeriodsList(true)) {
        const int next = NextPeriodNumber(*list);
        for (int i = 0; i < periodItem->count; ++i) {
            CString name;
            name.Format(L"%d", next + i);
            CObjLesson* const period = AddPeriod(name, *list, item);
            if (first == nullptr) {
                first = period;
                firstItem = item;
            }
        }
    }
    ShowNewItem(first != nullptr ? firstItem : nullptr);
    return first;
}

int CVantorDbLessonsView::OnSetActive()
{
    for (const int kind : {kKindPeriodList, kKindTimeScale}) {
        if (CObjs* objs = GetSchool().GetObjs(kind)) {
            for (POSITION at = objs->m_list.GetHeadPosition(); at != nullptr;)
                objs->m_list.GetNext(at)->RefreshTreeNodes();
        }
    }
    return CVantorDbKindView::OnSetActive();
}

void CVantorDbLessonsView::UpdateProperties()
{
    // The headings of an earlier filling are gone with its rows.
    m_resourcesHeading = nullptr;
    m_daysHeading = nullptr;
    m_timeScaleHeading = nullptr;
    CVantorDbKindView::UpdateProperties();
}

HTREEITEM CVantorDbLessonsView::AddHeading(UINT phrase)
{
    CCtrlTree& tree = *GetPropertiesTree();
    const HTREEITEM heading = tree.InsertItem(GetPhrase(phrase), TVI_ROOT, TVI_LAST);
    tree.SetItemBold(heading, kHeadingColumn, true, false, kHeadingColumn);
    tree.SetItemSpan(heading, kHeadingColumn, 1);
    return heading;
}

HTREEITEM CVantorDbLessonsView::AddPropertyRow(CObjPropertyInfo& info, HTREEITEM parent)
{
    const int propId = info.GetPropertyId();
    HTREEITEM heading = nullptr;
    if (propId == kPropScaleAllObjects)
        heading = m_resourcesHeading = AddHeading(kPhraseResources);
    else if (propId == kPropListAllDays)
        heading = m_daysHeading = AddHeading(kPhraseDays);
    else if (propId == kPropScaleTimeUnits)
        heading = m_timeScaleHeading = AddHeading(kPhraseTimeScale);
    else if (IsResourceSetting(propId))
        heading = m_resourcesHeading;
    else if (propId == kPropSelectionDays)
        heading = m_daysHeading;
    else if (IsTimeScaleSetting(propId))
        heading = m_timeScaleHeading;
    return CVantorDbKindView::AddPropertyRow(info, heading != nullptr ? heading : parent);
}
