// libFuzzer target of the timetable container reader (tools/fuzz container): any bytes are read as a
// container, every part is unpacked with a password, and what was read is written out. The written
// form is canonical, so reading it back and writing again must give the same bytes.

#include "foundation/container/DataContainerFile.h"
#include "platform/mfc/files/Archive.h"
#include "platform/mfc/files/ArchiveException.h"
#include "platform/mfc/files/MemFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr const wchar_t* kPassword = L"fuzz";

// False when the bytes are refused or break off.
bool Read(CDataContainerFile& container, std::string bytes)
{
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    try {
        return container.ReadFrom(archive) != CDataContainerFile::kRefused;
    } catch (CArchiveException* failure) {
        failure->Delete();
        return false;
    }
}

// Empty when the container refuses to store what it holds (a name read from the bytes may not be
// storable).
std::string Written(CDataContainerFile& container)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        if (container.WriteTo(archive) == CDataContainerFile::kRefused)
            return {};
        archive.Close();
    }
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDataContainerFile container;
    container.SetPassword(kPassword, false);
    if (!Read(container, std::string(reinterpret_cast<const char*>(data), size)))
        return 0;

    CStringList names;
    container.ListFiles(CString(), names, false, false);
    for (POSITION position = names.GetHeadPosition(); position;)
        container.ReadXml(names.GetNext(position));

    const std::string once = Written(container);
    if (once.empty())
        return 0;
    CDataContainerFile again;
    if (!Read(again, once) || Written(again) != once)
        std::abort();
    return 0;
}
