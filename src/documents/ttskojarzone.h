#pragma once
// Headless form class of the document-template window Ttskojarzone: the one
// placeholder expander of the program and its tag dictionary.
//
// A placeholder is "@_" followed by a tag name; the name runs to the first
// delimiter (see nazwa_znacznika) and may carry suffixes: "|N" decimals, "|'yes'|'no'"
// texts of a yes/no tag, "'" , "#" amount in words, "$" without Polish letters:
//   tskojarzone.wypelnij_linie("Długość: @_stat_dlugosc|1 m", "txt", 0, 0, 0, 0)
// The four row indices say where a tag reads: l1 a profile (or an estimate, a
// manhole, a library entry), l2 a node (or an element, a list entry), l3 a
// position, l4 an item or a mode (1 or 2 a side of a pair, 11111 node context,
// -1 a crossing or casing-pipe entry, 0 none).
#include "documents/rich_text.h"
#include "documents/tag_sources.h"
#include "model/tag_expander.h"
#include "model/utils.h"
#include "platform/form.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct OptionsContext;

// The tag name after the first occurrence of the two-character `znacznik` in
// `tekst`: the characters up to the first delimiter (TAB, CR, U+000E, U+000F,
// space, '"', "(" to "/", ";", "<", ">", "@", "[", "]", "^", "~", U+0084,
// U+0094), where after a "|" apostrophes quote delimiters (a "|" inside quotes
// still ends the name); the ASCII letters lower-cased. Empty when the marker is
// missing or followed by a delimiter.
std::string nazwa_znacznika(std::string_view tekst, std::string_view znacznik);

// A tag that cannot be served: an index outside its list, a bad "|N", a
// designers' tag without its digit. The expander turns it into an empty value
// and one diagnostic.
class BladZnacznika : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Ttskojarzone : public platform::Form, public TagExpander {
public:
  explicit Ttskojarzone(OptionsContext& program);

  // The text with every placeholder replaced by its value for the row indices,
  // then every "~" deleted. With `typ` "rtf" the text is also appended to `re`
  // as one paragraph, the values in bold. A tag that fails gives an empty value
  // and a line in `diagnostyka`; a text that re-enters the expander (a node
  // comment holding its own tag) gives empty values beyond maks_glebokosc.
  std::string wypelnij_linie(std::string_view id2, std::string_view typ, int l1, int l2, int l3, int l4) override;

  // The value of one tag as the expander cut it (lower-cased, suffixes
  // included); empty for a tag no family knows. Raises BladZnacznika.
  std::string zamien(std::string_view oryg, int row_, int l2, int l3, int l4);

  // The hidden rich edit that rich-text documents are composed in.
  RichText re;
  // Problems met while filling texts, one line each, in the order met (at most
  // maks_diagnostyk, each text once); the caller shows or clears them.
  std::vector<std::string> diagnostyka;
  static constexpr std::size_t maks_diagnostyk = 100;
  static constexpr int maks_glebokosc = 4;

  // What tags read from the windows above; nullptr: nothing.
  void set_zrodla(const ZrodlaZnacznikow* zrodla);
  // Today's date for the date tags.
  Clock zegar = system_clock();

private:
  std::string wartosc(std::string_view nazwa, int l1, int l2, int l3, int l4);
  char separator() const;
  void zglos(std::string_view oryg, std::string_view powod);

  OptionsContext& program_;
  const ZrodlaZnacznikow* zrodla_;
  int glebokosc_ = 0;
};

}  // namespace zen
