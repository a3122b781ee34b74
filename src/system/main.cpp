#include <string>
#include <vector>

#include "console/run.h"
#include "system/system_io.h"

namespace {

int run_on_this_machine(const std::vector<std::string>& args) {
  quorvel::stdio_console io;
  quorvel::system_files files;
  return quorvel::run_session(args, quorvel::machine_paths, io, files);
}

}  // namespace

#if defined(_WIN32)

#include <windows.h>

#include <cstdio>

#include "system/windows_text.h"

// The arguments are taken as they come, never expanded as wildcards: a save
// named "Emerald [1].sav" is one file, not a pattern.
extern "C" {
int _dowildcard = 0;
}

namespace {

// Sets the console's output code page to UTF-8 for the run, so that the names
// the tool prints read right, and puts the old one back at the end. Without a
// console (output to a pipe or a file) there is nothing to set: the bytes are
// UTF-8 as they are.
class utf8_console_output {
 public:
  utf8_console_output() : old_(::GetConsoleOutputCP()) {
    if (old_ != 0) ::SetConsoleOutputCP(CP_UTF8);
  }
  utf8_console_output(const utf8_console_output&) = delete;
  utf8_console_output& operator=(const utf8_console_output&) = delete;
  ~utf8_console_output() {
    std::fflush(stdout);
    if (old_ != 0) ::SetConsoleOutputCP(old_);
  }

 private:
  UINT old_;
};

}  // namespace

// Windows passes the command line as UTF-16; a path that Explorer hands over
// (a save dropped on the icon) may hold characters the ANSI code page lacks,
// so the arguments are taken wide and kept as UTF-8.
extern "C" int wmain(int argc, wchar_t** argv) {
  const utf8_console_output utf8;
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(quorvel::utf8_from_wide(argv[i]));
  return run_on_this_machine(args);
}

#else

int main(int argc, char** argv) {
  return run_on_this_machine(std::vector<std::string>(argv, argv + argc));
}

#endif
