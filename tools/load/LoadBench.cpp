// Times the institution's load of a timetable container of 150 teachers, 2,000 students, 120 groups,
// 300 subjects and 80 rooms with their links, beside the reading of the same container's parts alone.
// Used by tools/bench-load.

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObjServices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/Objs.h"
#include "model/institution/ObjSchoolServices.h"
#include "platform/mfc/WinApp.h"
#include "tests/model/TestXmlText.h"
#include "tests/model/institution/TestSchoolBuilder.h"
#include "tests/model/institution/TestSchoolThread.h"
#include "tools/BenchSeconds.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <cstdio>
#include <string>

namespace {

// Every part of the container read into a document of its own; the number of parts.
int ReadEveryPart(CDataContainerFile& container)
{
    CStringList names;
    container.ListFiles(CString(), names, false, true);
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        container.ReadXml(names.GetNext(pos));
    return static_cast<int>(names.GetCount());
}

}  // namespace

int main()
{
    const test::SchoolSize size{.teachers = 150, .students = 2000, .groups = 120, .subjects = 300, .rooms = 80};
    CObjSchoolServices services;
    SetDataObjServices(&services);
    test::SchoolThread thread;
    // The built-in English vocabulary, as start-up loads it when no language is chosen.
    CWinApp app(L"LoadBench");
    g_programLanguage.LoadLanguage(app);
    SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
    thread.school.m_type = g_programLanguage.GetOrientations().GetSchool();

    CDataContainerFile container;
    std::size_t xmlBytes = 0;
    for (const std::string& part : test::SchoolBuilder(size).Parts()) {
        xmlBytes += part.size();
        container.WriteXml(test::ParseXml(part), L"");
    }

    int parts = 0;
    const double reading = SecondsOf([&] { parts = ReadEveryPart(container); });
    const double loading = SecondsOf([&] { thread.school.LoadXml(container); });
    const int students = thread.school.GetObjs(kKindStudent)->m_list.GetCount();
    SetDataPhraseServices({});
    SetDataObjServices(nullptr);
    if (students != size.students) {
        std::fprintf(stderr, "the institution loaded %d students of %d\n", students, size.students);
        return 1;
    }

    std::printf("teachers %d, students %d, groups %d, subjects %d, rooms %d: parts %d, XML %.0f KB\n", size.teachers,
                size.students, size.groups, size.subjects, size.rooms, parts, static_cast<double>(xmlBytes) / 1024);
    std::printf("load %.3f s, reading the parts alone %.3f s\n", loading, reading);
    return 0;
}
