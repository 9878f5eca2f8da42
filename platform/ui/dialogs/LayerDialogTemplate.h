#pragma once
// What the layer's dialogs share of their templates: a modal frame centred over its owner in the
// layer's font, laid out mirrored when the owner is right to left, and labels in the layer's texts.

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/dialogs/LayerTexts.h"

#include <string>

inline constexpr wchar_t kLayerDialogFace[] = L"Tahoma";
inline constexpr int kLayerDialogPointSize = 8;

// The size in dialog units.
DialogTemplate LayerDialogTemplate(HWND owner, std::wstring caption, int cx, int cy);
void AddLayerLabel(DialogTemplate& made, LayerText text, int x, int y, int cx);
