#pragma once
// Icon texts: how vocabularies write the icons of phrases and orientations. The source under which an
// icon strip is registered, then ":" and the index of each image in it ("Icons\Time.png:18:16" is two
// images of one strip). The strips are found through the graphics layer (LangGraphics.h).

#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

#include <optional>
#include <vector>

// The images of the text, in size class 2; an index that is not a number reads as 0, and a source
// alone gives no images. Nothing when the source names no strip.
std::optional<std::vector<CGrfxImage>> ImagesFromIconText(const CString& iconText);

// Every index is written after the source of the first image's strip, also when a later image belongs to
// another strip; empty when there is no image or the first has no strip.
CString IconTextFromImages(const std::vector<CGrfxImage>& images);
