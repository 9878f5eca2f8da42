#include "views/database/VantorDbPersonsViews.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/ObjKinds.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsTeachers.h"
#include "model/institution/ObjSchool.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kPhraseList = 3300;
constexpr UINT kPhraseBy = 3636;
constexpr UINT kPhraseGroups = 2501;

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDbPersonsView, CVantorDbKindView)
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorDbPersonsView::OnTabSelected)
END_MESSAGE_MAP()

void CVantorDbPersonsView::CreatePanes()
{
    CVantorDbKindView::CreatePanes();
    if (!m_tabs.CreateBelow(*this, m_caption, m_split, kTabsId))
        return;
    m_tabs.InsertTab(kListTab, GetPhrase(kPhraseList), -1, nullptr, nullptr, nullptr);
    m_tabs.InsertTab(kByGroupsTab, GetPhrase(kPhraseBy) + L" " + GetPhrase(kPhraseGroups), -1, nullptr, nullptr,
                     nullptr);
    m_tabs.RecalcLayout();
}

void CVantorDbPersonsView::OnInitialUpdate()
{
    CVantorDbKindView::OnInitialUpdate();
    if (m_tabs.GetSafeHwnd() == nullptr)
        return;
    m_resize.AddWindow(&m_tabs, 0, 0, 100, 0);
    m_tabs.ActivateTab(kListTab);
}

LRESULT CVantorDbPersonsView::OnTabSelected(WPARAM /*tab*/, LPARAM /*how*/)
{
    CCtrlTree* const tree = GetObjectsTree();
    CObjs* const objs = GetSchool().GetObjs(GetKind());
    int active = -1;
    if (tree == nullptr || objs == nullptr || !m_tabs.GetActiveTab(active))
        return 1;
    CDataTree* const shown = active == kListTab ? &ShownTree(*objs) : active == kByGroupsTab ? GetByGroupsTree() : nullptr;
    if (shown != nullptr && shown != tree->GetDataTree())
        tree->SetDataTree(shown, true, true, true);
    tree->RefreshLayout();
    CollectSelection();
    return 1;
}

CVantorDbStudentsView::CVantorDbStudentsView()
    : CVantorDbPersonsView({kKindStudent, true, KindMenu(kKindStudent, 5), -1})
{
}

CDataTree* CVantorDbStudentsView::GetByGroupsTree()
{
    auto* const students = dynamic_cast<CObjsStudents*>(GetSchool().GetObjs(kKindStudent));
    return students != nullptr ? &students->m_byGroups : nullptr;
}

CVantorDbTeachersView::CVantorDbTeachersView()
    : CVantorDbPersonsView({kKindTeacher, true, KindMenu(kKindTeacher, 5), -1})
{
}

CDataTree* CVantorDbTeachersView::GetByGroupsTree()
{
    auto* const teachers = dynamic_cast<CObjsTeachers*>(GetSchool().GetObjs(kKindTeacher));
    return teachers != nullptr ? &teachers->m_byGroups : nullptr;
}
