#pragma once
// The values of one profile file as this process sees them: the file as last read, with the changes
// not yet written on top. Changes are batched and written together, atomically, at most a second after
// the first of them, when asked and when the last user lets the store go, so a crash loses at most the
// last second. The file is merged, not overwritten: under the lock of the file, the changes are made
// on what it holds then, so what other processes wrote to other entries stays. Every profile object of
// this process on the same file shares one store, so each sees the others' changes at once.

#include "platform/profile/ProfileFile.h"
#include "platform/profile/ProfileXml.h"
#include "platform/win/BaseTypes.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ProfileStore {
public:
    // How long a change may wait for its write.
    static constexpr std::chrono::seconds kFlushDelay{1};

    // The store of the file, shared while anyone holds it.
    static std::shared_ptr<ProfileStore> ForFile(const std::filesystem::path& path);

    explicit ProfileStore(std::filesystem::path path);
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;
    // Writes what is left.
    ~ProfileStore();

    std::optional<ProfileValue> Find(LPCTSTR section, LPCTSTR entry);

    // Sets the entry to the value; a null value deletes the entry, a null entry the section. FALSE with
    // ERROR_FILE_NOT_FOUND when what is deleted does not exist, and with the last error when the file
    // cannot be written; nothing changes then.
    BOOL Write(LPCTSTR section, LPCTSTR entry, const ProfileValue* value);

    // Writes the waiting changes now; FALSE with the last error when they cannot be written, and they
    // wait for the next try.
    BOOL Flush();

private:
    struct Change {
        std::wstring section;
        std::optional<std::wstring> entry;  // none: the whole section goes
        std::optional<ProfileValue> value;  // none: the entry goes
    };

    // Adds the change to those waiting, with at most a deletion and a value waiting for each entry.
    void Wait(Change change);
    // Reads the file again and lays the waiting changes over it when another writer replaced it.
    void Refresh();
    void MakeWaitingChanges(ProfileSections& sections) const;
    // Has the flusher write the waiting changes a delay from now.
    void ScheduleFlush();
    BOOL FlushLocked();
    void RunFlusher();

    ProfileFile m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;  // a first change waits, or the store ends
    std::string m_fileText;          // the file's bytes as last read or written
    ProfileSections m_current;       // those bytes parsed, with the waiting changes made
    std::vector<Change> m_waiting;   // in their order
    std::optional<std::chrono::steady_clock::time_point> m_due;  // while changes wait
    bool m_ending = false;
    std::thread m_flusher;  // started with the first change
};
