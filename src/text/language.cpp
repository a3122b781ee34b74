#include "text/language.h"

#include <optional>
#include <string>

namespace quorvel {

namespace {

// The locales in which the words are English and LANGUAGE is not read.
constexpr std::string_view c_locale = "C";
constexpr std::string_view posix_locale = "POSIX";

// The parts of a locale's name, language_TERRITORY.codeset@modifier, and of
// a list of them in LANGUAGE.
constexpr char territory_mark = '_';
constexpr char codeset_mark = '.';
constexpr char modifier_mark = '@';
constexpr char list_separator = ':';

// The subtags of a BCP 47 tag, and the lengths that tell a script ("Hant")
// and a region ("TW", or "419" in digits).
// BCP 47's '-', and the '_' of a locale's name, which some write in a tag.
constexpr std::string_view tag_separators = "-_";
constexpr std::size_t script_length = 4;
constexpr std::size_t region_letters = 2;
constexpr std::size_t region_digits = 3;

constexpr char fragment_mark = '#';
constexpr char fragment_separator = '&';
constexpr std::string_view fragment_language_key = "lang=";

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_of(std::string_view text, bool (*test)(char)) {
  for (const char c : text) {
    if (!test(c)) return false;
  }
  return true;
}

std::string cased(std::string_view text, bool upper) {
  std::string result(text);
  for (char& c : result) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

// `name` if it is English or one of `available`: the name as `available` holds it.
std::optional<std::string_view> fitting(std::string_view name,
                                        const std::vector<std::string_view>& available) {
  for (const std::string_view language : available) {
    if (language == name) return language;
  }
  if (name == english) return english;
  return std::nullopt;
}

// The first fitting of the names a locale's name is tried as, the most
// precise first as gettext tries them: language_TERRITORY@modifier,
// language@modifier, language_TERRITORY, language.
std::optional<std::string_view> fitting_locale(std::string_view name,
                                               const std::vector<std::string_view>& available) {
  const std::size_t modifier_at = name.find(modifier_mark);
  const std::string_view modifier =
      modifier_at == std::string_view::npos ? std::string_view{} : name.substr(modifier_at);
  const std::string_view before_modifier = name.substr(0, modifier_at);
  const std::string_view with_territory =
      before_modifier.substr(0, before_modifier.find(codeset_mark));
  const std::string_view language = with_territory.substr(0, with_territory.find(territory_mark));
  if (language.empty()) return std::nullopt;
  const bool has_territory = with_territory.size() != language.size();
  std::vector<std::string> tried;
  if (!modifier.empty()) {
    if (has_territory) tried.push_back(std::string(with_territory) + std::string(modifier));
    tried.push_back(std::string(language) + std::string(modifier));
  }
  if (has_territory) tried.emplace_back(with_territory);
  tried.emplace_back(language);
  for (const std::string& candidate : tried) {
    if (const std::optional<std::string_view> found = fitting(candidate, available)) return found;
  }
  return std::nullopt;
}

// A BCP 47 tag, "zh-Hant-TW", as a locale's name, "zh_TW": the language in
// lower case, then its region, if it has one, in upper case; a script, and
// what follows the region (variants, extensions), aside.
std::string locale_of_tag(std::string_view tag) {
  const std::size_t first_end = tag.find_first_of(tag_separators);
  std::string name = cased(tag.substr(0, first_end), false);
  std::string_view rest =
      first_end == std::string_view::npos ? std::string_view{} : tag.substr(first_end + 1);
  bool script_allowed = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of(tag_separators);
    const std::string_view subtag = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (script_allowed && subtag.size() == script_length && all_of(subtag, is_letter)) {
      script_allowed = false;
      continue;
    }
    if ((subtag.size() == region_letters && all_of(subtag, is_letter)) ||
        (subtag.size() == region_digits && all_of(subtag, is_digit))) {
      name += territory_mark;
      name += cased(subtag, true);
    }
    break;
  }
  return name;
}

std::optional<std::string_view> fitting_tag(std::string_view tag,
                                            const std::vector<std::string_view>& available) {
  if (tag.empty() || !is_letter(tag.front())) return std::nullopt;
  return fitting_locale(locale_of_tag(tag), available);
}

bool is_c_locale(std::string_view locale) {
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  return name == c_locale || name == posix_locale;
}

// LANGUAGE's languages in their order, then the locale's (which is set and
// not C), the first that fits; English when none does.
std::string_view chosen_for_locale(std::string_view locale, std::string_view language_list,
                                   const std::vector<std::string_view>& available) {
  while (!language_list.empty()) {
    const std::size_t end = language_list.find(list_separator);
    const std::string_view name = language_list.substr(0, end);
    language_list =
        end == std::string_view::npos ? std::string_view{} : language_list.substr(end + 1);
    if (const std::optional<std::string_view> found = fitting_locale(name, available)) {
      return *found;
    }
  }
  return fitting_locale(locale, available).value_or(english);
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set; empty when none is.
std::string_view locale_of(const locale_variables& set) {
  for (const std::string_view value : {set.lc_all, set.lc_messages, set.lang}) {
    if (!value.empty()) return value;
  }
  return {};
}

}  // namespace

std::string_view console_language(const locale_variables& set,
                                  const std::vector<std::string_view>& available) {
  const std::string_view locale = locale_of(set);
  if (locale.empty() || is_c_locale(locale)) return english;
  return chosen_for_locale(locale, set.language, available);
}

std::string_view windows_language(const locale_variables& set, std::string_view display,
                                  const std::vector<std::string_view>& available) {
  if (!locale_of(set).empty()) return console_language(set, available);
  if (display.empty()) return english;
  return chosen_for_locale(locale_of_tag(display), set.language, available);
}

std::string_view page_language(std::string_view chosen,
                               const std::vector<std::string_view>& browser_languages,
                               const std::vector<std::string_view>& available) {
  if (const std::optional<std::string_view> found = fitting_tag(chosen, available)) return *found;
  for (const std::string_view tag : browser_languages) {
    if (const std::optional<std::string_view> found = fitting_tag(tag, available)) return *found;
  }
  return english;
}

std::string_view language_in_fragment(std::string_view fragment) {
  if (!fragment.empty() && fragment.front() == fragment_mark) fragment.remove_prefix(1);
  while (!fragment.empty()) {
    const std::size_t end = fragment.find(fragment_separator);
    const std::string_view part = fragment.substr(0, end);
    if (part.substr(0, fragment_language_key.size()) == fragment_language_key) {
      return part.substr(fragment_language_key.size());
    }
    if (end == std::string_view::npos) break;
    fragment.remove_prefix(end + 1);
  }
  return {};
}

std::vector<std::string_view> languages_of(const std::vector<built_in_catalogue>& catalogues) {
  std::vector<std::string_view> languages;
  languages.reserve(catalogues.size());
  for (const built_in_catalogue& c : catalogues) languages.push_back(c.language);
  return languages;
}

catalogue catalogue_for(std::string_view language,
                        const std::vector<built_in_catalogue>& catalogues) {
  for (const built_in_catalogue& c : catalogues) {
    if (c.language != language) continue;
    std::optional<catalogue> taken = catalogue::take(c.mo);
    if (taken) return std::move(*taken);
  }
  return catalogue{};
}

}  // namespace quorvel
