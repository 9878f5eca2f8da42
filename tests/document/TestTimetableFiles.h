#pragma once
// Timetable files for the document tests, written with the container's own writer: a header part
// enciphered under a password's digest, and whatever other parts the test gives.

#include "document/VantorFileDesc.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/mfc/values/String.h"

#include <initializer_list>
#include <string>
#include <utility>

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

// A timetable holding, beside its header, each part given as XML text under its name (empty: the
// root's).
inline bool WriteTimetableParts(const CString& path, const CString& password,
                                std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> parts)
{
    CDataContainerFile container;
    FillTimetable(container, password);
    for (const auto& [name, text] : parts) {
        CDataMemoryXml xml;
        if (!xml.CreateEmpty().parse_string(text) || !container.WriteXml(xml, name))
            return false;
    }
    return container.WriteToFile(path);
}

// A single-XML file packed as a cabinet whose file "xml" is the document, under the password's
// digest.
inline bool WritePackedXmlFile(const CString& path, const CString& password, const std::string& utf8)
{
    CUtilCabinetCompress cabinet(path, GetPasswordDigest(password), false, true, nullptr);
    return cabinet.AddMemoryFile(reinterpret_cast<const BYTE*>(utf8.data()), static_cast<UINT>(utf8.size()), L"xml", true)
           && cabinet.CloseCabinet();
}

}  // namespace test
