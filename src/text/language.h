#pragma once

// Which language the tool speaks: chosen from what each front end is told (its
// environment variables, the Windows display language, the browser's
// languages and the page's own choice), all given as values, among the
// languages that have a catalogue; English when none of them fits. English
// is always among the languages, with no catalogue: someone who asks for it
// before another gets it.

#include <string_view>
#include <vector>

#include "text/built_in_catalogues.h"
#include "text/catalogue.h"

namespace quorvel {

inline constexpr std::string_view english = "en";

// The console's variables, each empty when it is not set or set empty.
struct locale_variables {
  std::string_view lc_all;
  std::string_view lc_messages;
  std::string_view lang;
  std::string_view language;  // LANGUAGE: languages apart by ':', the first preferred
};

// As gettext chooses: the locale is the first of LC_ALL, LC_MESSAGES and
// LANG that is set. With none, or "C" or "POSIX" (with a codeset too:
// "C.UTF-8"), it is English, whatever LANGUAGE says. Otherwise each language
// of LANGUAGE in its order, then the locale's: a name "ll_CC.codeset@modifier"
// is tried as ll_CC@modifier, ll@modifier, ll_CC and ll ("de_AT.UTF-8" falls
// back to "de"). The first that is one of `available` (or English) is
// chosen; English when none is.
std::string_view console_language(const locale_variables& set,
                                  const std::vector<std::string_view>& available);

// The exe: the same, but with none of LC_ALL, LC_MESSAGES and LANG set, the
// locale is the Windows display language `display` as Windows names it, a
// BCP 47 tag ("de-DE").
std::string_view windows_language(const locale_variables& set, std::string_view display,
                                  const std::vector<std::string_view>& available);

// The page: the language chosen on the page (a BCP 47 tag, empty when none
// is) when it fits, else the first of the browser's languages (its
// navigator.languages, BCP 47 tags, the first preferred) that fits; a tag
// "ll-Script-RR" is tried as ll_RR and ll, the case of its parts aside.
std::string_view page_language(std::string_view chosen,
                               const std::vector<std::string_view>& browser_languages,
                               const std::vector<std::string_view>& available);

// The language an address's fragment chooses: "de" of "#lang=de", among
// parts apart by '&' ("#lang=de&x=1"); empty when it chooses none.
std::string_view language_in_fragment(std::string_view fragment);

// The languages of `catalogues`, in their order.
std::vector<std::string_view> languages_of(const std::vector<built_in_catalogue>& catalogues);

// The catalogue of `language` among `catalogues`: English (no catalogue)
// for English, a language without one, or one whose catalogue is refused.
catalogue catalogue_for(std::string_view language,
                        const std::vector<built_in_catalogue>& catalogues);

}  // namespace quorvel
