// The command line of crumbeak-synth: crumbeak-synth <output dir> <source>...
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace crumbeak::synth {

// Renders each source to <output dir>/<source name>.wav and logs its levels; returns the
// process exit code (0, or 1 after the first failure, which is written to `err`).
int runSynth(const std::vector<std::string>& args, std::ostream& log, std::ostream& err);

}  // namespace crumbeak::synth
