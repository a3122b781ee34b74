#pragma once

// The tool's words in another language: a GNU gettext catalogue (a .mo file,
// as msgfmt compiles a translator's .po) read from bytes the tool holds, and
// the translation of a sentence looked up in it. A catalogue that is not
// whole and well-formed is not taken at all, so the words stay English
// rather than mixed. With no catalogue, every sentence is its English.
//
// The English in the code is marked for xgettext, which lists it in
// po/quorvel.pot: tr("..."), tr_n("one", "many", n), tr_c("context", "...")
// and tr_nc("context", "one", "many", n), each with string literals; and
// tr_noop("...") for English kept in a table and translated where it is said.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text/plural_rule.h"

#if defined(__GNUC__)
// The translation keeps the format of its English (`index` counts `this`), so
// that the compiler checks the arguments of format(tr("..."), ...).
#define QUORVEL_FORMAT_ARG(index) __attribute__((format_arg(index)))
#else
#define QUORVEL_FORMAT_ARG(index)
#endif

namespace quorvel {

class catalogue {
 public:
  // English: no translations, and English's plural rule.
  catalogue() = default;

  // The catalogue of the .mo file `mo`; nothing when it is not one: a wrong
  // magic number (of either byte order) or revision, a table or a string that
  // lies past the end of the bytes or has no NUL after it, originals out of
  // order or repeated, a charset other than UTF-8, a Plural-Forms header that
  // cannot be read, or a plural entry with other than its rule's number of
  // forms. The catalogue refers to `mo`, which must outlive it.
  static std::optional<catalogue> take(std::string_view mo);

  // The translation of `english`, or `english` itself when there is none.
  const char* tr(const char* english) const QUORVEL_FORMAT_ARG(2);
  // The same of `english` in `context` (a word said in two senses).
  const char* tr_c(const char* context, const char* english) const QUORVEL_FORMAT_ARG(3);
  // The form for `n` of the sentence whose English is `one` for 1 and `many`
  // for any other number: the catalogue's form by its plural rule, or else
  // the English one.
  const char* tr_n(const char* one, const char* many, std::uint64_t n) const QUORVEL_FORMAT_ARG(2)
      QUORVEL_FORMAT_ARG(3);
  const char* tr_nc(const char* context, const char* one, const char* many, std::uint64_t n) const
      QUORVEL_FORMAT_ARG(3) QUORVEL_FORMAT_ARG(4);

  // True when there are no translations (English, or a catalogue of none).
  bool is_english() const { return entries_.empty(); }

  const plural_rule& rule() const { return rule_; }

  // An entry as the catalogue holds it: its original is the English, after
  // the context and '\x04' when it has one, and for a plural entry the one
  // and the many apart by a NUL; its translation is that of a plural entry's
  // forms apart by NULs. The header (the translation of "") is not among them.
  struct entry {
    std::string_view original;
    std::string_view translation;
  };
  const std::vector<entry>& entries() const { return entries_; }

 private:
  // The translation of the entry whose key (its original up to a NUL) is
  // `context` '\x04' `english`, or `english` alone when `context` is null.
  const entry* find(const char* context, const char* english) const;
  const char* plural(const char* context, const char* one, const char* many, std::uint64_t n) const;

  std::vector<entry> entries_;  // in the order of their keys
  plural_rule rule_;
};

// Marks `english` for the catalogue where it is kept, in a table, to be
// translated where it is said: cat.tr(kept).
constexpr const char* tr_noop(const char* english) { return english; }

// The English, the catalogue every sentence takes when none is given.
const catalogue& english_catalogue();

}  // namespace quorvel
