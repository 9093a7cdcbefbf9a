// The floor the window measure holds the game against: a bare SDL window of the game's
// size on SDL's software renderer (as the game picks it where there is no graphics card),
// doing the least a window can do, 30 frames a second.
//
//   window_floor present|still WIDTH HEIGHT FRAMES
//
// present: clears to one colour and presents, every frame (an unchanged frame shown).
// still:   presents once, then only reads its events (nothing changes, nothing is shown).
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

int main(int argc, char** argv) {
  if (argc != 5 || (strcmp(argv[1], "present") != 0 && strcmp(argv[1], "still") != 0)) {
    fprintf(stderr, "usage: window_floor present|still WIDTH HEIGHT FRAMES\n");
    return 2;
  }
  const int present = strcmp(argv[1], "present") == 0;
  const int w = atoi(argv[2]), h = atoi(argv[3]);
  const long frames = atol(argv[4]);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "window_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
  if (!renderer) {
    fprintf(stderr, "window_floor: %s\n", SDL_GetError());
    return 1;
  }
  // The game's own pacing: a deadline every 1/30 s, slept to.
  struct timespec next;
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (long f = 0; f < frames; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) f = frames;
    if (present || f == 0) {
      SDL_SetRenderDrawColor(renderer, 40, 30, 20, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    next.tv_nsec += 1000000000L / 30;
    if (next.tv_nsec >= 1000000000L) {
      next.tv_nsec -= 1000000000L;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
