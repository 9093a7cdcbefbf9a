/*
 * Runs the contact sheet tool from the command line and reports the outcome as exit code 0 for
 * success, 1 for a rendering error or 2 for bad usage.
 */
#include <cstdio>

#include "contact_sheet.h"

int main(int argc, char** argv) {
  contact_sheet::Options options;
  if (!contact_sheet::parseArgs(argc, argv, options)) {
    std::fprintf(stderr, "usage: crumbeak-contact-sheet ASSET_ROOT OUT.png [NAME_FILTER] [MAX_CELL_PX]\n");
    return 2;
  }
  const auto error = contact_sheet::render(options);
  if (!error.empty()) {
    std::fprintf(stderr, "crumbeak-contact-sheet: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
