#pragma once
// The record filter that the program plays its rich-edit metafiles with: text without its opaque
// option, and no background colours, so that the text stands on whatever the page holds.

#include "platform/gdi/EnhMetaFile.h"

int WithoutBackgrounds(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM);
