// A steady finger for the window measure: taps at one point of the screen RATE times a
// second for SECONDS, through the X server's test extension, as a player's mouse would
// (a press, and a release half a period later). Deadlines are absolute, so the rate
// holds however late one tap was sent.
//
//   tap_source RATE X Y SECONDS      X, Y: screen pixels
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

// From the X test extension's library (its header is not installed here).
extern int XTestFakeButtonEvent(Display*, unsigned int button, Bool press, unsigned long delay);
extern int XTestFakeMotionEvent(Display*, int screen, int x, int y, unsigned long delay);

static void at(double t) {
  struct timespec d = {(time_t)t, (long)((t - (time_t)t) * 1e9)};
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &d, NULL);
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: tap_source RATE X Y SECONDS\n");
    return 2;
  }
  const double rate = atof(argv[1]), seconds = atof(argv[4]);
  Display* d = XOpenDisplay(NULL);
  if (!d || rate <= 0) {
    fprintf(stderr, "tap_source: no display, or no rate\n");
    return 1;
  }
  XTestFakeMotionEvent(d, -1, atoi(argv[2]), atoi(argv[3]), 0);
  XFlush(d);
  struct timespec s;
  clock_gettime(CLOCK_MONOTONIC, &s);
  const double start = s.tv_sec + s.tv_nsec / 1e9, period = 1 / rate;
  const long taps = (long)(rate * seconds);
  for (long i = 0; i < taps; ++i) {
    at(start + i * period);
    XTestFakeButtonEvent(d, 1, True, 0);
    XFlush(d);
    at(start + (i + 0.5) * period);
    XTestFakeButtonEvent(d, 1, False, 0);
    XFlush(d);
  }
  XCloseDisplay(d);
  return 0;
}
