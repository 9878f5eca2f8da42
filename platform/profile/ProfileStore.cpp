#include "platform/profile/ProfileStore.h"

#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <system_error>

namespace {

enum class Outcome { Made, Unchanged, Missing };

Outcome Apply(ProfileSections& sections, LPCTSTR section, LPCTSTR entry, const ProfileValue* value)
{
    const auto found = sections.find(section);
    if (value == nullptr) {
        if (found == sections.end())
            return Outcome::Missing;
        if (entry == nullptr) {
            sections.erase(found);
            return Outcome::Made;
        }
        if (found->second.erase(entry) == 0)
            return Outcome::Missing;
        if (found->second.empty())
            sections.erase(found);
        return Outcome::Made;
    }
    ProfileSection& entries = found != sections.end() ? found->second : sections[section];
    const auto [stored, added] = entries.try_emplace(entry, *value);
    if (added)
        return Outcome::Made;
    if (stored->second == *value)
        return Outcome::Unchanged;
    stored->second = *value;
    return Outcome::Made;
}

// A damaged profile reads as empty; the user may still want to recover it by hand.
std::optional<ProfileSections> ParseReporting(const std::filesystem::path& path, const std::string& text)
{
    std::optional<ProfileSections> sections = ParseProfileXml(text);
    if (!sections)
        std::fprintf(stderr, "The profile %s is damaged: its values are not read.\n", path.c_str());
    return sections;
}

}  // namespace

std::shared_ptr<ProfileStore> ProfileStore::ForFile(const std::filesystem::path& path)
{
    // Never destroyed: a profile object may let its store go while the process's statics are destroyed.
    static auto* const stores = new std::map<std::filesystem::path, std::weak_ptr<ProfileStore>>();
    static constinit std::mutex lock;
    const std::lock_guard guard(lock);
    std::weak_ptr<ProfileStore>& slot = (*stores)[path];
    std::shared_ptr<ProfileStore> store = slot.lock();
    if (store == nullptr) {
        store = std::make_shared<ProfileStore>(path);
        slot = store;
    }
    return store;
}

ProfileStore::ProfileStore(std::filesystem::path path) : m_file(std::move(path)) {}

ProfileStore::~ProfileStore()
{
    {
        const std::lock_guard guard(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    if (m_flusher.joinable())
        m_flusher.join();
    const std::lock_guard guard(m_mutex);
    if (!FlushLocked())
        std::fprintf(stderr, "The last changes to the profile %s are lost: error %lu.\n", m_file.Path().c_str(),
                     static_cast<unsigned long>(GetLastError()));
}

std::optional<ProfileValue> ProfileStore::Find(LPCTSTR section, LPCTSTR entry)
{
    if (section == nullptr || entry == nullptr)
        return std::nullopt;
    const std::lock_guard guard(m_mutex);
    Refresh();
    const auto found = m_current.find(section);
    if (found == m_current.end())
        return std::nullopt;
    const auto stored = found->second.find(entry);
    if (stored == found->second.end())
        return std::nullopt;
    return stored->second;
}

BOOL ProfileStore::Write(LPCTSTR section, LPCTSTR entry, const ProfileValue* value)
{
    if (section == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::lock_guard guard(m_mutex);
    // The first change of a batch reads the file again and finds out whether it can be written at all,
    // so that the caller hears of a profile without a folder, not the flush. The later ones are made on
    // that view: the flush merges them into the file as it is then.
    if (m_waiting.empty()) {
        Refresh();
        if (!m_file.TakeLock())
            return FALSE;
    }
    switch (Apply(m_current, section, entry, value)) {
    case Outcome::Missing:
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    case Outcome::Unchanged:
        return TRUE;
    case Outcome::Made:
        break;
    }
    Wait({section, entry != nullptr ? std::optional<std::wstring>(entry) : std::nullopt,
          value != nullptr ? std::optional(*value) : std::nullopt});
    if (!m_due)
        ScheduleFlush();
    return TRUE;
}

void ProfileStore::Wait(Change change)
{
    const auto concerns = [&change](const Change& earlier) {
        return (!change.entry || (earlier.entry && NoCaseEqual(*earlier.entry, *change.entry)))
               && NoCaseEqual(earlier.section, change.section);
    };
    // A new value takes the place of the one waiting, which keeps the spelling that the entry was
    // made with; a deletion makes what waits for the entry or its section moot.
    if (change.value) {
        const auto earlier = std::find_if(m_waiting.rbegin(), m_waiting.rend(), concerns);
        if (earlier != m_waiting.rend() && earlier->value) {
            earlier->value = std::move(change.value);
            return;
        }
    } else {
        std::erase_if(m_waiting, concerns);
    }
    m_waiting.push_back(std::move(change));
}

BOOL ProfileStore::Flush()
{
    const std::lock_guard guard(m_mutex);
    return FlushLocked();
}

void ProfileStore::Refresh()
{
    // An unreadable file reads as it was last read.
    std::optional<std::string> text = m_file.Read();
    if (!text || *text == m_fileText)
        return;
    m_current = ParseReporting(m_file.Path(), *text).value_or(ProfileSections());
    m_fileText = std::move(*text);
    MakeWaitingChanges(m_current);
}

void ProfileStore::MakeWaitingChanges(ProfileSections& sections) const
{
    for (const Change& change : m_waiting)
        Apply(sections, change.section.c_str(), change.entry ? change.entry->c_str() : nullptr,
              change.value ? &*change.value : nullptr);
}

void ProfileStore::ScheduleFlush()
{
    m_due = std::chrono::steady_clock::now() + kFlushDelay;
    if (m_flusher.joinable()) {
        m_wake.notify_one();
        return;
    }
    try {
        m_flusher = std::thread(&ProfileStore::RunFlusher, this);
    } catch (const std::system_error&) {
        // Without a thread to wait for the delay nothing may wait.
        FlushLocked();
    }
}

BOOL ProfileStore::FlushLocked()
{
    if (m_waiting.empty())
        return TRUE;
    // Tried again a delay later when this try fails.
    m_due = std::chrono::steady_clock::now() + kFlushDelay;
    // Read again under the lock: what another process wrote since this one last read must stay.
    const std::optional<ProfileFile::Lock> lock = m_file.TakeLock();
    if (!lock)
        return FALSE;
    const std::optional<std::string> text = m_file.Read();
    if (!text)
        return FALSE;
    std::optional<ProfileSections> sections = ParseProfileXml(*text);
    if (!sections) {
        // A damaged file is not overwritten: what it holds may still be recovered by hand.
        const std::optional<std::filesystem::path> aside = m_file.KeepAside(*lock);
        if (!aside)
            return FALSE;
        std::fprintf(stderr, "The damaged profile is kept as %s.\n", aside->c_str());
        sections.emplace();
    }
    MakeWaitingChanges(*sections);
    std::string written = FormatProfileXml(*sections);
    if (!m_file.Replace(*lock, written))
        return FALSE;
    m_fileText = std::move(written);
    m_current = std::move(*sections);
    m_waiting.clear();
    m_due.reset();
    return TRUE;
}

void ProfileStore::RunFlusher()
{
    std::unique_lock guard(m_mutex);
    while (!m_ending) {
        if (!m_due)
            m_wake.wait(guard);
        else if (std::chrono::steady_clock::now() < *m_due)
            m_wake.wait_until(guard, *m_due);
        else
            FlushLocked();
    }
}
