#pragma once
// The outside tools the cabinet tests check against (cabextract, gcab), run in a shell, and the disk
// files the tests hand them.

#include <filesystem>
#include <string>

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and error
};

ToolRun RunTool(const std::string& command);
std::string Quoted(const std::filesystem::path& path);
void WriteDiskFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadDiskFile(const std::filesystem::path& path);
// The native form of a name stored in a cabinet with backslashes.
std::filesystem::path NativeName(std::string name);
