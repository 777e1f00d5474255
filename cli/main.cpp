// quellon: drives the Ostra Quellon module through the host simulator.
#include <iostream>

#include "command_line.h"
#include "interruption.h"
#include "standard_output.h"

int main(int argc, char** argv) {
  const ostra::cli::SignalHandling signals;
  ostra::cli::StandardOutput output;
  return ostra::cli::runCommandLine(argc, argv, output, std::cerr);
}
