#pragma once
// The messages the document sends or posts to the main frames that show it, and those the frames post
// themselves; each is answered with 0.

#include "platform/ui/messages/WindowMessages.h"

// Before the contents are rebuilt: wParam an auto-reset event, lParam an int. The frame ends an open
// modal dialog or lets go of its view, stores where to show it again in the int (the view's mode in
// the high word, its page in the low word), and signals the event.
inline constexpr UINT WM_APP_REMOTE_CHANGE_APPLIED = 0xD08;
// After the rebuild, to each frame that answered: wParam what it stored.
inline constexpr UINT WM_APP_OPEN_DATABASE_AT = 0xD09;
// The document goes by another path: the frame builds its caption again.
inline constexpr UINT WM_APP_UPDATE_CAPTION = WM_USER + 5;
// A file dropped on the frame: wParam a new CVantorFileDesc, which the frame opens and deletes.
inline constexpr UINT WM_APP_OPEN_DROPPED_FILE = WM_USER + 6;
// Data files dropped on the frame: wParam a new CString of their paths joined by "|", which the frame
// hands to the import and deletes.
inline constexpr UINT WM_APP_IMPORT_DROPPED_FILE = WM_USER + 7;
// The connection to the sharing server is lost: the frame tells the user. A running engine stops and
// leaves the message queued for the frame.
inline constexpr UINT WM_APP_SHARING_CONNECTION_LOST = 6027;
// The sharing client's other reports, posted from its threads: the list of shared files arrived; a
// request was refused, wParam the server's reason made with new CString, which the frame deletes; a
// notice, wParam whether its text is not empty and lParam its flag; the announcements changed.
inline constexpr UINT WM_APP_SHARING_FILE_LIST = 6025;
inline constexpr UINT WM_APP_SHARING_REQUEST_FAILED = 6028;
inline constexpr UINT WM_APP_SHARING_NOTICE = 6030;
inline constexpr UINT WM_APP_SHARING_ANNOUNCEMENTS = 6031;
// Whoever sends them: wParam sets the frame's layout flag; wParam sets the process's exit-code flag.
inline constexpr UINT WM_APP_FRAME_LAYOUT_FLAG = 3338;
inline constexpr UINT WM_APP_REDRAW_START_AREA = 7026;
// From the sharing client's thread: wParam a text made with new CString, which the frame deletes;
// lParam's low word where it shows (0 at the File button, 1 at the connection pane, else nowhere),
// its high word for how many milliseconds (0: 4,000).
inline constexpr UINT WM_APP_SERVER_STATUS_TEXT = 0x6BC;
// The server's state changed: the frame redraws its start area.
inline constexpr UINT WM_APP_SERVER_STATUS_CHANGED = 0x6BD;
// From the sharing client, the answer to an open request: lParam 0 with wParam the file's new
// CDataContainerFile, sent from the client's thread, which the frame opens and deletes; or, posted,
// lParam -2 (the password was wrong) or -1 (the server could not read the file) with wParam the
// index of the file's start-area entry.
inline constexpr UINT WM_APP_SHARING_FILE_RECEIVED = 6026;
// Posted by the sharing client with a downloaded file: wParam a new CMemFile of its bytes, lParam a
// new CString of the local path the reply names; the frame deletes both.
inline constexpr UINT WM_APP_SHARING_REQUEST_DONE = 6029;
