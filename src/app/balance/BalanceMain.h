#pragma once
// crumbeak-balance [--taps-per-second R] [--no-boosters] [--max-hours H] [--svg FILE]
//                  [--all] [--seed N]
// Plays a whole game by the study's strategy and prints the summary and the milestone table.
namespace balance {

int balanceMain(int argc, char** argv);

}  // namespace balance
