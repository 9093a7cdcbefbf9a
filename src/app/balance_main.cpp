/*
 * Hands the command line to balance::balanceMain and exits with its status.
 */
#include "app/balance/BalanceMain.h"

int main(int argc, char** argv) {
  return balance::balanceMain(argc, argv);
}
