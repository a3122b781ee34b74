// Writes the sample save and what the tool must make of it, for the run of
// the Windows build under wine (wine_e2e.sh):
//
//   quorvel_wine_fixture SAVE ARGUMENT EXPECTED_DIR [COPY [SHOWN]]
//
// SAVE is where the save goes on this machine, ARGUMENT the path the tool is
// given for it, alone, as Windows passes a dropped file, and COPY the path the
// tool names the copy by: by default ARGUMENT less its ".sav", then
// "_5A31.sav"; SHOWN is COPY as the console shows it, its characters that
// would turn the line round written as escapes (by default COPY itself).
// EXPECTED_DIR receives,
// with "\n" line ends: copy.sav, the bytes of the corrected copy; yes.txt, the transcript of
// answering y; no.txt, of answering x, then n; unreadable.txt, of a run whose
// file does not load; too-large.txt, of one whose file is a byte past the
// largest the tool reads; savestate.txt, of a run given a savestate's name (in
// any folder); and save-failed.head and save-failed.tail, what comes
// before and after the system's reason when the copy cannot be saved.

#include <cstdio>
#include <fstream>
#include <string>

#include "sample_save.h"
#include "session.h"
#include "temp_dir.h"

namespace {

using namespace quorvel::testing;

constexpr std::string_view save_extension = ".sav";

bool write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: %s SAVE ARGUMENT EXPECTED_DIR [COPY [SHOWN]]\n", argv[0]);
    return 2;
  }
  const std::string save_path = argv[1];
  const std::string argument = argv[2];
  const std::string expected = argv[3];
  std::string copy_name;
  if (argc >= 5) {
    copy_name = argv[4];
  } else if (argument.size() >= save_extension.size() &&
             argument.compare(argument.size() - save_extension.size(), std::string::npos,
                              save_extension) == 0) {
    copy_name = argument.substr(0, argument.size() - save_extension.size()) + "_" +
                hex4(sample_party_value) + ".sav";
  } else {
    std::fprintf(stderr, "name the copy of an argument that does not end in %s\n",
                 save_extension.data());
    return 2;
  }

  const std::string shown_copy = argc == 6 ? argv[5] : copy_name;

  const save_builder save = sample_save();
  write_bytes(save_path, save.build());
  const expected_copy copy = copy_of(save, sample_party_value);
  write_bytes(expected + "/copy.sav", copy.bytes);

  const std::string asked = banner + game_not_specified + says::emerald_detected +
                            sample_scan_text + question(sample_party_value);
  // What a failed save says, split where the system's reason goes.
  const std::string failed = says::not_saved(copy.checksum, shown_copy, "");
  const bool written =
      write_text(expected + "/yes.txt",
                 asked + says::changed(copy.checksum, shown_copy) + closing) &&
      write_text(expected + "/no.txt", asked + says::only_yes_no + says::only_yes_no + closing) &&
      write_text(expected + "/unreadable.txt",
                 banner + game_not_specified + says::load_failed + closing) &&
      write_text(expected + "/too-large.txt", banner + game_not_specified + says::load_failed +
                                                  says::one_byte_too_large + closing) &&
      write_text(expected + "/savestate.txt",
                 banner + game_not_specified + says::only_sav + says::savestate + closing) &&
      write_text(expected + "/save-failed.head", asked + failed.substr(0, failed.size() - 1)) &&
      write_text(expected + "/save-failed.tail", "\n" + closing);
  if (!written || read_bytes(save_path).empty()) {
    std::fprintf(stderr, "could not write the fixture\n");
    return 1;
  }
  return 0;
}
