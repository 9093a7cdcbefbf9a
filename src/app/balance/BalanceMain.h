#pragma once
// crumbeak-balance [--strategy S | --compare [S...]] [--max-hours H] [--svg FILE] [--all]
//                  [--seed N] [--jobs N] [--help]
// Plays a whole game by a strategy (or several side by side) and prints the summary and the
// milestone table; --help lists every option.
namespace balance {

int balanceMain(int argc, char** argv);

}  // namespace balance
