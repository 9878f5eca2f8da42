#pragma once
// What the layer's dialogs share of their templates: a modal frame centred over its owner in the
// layer's font, laid out mirrored when the owner is right to left.
// The templates of fixed layout are resources of the layer (resources/dialogs/<id>.xml here), under
// ids above the program's.

#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <string>

inline constexpr wchar_t kLayerDialogFace[] = L"Tahoma";
inline constexpr int kLayerDialogPointSize = 8;

// The size in dialog units.
DialogTemplate LayerDialogTemplate(HWND owner, std::wstring caption, int cx, int cy);

inline constexpr int kColorDialogTemplateId = 64512;
inline constexpr int kFontDialogTemplateId = 64513;
inline constexpr int kFileDialogTemplateId = 64514;
inline constexpr int kFolderBrowserTemplateId = 64515;

// Registers the layer's templates on the first call (made by the build).
bool RegisterLayerResources();

// The layer's template of the id, mirrored for a right-to-left owner; nothing when it is missing.
std::optional<DialogTemplate> LoadLayerDialogTemplate(HWND owner, int id);
