#include "app/TitleWindow.h"

#include "app/ProgramVersion.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Monitors.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/WindowGeometry.h"
#include "platform/ui/Painting.h"
#include "platform/ui/PostMessage.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr wchar_t kTitleClass[] = L"VantorTitle";
constexpr int kTitleWidth = 480;
constexpr int kTitleHeight = 200;

void PaintTitle(HWND window)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    RECT upper = client;
    upper.bottom = (client.top + client.bottom) / 2;
    RECT lower = client;
    lower.top = upper.bottom;
    const CString version = GetProgramVersion(true);
    DrawTextW(dc, kProgramTitle, -1, &upper, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    DrawTextW(dc, version, -1, &lower, DT_CENTER | DT_TOP | DT_SINGLELINE);
    EndPaint(window, &paint);
}

LRESULT TitleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintTitle(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            PostMessage(window, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

int RunTitleWindow()
{
    WNDCLASS description;
    description.lpfnWndProc = TitleProcedure;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = kTitleClass;
    RegisterClass(&description);
    const RECT screen = PrimaryMonitor().work;
    const HWND window = CreateWindowEx(0, kTitleClass, kProgramTitle, WS_OVERLAPPEDWINDOW,
        (screen.left + screen.right - kTitleWidth) / 2, (screen.top + screen.bottom - kTitleHeight) / 2, kTitleWidth,
        kTitleHeight, nullptr, nullptr, nullptr, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}
