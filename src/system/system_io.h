#pragma once

#include <string>

#include "analysis/game_day.h"
#include "analysis/save_name.h"
#include "console/console.h"
#include "files/file_access.h"

namespace quorvel {

// The console of the process: standard output, standard error and standard
// input through the C library's buffered streams. Standard output is flushed
// before every read.
class stdio_console final : public console {
 public:
  void print(std::string_view text) override;
  void print_error(std::string_view text) override;
  void report_closed_output() override;
  bool flush(std::string& reason) override;
  int read_char() override;
};

// How this machine's names are read: POSIX's bytes and '/', or Windows'
// UTF-16 and '\' too.
extern const path_rules machine_paths;

// This machine's clock now: the instant, and its local wall time (summer time
// included) in the time zone the system gives the process.
clock_now now_on_this_machine();

#if defined(_WIN32)
// The Windows display language of the user, as Windows names it ("de-DE");
// empty when Windows tells none.
std::string windows_display_language();
#endif

// The files of the machine.
class system_files final : public file_access {
 public:
  file_status read_whole(const std::string& path, std::uintmax_t largest, file_bytes& bytes,
                         file_info& info) override;
  bool exists(const std::string& path) override;
  file_status write_temp_beside(const std::string& target, byte_view bytes,
                                permission_bits permissions, std::string& temp_path) override;
  write_outcome replace(const std::string& from, const std::string& to) override;
  file_status remove(const std::string& path) override;
};

}  // namespace quorvel
