#pragma once
// The periods page: the time scales, under each its periods lists, under each its periods. Its Add
// menu adds periods to a periods list, numbered after the list's highest number, a periods list to a
// time scale ("Days") and a time scale ("Resources"), making the levels above a new object that are
// missing. The properties tree groups a time scale's settings under bold heading rows.

#include "views/database/VantorDbKindPages.h"

class CObjDayLessons;
class CObjLesson;
class CObjObjectLessons;

class CVantorDbLessonsView : public CVantorDbKindView {
public:
    CVantorDbLessonsView();

    // The selected item's time scale; without a selection the first one, or with create a new one.
    CObjObjectLessons* FindTimeScale(bool create);
    // The selected item's periods list; else the first of the time scale found, or with create a new one.
    CObjDayLessons* FindPeriodsList(bool create);
    // Each places its object after the item, which then becomes the object's own item.
    CObjObjectLessons* AddTimeScale(HTREEITEM& item);
    CObjDayLessons* AddPeriodsList(CObjObjectLessons& timeScale, HTREEITEM& item);
    CObjLesson* AddPeriod(const CString& name, CObjDayLessons& list, HTREEITEM& item);

    CObj* AddObjects(UINT command) override;
    int OnSetActive() override;
    void UpdateProperties() override;
    HTREEITEM AddPropertyRow(CObjPropertyInfo& info, HTREEITEM parent) override;

private:
    // The period commands, then Days and Resources.
    static std::vector<AddItem> Menu();
    // The selected item's object when it is of the kind, else null.
    CObj* SelectedOfKind(int kind) const;
    HTREEITEM AddHeading(UINT phrase);

    HTREEITEM m_resourcesHeading = nullptr;
    HTREEITEM m_daysHeading = nullptr;
    HTREEITEM m_timeScaleHeading = nullptr;
};
