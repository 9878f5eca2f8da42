// libFuzzer target of the undo step reader (tools/fuzz undo): any text is parsed as XML, without its
// document type, and read as a step that another user sent, into a small institution made anew for
// each input, with a teacher, an activity, a student, a group and two days; the step read is written
// out again and let go.

#include "document/SchedUndoDepth.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/String.h"
#include "tests/document/TestUndoSchool.h"

#include <cstdint>
#include <string>

namespace {

// The parser's defaults less the document type: nothing the sender declares is expanded.
constexpr DWORD kUndoFuzzParse = CDataXml::parse_default & ~(CDataXml::parse_dtd | CDataXml::parse_doctype);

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
    CDataMemoryXml xml;
    xml.CreateEmpty().parse_string(CString(bytes.c_str()), kUndoFuzzParse);
    CSchedUndoDepth step;
    step.ReadXml(xml.GetRootElement());
    CDataMemoryXml written;
    step.WriteXml(written.CreateRoot(L"msg"));
    step.ReleaseData();
    return 0;
}
