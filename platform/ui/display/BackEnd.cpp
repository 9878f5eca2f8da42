/*
 * Chooses the process's back end from the environment once and holds the in-process clipboard that
 * a back end has unless it overrides it. Setting and getting the text take the same lock, so both
 * work from any thread.
 */
#include "platform/ui/display/BackEnd.h"

#include "platform/ui/display/HeadlessBackEnd.h"
#include "platform/ui/x11/X11BackEnd.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

BackEnd& BackEnd::Current()
{
    // Never destroyed: threads that outlive main may still end their windows.
    static BackEnd* const backEnd = [] {
        // Runs once even when several threads ask first, as the language guards a local static's
        // initialisation; the others wait for it.
        try {
            return FromEnvironment().release();
        } catch (const std::runtime_error& error) {
            std::fprintf(stderr, "%s\n", error.what());
            std::exit(EXIT_FAILURE);
        }
    }();
    return *backEnd;
}

std::unique_ptr<BackEnd> BackEnd::FromEnvironment()
{
    const char* const asked = std::getenv("VANTOR_UI");
    // An unset variable and an empty one count the same: no choice was made.
    const std::string_view choice = asked ? asked : "";
    if (choice == "headless")
        return std::make_unique<HeadlessBackEnd>();
    if (!choice.empty() && choice != "x11")
        throw std::runtime_error("VANTOR_UI is \"" + std::string(choice) + "\": it may be headless or x11.");
    const char* const display = std::getenv("DISPLAY");
    // A failed connection is not an error yet. It falls through to the headless back end when
    // nothing was asked for, and to the exception when x11 was.
    if (display && *display) {
        if (auto x11 = X11BackEnd::Connect(display))
            return x11;
    }
    if (choice.empty())
        return std::make_unique<HeadlessBackEnd>();
    throw std::runtime_error(display && *display
                                 ? "VANTOR_UI=x11, but the display that DISPLAY names (" + std::string(display)
                                       + ") takes no connection."
                                 : std::string("VANTOR_UI=x11, but DISPLAY names no display."));
}

bool BackEnd::LeavesOut(HWND)
{
    return false;
}

bool BackEnd::SomeoneAnswers()
{
    return true;
}

void BackEnd::SetClipboardText(std::optional<std::string> text)
{
    const std::lock_guard guard(m_clipboardLock);
    m_clipboardText = std::move(text);
}

std::optional<std::string> BackEnd::GetClipboardText()
{
    const std::lock_guard guard(m_clipboardLock);
    // Returns a copy made under the lock, so a later change does not touch it.
    return m_clipboardText;
}

bool BackEnd::HasClipboardText()
{
    return GetClipboardText().has_value();
}
