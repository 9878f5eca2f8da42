#include "vocabulary/LangChoiceLists.h"

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "platform/ui/Notifications.h"
#include "platform/win/Resources.h"
#include "vocabulary/LanguageNames.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// Item and column styles as the tree control reads them.
constexpr DWORD kCheckBoxStyle = 2;
constexpr DWORD kAlternativeCheckStyle = 1024;

constexpr UINT kFirstDayName = 206;       // Sunday; Saturday is 212
constexpr UINT kFirstShortDayName = 213;  // "Su"; "Sa" is 219

CDataTreeNode* AddItem(CDataTree& list, const CString& text, DWORD data, DWORD style)
{
    CDataTreeNode* node = list.InsertItem(text, TVI_ROOT, TVI_LAST, nullptr, false);
    node->GetItem().SetData(data);
    node->GetItem().SetStyle(style);
    return node;
}

void Empty(CDataTree& list)
{
    list.ClearAll(false);
    list.RemoveAllColumns();
}

BOOL AddLanguageItem(HMODULE, LPCTSTR, LPTSTR resourceName, LONG_PTR param)
{
    CString name = resourceName;
    name.Trim(L'"');
    name.Replace(L'_', L' ');
    AddItem(*reinterpret_cast<CDataTree*>(param), GetLanguageDisplayName(name), 0, kAlternativeCheckStyle);
    return TRUE;
}

}  // namespace

void CLangChoiceLists::Fill()
{
    FillYesNoList();
    FillDaysList();
    FillGenderList();
    FillLanguageList();
}

bool CLangChoiceLists::OnBeforeSort(CDataTree*, int, CDataTreeCompare, bool*, bool, const RECT*)
{
    return false;
}

bool CLangChoiceLists::GetChoicesText(CCtrlTree*, CDataTree* model, const CCtrlTreeChoices& choices, int, CString& text)
{
    if (model != &m_daysList)
        return false;
    CDataEnums days;
    days.FromChoices(choices);
    const CDataTreeNode* single = choices.GetCount() == 1 ? choices.GetPtrAt(0)->item : nullptr;
    const bool fullNames = single && single->GetItem().GetStyle() == kAlternativeCheckStyle;
    text = days.Format(model, !fullNames, false);
    return true;
}

void CLangChoiceLists::FillYesNoList()
{
    Empty(m_yesNoList);
    m_yesNoList.AddColumn(0, GetPhrase(2616) + L"/" + GetPhrase(2617), 0, 100);
    AddItem(m_yesNoList, GetPhrase(2616), 1, kAlternativeCheckStyle);
    AddItem(m_yesNoList, GetPhrase(2617), 0, kAlternativeCheckStyle);
}

void CLangChoiceLists::FillDaysList()
{
    Empty(m_daysList);
    m_daysList.AddColumn(0, GetPhrase(3874), 0, 100);
    m_daysList.AddColumn(0, GetPhrase(3874), 0, 0);
    m_daysList.GetColumn(0)->choiceMode = kCheckBoxStyle;
    m_dayOrder.RemoveAll(true);
    for (int i = 0; i < 7; ++i) {
        // A first day outside 1 to 7 still gives the seven days once each.
        const int day = ((g_nFirstDayOfWeek + i - 1) % 7 + 7) % 7;
        CDataTreeNode* node = AddItem(m_daysList, GetPhrase(kFirstDayName + day), day, kCheckBoxStyle);
        node->GetItem().SetCellText(1, GetPhrase(kFirstShortDayName + day));
        m_dayOrder.Add(day);
    }
}

void CLangChoiceLists::FillGenderList()
{
    Empty(m_genderList);
    m_genderList.AddColumn(0, GetPhrase(6192), 0, 100);
    m_genderList.AddColumn(0, GetPhrase(6192), 0, 0);
    m_genderList.GetColumn(0)->choiceMode = kAlternativeCheckStyle;
    AddItem(m_genderList, GetPhrase(6193), 1, kAlternativeCheckStyle)->GetItem().SetCellText(1, GetPhrase(6336));
    AddItem(m_genderList, GetPhrase(6194), 2, kAlternativeCheckStyle)->GetItem().SetCellText(1, GetPhrase(6337));
}

void CLangChoiceLists::FillLanguageList()
{
    if (m_languageList.GetRoot()->GetFirstChild())
        return;
    Empty(m_languageList);
    m_languageList.AddColumn(0, GetPhrase(3748) + L":", 0, 100);
    EnumResourceNames(nullptr, L"\"LANGUAGE\"", &AddLanguageItem, reinterpret_cast<LONG_PTR>(&m_languageList));
}
