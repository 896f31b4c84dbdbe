/*
 * Gathers what the command line needs from the process (arguments, output streams, environment,
 * clock, terminal check) into one context and hands it to RunCli, whose result becomes the exit
 * status.
 */
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "engine/Clock.h"
#ifdef MERGEFORT_HAS_CLIENT
#include "app/client/Client.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const engine::SystemClock clock;
  mergefort::CliContext context{std::cout,
                                std::cerr,
                                [](std::string_view name) -> std::optional<std::string> {
                                  // getenv needs a terminated string, which a string_view does not
                                  // promise, hence the copy. A variable set to nothing still
                                  // counts as present.
                                  const char* value = std::getenv(std::string(name).c_str());
                                  return value != nullptr ? std::optional<std::string>(value)
                                                          : std::nullopt;
                                },
                                [&clock] { return clock.NowMs(); },
                                {}};
  context.outIsTerminal = isatty(STDOUT_FILENO) == 1;
#ifdef MERGEFORT_HAS_CLIENT
  context.client = mergefort::client::Entry();
#endif
  return mergefort::RunCli(args, context);
}
