#include "app/balance/BalanceMain.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "app/balance/Report.h"

namespace balance {
namespace {

int usage(const std::string& why) {
  std::cerr << "crumbeak-balance: " << why
            << "\nusage: crumbeak-balance [--taps-per-second R] [--no-boosters] [--max-hours H] [--svg FILE] [--all]"
               " [--seed N]\n";
  return 2;
}

bool positive(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && std::isfinite(out) && out > 0;
}

}  // namespace

int balanceMain(int argc, char** argv) {
  StudyOptions o;
  std::string svgFile;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    double v = 0;
    if (arg == "--taps-per-second" && hasValue) {
      if (!positive(argv[++i], v) || v > 30) return usage("--taps-per-second takes a number above 0, at most 30");
      o.strategy.tapEvery = std::max(1, static_cast<int>(std::lround(30 / v)));
    } else if (arg == "--no-boosters") {
      o.strategy.boosters = false;
    } else if (arg == "--max-hours" && hasValue) {
      if (!positive(argv[++i], v)) return usage("--max-hours takes a number above 0");
      o.maxHours = v;
    } else if (arg == "--svg" && hasValue) {
      svgFile = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      if (!positive(argv[++i], v) || v != std::floor(v)) return usage("--seed takes a whole number above 0");
      o.seed = static_cast<uint64_t>(v);
    } else if (arg == "--all") {
      all = true;
    } else {
      return usage("unknown argument " + arg);
    }
  }
  o.progress = [](double hours, const game::GameState& s) {
    std::cerr << "crumbeak-balance: " << gameTime(hours * 3600) << " of game time, income per tap " << s.goldincome
              << "\n";
  };
  try {
    const auto assets = rt::AssetCatalog::load(rt::defaultAssetRoot());
    const StudyResult r = runStudy(assets, o);
    std::cout << summary(r, o) << "\n" << milestoneTable(r, all);
    if (!svgFile.empty()) {
      std::ofstream svg(svgFile);
      const bool boosted = o.strategy.boosters && (r.play.radioBuilt || r.play.drinksBuilt);
      char rate[32];
      std::snprintf(rate, sizeof rate, "%.2g", 30.0 / o.strategy.tapEvery);
      svg << plotSvg(r, std::string("Crumbeak: purse and income per tap over game time (") + rate + " taps a second, " +
                            (boosted ? "boosters used" : "no boosters") + ")");
      if (!svg) {
        std::cerr << "crumbeak-balance: cannot write " << svgFile << "\n";
        return 1;
      }
    }
    return r.play.backInShop ? 0 : 1;
  } catch (const rt::AssetError& e) {
    std::cerr << "crumbeak-balance: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace balance
