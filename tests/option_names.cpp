// Prints the spelling of every option the command line takes, one a line: the
// game options of the table of games, then the table of options. CI checks
// that the man page, made from --help, names each of them.

#include <cstdio>
#include <string>

#include "analysis/games.h"
#include "command_line/command_line.h"

int main() {
  for (const quorvel::game& g : quorvel::games()) {
    for (const char letter : g.options) std::printf("-%c\n", letter);
  }
  for (const quorvel::option& row : quorvel::options()) {
    std::printf("%s\n", std::string(row.spelling).c_str());
    if (!row.alias.empty()) std::printf("%s\n", std::string(row.alias).c_str());
  }
  return 0;
}
