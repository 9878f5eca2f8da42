#pragma once
// The system parameters that the layer answers: the primary monitor's work area, and whether combo
// boxes animate their lists, a process-wide switch that the layer's combo boxes do not look at.

#include "platform/win/BaseTypes.h"

inline constexpr UINT SPI_SETWORKAREA = 47;
inline constexpr UINT SPI_GETWORKAREA = 48;
inline constexpr UINT SPI_GETCOMBOBOXANIMATION = 0x1004;
inline constexpr UINT SPI_SETCOMBOBOXANIMATION = 0x1005;

// SPI_GETWORKAREA: a RECT in pvParam. SPI_GETCOMBOBOXANIMATION: a BOOL in pvParam.
// SPI_SETCOMBOBOXANIMATION: the new value is pvParam itself, null for FALSE. The last two words are
// not looked at. FALSE with ERROR_INVALID_PARAMETER for another action or a null place to answer in.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID pvParam, UINT winIni);
inline BOOL SystemParametersInfo(UINT action, UINT uiParam, PVOID pvParam, UINT winIni)
{
    return SystemParametersInfoW(action, uiParam, pvParam, winIni);
}
