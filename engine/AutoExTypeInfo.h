#pragma once
// One of the engine's two kinds of exclusive objects: rooms (object kind 2) or equipment (3).

#include "platform/mfc/values/String.h"

struct CAutoExTypeInfo {
    int m_nID = -1;
    int m_objKind = 0;
    CString m_strName;
};
