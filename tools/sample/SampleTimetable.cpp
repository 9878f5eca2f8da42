// Writes the program's sample timetable: the small generated high school (tools/engine/BenchSchool.h),
// a week of five days with its teachers, classes, students, rooms, subjects and lessons, every other
// activity placed. From a fixed seed, so that the file comes out the same each time.

#include "app/ProgramVersion.h"
#include "document/VantorDoc.h"
#include "platform/win/NativePath.h"
#include "tools/engine/BenchSchoolFile.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <timetable file to write>\n", argv[0]);
        return 2;
    }
    SetTimetableFileVersion(GetProgramVersion(true));
    const bench::BenchSchool school(bench::kBenchSchoolSizes[0], 1);
    if (!bench::BenchSchoolFile(school, bench::BenchSchoolFile::kHalf).Write(WindowsPathFromNative(argv[1]).c_str())) {
        std::fprintf(stderr, "%s: the sample timetable could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
