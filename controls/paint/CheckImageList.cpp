/*
 * Looks the id up before loading, so a list already registered is returned as it is.
 */
#include "controls/paint/CheckImageList.h"

#include "graphics/GrfxImageLists.h"

CGrfxImageList* GetCheckImageList()
{
    if (CGrfxImageList* const registered = FindImageList(kCheckImageListId))
        return registered;
    return LoadImageList(kCheckImageListId, L"Icons\\Checks.png", 1, 1, 0, 0, false, false);
}
