/*
 * Goes from the calling thread to its connection and then its client, giving null at the first one
 * absent.
 */
#include "document/VantorRemoteConnection.h"

#include "document/VantorAppThread.h"

CVantorRemoteConnection* GetCurrentSharingClient()
{
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    CVantorThreadConnection* connection = thread != nullptr ? thread->GetConnection() : nullptr;
    return connection != nullptr ? connection->GetSharingClient() : nullptr;
}
