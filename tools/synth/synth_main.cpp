/*
 * Passes the arguments, without the program name, to runSynth with the standard streams.
 */
#include <iostream>

#include "synth_app.hpp"

int main(int argc, char** argv) {
  return crumbeak::synth::runSynth({argv + 1, argv + argc}, std::cout, std::cerr);
}
