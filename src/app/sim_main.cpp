/*
 * Hands the command line to sim::simMain and exits with its status.
 */
#include "app/sim/Simulator.h"

int main(int argc, char** argv) {
  return sim::simMain(argc, argv);
}
