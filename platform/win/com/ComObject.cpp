#include "platform/win/com/ComObject.h"

namespace {

std::atomic<std::size_t> g_comObjectsInUse = 0;

}  // namespace

std::size_t ComObjectsInUse()
{
    return g_comObjectsInUse;
}

LiveComObject::LiveComObject()
{
    ++g_comObjectsInUse;
}

LiveComObject::~LiveComObject()
{
    --g_comObjectsInUse;
}
