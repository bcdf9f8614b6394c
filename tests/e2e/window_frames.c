/* Under Wine the window manager draws a frame of its own round each
 * program window, and Windows' frame, the one the program lays itself out
 * for, is not to be seen from X.  This asks the system: for each visible
 * top-level window, its client area on the screen and the frame the system
 * draws round it (the desktop's composed bounds where there are some, else
 * the window's own rectangle), all in device pixels, one window a line:
 *     <client x> <client y> <client width> <client height> <left> <top> <right> <bottom>
 */
#include <windows.h>
#include <dwmapi.h>
#include <stdio.h>

static BOOL CALLBACK report(HWND window, LPARAM unused)
{
    (void)unused;
    RECT outer, client;
    POINT origin = {0, 0};
    if (!IsWindowVisible(window) || GetAncestor(window, GA_ROOT) != window)
        return TRUE;
    if (FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer))
        && !GetWindowRect(window, &outer))
        return TRUE;
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin))
        return TRUE;
    printf("%ld %ld %ld %ld %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom, origin.x - outer.left,
           origin.y - outer.top, outer.right - (origin.x + client.right), outer.bottom - (origin.y + client.bottom));
    return TRUE;
}

int main(void)
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    EnumWindows(report, 0);
    return 0;
}
