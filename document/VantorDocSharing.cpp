#include "document/VantorDoc.h"

#include "document/VantorRemoteConnection.h"
#include "vocabulary/PhraseLookup.h"

#include <memory>

namespace {

constexpr UINT kSharedWritableCommand = 282;
constexpr UINT kAutomaticDepthPhrase = 3433;

}  // namespace

bool CVantorDoc::IsSharedWritable()
{
    return IsCommandEnabled(kSharedWritableCommand);
}

void CVantorDoc::SendListSort(int kind, int propId, bool ascending, int subPropId)
{
    CVantorRemoteConnection* client = GetThreadMainWnd() != nullptr ? GetCurrentSharingClient() : nullptr;
    if (client != nullptr)
        client->SendListSort(kind, propId, ascending, subPropId);
}

bool CVantorDoc::SetAutomaticOwner(bool start, const RECT& rect)
{
    CVantorRemoteConnection* client = GetCurrentSharingClient();
    if (!start) {
        // Whoever set the reservation, releasing it without a sharing client clears it.
        if (client != nullptr)
            client->SendText(CVantorRemoteConnection::kMessageAutomaticEnd, CString());
        else
            m_UndoDocument.SetAutomaticOwner(0);
        return true;
    }
    // Only an application thread can be named the holder: a reservation of nobody would reserve nothing.
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    if (thread == nullptr || !m_Undo.BeginDepth(GetPhrase(kAutomaticDepthPhrase), true, rect))
        return false;
    if (client != nullptr)
        client->SendText(CVantorRemoteConnection::kMessageAutomaticStart, CString());
    else
        m_UndoDocument.SetAutomaticOwner(thread->GetThreadId());
    m_Undo.EndDepth();
    return true;
}

void CVantorDoc::ReceiveDocument(CDataContainerFile& received)
{
    // A reload inside an open depth would take the journal from under its open step.
    auto file = std::make_shared<CDataContainerFile>();
    received.CopyTo(*file);
    m_Undo.RunOutsideDepths([this, file] { return ReloadFromReceived(*file); });
}

bool CVantorDoc::ReloadFromReceived(CDataContainerFile& received)
{
    if (!m_Undo.BeginDepth(CString(), false, RECT{}))
        return false;
    LoadRemoteFile(received);
    ReloadFromContainer();
    m_Undo.EndDepth();
    return true;
}
