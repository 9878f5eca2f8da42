#pragma once
// The themed scroll bars of the list cells' drop lists, their borders in the theme's line colour.

class CCtrlScrollBars;
class CWnd;

void AttachDropScrollBars(CCtrlScrollBars& bars, CWnd* list);
