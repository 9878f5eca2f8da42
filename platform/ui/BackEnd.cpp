#include "platform/ui/BackEnd.h"

#include "platform/ui/HeadlessBackEnd.h"

BackEnd& BackEnd::Current()
{
    // Never destroyed: threads that outlive main may still end their windows.
    static BackEnd* const backEnd = new HeadlessBackEnd;
    return *backEnd;
}
