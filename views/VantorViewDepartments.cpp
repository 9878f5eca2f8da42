// The main frame's department button: the institution's departments offered in the message window,
// the one chosen shown by every view of the document.
#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "document/VantorDoc.h"
#include "foundation/data/DataObjStr.h"
#include "model/institution/ObjSchool.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kDepartmentPhrase = 6256;
constexpr UINT kDepartmentsPhrase = 6254;
constexpr UINT kDepartmentHintPhrase = 6599;
constexpr UINT kAllDepartmentsPhrase = 6598;
constexpr UINT kDepartmentClosePhrase = 3677;
constexpr UINT kDepartmentCloseImage = 2;
constexpr int kDepartmentWindowHeight = 170;

CString DepartmentIconKey(UINT phrase)
{
    return GetPhraseImage(phrase, 0).GetKeyText();
}

}  // namespace

// The pointer leads into the school's own list and is not the caller's to free. With 1 creator
// department and 3 others the second list is offered; with 2 and 5, the first.
const CDataObjStrs* CVantorView::GetDepartmentChoices() const
{
    const CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    if (school == nullptr)
        return nullptr;
    // The departments the file was made with count first; with fewer than two there is no choice.
    const CDataObjStrs& list = school->m_creatorDepartments.GetCount() >= 2 ? school->m_creatorDepartments : school->m_departments;
    return list.GetCount() >= 2 ? &list : nullptr;
}

void CVantorView::ChooseDepartment()
{
    const CDataObjStrs* const departments = GetDepartmentChoices();
    if (departments == nullptr)
        return;
    // A list of choices comes only from a document with a school, so neither needs another test
    // here. An empty name means that all departments are shown, and the tick then goes to that
    // entry.
    const CString shown = m_pDoc->GetSchool()->GetCurrentDepartment();
    CString markup;
    markup.Format(L"|{[%s]}+{%s}+{%s}@{}+{%s}+{%d}", static_cast<LPCTSTR>(DepartmentIconKey(kDepartmentPhrase)),
                  static_cast<LPCTSTR>(GetPhrase(kDepartmentsPhrase)), static_cast<LPCTSTR>(GetPhrase(kDepartmentHintPhrase)),
                  static_cast<LPCTSTR>((shown.IsEmpty() ? L"\u2713 " : L"") + GetPhrase(kAllDepartmentsPhrase)),
                  kAllDepartmentsAnswer);
    for (int index = 0; index < departments->GetCount(); ++index) {
        // Each entry's answer is its index plus kFirstDepartmentAnswer: the third department
        // answers kFirstDepartmentAnswer + 2, which ApplyDepartmentChoice turns back into index 2.
        // The name is escaped so that its characters are not read as markup.
        const CString& name = departments->GetAt(index).m_strText;
        CString part;
        part.Format(L"+{%s%s}+{%d}", name.CompareNoCase(shown) == 0 ? L"\u2713 " : L"",
                    static_cast<LPCTSTR>(EscapeMarkup(name)), kFirstDepartmentAnswer + index);
        markup += part;
    }
    CString close;
    close.Format(L"@{}+{[%s]>%s}+{2}", static_cast<LPCTSTR>(DepartmentIconKey(kDepartmentCloseImage)),
                 static_cast<LPCTSTR>(GetPhrase(kDepartmentClosePhrase)));
    markup += close;

    CIntelliHelpParams params;
    params.anchorRect = GetCommandButtonRect(ID_INSTITUTION_NAME);
    params.parentWnd = GetParentFrame();
    // The window widens by 2 for each percent of font size above 100: 150 gives 400, while 90
    // stays at 300.
    params.width = 300 + 2 * std::max(0, g_nFontSizePercent - 100);
    params.height = kDepartmentWindowHeight;
    ApplyDepartmentChoice(ShowIntelliHelp(CDataStringID(markup), CDataStringID(static_cast<int>(kDepartmentsPhrase)), &params));
}

// Fetches the choices again instead of taking them from the caller, and checks the index against
// that list. An answer that is neither the one for all departments nor a valid index changes
// nothing, so closing the window without a choice keeps the current department.
void CVantorView::ApplyDepartmentChoice(int answer)
{
    const CDataObjStrs* const departments = GetDepartmentChoices();
    if (departments == nullptr)
        return;
    if (answer == kAllDepartmentsAnswer) {
        m_pDoc->SetCurrentDepartment(CString());
    } else if (const int index = answer - kFirstDepartmentAnswer; index >= 0 && index < departments->GetCount()) {
        m_pDoc->SetCurrentDepartment(departments->GetAt(index).m_strText);
    }
}
