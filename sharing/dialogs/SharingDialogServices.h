#pragma once
// What the sharing dialogs answer for the shell: the connect dialog that the installed connector runs.
// app/main.cpp gives the pair to the program's services (SetUpperServices).

void InstallSharingDialogs();
void RemoveSharingDialogs();
