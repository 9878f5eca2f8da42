#include "platform/mfc/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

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

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void*, AFX_CMDHANDLERINFO* handlerInfo)
{
    const MessageMapEntry* const entry = GetMessageMap()->FindCommand(id, code);
    if (entry == nullptr)
        return FALSE;
    if (handlerInfo != nullptr)
        handlerInfo->pTarget = this;
    else
        entry->handler(*this, 0, 0);
    return TRUE;
}
