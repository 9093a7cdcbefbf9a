// Preloaded into the real window (LD_PRELOAD) to measure it from inside without changing
// it, so any build of the game can be measured the same way: time to the first frame on
// screen, the CPU, the longest and the median frame while it runs, the mouse presses it
// read, and its peak memory. A frame is the game thread's work from its reading of the
// window's events to its sleep; a save frame is one in which the game thread flushed a
// file (fsync). Written as one JSON line to $PROBE_OUT when the process ends, with the
// window's size and renderer; $PROBE_SKIP_MS (default 5000), or $PROBE_SKIP_FRAMES (frames)
// where given, leaves start-up out of the CPU and frame figures. $PROBE_CLICK clicks once.
// Preloaded into the floor program (bench/window_floor.c) too.
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static double loaded, firstPresent = -1, skip = 5, worst = 0, windowStart = -1, windowEnd = -1;
static double cpuStart, cpuEnd, worstSave = 0;
static long frames, presents, gameThreadSyncs, otherSyncs, presses;
static long skipFrames = -1, begun;  // frames to leave out, and frames the game thread began
static double frameStart = -1;       // when the game thread's frame began; -1 while it sleeps
static int drained;                  // it has read all its events in this frame
static int frameSaved;               // it flushed a file in this frame
static double* spans;                // every measured frame's length, for the median
static long spansCap;
static long clickFrame = -1;  // $PROBE_CLICK: "FRAME X Y", one left click in the window
static int clickX, clickY;
static int windowW, windowH;
static char rendererName[32] = "none";

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static double cpu(void) {
  struct rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

static int gameThread(void) {
  return syscall(SYS_gettid) == getpid();
}

static void presented(void) {
  ++presents;
  if (firstPresent < 0) firstPresent = now() - loaded;
}

__attribute__((constructor)) static void start(void) {
  loaded = now();
  const char* s = getenv("PROBE_SKIP_MS");
  if (s) skip = atof(s) / 1000;
  const char* f = getenv("PROBE_SKIP_FRAMES");
  if (f) skipFrames = atol(f);
  const char* c = getenv("PROBE_CLICK");
  if (c && sscanf(c, "%ld %d %d", &clickFrame, &clickX, &clickY) != 3) clickFrame = -1;
}

static void keepSpan(double span) {
  if (frames > spansCap) {
    spansCap = spansCap ? 2 * spansCap : 4096;
    spans = realloc(spans, spansCap * sizeof *spans);
  }
  if (spans) spans[frames - 1] = span;
}

// A frame is the game thread's work from its first reading of events to its sleep, or to
// the next frame's first reading where it was late and did not sleep.
static void endFrame(double t) {
  if (frameStart >= 0 && windowStart >= 0) {
    const double span = t - frameStart;
    ++frames;
    keepSpan(span);
    if (span > worst) worst = span;
    if (frameSaved && span > worstSave) worstSave = span;
    windowEnd = t;
    cpuEnd = cpu();
  }
  frameStart = -1;
  frameSaved = 0;
}

// A press at the start of the click's frame and its release a frame later, read by the
// game as the mouse's.
static void click(void) {
  if (begun != clickFrame && begun != clickFrame + 1) return;
  SDL_Event e;
  memset(&e, 0, sizeof e);
  e.type = begun == clickFrame ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = begun == clickFrame ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = clickX;
  e.button.y = clickY;
  SDL_PushEvent(&e);
}

static void beginFrame(double t) {
  frameStart = t;
  ++begun;
  click();
  if (windowStart < 0 && (skipFrames >= 0 ? begun > skipFrames : t - loaded >= skip)) {
    windowStart = t;
    cpuStart = cpu();
  }
}

static void beforeSleep(void) {
  if (gameThread()) endFrame(now());
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int nanosleep(const struct timespec* req, struct timespec* rem) {
  beforeSleep();
  return NEXT(nanosleep)(req, rem);
}

int clock_nanosleep(clockid_t c, int flags, const struct timespec* req, struct timespec* rem) {
  beforeSleep();
  return NEXT(clock_nanosleep)(c, flags, req, rem);
}

// Saves: a file flushed to the disk, on the game thread or another.
int fsync(int fd) {
  if (gameThread()) {
    ++gameThreadSyncs;
    frameSaved = 1;
  } else {
    ++otherSyncs;
  }
  return NEXT(fsync)(fd);
}

// The window's size and the renderer drawing it (the last made: an accelerated one may be
// dropped for the software one).
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  SDL_Window* window = NEXT(SDL_CreateWindow)(title, x, y, w, h, flags);
  if (window) SDL_GetWindowSize(window, &windowW, &windowH);
  return window;
}
SDL_Renderer* SDL_CreateRenderer(SDL_Window* w, int index, Uint32 flags) {
  SDL_Renderer* r = NEXT(SDL_CreateRenderer)(w, index, flags);
  SDL_RendererInfo info;
  if (r && SDL_GetRendererInfo(r, &info) == 0) snprintf(rendererName, sizeof rendererName, "%s", info.name);
  return r;
}

// Each frame begins by reading the window's events. The mouse presses read while measured
// tell whether a tap source kept its rate.
int SDL_PollEvent(SDL_Event* e) {
  if (gameThread()) {
    const double t = now();
    if (frameStart < 0 || drained) {
      endFrame(t);
      beginFrame(t);
    }
    drained = 0;
  }
  const int r = NEXT(SDL_PollEvent)(e);
  if (!r) drained = 1;
  if (r && e && e->type == SDL_MOUSEBUTTONDOWN && windowStart >= 0) ++presses;
  return r;
}

// The ways SDL shows a frame: through a renderer, or by updating the window's surface.
void SDL_RenderPresent(SDL_Renderer* r) {
  presented();
  NEXT(SDL_RenderPresent)(r);
}
int SDL_UpdateWindowSurface(SDL_Window* w) {
  presented();
  return NEXT(SDL_UpdateWindowSurface)(w);
}
int SDL_UpdateWindowSurfaceRects(SDL_Window* w, const SDL_Rect* rects, int n) {
  presented();
  return NEXT(SDL_UpdateWindowSurfaceRects)(w, rects, n);
}

static long peakKb(void) {
  FILE* f = fopen("/proc/self/status", "r");
  char line[256];
  long kb = -1;
  while (f && fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) kb = atol(line + 6);
  if (f) fclose(f);
  return kb;
}

static int bySize(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static double medianFrame(void) {
  if (!spans || frames == 0) return -1;
  qsort(spans, frames, sizeof *spans, bySize);
  return frames % 2 ? spans[frames / 2] : (spans[frames / 2 - 1] + spans[frames / 2]) / 2;
}

__attribute__((destructor)) static void finish(void) {
  const char* out = getenv("PROBE_OUT");
  if (!out) return;
  FILE* f = fopen(out, "w");
  if (!f) return;
  const double span = windowEnd - windowStart;
  fprintf(f,
          "{\"first_present_ms\": %.1f, \"cpu_percent\": %.2f, \"worst_frame_ms\": %.2f, \"frames\": %ld, "
          "\"presents\": %ld, \"peak_mb\": %.1f, \"seconds\": %.1f, \"worst_save_frame_ms\": %.2f, "
          "\"game_thread_fsyncs\": %ld, \"other_thread_fsyncs\": %ld, \"frame_p50_ms\": %.3f, "
          "\"presses\": %ld, \"window\": [%d, %d], \"renderer\": \"%s\"}\n",
          firstPresent * 1000, span > 0 ? 100 * (cpuEnd - cpuStart) / span : -1, worst * 1000, frames, presents,
          peakKb() / 1024.0, span, worstSave * 1000, gameThreadSyncs, otherSyncs, medianFrame() * 1000, presses,
          windowW, windowH, rendererName);
  fclose(f);
}
