#pragma once

// Sets the time zone of this process (and so of the tool's processes it
// starts) for a test, and puts the one before back when it ends.

#include <cstdlib>
#include <ctime>
#include <string>

namespace quorvel::testing {

class local_zone {
 public:
  // `tz` as TZ takes it: "UTC", or a rule such as "XYZ-2" that needs no zone file.
  explicit local_zone(const char* tz) {
    const char* was = std::getenv("TZ");
    had_ = was != nullptr;
    if (had_) was_ = was;
    set(tz);
  }
  local_zone(const local_zone&) = delete;
  local_zone& operator=(const local_zone&) = delete;
  ~local_zone() {
    if (had_) {
      set(was_.c_str());
    } else {
      ::unsetenv("TZ");
      ::tzset();
    }
  }

  void set(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
  }

 private:
  bool had_ = false;
  std::string was_;
};

}  // namespace quorvel::testing
