/*
 * Exercises a school that serves as its own calendar, with terms, weeks and dated days held in its
 * day collection. The fixture registers the school and the service objects globally, creates the
 * collections and then fills them with two terms and four weeks. The tests then ask for quantities
 * summed over weeks, for days read from text or looked up by date, and for the months behind a
 * filter's days. Several of them depend on whether a call may create a day or only look for one.
 */
#include "foundation/data/DataObjServices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjMonth.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "model/adapters/ObjReferenceModel.h"
#include "model/adapters/ObjTreeModel.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolServices.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/quantities/QuantityPrinter.h"

#include <gtest/gtest.h>

namespace {

using test::List;
using test::SameFields;

// The institution's own calendar: term 1 holds week 1a and the deleted week 1b, term 2 holds week 2,
// and week 0 lies in no term; a room of a collection of the institution counts its quantities.
class SchoolCalendarQuantities : public testing::Test {
protected:
    // The order matters: the lookups and services are in place before the collections are created,
    // and the terms exist before the weeks that refer to them. The last step marks week1b deleted
    // through its property, so it stays in the collection as a deleted week.
    SchoolCalendarQuantities()
    {
        s_root = &school;
        SetInstitutionLookup([]() -> CObjInstitution* { return s_root; });
        SetDataObjServices(&services);
        SetDataObjModel(&references);
        SetDataTreeObjModel(&trees);
        school.CreateCollections();
        room.m_pObjs = &rooms;
        term1 = &AddTerm(L"Y1");
        term2 = &AddTerm(L"Y2");
        week1a = &AddWeek(term1, L"W1a");
        week1b = &AddWeek(term1, L"W1b");
        week2 = &AddWeek(term2, L"W2");
        freeWeek = &AddWeek(nullptr, L"W0");
        week1b->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    }
    // The collections go first, while the institution lookup and the services they were created
    // under are still registered. The global pointers are cleared after that, before the members
    // they point to are destroyed.
    ~SchoolCalendarQuantities() override
    {
        school.DeleteCollections();
        SetDataTreeObjModel(nullptr);
        SetDataObjModel(nullptr);
        SetDataObjServices(nullptr);
        SetInstitutionLookup(nullptr);
        s_root = nullptr;
    }

    CObjsPlannedDays& Calendar() { return *static_cast<CObjsPlannedDays*>(school.GetObjs(kKindDay)); }
    // Gives the object its id before adding it, so the collection receives it already named. The
    // fixture keeps only plain pointers to these objects and never deletes them itself.
    template <class Obj>
    Obj& Take(CObjs& objs, Obj* obj, const wchar_t* id)
    {
        obj->m_strId = id;
        objs.Add(obj, false, nullptr, false);
        return *obj;
    }
    CObjSemester& AddTerm(const wchar_t* id) { return Take(Calendar().m_terms, new CObjSemester(), id); }
    // A null term becomes an empty reference, which is how week W0 ends up in no term.
    CObjPlannedWeek& AddWeek(CObj* term, const wchar_t* id)
    {
        return Take(Calendar().m_weeks, new CObjPlannedWeek(term != nullptr ? term->m_selfRef : CDataObj()), id);
    }

    static inline CObjSchool* s_root = nullptr;
    CObjSchool school{false, L""};
    CObjSchoolServices services;
    CObjReferenceModel references;
    CObjTreeModel trees;
    // Takes the school's address, so it is declared after the school and destroyed before it.
    CObjs rooms{&school, kKindRoom, L"R", L"r"};
    CObj room{kKindRoom};
    CObjSemester* term1 = nullptr;
    CObjSemester* term2 = nullptr;
    CObjPlannedWeek* week1a = nullptr;
    CObjPlannedWeek* week1b = nullptr;
    CObjPlannedWeek* week2 = nullptr;
    CObjPlannedWeek* freeWeek = nullptr;
};

TEST_F(SchoolCalendarQuantities, CountTheLiveWeeksOfEachTermAsTheTestInstitutionDoes)
{
    // All four weeks are passed in, the deleted one and the one without a term included. In modes
    // 0 and 2 a maximum of 3 gives 3 * 2 = 6, since only W1a and W2 are live weeks of the two
    // terms. For term 1 alone, "1:00" gives 60 minutes; counting W1b as well would make it 120.
    const CDataObjs weeks = List({week1a, week1b, week2, freeWeek});
    const struct {
        const wchar_t* maximum;
        int sumMode;
        CDataObjs terms;
        CObjQuantity expected;
    } cases[] = {
        {L"3", 2, List({term1, term2}), CObjQuantity(0, 6, 0)},
        {L"3", 1, List({term1, term2}), CObjQuantity(0, 24, 0)},
        {L"3", 0, List({term1, term2}), CObjQuantity(0, 6, 0)},
        {L"1:00", 0, List({term1}), CObjQuantity(60)},
    };
    for (const auto& c : cases) {
        room.m_strMaxPlannedQty = c.maximum;
        CObjQuantity q;
        room.GetMaxQuantity(q, c.terms, weeks, nullptr, c.sumMode);
        EXPECT_PRED2(SameFields, q, c.expected) << c.sumMode;
    }
    CDataObjs found;
    // Narrows the given list to one term: W2 belongs to term 2 and W0 to none, so W1a alone
    // remains.
    school.CollectDays(found, List({week2, week1a, freeWeek}), term1->m_selfRef);
    EXPECT_EQ(found, List({week1a}, 1));
}

// As its weeks collection counts the weeks its tree shows: none before the trees are filled.
TEST_F(SchoolCalendarQuantities, SeveralWeeksAsTheCalendarShowsThem)
{
    // The fixture has already added four weeks, so this false comes from the unfilled trees and
    // not from an empty calendar.
    EXPECT_FALSE(school.HasSeveralWeeks());
    Calendar().RefillExtraTrees();
    EXPECT_TRUE(school.HasSeveralWeeks());
}

TEST_F(SchoolCalendarQuantities, ADayListReadAsAPropertyGetsTheDaysOfItsDatesFromTheCalendar)
{
    // Borrows the description of property 85 from the activity collection. The result of Find is
    // dereferenced at once, so the collection must know that property.
    CObjProperty days(*school.GetObjs(kKindActivity)->m_infos.Find(85));
    // The date inside the id runs day, month, year: 7-3-2024 is 7 March, as the check below
    // confirms.
    days.FromText(L"W1a; planned-7-3-2024-date", 0);
    const CDataObjs read = days.GetRefs();
    ASSERT_EQ(read.GetCount(), 1);  // a week is no day
    EXPECT_EQ(read.GetAt(0).GetDayDate(), COleDateTime(2024, 3, 7, 0, 0, 0));
}

TEST_F(SchoolCalendarQuantities, TheDayOfADateIsFoundWithoutMakingOneAndItsMakingMovesTheChangeCount)
{
    const COleDateTime date(2024, 3, 7, 0, 0, 0);
    // Taken before the lookups, so that the same number afterwards proves that asking changed
    // nothing.
    const int before = school.GetChangeCount();
    EXPECT_TRUE(school.GetDayForDate(date, false).IsNull());
    EXPECT_TRUE(Calendar().GetDatedDay(date, false, false).IsNull()) << "asking made no day";
    EXPECT_EQ(school.GetChangeCount(), before);

    // The last argument allows the day to be made. The same call with false, a few lines up,
    // returned a null reference.
    const CDataObj dated = Calendar().GetDatedDay(date, false, true);
    EXPECT_NE(school.GetChangeCount(), before);
    EXPECT_EQ(school.GetDayForDate(date, false), dated);
    EXPECT_TRUE(school.GetDayForDate(date, true).IsNull()) << "a dated day is no generic one";
}

TEST_F(SchoolCalendarQuantities, AFilterFindsTheMonthsOfItsDatedDaysOnce)
{
    CSchedFilter filter;
    // 7 and 28 March share a month, so three dated days yield two months, in the order in which
    // the days first reach them. The week added between them contributes none.
    for (const int day : {7, 28})
        filter.m_days.Add(Calendar().GetDatedDay(COleDateTime(2024, 3, day, 0, 0, 0), false, true));
    filter.m_days.Add(week1a->m_selfRef);
    filter.m_days.Add(Calendar().GetDatedDay(COleDateTime(2024, 4, 2, 0, 0, 0), false, true));
    const CDataObjs months = filter.GetDayMonths();
    ASSERT_EQ(months.GetCount(), 2);
    EXPECT_EQ(static_cast<const CObjMonth*>(months.GetAt(0).m_pObj)->m_startDate, COleDateTime(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(static_cast<const CObjMonth*>(months.GetAt(1).m_pObj)->m_startDate, COleDateTime(2024, 4, 1, 0, 0, 0));
}

}  // namespace
