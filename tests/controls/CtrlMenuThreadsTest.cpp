/*
 * Converts one menu 200 times while two threads keep changing the global map of run-time texts,
 * and expects the text of command 3922 each time.
 */
#include "controls/menu/CtrlMenu.h"

#include "controls/menu/CtrlMenuItemTexts.h"
#include "graphics/GrfxFont.h"
#include "platform/mfc/Menu.h"
#include "tests/controls/TestMenus.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(CtrlMenuThreadsTest, ARunTimeTextSurvivesWhileTwoThreadsWriteTheTexts)
{
    test::LoadMenuFixtures();
    const CString undo = L"Undo \"Move lesson\"";
    g_mapMenuItemTexts.Set(3922, undo);
    std::atomic<bool> done = false;
    // As the update handlers of two documents' threads: their own commands come and go, and the
    // shared one is set again to the same text.
    const auto handlers = [&](UINT first) {
        for (int round = 0; !done; ++round) {
            // The threads fill 40000 to 40019 and 41000 to 41019, which do not overlap; 3922 alone
            // is written by both, and neither removes it.
            for (UINT command = first; command < first + 20; ++command)
                g_mapMenuItemTexts.Set(command, L"Redo \"step\"");
            g_mapMenuItemTexts.Set(3922, undo);
            for (UINT command = first; command < first + 20; ++command)
                g_mapMenuItemTexts.Remove(command);
        }
    };
    std::vector<std::thread> threads;
    threads.emplace_back(handlers, 40000);
    threads.emplace_back(handlers, 41000);

    CMenu menu;
    test::MakeMarkerMenu(menu);
    menu.ModifyMenu(3922, MF_BYCOMMAND | MF_STRING, 3922, undo);
    // Each round has a new owner, but the menu stays, so from the second round on its items are
    // already owner-drawn.
    for (int round = 0; round < 200; ++round) {
        CCtrlMenu owner;
        owner.MakeOwnerDraw(&menu);
        ASSERT_EQ(test::MenuRecord(&menu, 3)->text, undo) << round;
    }
    done = true;
    for (std::thread& thread : threads)
        thread.join();
    // Only after both threads have ended, as either would set the text again.
    g_mapMenuItemTexts.Remove(3922);
    DeleteAllFonts();
}
