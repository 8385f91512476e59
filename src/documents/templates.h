#pragma once
// Document templates (".wzr"): the header, the block tags of the body and the
// block tree that repeats each block once per item of a data set.
//
// A body block is written "<_name>" … "</name>"; splitting rewrites the tags
// of opened blocks into U+000E "_" name U+000F and U+000E "/" name U+000F so
// that they cannot be confused with text (HTML tags such as "</td>" stay).
// The tree holds one node per piece of text: a block node carries the block's
// name until it is repeated, then the number of its item; text around blocks
// hangs in nodes with an empty text or "0".
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

inline constexpr char znacznik_otwarcia = '\x0E';
inline constexpr char znacznik_zamkniecia = '\x0F';

// The header of a template.
struct head_info {
  std::string tytul;          // "<TITLE>"; the file name when none
  std::string wersja;         // "<VER>"
  std::string tekst_zapas;
  std::string typ = "rtf";    // "<TYPE>", first three characters, lower-cased
  int rozmiar_czcionki = 10;  // "<FONT_SIZE>"
  std::string czcionka = "Arial";  // "<FONT_NAME>"
  std::string nazwa_pliku = "document";  // "<FILE_NAME>", expanded and cleaned
  std::string sciezka;        // the template's path
  int linie_naglowka = 0;     // lines the header takes from the top of the file
  // "<FONT_SIZE>" as written when it is no whole number from 0 to 255.
  std::optional<std::string> zly_rozmiar;
};

// The text of a template file: UTF-8 when the bytes are valid UTF-8 (a
// byte-order mark dropped), else windows-1250.
std::string tekst_szablonu(std::string_view bajty);

// Reads the header of template text `tekst` (UTF-8) found at `sciezka`; the
// font defaults come from `czcionka` and `rozmiar`. `rozwin` fills the tags of
// "<FILE_NAME>" (indices 0).
head_info czytaj_naglowek(std::string_view tekst, std::string_view sciezka, std::string_view czcionka,
                          int rozmiar, const std::function<std::string(std::string_view)>& rozwin);

// The output file name cleaned of the characters no file name may hold
// (* : < > ? / \ " | and control characters, each becoming "_"); "document"
// when nothing is left.
std::string czysta_nazwa_pliku(std::string_view nazwa);

// The body of a template: its lines from `linie_naglowka` on, without the
// lines that begin with "//", joined by CR LF.
std::string tresc_szablonu(std::string_view tekst, int linie_naglowka);

// Rewrites the block tags of `tekst` into markers and breaks the lines so that
// each opening tag starts a line and every "</" ends one. `typ` "htm" drops
// blank remainders.
std::string rozdziel_znaczniki(std::string_view tekst, std::string_view typ);

// The parts of a text around its first opening marker.
struct tag_result {
  std::string przed;   // text before the marker, trimmed
  std::string nazwa;   // the block's name
  std::string tresc;   // the block's body, untrimmed
  std::string po;      // text after the closing marker, trimmed
  bool zamkniety = false;  // the closing marker was found
  std::string reszta;  // without the closing marker: what follows the opening marker
};
tag_result wyciagnij_tag(std::string_view tekst);

// One node of the block tree.
struct WezelDrzewa {
  std::string tekst;  // block name, item number, "0" or empty
  std::string opis;   // the template text the node contributes
  std::vector<WezelDrzewa> dzieci;
  std::string blok;   // a repeated block's name, kept when its text becomes the item number
};
using DrzewoWzoru = std::vector<WezelDrzewa>;

// Builds the tree of `tekst` (split by rozdziel_znaczniki) below `cel`. An
// opening marker without its closing marker is kept as text, written as it
// stood in the template; an empty block name (the generator's own end mark)
// gives nothing.
void drzewo_kreator(std::string_view tekst, DrzewoWzoru& cel);

// The items of data block `nazwa` for the numbers of its enclosing blocks
// (`rodzice`, the nearest first; -1 where an enclosing node carries no
// number), in the order they are output; nullopt when the name is no data
// block (output once).
using ZbiorDanych = std::function<std::optional<std::vector<int>>(std::string_view nazwa,
                                                                  std::span<const int> rodzice)>;

// Repeats every data block of the tree once per item: each copy carries its
// item's number, in the data set's order; the blocks inside a copy are
// repeated with that number as their parent's. A data block with no items is
// removed with everything inside it.
void drzewo_replikator(DrzewoWzoru& drzewo, const ZbiorDanych& zbior);

// One piece of the document: a node's text and the row indices it is filled with.
struct WpisDokumentu {
  const WezelDrzewa* wezel;
  int l1, l2, l3, l4;
  // An item of a crossing or casing-pipe block inside another block: l1 is
  // its profile and l2 the entry, as the list tags read them with l4 = -1.
  bool wpis_listy = false;
};
// The pieces of the document in tree order, with the indices each level
// gives: level 0 l1, level 1 l1 and l2, level 2 l1 to l3, level 3 l1 to l4
// (l4 only for a numbered node). An item of a profile's list block ("mat",
// "dan", "osl", "kol") at the top level is an entry of the current profile
// `biezacy`: l1 the profile, l2 the entry. `pomin(name, l1, l2, l3)` leaves out
// a named node of the fourth level.
std::vector<WpisDokumentu> wpisy_dokumentu(
    const DrzewoWzoru& drzewo, const std::function<bool(std::string_view, int, int, int)>& pomin = {},
    int biezacy = 0);

// Markers left in a filled text written back as the tags they stand for.
std::string bez_znacznikow(std::string text);

// The bytes of a document of type `typ` ("txt" or "htm") in windows-1250:
// characters the code page lacks become "&#N;" in HTML; a text document the
// code page cannot hold whole is written in UTF-8 with its byte-order mark.
std::string bajty_dokumentu(std::string_view tekst, std::string_view typ);

}  // namespace zen
