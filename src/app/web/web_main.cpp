/*
 * The program's entry point: main returns whatever webMain returns as its exit status.
 */
#include "app/web/WebApp.h"

int main() {
  return app::webMain();
}
