#include "platform/mfc/CmdTarget.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"

#include <utility>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

// The entries that the code asks and the code that they are compared with: a notification's
// own code is in its record.
std::pair<MessageMapEntry::Kind, int> CommandEntries(int code, const void* extra)
{
    switch (code) {
    case CN_UPDATE_COMMAND_UI: return {MessageMapEntry::Kind::UpdateCommand, code};
    case CN_NOTIFY:
        return {MessageMapEntry::Kind::Notify, static_cast<int>(static_cast<const AFX_NOTIFY*>(extra)->pNMHDR->code)};
    default: return {MessageMapEntry::Kind::Command, code};
    }
}

}  // namespace

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {MessageMapEntry{}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The handlers of both read their record; a query for an update handler needs none.
    if (extra == nullptr && (code == CN_NOTIFY || (code == CN_UPDATE_COMMAND_UI && handlerInfo == nullptr)))
        return FALSE;
    const auto [kind, entryCode] = CommandEntries(code, extra);
    if (handlerInfo != nullptr) {
        if (GetMessageMap()->FindCommand(kind, id, entryCode) == nullptr)
            return FALSE;
        handlerInfo->pTarget = this;
        return TRUE;
    }
    if (!GetMessageMap()->HandleCommand(kind, entryCode, *this, MessageCall{.id = id, .extra = extra}))
        return FALSE;
    if (code == CN_UPDATE_COMMAND_UI)
        return !std::exchange(static_cast<CCmdUI*>(extra)->m_bContinueRouting, FALSE);
    return TRUE;
}

void CCmdTarget::BeginWaitCursor()
{
    DoApplicationWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    DoApplicationWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    DoApplicationWaitCursor(0);
}
