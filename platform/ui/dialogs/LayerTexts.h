#pragma once
// The texts of the layer's own dialogs, in English: the program's phrases cover its own dialogs only.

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
};

std::wstring_view LayerTextOf(LayerText text);
