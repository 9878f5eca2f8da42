#pragma once
// Dialog templates: a dialog's size, font, styles and caption and its controls in creation order,
// in dialog units, read from the RT_DIALOG resources of the program. Styles are written as the
// layer's constants joined by '|' (or as numbers); a template with mirror-of is the right-to-left
// twin of another, its controls at mirrored x with the same ids, sizes and styles. A twin laid out
// by itself names its original with twin-of, and carries the same control ids.

#include "platform/ui/ResourceElements.h"
#include "platform/win/Resources.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

inline const LPCTSTR RT_DIALOG = MAKEINTRESOURCE(5);

// The template's face and point size make the dialog's font.
inline constexpr DWORD DS_SETFONT = 0x00000040;
inline constexpr DWORD DS_MODALFRAME = 0x00000080;
inline constexpr DWORD DS_CONTROL = 0x00000400;
inline constexpr DWORD DS_CENTER = 0x00000800;

struct DialogItemTemplate {
    int id = 0;
    std::wstring className;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text;  // only for an id that has no phrase
};

struct DialogTemplate {
    int id = 0;
    int cx = 0;
    int cy = 0;
    std::wstring face;
    int pointSize = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring caption;
    std::wstring className;  // empty: the dialog class
    int mirrorOf = 0;        // the template this one mirrors, or 0
    int twinOf = 0;          // the template this one is laid out as the twin of, or 0
    std::vector<DialogItemTemplate> items;
};

// A style text's value; nothing for a name the layer does not know.
std::optional<DWORD> ParseStyleText(std::wstring_view text);

// The template of a <dialog> element; a twin's items come from the original, which the loader
// gives and which must be no twin itself. Nothing when an attribute is missing or malformed.
using DialogTemplateLoader = std::function<std::optional<DialogTemplate>(int id)>;
std::optional<DialogTemplate> ReadDialogTemplate(const ResourceElement& element, const DialogTemplateLoader& original);

// The program's template of the name (an integer id or a text); nothing when there is none or it is
// malformed.
std::optional<DialogTemplate> LoadDialogTemplate(LPCTSTR name);
