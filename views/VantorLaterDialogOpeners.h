#pragma once
// The Delete All and Move All dialogs of views/dialogs/ as the view's later dialogs; app/main.cpp
// sets them (SetVantorLaterDialogs).

#include "views/VantorLaterDialogs.h"

const CVantorLaterDialogs& GetVantorLaterDialogOpeners();
