/* veltrane-wl-pointer: a pointer for the Wayland end-to-end tests. It joins
 * the compositor at $WAYLAND_DISPLAY as a virtual pointer of the seat
 * (zwlr_virtual_pointer_manager_v1) and reads commands, one a line:
 *
 *   move DX DY              relative motion by DX, DY
 *   moveto X Y W H          to pixel X, Y of a layout W x H
 *   press|release|click B   button B: left, right or middle
 *   wheel N                 N steps of the vertical wheel (N < 0: up)
 *   quit
 *
 * Each is answered "ok" once the compositor has handled it (after a
 * round trip), or "error ..." when the line makes no sense. It ends at quit
 * or at the end of its input; with one line on stderr and status 1 when the
 * compositor cannot be reached or has no virtual pointers. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <wayland-client.h>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

/* linux/input-event-codes.h */
enum { BTN_LEFT = 0x110, BTN_RIGHT = 0x111, BTN_MIDDLE = 0x112 };

/* One wheel step as libinput reports it, in the axis' unit. */
static const int wheel_step = 15;

static struct zwlr_virtual_pointer_manager_v1 *manager;
static struct wl_seat *seat;

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                   uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0 && !manager)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void global_remove(void *data, struct wl_registry *registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static int button_code(const char *name, uint32_t *code) {
    static const struct {
        const char *name;
        uint32_t code;
    } buttons[] = {{"left", BTN_LEFT}, {"right", BTN_RIGHT}, {"middle", BTN_MIDDLE}};
    for (size_t i = 0; i < sizeof buttons / sizeof buttons[0]; i++) {
        if (strcmp(name, buttons[i].name) == 0) {
            *code = buttons[i].code;
            return 1;
        }
    }
    return 0;
}

static void button(struct zwlr_virtual_pointer_v1 *pointer, uint32_t code, uint32_t state) {
    zwlr_virtual_pointer_v1_button(pointer, now_ms(), code, state);
    zwlr_virtual_pointer_v1_frame(pointer);
}

/* Carries out one command line; returns 0 when it is not one. */
static int obey(struct zwlr_virtual_pointer_v1 *pointer, const char *line, int *quit) {
    char word[16], name[16], rest[2];
    double dx, dy;
    unsigned x, y, w, h;
    int n;
    uint32_t code;

    if (sscanf(line, "%15s", word) != 1)
        return 0;
    if (strcmp(word, "move") == 0 && sscanf(line, "%*s %lf %lf %1s", &dx, &dy, rest) == 2) {
        zwlr_virtual_pointer_v1_motion(pointer, now_ms(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
        zwlr_virtual_pointer_v1_frame(pointer);
    } else if (strcmp(word, "moveto") == 0 && sscanf(line, "%*s %u %u %u %u %1s", &x, &y, &w, &h, rest) == 4 &&
               w > 0 && h > 0 && x < w && y < h) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), x, y, w, h);
        zwlr_virtual_pointer_v1_frame(pointer);
    } else if ((strcmp(word, "press") == 0 || strcmp(word, "release") == 0 || strcmp(word, "click") == 0) &&
               sscanf(line, "%*s %15s %1s", name, rest) == 1 && button_code(name, &code)) {
        if (word[0] != 'r')
            button(pointer, code, WL_POINTER_BUTTON_STATE_PRESSED);
        if (word[0] != 'p')
            button(pointer, code, WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (strcmp(word, "wheel") == 0 && sscanf(line, "%*s %d %1s", &n, rest) == 1 && n != 0 && n > -100 &&
               n < 100) {
        int step = n > 0 ? 1 : -1;
        for (int i = 0; i != n; i += step) {
            zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
            zwlr_virtual_pointer_v1_axis_discrete(pointer, now_ms(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                                  wl_fixed_from_int(step * wheel_step), step);
            zwlr_virtual_pointer_v1_frame(pointer);
        }
    } else if (strcmp(word, "quit") == 0 && sscanf(line, "%*s %1s", rest) != 1) {
        *quit = 1;
    } else {
        return 0;
    }
    return 1;
}

int main(void) {
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "veltrane-wl-pointer: no Wayland compositor at WAYLAND_DISPLAY\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    if (wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "veltrane-wl-pointer: the compositor went away\n");
        return 1;
    }
    if (!manager) {
        fprintf(stderr, "veltrane-wl-pointer: the compositor offers no zwlr_virtual_pointer_manager_v1\n");
        if (seat)
            wl_seat_destroy(seat);
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        return 1;
    }
    /* Without a seat the compositor takes its default one. */
    struct zwlr_virtual_pointer_v1 *pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);

    char line[256];
    int quit = 0, status = 0;
    while (!quit && fgets(line, sizeof line, stdin)) {
        if (!obey(pointer, line, &quit)) {
            line[strcspn(line, "\n")] = 0;
            printf("error not a command: %s\n", line);
            fflush(stdout);
            continue;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "veltrane-wl-pointer: the compositor went away\n");
            status = 1;
            break;
        }
        printf("ok\n");
        fflush(stdout);
    }

    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(manager);
    if (seat)
        wl_seat_destroy(seat);
    wl_registry_destroy(registry);
    if (status == 0)
        wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return status;
}
