#pragma once
// The keys of HKEY_CLASSES_ROOT that name the desktop's handlers, read from the desktop each time:
// - ".htm" and ".html": their default value is the class, the desktop entry of the default handler of
//   text/html (`xdg-mime query default text/html`), such as "browser.desktop".
// - "<entry>", "<entry>\shell", "<entry>\shell\open" and "<entry>\shell\open\command" for a desktop
//   entry found in the applications folders of the data folders (XDG_DATA_HOME, XDG_DATA_DIRS): the
//   command's default value is the entry's Exec line as a Windows command line, its field code for
//   files or addresses (%f, %F, %u, %U) written "%1", the others left out.
// An entry whose Exec line puts a field code inside quotes (which desktop entries must not do) or
// cannot be split has no command: the program appends the target to the command, and that would
// put the target inside another argument.

#include <optional>
#include <string>
#include <string_view>

struct DesktopKey {
    bool owned = false;   // the desktop answers the key's path: the store never holds it
    bool exists = false;  // the desktop has the key
    std::optional<std::wstring> defaultValue;
};

DesktopKey FindDesktopKey(std::wstring_view path);

// The Windows command line of a desktop entry's Exec value as the command key gives it; nullopt when
// it cannot be one.
std::optional<std::wstring> CommandLineOfExec(std::wstring_view exec);
