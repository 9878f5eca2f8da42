#pragma once
// The four small choice lists that editors offer in drop-down trees: Yes/No, the days of the week in the
// configured week order, gender, and the built-in UI languages. The language object fills them each
// time the UI language is loaded, on the main thread; every thread reads them afterwards. The lists
// answer the tree control themselves: they are never re-sorted, and the days list writes its chosen
// days in week order.

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CLangChoiceLists : public CDataTreeOwner {
public:
    // Fills the lists in the UI language; the language list keeps the names of its first filling.
    void Fill();

    CDataTree& GetYesNoList() { return m_yesNoList; }
    CDataTree& GetDaysList() { return m_daysList; }
    // The day numbers (0 Sunday to 6 Saturday) in the order of the days list.
    const CDataEnums& GetDayOrder() const { return m_dayOrder; }
    CDataTree& GetGenderList() { return m_genderList; }
    CDataTree& GetLanguageList() { return m_languageList; }

    bool OnBeforeSort(CDataTree* model, int column, CDataTreeCompare compare, bool* ascending, bool quiet,
                      const RECT* questionRect) override;
    // For the days list only: the chosen days in week order, by their short names, or by the full name
    // when the one day chosen shows the alternative check style; false for every other list. The days
    // are named through the days list that enumeration sets know (DataEnumsServices.h).
    bool GetChoicesText(CCtrlTree* control, CDataTree* model, const CCtrlTreeChoices& choices, int summaryMode,
                        CString& text) override;

private:
    void FillYesNoList();
    void FillDaysList();
    void FillGenderList();
    void FillLanguageList();

    CDataTree m_yesNoList{this, 0};
    CDataTree m_daysList{this, 0};
    CDataEnums m_dayOrder;
    CDataTree m_genderList{this, 0};
    CDataTree m_languageList{this, 0};
};
