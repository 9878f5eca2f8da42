#pragma once
// Message maps: each class's table from messages, command ids and notification codes to its
// handlers, chained to the table of its base class. A lookup walks from the table of the object's
// most derived class towards CCmdTarget's, so a derived class's entry wins over its base's.
//
//     BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//         ON_WM_TIMER()
//         ON_MESSAGE(WM_APP_THREAD_CALL, &CMyWnd::OnThreadCall)
//         ON_COMMAND(ID_REFRESH, &CMyWnd::OnRefresh)
//     END_MESSAGE_MAP()

#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/win/BaseTypes.h"

class CCmdTarget;

// The notification code of a command that comes from a menu or is posted as a command.
inline constexpr int CN_COMMAND = 0;

struct MessageMapEntry {
    enum class Kind { End, Message, RegisteredMessage, Command };
    using Handler = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

    Kind kind = Kind::End;
    UINT message = 0;
    const UINT* registeredMessage = nullptr;  // numbered by RegisterWindowMessage at start-up
    int code = 0;
    UINT id = 0;
    Handler handler = nullptr;

    bool TakesMessage(UINT number) const;
    bool TakesCommand(UINT commandId, int notificationCode) const;
};

struct MessageMap {
    const MessageMap* base;
    const MessageMapEntry* entries;  // ends with an entry of Kind::End

    // The first entry, from this class's table towards the root's, that takes the message; null
    // when none does.
    const MessageMapEntry* FindMessage(UINT message) const;
    const MessageMapEntry* FindCommand(UINT id, int code) const;
};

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

#define MESSAGE_MAP_HANDLER(...)                                                                     \
    [](CCmdTarget& target, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam) -> LRESULT { \
        [[maybe_unused]] ThisClass& self = static_cast<ThisClass&>(target);                          \
        __VA_ARGS__;                                                                                 \
    }

// LRESULT handler(WPARAM, LPARAM)
#define ON_MESSAGE(messageNumber, memberFunction)                                  \
    MessageMapEntry{MessageMapEntry::Kind::Message, messageNumber, nullptr, 0, 0, \
        MESSAGE_MAP_HANDLER(return (self.*(memberFunction))(wParam, lParam))},

// The same for a message number held in a variable that RegisterWindowMessage filled.
#define ON_REGISTERED_MESSAGE(messageVariable, memberFunction)                        \
    MessageMapEntry{MessageMapEntry::Kind::RegisteredMessage, 0, &(messageVariable), 0, 0, \
        MESSAGE_MAP_HANDLER(return (self.*(memberFunction))(wParam, lParam))},

// void handler(): a command of the id, or a notification of the code from the control of the id.
#define ON_CONTROL(notificationCode, commandId, memberFunction)                                   \
    MessageMapEntry{MessageMapEntry::Kind::Command, WM_COMMAND, nullptr, notificationCode, commandId, \
        MESSAGE_MAP_HANDLER((self.*(memberFunction))(); return 0)},
#define ON_COMMAND(commandId, memberFunction) ON_CONTROL(CN_COMMAND, commandId, memberFunction)

// The standard messages go to the handlers of fixed names that CWnd declares.
#define ON_WM_CREATE()                                                        \
    MessageMapEntry{MessageMapEntry::Kind::Message, WM_CREATE, nullptr, 0, 0, \
        MESSAGE_MAP_HANDLER(return self.OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam)))},
#define ON_WM_DESTROY()                                                        \
    MessageMapEntry{MessageMapEntry::Kind::Message, WM_DESTROY, nullptr, 0, 0, \
        MESSAGE_MAP_HANDLER(self.OnDestroy(); return 0)},
#define ON_WM_TIMER()                                                        \
    MessageMapEntry{MessageMapEntry::Kind::Message, WM_TIMER, nullptr, 0, 0, \
        MESSAGE_MAP_HANDLER(self.OnTimer(static_cast<UINT_PTR>(wParam)); return 0)},
