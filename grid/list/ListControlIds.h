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
inline constexpr UINT kListViolationControl = 20097;
inline constexpr UINT kListIconControl = 20134;
inline constexpr UINT kListImageControl = 20137;
inline constexpr UINT kListTriangleControl = 20138;
inline constexpr UINT kListStateControl = 20146;
inline constexpr UINT kListMultiLineControl = 20147;
inline constexpr UINT kListEmojiControl = 20148;
inline constexpr UINT kListChangesControl = 22038;
inline constexpr UINT kListConflictsControl = 22039;
inline constexpr UINT kListColorControl = 29504;

inline const CString kListStaticControlName = L"Static Control";
inline const CString kListValueCallbackControlName = L"Value Callback Control";
inline const CString kListEditControlName = L"List Edit";
inline const CString kListConstraintControlName = L"Constraint Control";
inline const CString kListCheckBoxControlName = L"Check Box";
inline const CString kListComboControlName = L"Textfit Combo Box";
inline const CString kListComboCheckControlName = L"Group Combo Box";
inline const CString kListCalendarControlName = L"List Calendar";
inline const CString kListTreeControlName = L"List Tree List";
inline const CString kListViolationControlName = L"Violation Control";
inline const CString kListIconControlName = L"Icon Static Control";
inline const CString kListImageControlName = L"Image Static Control";
inline const CString kListTriangleControlName = L"Triangle Static Control";
inline const CString kListStateControlName = L"State Static Control";
inline const CString kListMultiLineControlName = L"Multiline Static Control";
inline const CString kListEmojiControlName = L"Emoji Static Control";
inline const CString kListChangesControlName = L"Changes Static Control";
inline const CString kListConflictsControlName = L"Conflicts Static Control";
inline const CString kListColorControlName = L"Color Control";
