/*
 * Keeps one pointer for the whole program to the page makers, starting at an empty record so that
 * the getter can dereference it unchecked.
 */
#include "export/PrintExpSendPage.h"

#include <atomic>

namespace {

constinit const CPrintExpSendPageMakers kNoMakers{};
std::atomic<const CPrintExpSendPageMakers*> g_makers{&kNoMakers};

}  // namespace

void SetPrintExpSendPageMakers(const CPrintExpSendPageMakers* makers)
{
    g_makers.store(makers != nullptr ? makers : &kNoMakers);
}

const CPrintExpSendPageMakers& GetPrintExpSendPageMakers()
{
    return *g_makers.load();
}
