#pragma once
// A profile file on disk. Writers of every process take its lock before they read the file and keep it
// until they have replaced it, so no write is lost; readers need no lock, because the file is only ever
// replaced whole, by a rename.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class ProfileFile {
    class Descriptor {
    public:
        explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
        Descriptor(Descriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
        Descriptor& operator=(Descriptor&&) = delete;
        ~Descriptor();

        int Get() const { return m_descriptor; }
        // Closes now, for the error that closing can report; false with errno set.
        bool Close();

    private:
        int m_descriptor = -1;
    };

public:
    // The lock, held from its taking until it is destroyed.
    class Lock {
    public:
        Lock(Lock&&) noexcept = default;

    private:
        friend class ProfileFile;
        explicit Lock(Descriptor lockFile) : m_lockFile(std::move(lockFile)) {}

        Descriptor m_lockFile;
    };

    // An empty path stands for a profile without a folder: it reads as empty and cannot be written.
    explicit ProfileFile(std::filesystem::path path) : m_path(std::move(path)) {}

    const std::filesystem::path& Path() const { return m_path; }

    // Creates the folder when missing and waits for the lock; nullopt with the last error.
    std::optional<Lock> TakeLock() const;

    // The file's bytes, empty when there is no file; nullopt with the last error when it cannot be read.
    std::optional<std::string> Read() const;

    // Renames the file to the first free name of "<file>.bad", "<file>.bad2" and so on, and answers that
    // name; nullopt with the last error.
    std::optional<std::filesystem::path> KeepAside(const Lock& held) const;

    // Replaces the file with the text through a synced temporary file; false with the last error, the old
    // file unchanged.
    bool Replace(const Lock& held, std::string_view text) const;

private:
    std::filesystem::path Sibling(std::string_view suffix) const;

    std::filesystem::path m_path;
};
