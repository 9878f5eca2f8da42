#pragma once
// One picture of many dialog templates, each drawn as its frame with its controls' rectangles and the
// texts they show, under a caption that names it: how a change to the templates is looked over.

#include "platform/gdi/pixels/PixelImage.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <functional>
#include <string>
#include <vector>

struct ContactSheetEntry {
    std::wstring caption;
    DialogTemplate made;
};

// The text a control of the id shows; the template's own text where it gives none.
using ContactSheetText = std::function<std::wstring(int id)>;

// The entries in rows as wide as the sheet allows, in their order.
PixelImage DrawContactSheet(const std::vector<ContactSheetEntry>& entries, const ContactSheetText& textOf);
