// The headless automation loop of `snipnet --headless --control --seed N`, for
// builds that have no snipnet program (the web build): commands on standard
// input, one JSON answer a line on standard output.
#include <cstdlib>
#include <iostream>

#include "automation/command_stream.h"
#include "automation/session.h"

int main(int argc, char** argv) {
  snipnet::SessionOptions options;
  if (argc > 1) options.seed = uint32_t(std::strtoul(argv[1], nullptr, 10));
  snipnet::AutomationSession session(options);
  snipnet::AnswerCommands(session, std::cin, std::cout);
  return 0;
}
