#pragma once
// Tree item handles as a Windows tree view has them: a node of a tree is its own handle, and three
// reserved values stand for the root and for the first and last insertion positions.

#include "platform/win/BaseTypes.h"

struct TREEITEM {};
using HTREEITEM = TREEITEM*;

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<LONG_PTR>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<LONG_PTR>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<LONG_PTR>(-0x0FFFE));
