#pragma once
// Helpers of the dialog, menu and accelerator tests: the files of tests/data/dialogs, menus and
// accelerators registered as the program's resources, and the probe class that the templates' controls are made of. Probes log
// their messages, with the dialog procedures', into one log, answer WM_GETDLGCODE with the
// code that a test gives them, and keep the check that BM_SETCHECK gives them, as check boxes do.

#include "platform/ui/ResourceElements.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <string_view>
#include <vector>

inline constexpr wchar_t kDialogProbeClass[] = L"VantorDialogProbe";

struct DialogLogEntry {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Once per process: every file of those folders under the id of its name, and the probe class.
void RegisterResourceFixtures();

// The log that probes and LoggingDialogProcedure write; the tests run on one thread.
std::vector<DialogLogEntry>& DialogLog();
void SetProbeDialogCode(HWND probe, LRESULT code);

// The elements of a resource written out in a test.
std::optional<ResourceElement> ElementsOfText(std::string_view text);
