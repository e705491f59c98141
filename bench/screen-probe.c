/* The X11 helper of bench/sound-row-click.sh: it clicks and reads the screen itself, so that the
 * time from a click to its first change on the screen is measured in one process, without starting
 * a program between the click and the first look. Reads the root window of $DISPLAY (no compositor
 * under Xvfb: what a window shows is what the root window shows there).
 *
 *   screen-probe shot FILE.ppm                 the whole screen, as a binary PPM
 *   screen-probe find R G B                    the box of the pixels of that colour: "x y w h"
 *   screen-probe runs R G B X                  the runs of that colour down the column X, one a
 *                                              line: "top height"
 *   screen-probe click-wait X Y BX BY BW BH [TIMEOUT_MS]
 *       moves the pointer to X,Y, waits 300 ms, notes the box BX,BY,BW,BH, clicks (button 1 down
 *       and up, through the XTest extension, as xdotool does), then reads the box again and again
 *       until more than half of its pixels differ from what it noted: prints the milliseconds from
 *       the click to that read ("timeout" after TIMEOUT_MS, 5000 by default) and the number of
 *       reads. A read of a box of a few rows takes 0.05 to 0.1 ms, which is the resolution.
 *
 * Built by the script with: cc -O2 -o screen-probe screen-probe.c -lX11 -ldl
 * libXtst is opened at run time (libxtst6, which xdotool brings), so no development package of it
 * is needed. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef int (*FakeButton)(Display*, unsigned int, Bool, unsigned long);

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static XImage* grab(Display* d, int x, int y, int w, int h) {
    return XGetImage(d, DefaultRootWindow(d), x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
}

static void rgb(XImage* image, int x, int y, int* r, int* g, int* b) {
    unsigned long p = XGetPixel(image, x, y);
    *r = (int)((p & image->red_mask) >> 16);
    *g = (int)((p & image->green_mask) >> 8);
    *b = (int)(p & image->blue_mask);
}

static int usage(void) {
    fprintf(stderr, "usage: screen-probe shot FILE.ppm | find R G B | runs R G B X | click-wait X Y BX BY BW BH [TIMEOUT_MS]\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "screen-probe: cannot open the display\n");
        return 1;
    }
    const int width = DisplayWidth(d, DefaultScreen(d));
    const int height = DisplayHeight(d, DefaultScreen(d));
    if (DefaultDepth(d, DefaultScreen(d)) < 24) {
        fprintf(stderr, "screen-probe: needs a screen of depth 24\n");
        return 1;
    }

    if (strcmp(argv[1], "shot") == 0 && argc == 3) {
        XImage* image = grab(d, 0, 0, width, height);
        FILE* out = fopen(argv[2], "wb");
        if (!image || !out)
            return 1;
        fprintf(out, "P6\n%d %d\n255\n", width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int r, g, b;
                rgb(image, x, y, &r, &g, &b);
                fputc(r, out), fputc(g, out), fputc(b, out);
            }
        fclose(out);
        return 0;
    }

    if (strcmp(argv[1], "find") == 0 && argc == 5) {
        const int R = atoi(argv[2]), G = atoi(argv[3]), B = atoi(argv[4]);
        XImage* image = grab(d, 0, 0, width, height);
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int r, g, b;
                rgb(image, x, y, &r, &g, &b);
                if (r == R && g == G && b == B) {
                    if (x < x0) x0 = x;
                    if (y < y0) y0 = y;
                    if (x > x1) x1 = x;
                    if (y > y1) y1 = y;
                }
            }
        if (x1 < 0)
            return 1;
        printf("%d %d %d %d\n", x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        return 0;
    }

    if (strcmp(argv[1], "runs") == 0 && argc == 6) {
        const int R = atoi(argv[2]), G = atoi(argv[3]), B = atoi(argv[4]), x = atoi(argv[5]);
        XImage* image = grab(d, x, 0, 1, height);
        int top = -1;
        for (int y = 0; y <= height; ++y) {
            int r = -1, g = -1, b = -1;
            if (y < height)
                rgb(image, 0, y, &r, &g, &b);
            const int inside = r == R && g == G && b == B;
            if (inside && top < 0)
                top = y;
            if (!inside && top >= 0) {
                printf("%d %d\n", top, y - top);
                top = -1;
            }
        }
        return 0;
    }

    if (strcmp(argv[1], "click-wait") == 0 && (argc == 8 || argc == 9)) {
        const int x = atoi(argv[2]), y = atoi(argv[3]);
        const int bx = atoi(argv[4]), by = atoi(argv[5]), bw = atoi(argv[6]), bh = atoi(argv[7]);
        const double timeout = argc == 9 ? atof(argv[8]) : 5000.0;
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        FakeButton fake = xtst ? (FakeButton)dlsym(xtst, "XTestFakeButtonEvent") : NULL;
        if (!fake) {
            fprintf(stderr, "screen-probe: libXtst.so.6 (package libxtst6) is missing\n");
            return 1;
        }
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
        XSync(d, False);
        usleep(300000);
        XImage* before = grab(d, bx, by, bw, bh);
        if (!before)
            return 1;
        fake(d, 1, True, CurrentTime);
        fake(d, 1, False, CurrentTime);
        XFlush(d);
        const double start = now_ms();
        long reads = 0;
        for (;;) {
            XImage* image = grab(d, bx, by, bw, bh);
            ++reads;
            const double seen = now_ms();
            int changed = 0;
            for (int j = 0; j < bh; ++j)
                for (int i = 0; i < bw; ++i)
                    if (XGetPixel(image, i, j) != XGetPixel(before, i, j))
                        ++changed;
            XDestroyImage(image);
            if (changed * 2 > bw * bh) {
                printf("%.1f %ld\n", seen - start, reads);
                return 0;
            }
            if (seen - start > timeout) {
                printf("timeout %ld\n", reads);
                return 3;
            }
        }
    }
    return usage();
}
