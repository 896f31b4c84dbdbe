#include <iostream>
#include <string>
#include <vector>

#include "app/tables/TablesCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "tables") {
    return mergefort::RunTablesCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  }
  std::cerr << "mergefort: the programs are being built\n";
  return 2;
}
