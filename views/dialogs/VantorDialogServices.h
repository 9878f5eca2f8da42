#pragma once
// What the dialogs answer for the shell: the message box behind ShowMessageDlg, the password and
// file-name questions, and the main frame's new-file form. app/main.cpp gives the pair to the
// program's services (SetUpperServices); once removed, ShowMessageDlg falls back to the layer's box.

void InstallVantorDialogs();
void RemoveVantorDialogs();
