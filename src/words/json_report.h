#pragma once

// The report of a --json run: what the course found, as one JSON document for
// scripts and other programs. docs/report.schema.json describes it; its
// "quorvel_report" member gives the version of that form, raised whenever a
// member changes its meaning or goes away.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/course_findings.h"
#include "files/file_access.h"

namespace quorvel::words {

inline constexpr unsigned json_report_version = 1;

// How the copy that --change asked for went.
struct copy_outcome {
  std::string name;
  std::uint16_t checksum = 0;  // section 2's, refreshed
  write_outcome written;       // how its write ended, with the system's reason unless saved
  std::optional<unsigned> play_in;             // a copy for the game's day so many days from now,
  std::optional<std::uint32_t> state_written;  // with this whole daily state
};

// What a --json run did beside the course: the file it was given, and the copy.
struct json_run_facts {
  std::string file;                  // the save's name as given
  std::optional<unsigned> play_in;   // a copy for a later day was asked for, so many days on
  std::optional<copy_outcome> copy;  // when a copy was asked for and the change offered
};

// The document, without a line end.
std::string json_report(const course_findings& found, const json_run_facts& run);

}  // namespace quorvel::words
