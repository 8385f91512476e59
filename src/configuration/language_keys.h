#pragma once
// The texts the program reads from the language file by key, besides the
// windows' components: every message with its Polish text, and the single
// texts of the other sections. The generator of the language file writes
// them; a message added to the code belongs in this table too (a test
// compares the table with the messages the sources ask for).
#include <span>
#include <string>
#include <string_view>

namespace zen {

struct TekstJezyka {
  std::string_view sekcja, klucz, tekst;
};

// The first items of the data lists of the schematic's node descriptions
// ([MostUsedValues] "muv_NodeDescription" and "muv_NodeWithSumpDescription"):
// the node's name, and for a manhole its invert below it.
inline constexpr const char* kOpisWezlaSchematu = "@_td_wezel\u00A4";
inline constexpr const char* kOpisWezlaZeStudzienkaSchematu = "@_td_wezel~\\P@_td_rzedna_dna\u00A4";

// [messages]: key = message, with its built-in Polish text.
std::span<const TekstJezyka> komunikaty_programu();
// Single texts of other sections, read where they are shown.
std::span<const TekstJezyka> teksty_pojedyncze();

// The last entry of every value-list drop-down, which opens the list's editor:
// [MostUsedValues] "muv_CustomizeList" of the language file (its leading blanks
// set it apart from the values), the built-in text when no file is loaded.
std::string muv_CustomizeList(const std::string& plik_jezyka);

}  // namespace zen
