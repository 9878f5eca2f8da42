#include "model/collections/ObjsHumans.h"

#include "vocabulary/ProgramLanguage.h"

#include <memory>

void CObjsHumans::AddPersonProperties()
{
    CDataTree* genders = &g_programLanguage.GetChoiceLists().GetGenderList();
    const auto add = [this](int propId, const wchar_t* key, int caption, int tip, const wchar_t* attr, CDataTree* choices) {
        m_infos.Add(std::make_unique<CObjPropertyInfo>(propId, m_nItemKind, key, caption, CDataStringTipID(tip), attr, -1, 0, choices, L"",
                                                       false))
            ->m_bEnabled = false;
    };
    add(154, L"gender", 6192, 6195, L"ge", genders);
    add(225, L"birthdate", 5851, 5998, L"bd", nullptr);
    add(149, L"age", 5852, 5999, L"ag", nullptr);
}
