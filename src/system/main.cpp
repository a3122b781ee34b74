#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/run.h"
#include "system/system_io.h"
#include "text/built_in_catalogues.h"
#include "text/language.h"

namespace {

// The environment variable `name`, empty when it is not set.
std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// The variables that choose the console's language, read here, once.
quorvel::locale_variables locale_of_this_process() {
  return {variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"), variable("LANGUAGE")};
}

std::string_view language_of_this_process();

int run_on_this_machine(const std::vector<std::string>& args) {
  quorvel::stdio_console io;
  quorvel::system_files files;
  // English, the language of most runs, takes no catalogue and reads none.
  const std::string_view language =
      quorvel::built_in_catalogues().empty() ? quorvel::english : language_of_this_process();
  const quorvel::catalogue words = quorvel::catalogue_for(language, quorvel::built_in_catalogues());
  // The clock is read here, once, as the run starts; everything below takes it as a value.
  return quorvel::run_session(args, quorvel::machine_paths, quorvel::now_on_this_machine(), io,
                              files, words);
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

std::string_view language_of_this_process() {
  static const std::string display = quorvel::windows_display_language();
  return quorvel::windows_language(locale_of_this_process(), display,
                                   quorvel::languages_of(quorvel::built_in_catalogues()));
}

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

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A standard stream that the run was started without (`>&-`) gets /dev/null
// in its place, opened the other way round: a write to standard output or
// the error stream, or a read of standard input, fails as it would on the
// closed one, while no file the tool opens can take its number. Else the
// first file opened would become that stream, and a line printed meanwhile
// could land in the copy's temporary file.
void fill_closed_standard_streams() {
  constexpr int standard_streams = 3;  // input, output, error
  for (int fd = 0; fd < standard_streams; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int placeholder = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (placeholder >= 0 && placeholder != fd) {
      ::dup2(placeholder, fd);
      ::close(placeholder);
    }
  }
}

}  // namespace

namespace {

std::string_view language_of_this_process() {
  return quorvel::console_language(locale_of_this_process(),
                                   quorvel::languages_of(quorvel::built_in_catalogues()));
}

}  // namespace

int main(int argc, char** argv) {
  fill_closed_standard_streams();
  return run_on_this_machine(std::vector<std::string>(argv, argv + argc));
}

#endif
