#pragma once
// Headless form class of the window Ttskojarzone: the values of its controls and its handlers.
#include "model/tag_expander.h"
#include "platform/form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

struct OptionsContext;

// The tag name after the first occurrence of the two-character `znacznik` in
// `tekst`: the characters up to the first delimiter (TAB, CR, U+000E, U+000F,
// space, '"', "(" to "/", ";", "<", ">", "@", "[", "]", "^", "~", U+0084,
// U+0094), where after a "|" apostrophes quote delimiters (a "|" inside quotes
// still ends the name); the ASCII letters lower-cased. Empty when the marker is
// missing or followed by a delimiter.
std::string nazwa_znacznika(std::string_view tekst, std::string_view znacznik);

class Ttskojarzone : public platform::Form, public TagExpander {
public:
  explicit Ttskojarzone(OptionsContext& program) : Form("Ttskojarzone", "Szablony dokumentów"), program_(program) {}

  // The text with every "@_" document tag replaced by its value for node
  // `wezel` of profile `profil` at `poziom` (1 or 2), for the output type `typ`
  // ("txt", "rtf", "htm"); then every "~" is deleted. The output types fill
  // alike so far.
  std::string wypelnij_linie(std::string_view tekst, std::string_view typ, int poziom, int blok, std::uint16_t wezel,
                             std::uint16_t profil) const override;
  // The value of a tag. The dictionary knows the tags of the project
  // description so far (Polish and English names); nothing for any other tag,
  // which then stays in the text as it was written.
  std::optional<std::string> zamien(std::string_view nazwa) const;

private:
  OptionsContext& program_;
};

}  // namespace zen
