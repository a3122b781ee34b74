#include "analysis/save_analysis.h"

#include <gtest/gtest.h>

#include <tuple>

#include "expected.h"
#include "sample_save.h"
#include "save_builder.h"

namespace quorvel {
namespace {

using testing::save_builder;
using testing::savestate_file;
using testing::savestate_start;
using testing::slot_id;
using place = creature_place;

// The file a front end read: `bytes`, or none when it could not be read.
loaded_file file_of(std::vector<std::uint8_t>* bytes) {
  if (!bytes) return {std::nullopt, "No such file or directory", std::nullopt};
  return {byte_span(bytes->data(), bytes->size()), {}, std::nullopt};
}

course_request request_for(const std::string& name, std::optional<game_family> game = {},
                           std::optional<unsigned> days = {}) {
  course_request request;
  request.save_name = name;
  request.units = name_units::bytes;
  request.game = game;
  request.forecast_days = days;
  return request;
}

// A file of `length` bytes of `fill`.
std::vector<std::uint8_t> blank(std::size_t length, std::uint8_t fill) {
  return std::vector<std::uint8_t>(length, fill);
}

// `image` behind No$GBA's header.
std::vector<std::uint8_t> with_nocash_header(const std::vector<std::uint8_t>& image) {
  std::vector<std::uint8_t> file(76, 0);
  const std::string magic = "NocashGBA";
  std::copy(magic.begin(), magic.end(), file.begin());
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

struct findings_case {
  const char* name;
  std::vector<std::uint8_t> image;
  std::optional<game_family> option;
  course_outcome outcome;
  std::optional<game_family> detected;
  std::uint16_t value;
  std::vector<creature_place> matches;
  std::uint16_t new_value;
  change_offer offer = change_offer::offered;
};

std::vector<findings_case> findings_cases() {
  const save_builder everywhere = testing::everywhere_save();

  save_builder ruby(game_family::ruby_sapphire);
  ruby.noise(7).value(0x1234).party_size(3).party_pid(1, 0x4321).party_pid(2, 0x1234);
  ruby.pc_record(0, 0x1234).pc_record(419, 0x1234).daycare(1, 0x1234);

  // The value planted at both games' offsets tells which profile was read.
  save_builder plain_ruby(game_family::ruby_sapphire);
  plain_ruby.value(0x1234).poke(2, 0x464, 0xCD).poke(2, 0x465, 0xAB).party_pid(1, 0x4321);

  save_builder fire_red(game_family::firered_leafgreen);
  fire_red.value(0x0042).party_pid(1, 0x0042);

  const auto emerald = game_family::emerald;
  const auto ruby_sapphire = game_family::ruby_sapphire;
  return {
      {"every place", everywhere.build(), std::nullopt, course_outcome::ready, emerald,
       testing::everywhere_value, testing::everywhere_matches, testing::everywhere_new_value},
      {"the option reads no game code", everywhere.build(), emerald, course_outcome::ready,
       std::nullopt, testing::everywhere_value, testing::everywhere_matches,
       testing::everywhere_new_value},
      {"ruby",
       ruby.build(),
       std::nullopt,
       course_outcome::ready,
       ruby_sapphire,
       0x1234,
       {place::in_party(2), place::in_box({1, 1, 1}), place::in_box({14, 5, 6}),
        place::at_daycare(1)},
       0x4321},
      {"ruby read as emerald",
       plain_ruby.build(),
       emerald,
       course_outcome::ready,
       std::nullopt,
       0xABCD,
       {},
       0x4321,
       change_offer::wrong_game},
      {"no match",
       save_builder().value(0xBEEF).party_pid(1, 0x0001).build(),
       std::nullopt,
       course_outcome::ready,
       emerald,
       0xBEEF,
       {},
       0x0001},
      {"fire red",
       fire_red.build(),
       std::nullopt,
       course_outcome::no_quorvel,
       game_family::firered_leafgreen,
       0,
       {},
       0},
      {"fire red read as ruby",
       fire_red.build(),
       ruby_sapphire,
       course_outcome::ready,
       std::nullopt,
       0x0042,
       {place::in_party(1)},
       0x0042,
       change_offer::wrong_game},
      {"party of 0: slot 1 is not examined, the Day Care is",
       save_builder(ruby_sapphire).party_size(0).party_pid(1, 0).daycare(2, 0).build(),
       std::nullopt,
       course_outcome::ready,
       ruby_sapphire,
       0,
       {place::at_daycare(2)},
       0,
       change_offer::no_creature},
      {"party of 0 read as another game",
       save_builder(ruby_sapphire).party_size(0).build(),
       emerald,
       course_outcome::ready,
       std::nullopt,
       0,
       {},
       0,
       change_offer::wrong_game},
      {"party of 7",
       save_builder().party_size(7).build(),
       emerald,
       course_outcome::invalid,
       std::nullopt,
       0,
       {},
       0},
      {"sections out of order, no intact slot",
       save_builder()
           .section_ids(slot_id::a, {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
           .unsigned_slot(slot_id::b)
           .build(),
       std::nullopt,
       course_outcome::invalid,
       std::nullopt,
       0,
       {},
       0},
      {"too short",
       save_builder().length(0xEFFF).build(),
       emerald,
       course_outcome::invalid,
       std::nullopt,
       0,
       {},
       0},
      {"empty", {}, std::nullopt, course_outcome::invalid, std::nullopt, 0, {}, 0},
      // Before the first save: a whole chip of zeros or of 0xFF, and no less than 64 KiB.
      {"blank, zeros",
       blank(0x20000, 0x00),
       std::nullopt,
       course_outcome::blank,
       std::nullopt,
       0,
       {},
       0},
      {"blank, erased",
       blank(0x20000, 0xFF),
       emerald,
       course_outcome::blank,
       std::nullopt,
       0,
       {},
       0},
      {"blank, 64 KiB",
       blank(0x10000, 0xFF),
       std::nullopt,
       course_outcome::blank,
       std::nullopt,
       0,
       {},
       0},
      {"blank after the header",
       with_nocash_header(blank(0x10000, 0x00)),
       std::nullopt,
       course_outcome::blank,
       std::nullopt,
       0,
       {},
       0},
      {"a byte short of 64 KiB",
       blank(0xFFFF, 0x00),
       std::nullopt,
       course_outcome::invalid,
       std::nullopt,
       0,
       {},
       0},
      {"128 KiB of 0x01",
       blank(0x20000, 0x01),
       std::nullopt,
       course_outcome::invalid,
       std::nullopt,
       0,
       {},
       0},
      // Neither slot whole: read as ever, but no change is offered, for no other reason first.
      {"neither slot intact",
       testing::sample_save().bad_checksum(slot_id::a, 2).bad_checksum(slot_id::b, 2).build(),
       std::nullopt,
       course_outcome::ready,
       emerald,
       0x0777,
       {place::in_box({2, 1, 1})},
       testing::sample_party_value,
       change_offer::damaged},
      {"neither slot intact, read as another game",
       save_builder(ruby_sapphire)
           .value(0x1234)
           .party_pid(1, 0x4321)
           .bad_checksum(slot_id::a, 0)
           .unsigned_slot(slot_id::b)
           .build(),
       emerald,
       course_outcome::ready,
       std::nullopt,
       0,
       {},
       0x4321,
       change_offer::damaged},
      {"neither slot intact, party of 0",
       save_builder(ruby_sapphire)
           .party_size(0)
           .bad_checksum(slot_id::a, 13)
           .bad_checksum(slot_id::b, 4)
           .build(),
       std::nullopt,
       course_outcome::ready,
       ruby_sapphire,
       0,
       {},
       0,
       change_offer::damaged},
  };
}

TEST(Course, FindsTheValueAndTheMatchesOfEachSaveAsValues) {
  for (findings_case& c : findings_cases()) {
    save_analysis run(request_for("game.sav", c.option), file_of(&c.image));
    const course_findings& found = run.findings();
    EXPECT_EQ(found.outcome, c.outcome) << c.name;
    EXPECT_EQ(
        found.detected() ? std::optional<game_family>(found.detected()->family) : std::nullopt,
        c.detected)
        << c.name;
    if (found.outcome != course_outcome::ready) continue;
    EXPECT_EQ(found.value, c.value) << c.name;
    EXPECT_EQ(found.matches, c.matches) << c.name;
    EXPECT_EQ(found.new_value, c.new_value) << c.name;
    EXPECT_EQ(found.offer, c.offer) << c.name;
    EXPECT_EQ(run.change().has_value(), c.offer == change_offer::offered) << c.name;
  }
}

// A slot the game rejects: one section's checksum off, or no signature at all.
enum class slot_state { intact, torn, unsigned_sections };

// When neither slot is one the game would load, the newer one is read as ever,
// the finding says so, and no change is offered, so that no copy makes the
// damage look whole; when either slot is intact, nothing of that.
TEST(Course, ASaveNeitherOfWhoseSlotsIsIntactIsReadButNeverChanged) {
  struct torn_case {
    slot_id newer;
    slot_state a;
    std::size_t torn_in_a;  // the section id a torn slot A has its checksum off in
    slot_state b;
    std::size_t torn_in_b;
    std::optional<slot_id> read;  // the slot read; none when the save is invalid
    bool damaged;
  };
  using s = slot_state;
  const torn_case cases[] = {
      {slot_id::a, s::torn, 2, s::torn, 2, slot_id::a, true},
      {slot_id::b, s::torn, 2, s::torn, 2, slot_id::b, true},
      {slot_id::a, s::torn, 0, s::torn, 13, slot_id::a, true},
      {slot_id::b, s::torn, 5, s::torn, 1, slot_id::b, true},
      {slot_id::a, s::torn, 4, s::unsigned_sections, 0, slot_id::a, true},
      {slot_id::b, s::unsigned_sections, 0, s::torn, 12, slot_id::b, true},
      {slot_id::a, s::unsigned_sections, 0, s::unsigned_sections, 0, slot_id::a, true},
      // One slot intact: the game loads it, and so does the tool.
      {slot_id::a, s::torn, 2, s::intact, 0, slot_id::b, false},
      {slot_id::b, s::intact, 0, s::torn, 2, slot_id::a, false},
      {slot_id::a, s::intact, 0, s::torn, 7, slot_id::a, false},
      {slot_id::a, s::intact, 0, s::intact, 0, slot_id::a, false},
  };
  for (const torn_case& c : cases) {
    save_builder save;
    save.save_index(slot_id::a, c.newer == slot_id::a ? 2 : 1)
        .save_index(slot_id::b, c.newer == slot_id::a ? 1 : 2);
    save.data_in(slot_id::a).value(0x0A0A).party_pid(1, 0x5A31);
    save.data_in(slot_id::b).value(0x0B0B).party_pid(1, 0x5A31);
    for (const auto& [slot, state, id] :
         {std::tuple{slot_id::a, c.a, c.torn_in_a}, std::tuple{slot_id::b, c.b, c.torn_in_b}}) {
      if (state == s::torn) save.bad_checksum(slot, id);
      if (state == s::unsigned_sections) save.unsigned_slot(slot);
    }
    auto bytes = save.build();
    const auto input = bytes;
    const std::string what = std::string("newer ") + (c.newer == slot_id::a ? "A" : "B") + ", A " +
                             std::to_string(int(c.a)) + "/" + std::to_string(c.torn_in_a) + ", B " +
                             std::to_string(int(c.b)) + "/" + std::to_string(c.torn_in_b);
    save_analysis run(request_for("game.sav", std::nullopt, 30), file_of(&bytes));
    const course_findings& found = run.findings();
    ASSERT_EQ(found.outcome, course_outcome::ready) << what;
    EXPECT_EQ(found.value, c.read == slot_id::a ? 0x0A0A : 0x0B0B) << what;
    EXPECT_EQ(found.damaged, c.damaged) << what;
    EXPECT_FALSE(found.damaged && found.newest_lost) << what;
    EXPECT_EQ(found.offer, c.damaged ? change_offer::damaged : change_offer::offered) << what;
    EXPECT_TRUE(found.forecast) << what;  // a forecast runs as usual
    EXPECT_EQ(run.change().has_value(), !c.damaged) << what;
    if (c.damaged) {
      EXPECT_EQ(bytes, input) << what;
    }
  }
}

TEST(Course, TheNameIsCheckedBeforeTheFileIsRead) {
  auto bytes = testing::sample_save().build();
  struct stop_case {
    const char* name;
    bool readable;
    course_outcome outcome;
    bool savestate;
  };
  const stop_case cases[] = {
      {"game.SAV", true, course_outcome::ready, false},
      {"em.srm", true, course_outcome::ready, false},
      {"dir.d/game", true, course_outcome::ready, false},
      {"game.sav.bak", true, course_outcome::bad_name, false},
      {"game.ss1", true, course_outcome::bad_name, true},
      {"game.state.auto", true, course_outcome::bad_name, true},
      {"game.st0", true, course_outcome::bad_name, true},
      {"game.sav", false, course_outcome::not_loaded, false},
      {"game", true, course_outcome::ready, false},
  };
  for (const stop_case& c : cases) {
    const course_request request = request_for(c.name, game_family::emerald, 365);
    const std::optional<course_findings> refused = refused_name(request);
    EXPECT_EQ(refused.has_value(), c.outcome == course_outcome::bad_name) << c.name;
    if (refused) {
      EXPECT_EQ(refused->outcome, course_outcome::bad_name) << c.name;
      EXPECT_EQ(refused->savestate, c.savestate) << c.name;
      EXPECT_TRUE(refused->game_chosen) << c.name;
      EXPECT_FALSE(refused->told) << c.name;
      continue;
    }
    save_analysis run(request, file_of(c.readable ? &bytes : nullptr));
    EXPECT_EQ(run.findings().outcome, c.outcome) << c.name;
    EXPECT_FALSE(run.findings().savestate) << c.name;
    // A load failure's reason is part of what the run found.
    EXPECT_EQ(run.findings().load_failure, c.readable ? "" : "No such file or directory") << c.name;
    EXPECT_EQ(run.findings().forecast.has_value(), c.outcome == course_outcome::ready) << c.name;
    EXPECT_EQ(run.change().has_value(), c.outcome == course_outcome::ready) << c.name;
  }
}

// A file that holds no save is told as an emulator's savestate by its first
// bytes, whatever its name and the game asked for; a save that begins with the
// same bytes is read as the save it is, and a blank file stays blank.
TEST(Course, TellsASavestateByItsFirstBytesOnlyWhenNoSaveIsRead) {
  // A save whose player's name, at the very start of the file, begins as mGBA's state does.
  const std::vector<std::uint8_t> mgba = savestate_file(savestate_start::mgba);
  save_builder magic_name;
  for (std::size_t i = 0; i < 4; ++i) magic_name.poke(0, i, mgba[i]);
  struct state_case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::optional<game_family> game;
    course_outcome outcome;
    bool savestate;
  };
  const state_case cases[] = {
      {"mGBA's state", mgba, std::nullopt, course_outcome::invalid, true},
      {"mGBA's state, -r", mgba, game_family::ruby_sapphire, course_outcome::invalid, true},
      {"a PNG", savestate_file(savestate_start::png), std::nullopt, course_outcome::invalid, true},
      {"a gzip stream", savestate_file(savestate_start::gzip), game_family::emerald,
       course_outcome::invalid, true},
      {"a save that begins as a state", magic_name.build(), std::nullopt, course_outcome::ready,
       false},
      {"erased", blank(0x20000, 0xFF), std::nullopt, course_outcome::blank, false},
      {"no save", std::vector<std::uint8_t>(0x20000, 0x5A), std::nullopt, course_outcome::invalid,
       false},
  };
  for (const state_case& c : cases) {
    std::vector<std::uint8_t> bytes = c.bytes;
    save_analysis run(request_for("game.sav", c.game), file_of(&bytes));
    EXPECT_EQ(run.findings().outcome, c.outcome) << c.what;
    EXPECT_EQ(run.findings().savestate, c.savestate) << c.what;
  }
}

// The game a save tells is worked out whatever the option; an option that
// names another game reads the save as asked but offers no change, so that no
// copy can change another game's data. The forecast runs as asked.
TEST(Course, EachOptionAgainstEachGame) {
  const std::optional<game_family> options[] = {std::nullopt, game_family::ruby_sapphire,
                                                game_family::emerald};
  for (game_family saved_as :
       {game_family::ruby_sapphire, game_family::emerald, game_family::firered_leafgreen}) {
    for (const std::optional<game_family>& option : options) {
      for (unsigned party : {0u, 2u}) {
        auto bytes = save_builder(saved_as).noise(3).party_size(party).party_pid(1, 0x5A31).build();
        const auto input = bytes;
        save_analysis run(request_for("game.sav", option, 30), file_of(&bytes));
        const course_findings& found = run.findings();
        const game_family read_as = option ? *option : saved_as;
        const std::string what = std::to_string(int(saved_as)) + " as " +
                                 std::to_string(int(read_as)) + ", party " + std::to_string(party);
        ASSERT_NE(found.told, nullptr) << what;
        ASSERT_NE(found.read_as, nullptr) << what;
        EXPECT_EQ(found.told->family, saved_as) << what;
        EXPECT_EQ(found.read_as->family, read_as) << what;
        EXPECT_EQ(found.detected(), option ? nullptr : found.told) << what;
        if (read_as == game_family::firered_leafgreen) {
          EXPECT_EQ(found.outcome, course_outcome::no_quorvel) << what;
          EXPECT_FALSE(run.change()) << what;
          continue;
        }
        EXPECT_EQ(found.outcome, course_outcome::ready) << what;
        EXPECT_TRUE(found.forecast) << what;
        const change_offer offer = read_as != saved_as ? change_offer::wrong_game
                                   : party == 0        ? change_offer::no_creature
                                                       : change_offer::offered;
        EXPECT_EQ(found.offer, offer) << what;
        EXPECT_EQ(found.new_value, party == 0 ? 0 : 0x5A31) << what;
        EXPECT_EQ(run.change().has_value(), offer == change_offer::offered) << what;
        if (offer != change_offer::offered) {
          EXPECT_EQ(bytes, input) << what;
        }
      }
    }
  }
}

TEST(Course, FindsTheValueTheMatchesAndTheForecastAsValues) {
  save_builder save = testing::sample_save();
  save.daily_state_low(0x1E8C).party_pid(2, testing::reference_value_on_day(0x07771E8C, 7));
  auto bytes = save.build();
  save_analysis run(request_for("em.sav", std::nullopt, 7), file_of(&bytes));
  const course_findings& found = run.findings();
  ASSERT_EQ(found.outcome, course_outcome::ready);
  EXPECT_EQ(found.detected(), &game_of(game_family::emerald));
  EXPECT_EQ(found.value, 0x0777);
  EXPECT_TRUE(found.matches == std::vector<creature_place>{creature_place::in_box({2, 1, 1})});
  EXPECT_EQ(found.new_value, testing::sample_party_value);
  ASSERT_TRUE(found.forecast);
  EXPECT_EQ(found.forecast->span.days, 7u);
  ASSERT_EQ(found.forecast->found.size(), 1u);
  EXPECT_EQ(found.forecast->found[0].day, 7u);
  EXPECT_TRUE(found.forecast->found[0].matches ==
              std::vector<creature_place>{creature_place::in_party(2)});
  EXPECT_TRUE(save_analysis(request_for("em.sav", std::nullopt, 6), file_of(&bytes))
                  .findings()
                  .forecast->found.empty());
  EXPECT_FALSE(save_analysis(request_for("em.sav"), file_of(&bytes)).findings().forecast);
}

// The day's end, dated by the emulator's clock after the image, by the file's
// time, or not; none for a save read as another game than it tells.
TEST(Course, FindsTheSavesDayAndHowItIsDated) {
  // The fixture clock's last update came at 20:00:00 on 2023-07-06 by the
  // cartridge's clock; its day ends at 14:00:00 on 2023-07-07.
  const wall_time update = wall_time_of({2023, 7, 6, 20, 0, 0});
  const wall_time end = wall_time_of({2023, 7, 7, 14, 0, 0});
  const std::vector<std::uint8_t> footer = {0x23, 0x07, 0x06, 0x04, 0x20, 0x00, 0x30, 0x40,
                                            0,    0,    0,    0,    0,    0,    0,    0};
  struct day_case {
    const char* what;
    save_builder save;
    std::optional<wall_time> modified;
    std::optional<game_family> game;
    std::optional<day_end> ends;
    bool day = true;
  };
  save_builder footed;
  footed.trailing(footer);
  // A 64 KiB chip, slot B newer and wrapped round, then the footer.
  save_builder small_footed;
  small_footed.save_index(slot_id::b, 2).small_flash().emulator_clock(2023, 7, 6, 20, 0, 48);
  const day_case cases[] = {
      {"undated", save_builder(), std::nullopt, std::nullopt, std::nullopt},
      {"the emulator's clock", footed, update + 3 * 86400, std::nullopt,
       day_end{end, day_end_source::emulator_clock}},
      {"a 64 KiB chip and the emulator's clock", small_footed, update + 3 * 86400, std::nullopt,
       day_end{end, day_end_source::emulator_clock}},
      {"the file's time", save_builder(), update + 60, std::nullopt,
       day_end{end, day_end_source::file_time}},
      {"read as another game", save_builder(), update + 60, game_family::ruby_sapphire,
       std::nullopt, false},
      // The first releases of Ruby and Sapphire count the clock without the
      // days of 2000: a file time 366 days on dates their saves, never Emerald's.
      {"Emerald, the file's time 366 days on", save_builder(), update + 366 * 86400 + 60,
       std::nullopt, std::nullopt},
      {"Ruby/Sapphire, the file's time 366 days on", save_builder(game_family::ruby_sapphire),
       update + 366 * 86400 + 60, std::nullopt,
       day_end{end + 366 * 86400, day_end_source::file_time}},
  };
  for (const day_case& c : cases) {
    std::vector<std::uint8_t> bytes = c.save.build();
    course_request request = request_for("game.sav", c.game);
    const save_analysis analysis(request, {byte_span(bytes.data(), bytes.size()), {}, c.modified});
    const course_findings& found = analysis.findings();
    ASSERT_EQ(found.outcome, course_outcome::ready) << c.what;
    ASSERT_EQ(found.day.has_value(), c.day) << c.what;
    if (!c.day) continue;
    EXPECT_EQ(found.day->state, day_state::running) << c.what;
    EXPECT_EQ(found.day->turns_at, 14 * 3600) << c.what;
    ASSERT_EQ(found.day->ends.has_value(), c.ends.has_value()) << c.what;
    if (!c.ends) continue;
    EXPECT_EQ(found.day->ends->at, c.ends->at) << c.what;
    EXPECT_EQ(found.day->ends->by, c.ends->by) << c.what;
  }
}

// Long after the file's time, the copy for the game's day now holds the state
// that the game's steps for the days begun since bring to the PID; a copy for
// a later day, the one that P + DAYS steps bring there.
TEST(Course, TheCopyForTheDayNowHoldsTheStateTheDaysBegunStep) {
  const wall_time update = wall_time_of({2023, 7, 6, 20, 0, 0});
  const save_builder save = testing::sample_save();
  struct copy_case {
    std::optional<unsigned> play_in;
    std::int64_t after;  // now, after the file's time
    unsigned steps;      // the days begun since, and the days asked for
  };
  const copy_case cases[] = {
      {std::nullopt, 60, 0},       {std::nullopt, 86400, 1},    {std::nullopt, 10 * 86400, 10},
      {3u, 60, 3},                 {3u, 10 * 86400, 13},
  };
  for (const copy_case& c : cases) {
    std::vector<std::uint8_t> bytes = save.build();
    course_request request = request_for("game.sav", game_family::emerald);
    request.play_in = c.play_in;
    request.now = {0, update + 90 + c.after};
    save_analysis run(request, {byte_span(bytes.data(), bytes.size()), {}, update + 90});
    ASSERT_TRUE(run.findings().day) << c.steps;
    EXPECT_EQ(run.findings().day->days_begun, c.steps - c.play_in.value_or(0)) << c.steps;
    const std::optional<value_copy> copy = run.change();
    ASSERT_TRUE(copy) << c.steps;
    EXPECT_EQ(copy->state_written.has_value(), c.steps > 0) << c.steps;
    const std::uint32_t written = testing::state_in_copy(save, bytes);
    EXPECT_EQ(testing::reference_state_on_day(written, c.steps),
              0x5A310000u | (save.daily_state() & 0xFFFF))
        << c.steps;
  }
}

TEST(Course, TheChangeWritesTheValueAndChecksumIntoTheLoadedBytes) {
  save_builder save = testing::sample_save();
  const auto input = save.build();
  for (name_units units : {name_units::bytes, name_units::utf16}) {
    auto bytes = input;
    course_request request = request_for("saves/ポケモン.sav", game_family::emerald);
    request.units = units;
    save_analysis run(request, file_of(&bytes));
    const std::optional<value_copy> copy = run.change();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "saves/ポケモン_5A31.sav");
    EXPECT_EQ(copy->bytes.data(), bytes.data());
    EXPECT_EQ(copy->bytes.size(), bytes.size());

    const testing::expected_copy expected = testing::copy_of(save, 0x5A31);
    EXPECT_EQ(copy->checksum, expected.checksum);
    EXPECT_EQ(bytes, expected.bytes);
  }
}

TEST(Course, ASaveWithoutTheValueOffersNoChange) {
  auto bytes =
      save_builder(game_family::firered_leafgreen).value(0x0042).party_pid(1, 0x0042).build();
  const auto input = bytes;
  save_analysis told(request_for("fr.sav", std::nullopt, 365), file_of(&bytes));
  EXPECT_EQ(told.findings().outcome, course_outcome::no_quorvel);
  EXPECT_EQ(told.findings().detected(), &game_of(game_family::firered_leafgreen));
  EXPECT_FALSE(told.findings().forecast);
  EXPECT_FALSE(told.change());
  EXPECT_EQ(bytes, input);
  // Read as Ruby/Sapphire when the user says so.
  save_analysis asked(request_for("fr.sav", game_family::ruby_sapphire), file_of(&bytes));
  EXPECT_EQ(asked.findings().outcome, course_outcome::ready);
  EXPECT_EQ(asked.findings().detected(), nullptr);
  EXPECT_TRUE(asked.findings().matches == std::vector<creature_place>{creature_place::in_party(1)});
  EXPECT_FALSE(asked.change());  // the bytes at Ruby/Sapphire's offsets are Fire Red's own data
  EXPECT_EQ(bytes, input);
}

TEST(ResolveGame, TheCodeDecidesWithoutAnOption) {
  // The value is planted at both games' offsets: Ruby/Sapphire's BEEF,
  // Emerald's ABCD, so the value found tells which profile was read.
  struct told_case {
    std::uint32_t code;
    course_outcome outcome;
    game_family family;
    std::uint16_t value;
  };
  const told_case cases[] = {
      {0, course_outcome::ready, game_family::ruby_sapphire, 0xBEEF},
      {2, course_outcome::ready, game_family::emerald, 0xABCD},
      {1, course_outcome::no_quorvel, game_family::firered_leafgreen, 0},
  };
  for (const told_case& c : cases) {
    save_builder save;
    save.game_code(c.code).poke(2, 0x408, 0xEF).poke(2, 0x409, 0xBE);
    save.poke(2, 0x464, 0xCD).poke(2, 0x465, 0xAB);
    const course_findings stage = testing::course_of(save, std::nullopt);
    EXPECT_EQ(stage.outcome, c.outcome) << c.code;
    ASSERT_NE(stage.detected(), nullptr) << c.code;
    EXPECT_EQ(stage.detected()->family, c.family) << c.code;
    EXPECT_EQ(stage.value, c.value) << c.code;
  }
}

TEST(ResolveGame, TheOptionWins) {
  // Ruby/Sapphire offsets hold 0x1234, Emerald offsets hold 0xABCD.
  struct option_case {
    game_family option;
    game_family saved_as;
    std::uint16_t found;  // which of the two planted values the course finds
  };
  const option_case cases[] = {
      {game_family::emerald, game_family::ruby_sapphire, 0xABCD},
      {game_family::ruby_sapphire, game_family::emerald, 0x1234},
      {game_family::ruby_sapphire, game_family::firered_leafgreen, 0x1234},
      {game_family::emerald, game_family::emerald, 0xABCD},
  };
  for (const option_case& c : cases) {
    save_builder save(c.saved_as);
    save.poke(2, 0x408, 0x34).poke(2, 0x409, 0x12).poke(2, 0x464, 0xCD).poke(2, 0x465, 0xAB);
    const course_findings stage = testing::course_of(save, c.option);
    EXPECT_EQ(stage.outcome, course_outcome::ready);
    EXPECT_EQ(stage.detected(), nullptr);
    EXPECT_EQ(stage.value, c.found) << static_cast<int>(c.saved_as);
  }
}

TEST(ResolveGame, ComesBeforeThePartySizeCheck) {
  // Valid sections, a party of 7: the game is told, then the save refused.
  const course_findings party_of_7 =
      testing::course_of(save_builder(game_family::ruby_sapphire).party_size(7), std::nullopt);
  EXPECT_EQ(party_of_7.outcome, course_outcome::invalid);
  EXPECT_EQ(party_of_7.detected(), &game_of(game_family::ruby_sapphire));
  // Invalid sections and no intact slot to fall back on: no game is told.
  const course_findings broken = testing::course_of(
      save_builder(game_family::ruby_sapphire)
          .section_ids(testing::slot_id::a, {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
          .unsigned_slot(testing::slot_id::b),
      std::nullopt);
  EXPECT_EQ(broken.outcome, course_outcome::invalid);
  EXPECT_EQ(broken.detected(), nullptr);
}

}  // namespace
}  // namespace quorvel
