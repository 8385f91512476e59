#pragma once
// Headless form class of the window Ttskojarzone: the values of its controls and its handlers.
#include "platform/form.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

struct Program;

class Ttskojarzone : public platform::Form {
public:
  explicit Ttskojarzone(Program& program) : Form("Ttskojarzone", "Szablony dokumentów"), program_(program) {}

  // The text with every "@_" document tag replaced by its value for node
  // `wezel` of profile `profil` at `poziom` (1 or 2), for the output type `typ`
  // ("txt", "rtf", "htm"). Until the tag dictionary is built the text comes
  // back as it is.
  std::string wypelnij_linie(std::string_view tekst, std::string_view /*typ*/, int /*poziom*/, int /*blok*/,
                             std::uint16_t /*wezel*/, std::uint16_t /*profil*/) {
    return std::string(tekst);
  }

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen
