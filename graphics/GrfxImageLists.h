#pragma once
// The process-wide registries of icon strips: by numeric id, by source text, and every list made,
// which they own until DeleteAllImageLists. One lock guards the three, since a key text may name a
// strip that is not loaded yet from any UI thread.

#include "graphics/GrfxImageList.h"

// A registered list that has a bitmap for the current theme comes back at once; otherwise the list of
// the source, or with forceNew a new one (the source keeps naming the first), is loaded and registered.
CGrfxImageList* LoadImageList(UINT id, const CString& source, int minClass, int maxClass, int customWidth,
    int customHeight, bool mono, bool forceNew);
CGrfxImageList* FindImageList(UINT id);
CGrfxImageList* FindImageListBySource(const CString& source);
// Registers a list for a source not seen before; loads any list without a bitmap for the current theme.
CGrfxImageList* GetImageListBySource(const CString& source, int minClass, int maxClass, int customWidth,
    int customHeight);
// Each list loads its source again into the current theme's and image style's slot.
void ReloadAllImageLists();
// The program's phrases and orientations give up their icons first, so that none points into a deleted list.
void DeleteAllImageLists();

// The position of GDI+'s encoder of the MIME type (compared exactly) with its class id; -1 for none.
int GetEncoderClsid(const wchar_t* mimeType, CLSID* clsid);
