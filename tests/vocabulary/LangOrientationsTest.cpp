#include "foundation/files/UtilFolder.h"
#include "tests/support/StringPrinter.h"
#include "tests/vocabulary/TestGraphics.h"
#include "vocabulary/LangOrientations.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

CLangOrientation Record(const wchar_t* id, const wchar_t* name, const wchar_t* samples = L"", int parent = -1)
{
    CLangOrientation record;
    record.id = id;
    record.name = name;
    record.samples = CDataObjStrs(samples, 0, L'|');
    record.parent = parent;
    return record;
}

TEST(LangOrientationsTest, ARecordOfAKnownIdIsUpdatedOnlyWithWhatTheNewOneHas)
{
    TestGraphics graphics({L"Icons\\A.png"}, {});
    CLangOrientations table;
    ASSERT_EQ(table.Merge(Record(L"generic", L"Generic")), 0);
    CLangOrientation school = Record(L"school", L"School", L"Sample\\School\\*.plorx8");
    school.icon = graphics.Image(L"Icons\\A.png", 3);
    ASSERT_EQ(table.Merge(school), 1);
    EXPECT_EQ(table.GetSchool(), 1);
    EXPECT_EQ(table.GetCollege(), 0);

    // Later declarations with nothing new keep name, samples and icon; parent and counts never change.
    EXPECT_EQ(table.Merge(Record(L"school", L"", L"", 0)), 1);
    const CLangOrientation& kept = table.GetAt(1);
    EXPECT_EQ(kept.name, CString(L"School"));
    EXPECT_EQ(kept.samples.GetCount(), 1);
    EXPECT_EQ(kept.icon, graphics.Image(L"Icons\\A.png", 3));
    EXPECT_EQ(kept.parent, -1);

    CLangOrientation renamed = Record(L"school", L"Schule", L"Sample\\Schule\\*.plorx8");
    renamed.icon = CGrfxImage(nullptr, 5, 2);  // names no strip
    table.Merge(renamed);
    EXPECT_EQ(kept.name, CString(L"Schule"));
    EXPECT_EQ(kept.samples.GetAt(0).m_strText, CString(L"Sample\\Schule\\*.plorx8"));
    EXPECT_EQ(kept.icon, graphics.Image(L"Icons\\A.png", 3));
    // Ids are compared exactly.
    EXPECT_EQ(table.Merge(Record(L"School", L"Other")), 2);
    EXPECT_EQ(table.Find(L"school"), 1);
    EXPECT_EQ(table.Find(L"college"), -1);
}

TEST(LangOrientationsTest, AnOrientationIsChoosableForItsOwnSamplesOrThoseBelowIt)
{
    CLangOrientations table;
    table.Merge(Record(L"generic", L"Generic"));
    const int school = table.Merge(Record(L"school", L""));
    const int high = table.Merge(Record(L"highschool", L"High School", L"Sample\\High School\\*.plorx8", school));
    table.AddNested(school, high, true);
    table.Merge(Record(L"college", L"College", L"Sample\\College\\A.plorx8|Sample\\College\\B.plorx8"));
    table.Merge(Record(L"hospital", L"Hospital"));
    table.Merge(Record(L"transport", L"", L"Sample\\Transport\\*.plorx8"));  // no name

    EXPECT_EQ(table.GetAt(school).name, CString(L"High School"));
    EXPECT_EQ(table.GetAt(school).childCount, 1);
    EXPECT_EQ(table.GetAt(school).childSampleCount, 1);
    EXPECT_TRUE(table.GetAt(school).IsChoosable());
    EXPECT_FALSE(table.GetAt(high).IsChoosable());  // nested
    EXPECT_EQ(table.CountChoosable(), 2);           // school and college
    EXPECT_EQ(table.GetTransport(), 5);
}

TEST(LangOrientationsTest, SampleFilesAreThePatternsFilesOrAnythingInTheFolderOfAStarPattern)
{
    CLangOrientations table;
    table.Merge(Record(L"highschool", L"High School", L"Sample\\High School\\*.plorx8"));
    table.Merge(Record(L"college", L"College", L"Sample\\College\\Campus.plorx8"));
    const CString program = GetModuleFolder();
    const struct {
        CString path;
        bool sample;
    } cases[] = {
        {program + L"Sample\\High School\\Any.plorx8", true},
        {program + L"Sample\\High School\\Deeper\\Any.plorx8", true},
        {program + L"Sample\\High School\\Other.txt", true},  // the extension is not compared
        {program + L"sample\\HIGH SCHOOL\\any.plorx8", true},
        {program + L"Sample\\College\\Campus.plorx8", true},
        {program + L"Sample\\College\\Other.plorx8", false},
        {program + L"Sample\\Elsewhere\\Any.plorx8", false},
        {L"Sample\\High School\\Any.plorx8", false},
        {L"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.IsSampleFile(c.path), c.sample) << static_cast<const wchar_t*>(c.path);
}

TEST(LangOrientationsTest, ASamplePatternIsFoundByItsIndexesAndSplitAfterTheProgramFolder)
{
    CLangOrientations table;
    table.Merge(Record(L"generic", L"Generic"));
    table.Merge(Record(L"highschool", L"High School", L"Sample\\High School\\*.plorx8|Sample/Middle School/*.plorx8"));
    table.Merge(Record(L"college", L"College", L"Sample\\College\\Campus.plorx8"));
    const CString program = GetModuleFolder();

    const std::optional<CLangOrientations::SamplePattern> star = table.GetSamplePattern(1, 0);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->pattern, CString(L"Sample\\High School\\*.plorx8"));
    EXPECT_EQ(star->path, program + L"Sample\\High School\\*.plorx8");
    EXPECT_EQ(star->folder, program + L"Sample\\High School\\");
    EXPECT_EQ(star->extension, CString(L".plorx8"));
    EXPECT_TRUE(star->IsFolder());
    EXPECT_EQ(star->FolderName(), CString(L"High School"));
    // A folder written with slashes has its name too.
    EXPECT_EQ(table.GetSamplePattern(1, 1)->FolderName(), CString(L"Middle School"));
    const std::optional<CLangOrientations::SamplePattern> file = table.GetSamplePattern(2, 0);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->title, CString(L"Campus"));
    EXPECT_FALSE(file->IsFolder());

    // The generic orientation has no samples; the rest lie outside the table or the samples.
    const std::pair<int, int> outside[] = {{0, 0}, {1, 2}, {1, -1}, {3, 0}, {-1, 0}};
    for (const auto& [orientation, index] : outside)
        EXPECT_FALSE(table.GetSamplePattern(orientation, index)) << orientation << " " << index;

    std::vector<std::pair<int, int>> walked;
    for (const CLangOrientations::SamplePattern& sample : table.GetSamplePatterns())
        walked.emplace_back(sample.orientation, sample.index);
    EXPECT_EQ(walked, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 0}}));
}

}  // namespace
