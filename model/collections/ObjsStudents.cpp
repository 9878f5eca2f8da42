/*
 * Builds the rows and arrangements of the student collection and moves it to and from the file.
 * Loading reads the students first and then lays the separate elective lists over them, because
 * each list finds its student by id; saving writes both parts again. The tree by subjects and
 * terms is filled with subjects only, and the rows below a subject are made when UpdateItem first
 * meets that subject's row. That step calls UpdateItem again for the rows it adds, so the method
 * has to tell subject, header, term and student rows apart.
 */
#include "model/collections/ObjsStudents.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjMemberLinks.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/collections/ObjsMemberTrees.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjLoadProgress.h"
#include "model/seams/ObjTreeControls.h"
#include "vocabulary/KindNames.h"

#include <algorithm>

namespace {

constexpr int kPhraseStudents = 2486;
constexpr const wchar_t* kElectivesPart = L"electives";
constexpr const wchar_t* kElectivesAttr = L"electives";
constexpr const wchar_t* kStudentAttr = L"i";

// A row below a subject's header of the tree by subjects and terms that holds students: the row of a
// term, or of all terms.
bool IsTermSubjectsRow(const CDataTreeNode& node)
{
    // The row for all terms carries the term kind as its data but no object, so the test reads the
    // data and not the object. The parent must be the header, which is known by having no object
    // and by its own data.
    const CDataTreeNode* parent = node.GetParent();
    return node.GetItem().GetData() == kKindTerm && parent != nullptr && parent->GetItem().GetItemObject() == nullptr
        && parent->GetItem().GetData() == CObjStudent::kSubjectHeader;
}

// The first cell covers the whole row.
void SpanTermSubjectsRow(CDataTree& tree, CDataTreeItem& item)
{
    // The span is one less than the number of columns: with 4 columns it is 3, with one it is 0.
    // The clamp keeps a tree without columns from giving -1, which as a BYTE would become 255, and
    // keeps large counts within the byte.
    item.SetCellSpan(0, static_cast<BYTE>(std::clamp(tree.GetColumnCount() - 1, 0, 254)));
}

}  // namespace

CObjsStudents::CObjsStudents(CObjInstitution* school) : CObjsHumans(school, kKindStudent, L"S", L"s")
{
    AddMemberTree(m_byGroups, kKindGroup, CObjStudent::kGroupHeader, kPropStudentGroups);
    AddMemberTree(m_bySubjects, kKindSubject, CObjStudent::kSubjectHeader, kPropStudentSubjects);
    // This tree is added by hand and not through AddMemberTree, so the overrides below must refill
    // it, recognise it and update its rows themselves. A further tree of this sort needs the same
    // care in each of them.
    m_trees.Add(&m_byTermSubjects);
    AddNameRows();
    AddContactRows(0);
    AddPersonProperties();
    AddRows({
        {kPropColor, L"color", L"z", 2043, 5949, -1, 0, L"", 0},
        {kPropStudentOnline, L"online", L"on", 6321, 6322, -1, 0, L"", kRowDisabled},
        {kPropStudentGroups, L"groups", L"G", 2501, 5996, kKindGroup, 0, L"", 0},
    });
    AddQuantityProperties();
    AddRows({
        {kPropStudentEnrolled, L"subjectsenrolled", L"", 6266, 6268, -1, 0, L"50",
         kRowDisabled | kRowReadOnly | kRowSortsWithoutUndo},
        {kPropStudentSubjects, L"subjects", L"U", 2500, 5997, kKindSubject, 0, L"", kRowSortsWithoutUndo},
        {kPropStudentTermSubjects, L"subjectspersem", L"Uy", 2500, 0, kKindSubject, 0, L"", kRowUnlisted},
    });
    AddActivitiesProperty();
    AddOverlapProperty();
    AddNoteProperty();
    AddDepartmentProperty();
    AddRows({{kPropStudentTerms, L"semesters", L"", 3886, 0, kKindTerm, 0, L"",
              kRowUnlisted | kRowHidden | kRowSortsWithoutUndo}});
}

CObjsStudents::~CObjsStudents()
{
    // The trees are members and are destroyed only after this body, so they still exist while the
    // students go. The qualified name states which RemoveAll runs; in a destructor no override of
    // a derived class would be reached anyway.
    CObjsStudents::RemoveAll();
}

void* CObjsStudents::GetMemberPtr(int propId)
{
    // Hands out the address of the flag itself, so the property is read and written in place and
    // m_subjectsPerTerm must stay a plain bool member.
    return propId == kPropSubjectsPerTerm ? &m_subjectsPerTerm : CObjsHumans::GetMemberPtr(propId);
}

void CObjsStudents::RemoveAll()
{
    // The arrangements are emptied before the base class removes the students, so that their rows
    // do not outlast the students they show.
    m_byGroups.ClearAll(true);
    m_bySubjects.ClearAll(true);
    m_byTermSubjects.ClearAll(true);
    CObjsHumans::RemoveAll();
}

void CObjsStudents::LoadXml(CDataContainerFile& container)
{
    RemoveAll();
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    const CDataXml::xml_node root = part.GetRootElement();
    CObjLoadProgress progress(CountElements(root), CDataStringID(kPhraseStudents).GetText());
    ReadItems(root, &progress);
    // Needs the students of the main part in place, since the lists name them by id. The modified
    // mark is cleared after it, so that setting electives during a load does not count as a change
    // to save.
    ReadElectives(container);
    SetModified(false);
}

void CObjsStudents::ReadElectives(CDataContainerFile& container)
{
    const CDataMemoryXml part = container.ReadXml(kElectivesPart);
    const CDataXml::xml_node root = part.GetRootElement();
    for (unsigned i = 0; i < root.child_count(); ++i) {
        const CDataXml::xml_node element = root.child_at(i);
        // Child nodes can also be text or comments, which carry no attributes to read.
        if (element.kind() != CDataXml::node_element)
            continue;
        const LPCTSTR id = element.find_attribute(kStudentAttr).value_or_null();
        // A missing id, an id that finds nothing and an object that is not a student all end as
        // null here, and the entry is then skipped without stopping the load.
        auto* student = id != nullptr ? dynamic_cast<CObjStudent*>(CDataObj(CString(id), kKindStudent).m_pObj) : nullptr;
        const LPCTSTR electives = element.find_attribute(kElectivesAttr).value_or_null();
        if (student == nullptr || electives == nullptr)
            continue;
        const CDataObjs groups(CString(electives), kKindGroup);
        // A list that yields no groups is not applied, so it cannot clear electives the student
        // already got from the main part.
        if (!groups.IsEmpty())
            student->SetElectiveGroups(groups, true);
    }
}

void CObjsStudents::SaveXml(CDataContainerFile& container)
{
    if (!IsModified())
        return;
    WriteItemsPart(container);
    WriteElectives(container);
}

void CObjsStudents::WriteElectives(CDataContainerFile& container)
{
    // The part is read only to see whether the file has one: a root without a name counts as none.
    // Its old content is not used, as the new part is built from the students alone.
    if (!container.ReadXml(kElectivesPart).GetRootElement().has_name())
        return;
    CDataMemoryXml part;
    CDataXml::xml_node root = part.CreateRoot(kElectivesPart);
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        auto* student = dynamic_cast<CObjStudent*>(m_list.GetNext(pos));
        // Students without electives get no element, which is how a removed elective disappears
        // from the part. Students that are not persistent are left out too.
        if (student == nullptr || student->m_electives.IsEmpty() || !student->IsPersistent())
            continue;
        CDataXml::xml_node element = root.append_child(CDataXml::node_element);
        element.set_name(m_strItemTag);
        element.append_attribute(kStudentAttr, student->m_selfRef.GetText());
        element.append_attribute(kElectivesAttr, student->m_electives.GetText());
    }
    container.WriteXml(part, CString());
}

void CObjsStudents::RefillExtraTrees()
{
    CObjsHumans::RefillExtraTrees();
    // The top rows are the subjects, not the students; without an institution there is no list to
    // take them from and null is passed on.
    FillMemberTree(m_pSchool != nullptr ? m_pSchool->GetObjs(kKindSubject) : nullptr, &m_byTermSubjects);
}

bool CObjsStudents::IsExtraTree(const CDataTree& tree) const
{
    return &tree == &m_byTermSubjects || CObjsHumans::IsExtraTree(tree);
}

void CObjsStudents::UpdateItem(CDataTree* tree, CDataTreeNode* node)
{
    CObjsHumans::UpdateItem(tree, node);
    if (tree != &m_byTermSubjects)
        return;
    CDataTreeItem& item = node->GetItem();
    CObj* obj = item.GetItemObject();
    if (obj != nullptr && obj->m_kind == kKindSubject) {
        // Adds the rows only while no header is found for this row. Without the test each later
        // update of the same subject would add another header and another set of students.
        if (FindHolderHeader(node, CObjStudent::kSubjectHeader) == nullptr) {
            SpanTermSubjectsRow(*tree, item);
            AddTermSubjectRows(node);
        }
        return;
    }
    if (obj == nullptr && item.GetData() == CObjStudent::kSubjectHeader) {
        item.SetText(GetKindPluralName(kKindStudent));
    } else if (IsTermSubjectsRow(*node)) {
        // A term's row without an object is the one for all terms. The count is that of the child
        // rows, so the text is right only when the students are already below the row;
        // AddTermSubjectRows therefore updates a term's row after filling it.
        const CString name = obj != nullptr ? obj->GetName() : GetKindAllName(kKindTerm);
        item.SetText(FormatNameCount(node->GetChildCount(), name, false, CString(), CString()));
    } else {
        // Student rows end here and keep the look the base class gave them, neither bold nor
        // spanned.
        return;
    }
    item.SetCellBold(true, 0);
    SpanTermSubjectsRow(*tree, item);
}

void CObjsStudents::AddTermSubjectRows(CDataTreeNode* subjectNode)
{
    // Placed first, so that the header stands above any rows already below the subject. It has no
    // data yet at this point, and UpdateItem could not recognise it before SetData has run.
    CDataTreeNode* header = m_byTermSubjects.InsertItem(CDataStringID(), subjectNode, TVI_FIRST, nullptr, false);
    if (header == nullptr)
        return;
    header->GetItem().SetData(CObjStudent::kSubjectHeader);
    const CDataObjs* filter = m_byTermSubjects.GetObjectFilter();
    // Puts one list of students below its term's row. The filter is applied before the row is
    // asked for, so a term whose students are all filtered out gets no row: of 5 students with 3
    // in the filter the row shows 3, with none in it there is no row.
    const auto addStudents = [this, header, filter](const CDataObjs& students, CObj* term) {
        CDataObjs shown;
        for (int i = 0; i < students.GetCount(); ++i) {
            if (filter == nullptr || filter->Find(*students.GetPtrAt(i)) >= 0)
                shown.Add(*students.GetPtrAt(i));
        }
        CDataTreeNode* row = shown.IsEmpty() ? nullptr : CObjStudent::GetTermRow(m_byTermSubjects, *header, term);
        if (row == nullptr)
            return;
        shown.Sort(true);
        for (int i = 0; i < shown.GetCount(); ++i) {
            if (CDataTreeNode* node = m_byTermSubjects.InsertObjectItem(shown.GetPtrAt(i)->m_pObj, row, TVI_LAST, false))
                UpdateItem(&m_byTermSubjects, node);
        }
        UpdateItem(&m_byTermSubjects, row);
    };
    if (auto* subject = dynamic_cast<CObjSubject*>(subjectNode->GetItem().GetItemObject())) {
        // The null term stands for all terms. Each entry of m_termStudents then pairs a term, its
        // m_pObj, with the students of that term, its m_value.
        addStudents(subject->m_students, nullptr);
        for (int i = 0; i < subject->m_termStudents.GetCount(); ++i)
            addStudents(subject->m_termStudents.GetPtrAt(i)->m_value, subject->m_termStudents.GetPtrAt(i)->m_pObj);
    }
    // Done even when no student was added, so the header gets its text and look in that case as
    // well.
    UpdateItem(&m_byTermSubjects, header);
    m_byTermSubjects.SetExpanded(subjectNode, false);
}

void CObjsStudents::OnItemHidden(CDataTree* tree, CDataTreeNode* node, bool hidden)
{
    CObjsHumans::OnItemHidden(tree, node, hidden);
    if (tree != &m_byTermSubjects)
        return;
    HideMemberTreeHeader(tree, node, hidden, CObjStudent::kSubjectHeader);
    if (!hidden && IsTermSubjectsRow(*node))
        tree->SetExpanded(node, false);
}

void CObjsStudents::OnDropSelect(CCtrlTree* control, CCtrlDrop* drop)
{
    CObjsHumans::OnDropSelect(control, drop);
    CObjTreeControls* controls = GetTreeControls();
    // The choice by subjects and terms has no offer rule of its own; it is hidden exactly when the
    // arrangement by subjects is not offered.
    if (control != nullptr && controls != nullptr)
        controls->SetChoiceHidden(*control, kByTermSubjectsChoice, !IsArrangementOffered(kKindSubject));
}

CDataTree* CObjsStudents::GetArrangement(int choice)
{
    if (choice == kByTermSubjectsChoice || (choice == kBySubjectsChoice && m_subjectsPerTerm))
        return &m_byTermSubjects;
    return CObjsHumans::GetArrangement(choice);
}
