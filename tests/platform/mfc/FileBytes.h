#pragma once
// Whole contents of a framework file as bytes, for the tests of the files and the archive.

#include "platform/mfc/files/File.h"

#include <string>

inline void WriteBytes(CFile& file, const std::string& bytes)
{
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// Everything from the start; the file is left at its end.
inline std::string ReadAllBytes(CFile& file)
{
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
}
