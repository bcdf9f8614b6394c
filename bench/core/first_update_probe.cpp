/* Times what the student sees: the first screen update inside a program's
 * window, as the X server's Damage extension reports it.
 *
 *   first_update_probe start -- <program> [args...]
 *       milliseconds from exec to the first update of any window of the
 *       program (a window whose _NET_WM_PID is the child's).
 *   first_update_probe chooser <entry> -- <program> [args...]
 *       starts the program, clicks "进入游戏", opens the level chooser, goes
 *       to <entry> with Home and the arrow keys and presses Return; prints the
 *       milliseconds from that key press to the first update of the player
 *       area (client 8,24 833 x 665 of the game window).
 *       After <entry>, "again" first picks it and another entry, so the
 *       pick timed is its second load; "mouse" takes it with a click on its
 *       row of the open list instead of Return (timed from the click).
 *   first_update_probe match -- <program> [args...]
 *       picks entry 1 (the match), rests the pointer on its start button
 *       and clicks it; prints the milliseconds from the click to the first
 *       update of the whole stage.
 *   first_update_probe key -- <program> [args...]
 *       starts the program, presses Return over its window and prints the
 *       milliseconds to the window's next update (the yardstick).
 *   first_update_probe contents -- <program> [args...]
 *       milliseconds from exec to the first update after which the window
 *       shows more than one colour: its contents, not a frame or a clear.
 *
 * Under QT_SCALE_FACTOR the places clicked are the design's at that factor.
 *
 * The child is killed afterwards.  Prints one number, in milliseconds.
 */
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <poll.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

static xcb_connection_t* c;
static xcb_window_t root;
static uint8_t damageEvent;
static pid_t child;
static xcb_atom_t pidAtom;
static double factor = 1; /* QT_SCALE_FACTOR: device pixels per design pixel */

static int at(double designPixels)
{
    return (int)(designPixels * factor + 0.5);
}

#define MAX_WINDOWS 256
static struct {
    xcb_window_t window;
    int ours; /* -1 unknown, 0 no, 1 the child's */
} windows[MAX_WINDOWS];
static int windowCount;

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void die(const char* why)
{
    fprintf(stderr, "first_update_probe: %s\n", why);
    if (child > 0)
        kill(child, SIGKILL);
    exit(2);
}

static xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), NULL);
    if (!r)
        die("no atom");
    xcb_atom_t a = r->atom;
    free(r);
    return a;
}

static void watch(xcb_window_t w)
{
    if (windowCount == MAX_WINDOWS)
        return;
    windows[windowCount].window = w;
    windows[windowCount].ours = -1;
    ++windowCount;
    xcb_damage_create(c, xcb_generate_id(c), w, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(c);
}

static int isOurs(xcb_window_t w)
{
    for (int i = 0; i < windowCount; ++i) {
        if (windows[i].window != w)
            continue;
        if (windows[i].ours < 0) {
            xcb_get_property_reply_t* r =
                xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), NULL);
            if (!r)
                return 0;
            if (xcb_get_property_value_length(r) == 4)
                windows[i].ours = *(uint32_t*)xcb_get_property_value(r) == (uint32_t)child;
            free(r);
            if (windows[i].ours < 0)
                return 0; /* not set yet: ask again next time */
        }
        return windows[i].ours;
    }
    return 0;
}

/* The next event, or NULL after `timeoutMs`. */
static xcb_generic_event_t* nextEvent(double timeoutMs)
{
    double end = nowMs() + timeoutMs;
    for (;;) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (e)
            return e;
        if (xcb_connection_has_error(c))
            die("the X connection broke");
        double left = end - nowMs();
        if (left <= 0)
            return NULL;
        struct pollfd p = {xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, (int)left + 1);
    }
}

struct Update {
    xcb_window_t window;
    int x, y, w, h;
    double atMs;
};

/* Waits for an update of one of the child's windows; 0 on timeout. */
static int nextUpdate(struct Update* u, double timeoutMs)
{
    double end = nowMs() + timeoutMs;
    for (;;) {
        xcb_generic_event_t* e = nextEvent(end - nowMs());
        if (!e)
            return 0;
        double at = nowMs();
        uint8_t type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            watch(((xcb_create_notify_event_t*)e)->window);
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
            xcb_damage_notify_event_t* d = (xcb_damage_notify_event_t*)e;
            if (isOurs(d->drawable)) {
                u->window = d->drawable;
                u->x = d->area.x, u->y = d->area.y, u->w = d->area.width, u->h = d->area.height;
                u->atMs = at;
                free(e);
                return 1;
            }
        }
        free(e);
    }
}

/* Lets the screen settle: returns once no update came for `quietMs`, or
 * after three seconds of an activity that never stops moving. */
static void settle(double quietMs, struct Update* last)
{
    struct Update u;
    double end = nowMs() + 3000;
    while (nowMs() < end && nextUpdate(&u, quietMs))
        if (last)
            *last = u;
}

static void origin(xcb_window_t w, int* x, int* y)
{
    xcb_translate_coordinates_reply_t* r =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), NULL);
    if (!r)
        die("no window position");
    *x = r->dst_x, *y = r->dst_y;
    free(r);
}

static void fake(uint8_t type, uint8_t detail, int x, int y)
{
    xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, root, x, y, 0);
    xcb_flush(c);
}

static void click(int x, int y)
{
    fake(XCB_MOTION_NOTIFY, 0, x, y);
    fake(XCB_BUTTON_PRESS, 1, x, y);
    fake(XCB_BUTTON_RELEASE, 1, x, y);
}

static uint8_t keycode(uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1), NULL);
    if (!r)
        die("no keyboard mapping");
    xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
    int per = r->keysyms_per_keycode;
    for (int k = 0; k <= setup->max_keycode - setup->min_keycode; ++k)
        if (syms[k * per] == keysym) {
            free(r);
            return (uint8_t)(setup->min_keycode + k);
        }
    free(r);
    die("no key for a keysym");
    return 0;
}

static void key(uint8_t code)
{
    fake(XCB_KEY_PRESS, code, 0, 0);
    fake(XCB_KEY_RELEASE, code, 0, 0);
}

/* Whether a row across the middle of the window shows more than one colour. */
static int showsContents(xcb_window_t w)
{
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), NULL);
    if (!g)
        return 0;
    int width = g->width, height = g->height;
    free(g);
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, (int16_t)(height / 2), (uint16_t)width, 1, ~0u), NULL);
    if (!r)
        return 0;
    int length = xcb_get_image_data_length(r), many = 0;
    const uint32_t* pixel = (const uint32_t*)xcb_get_image_data(r);
    for (int i = 1; i < length / 4 && !many; ++i)
        many = (pixel[i] & 0xffffff) != (pixel[0] & 0xffffff);
    free(r);
    return many;
}

/* Starts the program, enters the game window and opens the chooser's list
 * at its top row; returns the game window. */
static xcb_window_t openChooser(xcb_window_t mainWindow)
{
    struct Update u;
    settle(400, NULL);
    int x, y;
    origin(mainWindow, &x, &y);
    click(x + at(800 + 88), y + at(200 + 36)); /* 进入游戏 */
    xcb_window_t game = 0;
    double end = nowMs() + 10000;
    while (!game && nextUpdate(&u, end - nowMs()))
        if (u.window != mainWindow)
            game = u.window;
    if (!game)
        die("the game window did not show");
    return game;
}

static void showList(xcb_window_t game, int entry)
{
    int x, y;
    settle(400, NULL);
    origin(game, &x, &y);
    click(x + at(848 + 161 - 8), y + at(40 + 13)); /* the chooser's arrow: its list opens */
    settle(300, NULL);
    key(keycode(0xff50)); /* Home: the top row */
    uint8_t down = keycode(0xff54);
    for (int i = 0; i < entry; ++i)
        key(down);
    settle(300, NULL);
}

/* Picks `entry` and returns when its first frame is on the screen. */
static void pickAndWait(xcb_window_t game, int entry)
{
    struct Update u;
    showList(game, entry);
    key(keycode(0xff0d));
    settle(600, &u);
}

static int inPlayer(const struct Update* u)
{
    return u->x < at(8 + 833) && u->x + u->w > at(8) && u->y < at(24 + 665) && u->y + u->h > at(24);
}

int main(int argc, char** argv)
{
    if (getenv("QT_SCALE_FACTOR"))
        factor = atof(getenv("QT_SCALE_FACTOR"));
    if (!(factor > 0))
        factor = 1;
    int sep = 1;
    while (sep < argc && strcmp(argv[sep], "--") != 0)
        ++sep;
    if (sep < 2 || sep + 1 >= argc)
        die("usage: first_update_probe start|contents|key|match|chooser <entry> [again] [mouse] -- <program> "
            "[args...]");
    const char* mode = argv[1];

    c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c))
        die("no X display");
    root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present)
        die("the X server has no Damage extension");
    damageEvent = damage->first_event;
    xcb_damage_query_version_reply_t* v = xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), NULL);
    free(v);
    pidAtom = atom("_NET_WM_PID");
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    double startMs = nowMs();
    child = fork();
    if (child == 0) {
        execvp(argv[sep + 1], argv + sep + 1);
        _exit(127);
    }
    struct Update u;
    if (!nextUpdate(&u, 20000))
        die("the program showed nothing");
    double result = u.atMs - startMs;

    if (strcmp(mode, "key") == 0) {
        settle(300, NULL);
        int x, y;
        origin(u.window, &x, &y);
        click(x + 100, y + 100); /* focus */
        settle(300, NULL);
        double pressed = nowMs();
        key(keycode(0xff0d)); /* Return */
        if (!nextUpdate(&u, 5000))
            die("the window did not repaint");
        result = u.atMs - pressed;
    } else if (strcmp(mode, "chooser") == 0) {
        int entry = atoi(argv[2]), again = 0, mouse = 0;
        for (int i = 3; i < sep; ++i) {
            again |= strcmp(argv[i], "again") == 0;
            mouse |= strcmp(argv[i], "mouse") == 0;
        }
        xcb_window_t game = openChooser(u.window);
        if (again) {
            pickAndWait(game, entry);
            pickAndWait(game, entry == 8 ? 9 : 8); /* a picture between */
        }
        showList(game, entry);
        double pressed;
        if (mouse) {
            /* The entry's row in the open list, which shows eight rows from
             * the top one, or ends with the entry once scrolled to it. */
            int x, y, row = entry < 8 ? entry : 7;
            origin(game, &x, &y);
            int rowX = x + at(848 + 40), rowY = y + at(40 + 27) + 1 + at(19 * row + 9);
            fake(XCB_MOTION_NOTIFY, 0, rowX, rowY);
            settle(300, NULL);
            pressed = nowMs();
            fake(XCB_BUTTON_PRESS, 1, rowX, rowY);
            fake(XCB_BUTTON_RELEASE, 1, rowX, rowY);
        } else {
            pressed = nowMs();
            key(keycode(0xff0d)); /* Return: the entry is chosen */
        }
        result = -1;
        double end = pressed + 5000;
        while (nextUpdate(&u, end - nowMs())) {
            if (u.window == game && inPlayer(&u)) {
                result = u.atMs - pressed;
                break;
            }
        }
        if (result < 0)
            die("the player did not repaint");
    } else if (strcmp(mode, "match") == 0) {
        xcb_window_t game = openChooser(u.window);
        pickAndWait(game, 1);
        int x, y;
        origin(game, &x, &y);
        /* 开始, at (417.45, 300.15) of the 550 x 413 stage shown in the player's 833 x 665 */
        const double scale = 833.0 / 550;
        int bx = x + at(8 + 417.45 * scale), by = y + at(24 + 19 + 300.15 * scale);
        /* The pointer comes to rest on it first: the button spins under it. */
        fake(XCB_MOTION_NOTIFY, 0, bx, by);
        settle(300, NULL);
        double pressed = nowMs();
        click(bx, by);
        result = -1;
        double end = pressed + 5000;
        while (nextUpdate(&u, end - nowMs())) {
            /* The play screen covers the stage; the button's spin only itself. */
            if (u.window == game && inPlayer(&u) && u.w >= at(800) && u.h >= at(600)) {
                result = u.atMs - pressed;
                break;
            }
        }
        if (result < 0)
            die("the play screen did not show");
    } else if (strcmp(mode, "contents") == 0) {
        while (!showsContents(u.window))
            if (!nextUpdate(&u, 20000))
                die("the program showed no contents");
        result = u.atMs - startMs;
    } else if (strcmp(mode, "start") != 0) {
        die("unknown mode");
    }
    printf("%.2f\n", result);
    fflush(stdout);
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    return 0;
}
