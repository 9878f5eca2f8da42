#pragma once
// The texts of the layer's own dialogs, in English: the program's phrases cover its own dialogs only.

#include <string>
#include <string_view>

enum class LayerText {
    Ok,
    Cancel,
    Abort,
    Retry,
    Ignore,
    Yes,
    No,
    Error,
    Sample,
    Regular,
    Italic,
    Bold,
    BoldItalic,
    Open,
    SaveAs,
    OpenButton,
    SaveButton,
    ReplacePrompt,
    HomePlace,
    DesktopPlace,
};

std::wstring_view LayerTextOf(LayerText text);

// The text with "%1" replaced by the value.
std::wstring LayerTextWith(LayerText text, std::wstring_view value);
