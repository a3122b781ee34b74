#pragma once

// The report of a --json run: what the course found, as one JSON document for
// scripts and other programs. docs/report.schema.json describes it; its
// "quorvel_report" member gives the version of that form, raised whenever a
// member changes its meaning or goes away.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/course.h"

namespace quorvel::words {

inline constexpr unsigned json_report_version = 1;

// How the copy that --change asked for went.
struct copy_outcome {
  enum class state {
    written,      // in place and flushed to the disk
    not_flushed,  // in place, but its folder could not be flushed to the disk
    failed,       // not written; its temporary file removed, unless `left_behind` names it
  };
  state how = state::written;
  std::string name;
  std::uint16_t checksum = 0;  // section 2's, refreshed
  std::string reason;          // the system's, unless written
  // failed: the temporary file that could not be removed, and the system's
  // reason; empty when nothing was left behind.
  std::string left_behind;
  std::string left_behind_reason;
};

// What a --json run knows beside the course's findings.
struct json_run {
  std::string file;                  // the save's name as given
  std::string load_failure;          // not_loaded: the system's reason
  std::optional<copy_outcome> copy;  // when a copy was asked for and the change offered
};

// The document, without a line end.
std::string json_report(const course_findings& found, const json_run& run);

}  // namespace quorvel::words
