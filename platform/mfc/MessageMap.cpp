/*
 * Finds the table entry that fits a message, command or reflected notification and runs its
 * handler. The public lookups differ only in the test they hand to one shared walk, which goes
 * through a class's entries in order and then its base's. FindCommand uses the same walk but runs
 * no handler.
 */
#include "platform/mfc/MessageMap.h"

namespace {

// Offers the entries to the visitor, from the map's own towards the root's, until it answers true.
template <class Visit>
bool VisitEntries(const MessageMap* map, Visit visit)
{
    for (; map != nullptr; map = map->base) {
        for (const MessageMapEntry* entry = map->entries; entry->kind != MessageMapEntry::Kind::End; ++entry) {
            if (visit(*entry))
                return true;
        }
    }
    return false;
}

template <class Takes>
BOOL HandleTaken(const MessageMap* map, Takes takes, CCmdTarget& target, const MessageCall& call, LRESULT& result)
{
    // The test guards the handler, which runs only for a fitting entry; its FALSE lets the walk go
    // on to later entries and base tables.
    return VisitEntries(map, [&](const MessageMapEntry& entry) {
        return takes(entry) && entry.handler(target, call, result);
    });
}

bool IsNotificationMessage(UINT message)
{
    return message == WM_COMMAND || message == WM_NOTIFY;
}

}  // namespace

bool MessageMapEntry::TakesMessage(UINT number) const
{
    // A registered number is 0 until registered, and 0 is WM_NULL's.
    return (kind == Kind::Message && message <= number && number <= lastMessage) ||
           (kind == Kind::RegisteredMessage && *registeredMessage != 0 && *registeredMessage == number);
}

bool MessageMapEntry::TakesCommand(Kind commandKind, UINT commandId, int notificationCode) const
{
    // Both range ends count: ids 100 to 105 take 105 but not 106. Comparing the kind keeps a
    // command apart from an update request for the same id.
    return kind == commandKind && id <= commandId && commandId <= lastId &&
           (kind == Kind::UpdateCommand || code == notificationCode);
}

bool MessageMapEntry::TakesReflected(UINT number, int notificationCode) const
{
    // Other messages, such as a reflected WM_CTLCOLOR, carry no notification code, so theirs is
    // ignored.
    return kind == Kind::Reflected && message <= number && number <= lastMessage &&
           (!IsNotificationMessage(number) || code == notificationCode);
}

BOOL MessageMap::HandleMessage(CCmdTarget& target, const MessageCall& call, LRESULT& result) const
{
    return HandleTaken(
        this, [&](const MessageMapEntry& entry) { return entry.TakesMessage(call.message); }, target, call, result);
}

BOOL MessageMap::HandleCommand(MessageMapEntry::Kind kind, int code, CCmdTarget& target, const MessageCall& call) const
{
    // Only TRUE or FALSE goes back to the caller; a WM_NOTIFY handler answers through the pResult
    // of its AFX_NOTIFY instead.
    LRESULT unused = 0;
    return HandleTaken(
        this, [&](const MessageMapEntry& entry) { return entry.TakesCommand(kind, call.id, code); }, target, call,
        unused);
}

BOOL MessageMap::HandleReflected(int code, CCmdTarget& target, const MessageCall& call, LRESULT& result) const
{
    return HandleTaken(
        this, [&](const MessageMapEntry& entry) { return entry.TakesReflected(call.message, code); }, target, call,
        result);
}

const MessageMapEntry* MessageMap::FindCommand(MessageMapEntry::Kind kind, UINT id, int code) const
{
    const MessageMapEntry* found = nullptr;
    VisitEntries(this, [&](const MessageMapEntry& entry) {
        if (entry.TakesCommand(kind, id, code))
            found = &entry;
        // Stops at the first match, so a derived class's entry hides its base's.
        return found != nullptr;
    });
    return found;
}
