#pragma once
// Timetable files for the document tests, written with the container's own writer: a header part
// enciphered under a password's digest, and whatever other parts the test gives.

#include "document/VantorFileDesc.h"
#include "foundation/container/DataContainerFile.h"
#include "platform/mfc/String.h"

namespace test {

// The descriptor of the file with the password set.
inline CVantorFileDesc TimetableDesc(const CString& path, const CString& password)
{
    CVantorFileDesc desc(path, CString(), -1);
    desc.SetPassword(password);
    return desc;
}

// A container holding one empty part under the password: the timetable header, or a part of another
// root element.
inline void FillTimetable(CDataContainerFile& container, const CString& password, const CString& header = L"merova")
{
    container.SetPassword(GetPasswordDigest(password), password.IsEmpty());
    container.WriteEmptyXml(header);
}

inline bool WriteTimetableFile(const CString& path, const CString& password, const CString& header = L"merova")
{
    CDataContainerFile container;
    FillTimetable(container, password, header);
    return container.WriteToFile(path);
}

}  // namespace test
