/*
 * Runs one session over the standard streams and system files, returning its exit status.
 */
#include <string>
#include <vector>

#include "console/run.h"
#include "console/system_io.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  quorvel::stdio_console io;
  quorvel::system_files files;
  return quorvel::run_session(args, io, files);
}
