#include "tests/views/TestSampleWeek.h"

#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/institution/ObjSchool.h"

namespace test {
namespace {

class VantorViewKindsShownTest : public SampleWeekTest {
protected:
    CObjPropertyInfos& ActivitiesSchema() { return m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity)->m_infos; }
    // Every row of the activities that refers to the kind switched off.
    void DisableRows(int kind)
    {
        CObjPropertyInfos& schema = ActivitiesSchema();
        for (int index = 0; index < schema.GetCount(); ++index)
            if (schema.GetAt(index)->m_nRefKind == kind)
                schema.GetAt(index)->m_bEnabled = false;
    }
};

// Teachers and students stay offered through the groups' column; rooms need a column of their own.
TEST_F(VantorViewKindsShownTest, AKindIsShownByItsOwnColumnOfTheActivitiesAndTeachersAndStudentsAlsoByTheGroups)
{
    for (const int kind : {kKindTeacher, kKindGroup, kKindRoom, kKindStudent, kKindActivity})
        EXPECT_TRUE(m_view->IsKindShown(kind)) << "the sample offers kind " << kind;
    DisableRows(kKindTeacher);
    DisableRows(kKindStudent);
    DisableRows(kKindRoom);
    EXPECT_TRUE(m_view->IsKindShown(kKindTeacher)) << "only the groups' column is left";
    EXPECT_TRUE(m_view->IsKindShown(kKindStudent));
    EXPECT_FALSE(m_view->IsKindShown(kKindRoom));
    DisableRows(kKindGroup);
    for (const int kind : {kKindTeacher, kKindGroup, kKindStudent})
        EXPECT_FALSE(m_view->IsKindShown(kind)) << kind;
    EXPECT_TRUE(m_view->IsKindShown(kKindActivity)) << "activities always";
}

}  // namespace
}  // namespace test
