// Preloaded into the real window (LD_PRELOAD) to measure it from inside without changing
// it, so any build of the game can be measured the same way: time to the first frame on
// screen, the CPU and the longest frame while it runs, and its peak memory. A frame is
// the game thread's work between two of its sleeps; a save frame is one in which the
// game thread flushed a file (fsync). Written as one JSON line to
// $PROBE_OUT when the process ends; $PROBE_SKIP_MS (default 5000) leaves start-up out
// of the CPU and frame figures.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static double loaded, firstPresent = -1, skip = 5, lastWake = -1, worst = 0, windowStart = -1, windowEnd = -1;
static double cpuStart, cpuEnd, worstSave = 0;
static long frames, presents, gameThreadSyncs, otherSyncs;
static int frameSaved;  // the game thread flushed a file in this frame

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
}

// Called when the game thread is about to sleep.
static void beforeSleep(void) {
  if (!gameThread()) return;
  const double t = now();
  if (t - loaded < skip) return;
  if (windowStart < 0) {
    windowStart = t;
    cpuStart = cpu();
  } else if (lastWake >= 0) {
    ++frames;
    if (t - lastWake > worst) worst = t - lastWake;
    if (frameSaved && t - lastWake > worstSave) worstSave = t - lastWake;
  }
  frameSaved = 0;
  windowEnd = t;
  cpuEnd = cpu();
}

static void afterSleep(void) {
  if (gameThread()) lastWake = now();
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int nanosleep(const struct timespec* req, struct timespec* rem) {
  beforeSleep();
  const int r = NEXT(nanosleep)(req, rem);
  afterSleep();
  return r;
}

int clock_nanosleep(clockid_t c, int flags, const struct timespec* req, struct timespec* rem) {
  beforeSleep();
  const int r = NEXT(clock_nanosleep)(c, flags, req, rem);
  afterSleep();
  return r;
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

// The ways SDL shows a frame: through a renderer, or by updating the window's surface.
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;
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

__attribute__((destructor)) static void finish(void) {
  const char* out = getenv("PROBE_OUT");
  if (!out) return;
  FILE* f = fopen(out, "w");
  if (!f) return;
  const double span = windowEnd - windowStart;
  fprintf(f,
          "{\"first_present_ms\": %.1f, \"cpu_percent\": %.2f, \"worst_frame_ms\": %.2f, \"frames\": %ld, "
          "\"presents\": %ld, \"peak_mb\": %.1f, \"seconds\": %.1f, \"worst_save_frame_ms\": %.2f, "
          "\"game_thread_fsyncs\": %ld, \"other_thread_fsyncs\": %ld}\n",
          firstPresent * 1000, span > 0 ? 100 * (cpuEnd - cpuStart) / span : -1, worst * 1000, frames, presents,
          peakKb() / 1024.0, span, worstSave * 1000, gameThreadSyncs, otherSyncs);
  fclose(f);
}
