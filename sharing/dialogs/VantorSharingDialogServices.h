#pragma once
// What the sharing dialogs answer for the main frame: the connect dialog that the connector runs, and
// the server's users and announcements edited on the settings the server sent. app/main.cpp gives the pair to the program's services
// (SetUpperServices); removed, the frame edits nothing.

void InstallSharingDialogs();
void RemoveSharingDialogs();
