// What the platform's seams answer before anything installs them: each default once. The wait
// observer has none to call: the first message queue installs the watchdog for the process's life.

#include "platform/ui/dialogs/DialogPhrases.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/win/TickCount.h"

#include "tests/support/SeamDefaultCases.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformSeamDefaults, EachSeamAnswersSafelyBeforeItIsInstalled)
{
    test::ExpectSafeDefaults({
        {"the message clock",
         [] {
             const DWORD before = GetTickCount();
             return MessageClock::Ticks() - before < 1000;
         }},
        {"the dialogs' phrases", [] { return DialogItemText(3433, L"Template") == L"Template"; }},
    });
}

}  // namespace
