#pragma once
// Contents for the cabinet tests, memory files made and read, and a reader of the directory of a plain cabinet written by hand from
// the format, so that what the tests check of a cabinet does not rest on the code under test.

#include "foundation/files/DataMemoryFiles.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Bytes that do not compress.
inline std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Text that compresses as markup does, without repeating whole blocks.
inline std::string SampleText(std::size_t size)
{
    std::string text;
    text.reserve(size + 64);
    for (unsigned line = 0; text.size() < size; ++line)
        text += "<lesson id=\"" + std::to_string(line * 7919 % 100003) + "\" room=\"R" + std::to_string(line % 37)
            + "\"/>\n";
    text.resize(size);
    return text;
}

inline void MakeMemoryFile(CDataMemoryFiles& files, const CString& name, const std::string& content)
{
    const int handle = files.Open(name, CDataMemoryFiles::openWriteOnly | CDataMemoryFiles::openCreate, 0);
    files.Write(handle, content.data(), static_cast<UINT>(content.size()));
    files.Close(handle);
}

inline std::string MemoryFileContent(CDataMemoryFiles& files, const CString& name)
{
    CDataMemoryFile* file = files.GetFile(name);
    if (!file)
        return "(missing)";
    UINT length = 0;
    const BYTE* bytes = file->GetBuffer(length);
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

struct CabinetListing {
    struct File {
        std::uint32_t size = 0;
        std::uint16_t folder = 0;
        std::uint16_t date = 0;
        std::uint16_t time = 0;
        std::uint16_t attributes = 0;
        std::string name;
    };

    bool valid = false;
    std::uint16_t folders = 0;
    std::uint32_t firstDataOffset = 0;  // of the first folder
    std::vector<File> files;
};

// The header, the first folder's data offset and the file entries of a cabinet without reserved areas.
inline CabinetListing ReadCabinetListing(const std::string& cabinet)
{
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(cabinet[at])
                                          | static_cast<unsigned char>(cabinet[at + 1]) << 8);
    };
    const auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
    CabinetListing directory;
    if (cabinet.size() < 44 || cabinet.compare(0, 4, "MSCF") != 0)
        return directory;
    directory.folders = u16(26);
    const std::uint16_t files = u16(28);
    directory.firstDataOffset = u32(36);
    std::size_t at = u32(16);
    for (std::uint16_t i = 0; i < files; ++i) {
        if (at + 16 >= cabinet.size())
            return directory;
        CabinetListing::File file;
        file.size = u32(at);
        file.folder = u16(at + 8);
        file.date = u16(at + 10);
        file.time = u16(at + 12);
        file.attributes = u16(at + 14);
        const std::size_t end = cabinet.find('\0', at + 16);
        if (end == std::string::npos)
            return directory;
        file.name = cabinet.substr(at + 16, end - at - 16);
        directory.files.push_back(file);
        at = end + 1;
    }
    directory.valid = true;
    return directory;
}
