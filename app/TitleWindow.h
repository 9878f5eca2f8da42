#pragma once
// Until the application shell makes its main frame: one window on the display, titled with the
// program's title, that shows the title and the version and closes on WM_CLOSE or Esc.

// Shows the window and runs the message loop until it has closed; returns the exit code.
int RunTitleWindow();
