/*
 * Hands the command line to app::desktopMain and exits with its status.
 */
#include "app/DesktopApp.h"

int main(int argc, char** argv) {
  return app::desktopMain(argc, argv);
}
