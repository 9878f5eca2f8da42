#pragma once
// The texts of the layer's own dialogs, in English: the program's phrases cover its own dialogs only.

#include <string_view>

// The font that the layer's dialogs show their texts in.
inline constexpr wchar_t kLayerDialogFace[] = L"Tahoma";
inline constexpr int kLayerDialogPointSize = 8;

enum class LayerText {
    Ok,
    Cancel,
    Abort,
    Retry,
    Ignore,
    Yes,
    No,
    Error,
    Colour,
    BasicColours,
    CustomColours,
    Red,
    Green,
    Blue,
    AddToCustomColours,
};

std::wstring_view LayerTextOf(LayerText text);
