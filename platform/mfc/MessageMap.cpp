#include "platform/mfc/MessageMap.h"

namespace {

template <class Takes>
const MessageMapEntry* FindEntry(const MessageMap* map, Takes takes)
{
    for (; map != nullptr; map = map->base) {
        for (const MessageMapEntry* entry = map->entries; entry->kind != MessageMapEntry::Kind::End; ++entry) {
            if (takes(*entry))
                return entry;
        }
    }
    return nullptr;
}

}  // namespace

bool MessageMapEntry::TakesMessage(UINT number) const
{
    // A registered number is 0 until registered, and 0 is WM_NULL's.
    return (kind == Kind::Message && message == number) ||
           (kind == Kind::RegisteredMessage && *registeredMessage != 0 && *registeredMessage == number);
}

bool MessageMapEntry::TakesCommand(UINT commandId, int notificationCode) const
{
    return kind == Kind::Command && id == commandId && code == notificationCode;
}

const MessageMapEntry* MessageMap::FindMessage(UINT message) const
{
    return FindEntry(this, [message](const MessageMapEntry& entry) { return entry.TakesMessage(message); });
}

const MessageMapEntry* MessageMap::FindCommand(UINT id, int code) const
{
    return FindEntry(this, [id, code](const MessageMapEntry& entry) { return entry.TakesCommand(id, code); });
}
