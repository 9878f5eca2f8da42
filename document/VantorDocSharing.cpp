#include "document/VantorDoc.h"

#include "document/VantorRemoteConnection.h"

bool CVantorDoc::IsSharedWritable()
{
    return false;
}

void CVantorDoc::SendListSort(int /*kind*/, int /*propId*/, bool /*ascending*/, int /*subPropId*/)
{
}

bool CVantorDoc::SetAutomaticOwner(bool /*start*/, const RECT& /*rect*/)
{
    return true;
}

void CVantorDoc::ReceiveDocument(CDataContainerFile& /*received*/)
{
}
