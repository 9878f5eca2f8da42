/*
 * Links a modal dialog into the thread's stack and holds back messages until it closes. Every
 * PushModal needs its PopModal, in reverse order of opening, because each dialog restores the head
 * it found.
 */
#include "controls/BaseDialogBase.h"

#include "controls/ThreadMainWindow.h"
#include "platform/ui/messages/PostMessage.h"

namespace {

constexpr size_t kDeferredBlock = 10;

}  // namespace

CBaseDialogBase::CBaseDialogBase(CDialog* owner)
    : owner(owner)
{
}

void CBaseDialogBase::PushModal()
{
    CThreadMainWindow* const main = GetThreadMainWindow();
    if (main == nullptr)
        return;
    previous = main->GetModalDialogHead();
    main->SetModalDialogHead(this);
    m_linked = true;
}

void CBaseDialogBase::PopModal()
{
    // Posted even when the dialog was never linked; posting only queues them, so no handler runs
    // inside this loop.
    for (const DeferredMessage& deferred : m_deferred)
        ::PostMessage(deferred.window, deferred.message, deferred.wParam, deferred.lParam);
    m_deferred.clear();
    if (!m_linked)
        return;
    if (CThreadMainWindow* const main = GetThreadMainWindow())
        main->SetModalDialogHead(previous);
    previous = nullptr;
    m_linked = false;
}

void CBaseDialogBase::DeferMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Room grows by ten entries at a time.
    if (m_deferred.size() == m_deferred.capacity())
        m_deferred.reserve(m_deferred.size() + kDeferredBlock);
    m_deferred.push_back(DeferredMessage{window, message, wParam, lParam});
}
