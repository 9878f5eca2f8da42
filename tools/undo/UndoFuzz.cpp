// libFuzzer target of the undo step reader (tools/fuzz undo): any text is read as a step that another
// user sent, into a small institution made anew for each input, with a teacher, an activity, a
// student, a group and two days; the step read is written out again and let go.

#include "document/SchedUndoDepth.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/mfc/values/String.h"
#include "tests/document/TestUndoSchool.h"

#include <cstdint>
#include <string>

namespace {

struct UndoFuzzSchool : test::UndoSchool {
    UndoFuzzSchool()
    {
        Add(kKindTeacher, L"T1");
        Add(kKindStudent, L"S1");
        Add(kKindGroup, L"G1");
        AddActivity(L"A1");
        AddDay(L"D1");
        AddChangesDay(L"C1", COleDateTime(2024, 3, 5, 0, 0, 0));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    UndoFuzzSchool school;
    CSchedUndoDepth step;
    step.ReadXmlText(CString(bytes.c_str()));
    CDataMemoryXml written;
    step.WriteXml(written.CreateRoot(L"msg"));
    step.ReleaseData();
    return 0;
}
