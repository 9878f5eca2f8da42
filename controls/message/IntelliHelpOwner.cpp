/*
 * Defaults for an owner that overrides nothing: commands and hovers are ignored, and closing is
 * allowed.
 */
#include "controls/message/IntelliHelpOwner.h"

void CIntelliHelpOwner::OnHelpCommand(CIntelliHelpView*, int)
{
}

void CIntelliHelpOwner::OnHelpHover(CIntelliHelpView*, int)
{
}

bool CIntelliHelpOwner::OnHelpClosing(CIntelliHelpView*, int)
{
    return true;
}
