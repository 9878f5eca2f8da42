#pragma once
// The control ids under which the lists register their cell controls with the grid kit; each is
// also the id of the string-table entry that names the control.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

inline constexpr UINT kListStaticControl = 20098;
inline constexpr UINT kListValueCallbackControl = 29503;
inline constexpr UINT kListEditControl = 33736;
inline constexpr UINT kListConstraintControl = 34000;
inline constexpr UINT kListCheckBoxControl = 20128;
inline constexpr UINT kListComboControl = 20136;
inline constexpr UINT kListComboCheckControl = 20133;
inline constexpr UINT kListCalendarControl = 33602;
inline constexpr UINT kListTreeControl = 20099;

inline const CString kListStaticControlName = L"Static Control";
inline const CString kListValueCallbackControlName = L"Value Callback Control";
inline const CString kListEditControlName = L"List Edit";
inline const CString kListConstraintControlName = L"Constraint Control";
inline const CString kListCheckBoxControlName = L"Check Box";
inline const CString kListComboControlName = L"Textfit Combo Box";
inline const CString kListComboCheckControlName = L"Group Combo Box";
inline const CString kListCalendarControlName = L"List Calendar";
inline const CString kListTreeControlName = L"List Tree List";
