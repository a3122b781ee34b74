#include "web/download_name.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(DownloadName, EveryBrowserKeepsIt) {
  struct name_case {
    const char* copy_name;
    const char* kept;
  };
  const name_case cases[] = {
      {"emerald_91D3.sav", "emerald_91D3.sav"},
      {"Pokemon: Emerald_91D3.sav", "Pokemon_ Emerald_91D3.sav"},
      {"a*b?c\"d<e>f\\g|h/i_91D3.sav", "a_b_c_d_e_f_g_h_i_91D3.sav"},
      {"tab\there\x7F" "c1\xC2\x85_91D3.SRM", "tab_here_c1__91D3.SRM"},
      // Spaces and dots at the ends, of any kind; those within stay.
      {" . em.er ald_91D3.sav", "___em.er ald_91D3.sav"},
      {"\xE3\x80\x80" "em_91D3.sav", "_em_91D3.sav"},
      // Direction controls, invisible characters, a noncharacter and a byte of no character.
      {"evil\xE2\x80\xAEgpj_91D3.sav", "evil_gpj_91D3.sav"},
      {"a\xE2\x80\x8B" "b\xE2\x80\x8D" "c\xE2\x81\xA0" "d\xEF\xBB\xBF" "e\xC2\xAD" "f\xE3\x85\xA4"
       "_91D3.sav",
       "a_b_c_d_e_f__91D3.sav"},
      {"tag\xF3\xA0\x80\x81" "x\xEF\xBF\xBF" "y\xFF_91D3.sav", "tag_x_y__91D3.sav"},
      // A lone surrogate, as a browser's name may hold one.
      {"half\xED\xA0\x80_91D3.sav", "half__91D3.sav"},
      // Letters of any script, and U+FFFD itself, are kept.
      {"\xD7\xA4\xD7\x95\xD7\xA7\xD7\x99\xD7\x9E\xD7\x95\xD7\x9F \xEF\xBF\xBD_91D3.sav",
       "\xD7\xA4\xD7\x95\xD7\xA7\xD7\x99\xD7\x9E\xD7\x95\xD7\x9F \xEF\xBF\xBD_91D3.sav"},
      {"_91D3.sav", "_91D3.sav"},
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(web::download_name(c.copy_name), c.kept) << c.copy_name;
  }
}

TEST(DownloadName, ALongNameLosesWholeCharactersBeforeTheValue) {
  const std::string tail = "_91D3.sav";
  // 240 bytes in all is kept; one more loses the last character of the name's own part.
  const std::string fits = std::string(240 - tail.size(), 'a') + tail;
  EXPECT_EQ(web::download_name(fits), fits);
  EXPECT_EQ(web::download_name("b" + fits), "b" + std::string(230, 'a') + tail);
  // Three-byte characters go whole: 80 of them and the tail are 249 bytes, 77 fit in 240.
  std::string wide;
  for (int i = 0; i < 80; ++i) wide += "\xE3\x81\x82";
  std::string kept;
  for (int i = 0; i < 77; ++i) kept += "\xE3\x81\x82";
  EXPECT_EQ(web::download_name(wide + tail), kept + tail);
  // A character changed to '_' counts as the one byte it becomes.
  std::string marks(300, ':');
  EXPECT_EQ(web::download_name(marks + tail), std::string(240 - tail.size(), '_') + tail);
}

}  // namespace
}  // namespace quorvel
