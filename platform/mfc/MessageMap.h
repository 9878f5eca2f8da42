#pragma once
// Message maps: each class's table from messages, command ids and notification codes to its
// handlers, chained to the table of its base class. A lookup walks from the table of the object's
// most derived class towards CCmdTarget's, so a derived class's entry wins over its base's.
//
//     BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//         ON_WM_TIMER()
//         ON_MESSAGE(WM_APP_THREAD_CALL, &CMyWnd::OnThreadCall)
//         ON_COMMAND(ID_REFRESH, &CMyWnd::OnRefresh)
//         ON_UPDATE_COMMAND_UI(ID_REFRESH, &CMyWnd::OnUpdateRefresh)
//         ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, &CMyWnd::OnTabChanged)
//     END_MESSAGE_MAP()
//
// The entries of the standard messages (ON_WM_SIZE and the like) are in WindowMessageEntries.h.

#include "platform/ui/Notifications.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/win/BaseTypes.h"

#include <type_traits>

class CCmdTarget;
class CCmdUI;

// The notification codes with which OnCmdMsg is asked: a command from a menu, an accelerator or
// posted (a control's WM_COMMAND notification comes with its own code instead); a request for the
// state of a command's menu item or button, with the CCmdUI as the extra record; a WM_NOTIFY, with
// the AFX_NOTIFY as the extra record.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;
inline constexpr int CN_NOTIFY = -2;

// The extra record of CN_NOTIFY: the notification and where its handler puts the answer.
struct AFX_NOTIFY {
    LRESULT* pResult = nullptr;
    NMHDR* pNMHDR = nullptr;
};

// What an entry's handler is given.
struct MessageCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT id = 0;            // of a command, update or notification: the command's or the control's
    void* extra = nullptr;  // of an update: the CCmdUI; of a notification: the AFX_NOTIFY
};

struct MessageMapEntry {
    enum class Kind {
        End,
        Message,            // the messages from message to lastMessage
        RegisteredMessage,  // the number that RegisterWindowMessage gave at start-up
        Command,            // a command or a control's WM_COMMAND notification: code, ids
        UpdateCommand,      // a request for a command's state: ids
        Notify,             // a control's WM_NOTIFY: code, ids
        Reflected,          // a control's message that its parent gave back: messages, and the code of
                            // a WM_COMMAND or WM_NOTIFY
    };
    // TRUE when the handler took the call, with the message's answer in result.
    using Handler = BOOL (*)(CCmdTarget& target, const MessageCall& call, LRESULT& result);

    Kind kind = Kind::End;
    UINT message = 0;
    UINT lastMessage = 0;
    const UINT* registeredMessage = nullptr;
    int code = 0;
    UINT id = 0;
    UINT lastId = 0;
    Handler handler = nullptr;

    bool TakesMessage(UINT number) const;
    // kind is Command, UpdateCommand or Notify; an update's code is not compared.
    bool TakesCommand(Kind commandKind, UINT commandId, int notificationCode) const;
    bool TakesReflected(UINT number, int notificationCode) const;
};

struct MessageMap {
    const MessageMap* base;
    const MessageMapEntry* entries;  // ends with an entry of Kind::End

    // Run the handlers of the entries that take the call, from this class's table towards the
    // root's, until one takes it: TRUE then. Most handlers take every call that reaches them; one
    // of ON_NOTIFY_EX or a reflected WM_CTLCOLOR may pass it on to the entries after it.
    BOOL HandleMessage(CCmdTarget& target, const MessageCall& call, LRESULT& result) const;
    BOOL HandleCommand(MessageMapEntry::Kind kind, int code, CCmdTarget& target, const MessageCall& call) const;
    BOOL HandleReflected(int code, CCmdTarget& target, const MessageCall& call, LRESULT& result) const;
    // The first entry that would be offered the command; null when none would.
    const MessageMapEntry* FindCommand(MessageMapEntry::Kind kind, UINT id, int code) const;
};

// A handler's answer as the message's result: 0 for none, handles and pointers as their value.
template <class Handle>
LRESULT MessageAnswer(Handle handle)
{
    using Answer = std::invoke_result_t<Handle>;
    if constexpr (std::is_void_v<Answer>) {
        handle();
        return 0;
    } else if constexpr (std::is_pointer_v<Answer>) {
        return reinterpret_cast<LRESULT>(handle());
    } else {
        return static_cast<LRESULT>(handle());
    }
}

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const MessageMap* GetThisMessageMap();     \
    const MessageMap* GetMessageMap() const override;

// The handlers are lambdas inside a member function, so they may call protected and private members.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static constexpr MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                   \
    MessageMapEntry{}};                                                     \
    static const MessageMap map{TheBaseClass::GetThisMessageMap(), entries}; \
    return &map;                                                            \
    }

#define MESSAGE_MAP_HANDLER(...)                                                                                 \
    [](CCmdTarget& target, [[maybe_unused]] const MessageCall& call, [[maybe_unused]] LRESULT& result) -> BOOL { \
        [[maybe_unused]] ThisClass& self = static_cast<ThisClass&>(target);                                      \
        [[maybe_unused]] const WPARAM wParam = call.wParam;                                                      \
        [[maybe_unused]] const LPARAM lParam = call.lParam;                                                      \
        __VA_ARGS__;                                                                                             \
    }

// The messages from first to last, answered with the value of the expression.
#define MESSAGE_MAP_MESSAGES(first, last, answer)                                            \
    MessageMapEntry{.kind = MessageMapEntry::Kind::Message, .message = (first), .lastMessage = (last), \
        .handler = MESSAGE_MAP_HANDLER(result = MessageAnswer([&] { return answer; }); return TRUE)},

// LRESULT handler(WPARAM, LPARAM)
#define ON_MESSAGE(messageNumber, memberFunction) \
    MESSAGE_MAP_MESSAGES(messageNumber, messageNumber, (self.*(memberFunction))(wParam, lParam))

// The same for a message number held in a variable that RegisterWindowMessage filled.
#define ON_REGISTERED_MESSAGE(messageVariable, memberFunction)                                         \
    MessageMapEntry{.kind = MessageMapEntry::Kind::RegisteredMessage, .registeredMessage = &(messageVariable), \
        .handler = MESSAGE_MAP_HANDLER(result = (self.*(memberFunction))(wParam, lParam); return TRUE)},

// The ids from first to last, of the entry kind and notification code, handled by the statements.
#define MESSAGE_MAP_COMMANDS(entryKind, notificationCode, first, last, ...)                         \
    MessageMapEntry{.kind = MessageMapEntry::Kind::entryKind, .code = (notificationCode), .id = (first), \
        .lastId = (last), .handler = MESSAGE_MAP_HANDLER(__VA_ARGS__)},

// void handler(): a command of the id, or a notification of the code from the control of the id.
#define ON_CONTROL(notificationCode, commandId, memberFunction) \
    MESSAGE_MAP_COMMANDS(Command, notificationCode, commandId, commandId, (self.*(memberFunction))(); return TRUE)
#define ON_COMMAND(commandId, memberFunction) ON_CONTROL(CN_COMMAND, commandId, memberFunction)
#define ON_BN_CLICKED(controlId, memberFunction) ON_CONTROL(BN_CLICKED, controlId, memberFunction)
#define ON_EN_CHANGE(controlId, memberFunction) ON_CONTROL(EN_CHANGE, controlId, memberFunction)
#define ON_CBN_SELCHANGE(controlId, memberFunction) ON_CONTROL(CBN_SELCHANGE, controlId, memberFunction)
// void handler(UINT id): the commands from the first id to the last.
#define ON_COMMAND_RANGE(firstId, lastId, memberFunction) \
    MESSAGE_MAP_COMMANDS(Command, CN_COMMAND, firstId, lastId, (self.*(memberFunction))(call.id); return TRUE)

// void handler(CCmdUI*): sets the state of the command's menu item or button; the id is the
// CCmdUI's m_nID.
#define ON_UPDATE_COMMAND_UI_RANGE(firstId, lastId, memberFunction)                   \
    MESSAGE_MAP_COMMANDS(UpdateCommand, CN_UPDATE_COMMAND_UI, firstId, lastId,        \
        (self.*(memberFunction))(static_cast<CCmdUI*>(call.extra)); return TRUE)
#define ON_UPDATE_COMMAND_UI(commandId, memberFunction) \
    ON_UPDATE_COMMAND_UI_RANGE(commandId, commandId, memberFunction)

// void handler(NMHDR*, LRESULT* result): a WM_NOTIFY of the code from the control of the id; the
// _RANGE form's handler takes the control's id first; the _EX form's handler answers whether it
// handled the notification, and the entries after it are offered one that it did not.
#define MESSAGE_MAP_NOTIFY(notificationCode, firstId, lastId, ...)                                            \
    MESSAGE_MAP_COMMANDS(Notify, static_cast<int>(notificationCode), firstId, lastId,                        \
        [[maybe_unused]] const AFX_NOTIFY& notify = *static_cast<const AFX_NOTIFY*>(call.extra); __VA_ARGS__)
#define ON_NOTIFY(notificationCode, controlId, memberFunction) \
    MESSAGE_MAP_NOTIFY(notificationCode, controlId, controlId,  \
        (self.*(memberFunction))(notify.pNMHDR, notify.pResult); return TRUE)
#define ON_NOTIFY_RANGE(notificationCode, firstId, lastId, memberFunction) \
    MESSAGE_MAP_NOTIFY(notificationCode, firstId, lastId,                  \
        (self.*(memberFunction))(call.id, notify.pNMHDR, notify.pResult); return TRUE)
#define ON_NOTIFY_EX(notificationCode, controlId, memberFunction) \
    MESSAGE_MAP_NOTIFY(notificationCode, controlId, controlId,     \
        return (self.*(memberFunction))(call.id, notify.pNMHDR, notify.pResult))
#define ON_NOTIFY_EX_RANGE(notificationCode, firstId, lastId, memberFunction) \
    MESSAGE_MAP_NOTIFY(notificationCode, firstId, lastId,                     \
        return (self.*(memberFunction))(call.id, notify.pNMHDR, notify.pResult))

// A control's own handling of the messages it sends its parent, which the parent gives back to it
// before its own entries (CWnd::OnChildNotify).
#define MESSAGE_MAP_REFLECTED(first, last, notificationCode, ...)                                       \
    MessageMapEntry{.kind = MessageMapEntry::Kind::Reflected, .message = (first), .lastMessage = (last), \
        .code = static_cast<int>(notificationCode), .handler = MESSAGE_MAP_HANDLER(__VA_ARGS__)},
// void handler(): the control's WM_COMMAND notification of the code.
#define ON_CONTROL_REFLECT(notificationCode, memberFunction) \
    MESSAGE_MAP_REFLECTED(WM_COMMAND, WM_COMMAND, notificationCode, (self.*(memberFunction))(); return TRUE)
// void handler(NMHDR*, LRESULT* result): the control's WM_NOTIFY of the code.
#define ON_NOTIFY_REFLECT(notificationCode, memberFunction) \
    MESSAGE_MAP_REFLECTED(WM_NOTIFY, WM_NOTIFY, notificationCode, \
        (self.*(memberFunction))(reinterpret_cast<NMHDR*>(lParam), &result); return TRUE)
