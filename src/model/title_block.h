#pragma once
// The title block ("metryka"): the boxes of text that the drawing places at its
// corner, laid out on a page of 997 × 570 pixels. Box "tabs0" is the optional
// drop-down list of drawing titles, "tabs1" … "tabs255" are multi-line text
// boxes. The layout is stored in ini form in templates (".zem") and at the end of
// every project file. The drawing reads the boxes from here.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class IniDocument;

// The page on which the title block is laid out, in pixels.
constexpr int szerokosc_metryki = 997;
constexpr int wysokosc_metryki = 570;
// Defaults of a new text box and of the title list.
constexpr int wysokosc_pola = 19;
constexpr int szerokosc_nowego_pola = 185;
constexpr int wysokosc_listy_tytulow = 21;
constexpr int szerokosc_listy_tytulow = 300;
constexpr std::string_view domyslny_tytul = "BIOLOGICZNA OCZYSZCZALNIA ŚCIEKÓW";
// Box numbers and lines kept in a file are counted in bytes.
constexpr int maks_numer_pola = 255;
constexpr std::size_t maks_linii_pola = 255;

// One control of the title block.
struct pole_metryki {
  int numer = 1;  // 0: the title list; 1 to 255: a text box
  int left = 5;
  int top = 5;
  int width = 50;
  int height = wysokosc_pola;
  std::vector<std::string> linie;    // a text box's lines
  std::string tekst;                 // the title list's text
  std::vector<std::string> pozycje;  // the title list's items (drawing names)

  bool lista() const { return numer == 0; }
  std::string nazwa() const { return "tabs" + std::to_string(numer); }
  bool operator==(const pole_metryki&) const = default;
};

// A box line in the file: every space written as "¤", every tab as "¬".
std::string koduj_linie_metryki(std::string_view linia);
std::string dekoduj_linie_metryki(std::string_view wartosc);

// The number in a control name "tabs" + number; -1 when the name is not one.
int numer_pola(std::string_view nazwa);

// Moving or resizing a box with the nudge buttons.
enum class TrybZmiany { przesun, rozmiar };
enum class Kierunek { lewo, prawo, gora, dol };

// Nudges `pole` by one pixel (ten with `x10`) within a page of `W` × `H`
// pixels. Left and right move the left edge or change the width, up and down
// move the top edge or change the height (text boxes only). A step that would
// take the box within 3 pixels of the page's edge, or make it narrower than 5 or
// lower than 19 pixels, is not applied. Returns whether the box changed.
bool zmien_pole(pole_metryki& pole, TrybZmiany tryb, Kierunek kierunek, bool x10,
                int W = szerokosc_metryki, int H = wysokosc_metryki);

class Metryka {
public:
  // The controls, by number, in ascending order.
  const std::map<int, pole_metryki>& pola() const { return pola_; }
  bool pusta() const { return pola_.empty(); }
  pole_metryki* pole(int numer);
  const pole_metryki* pole(int numer) const;
  pole_metryki* pole(std::string_view nazwa) { return pole(numer_pola(nazwa)); }

  // Frees every control.
  void czysc() { pola_.clear(); }
  // Adds a control, replacing one of the same number.
  pole_metryki& dodaj(pole_metryki pole);
  // Frees the control of that name; false when there is none.
  bool usun(std::string_view nazwa);

  // A measure over the controls: "last" the highest number; "min_l" and "min_t"
  // the smallest left and top edge, at most 400 (400 also with no control);
  // "max_r" and "max_b" the largest right and bottom edge (0 with none); any
  // other word 0. Edges are taken within 0 … 65535.
  std::uint16_t last_busy(std::string_view co) const;
  // The smallest k ≥ 1 for which no control is named `co` followed by k
  // (256 when all 255 text boxes exist).
  int first_empty(std::string_view co) const;

  // The sections of the title block in ini form: one section per control from
  // "tabs0" up, then [rozne] with "last" and "tytuly". `lista_tytulow` is the
  // state of the title-list switch.
  std::vector<std::string> linie_tabeli(bool lista_tytulow) const;

private:
  std::map<int, pole_metryki> pola_;
};

// The document of a template or project file: its bytes decoded as a byte-order
// mark names them, else as UTF-8 when its [format] "utf" is "1" or the bytes are
// valid UTF-8, else as windows-1250.
IniDocument dekoduj_plik_metryki(std::string_view bytes);

// Adds the title block stored in `dokument` to `m` (controls already there stay;
// one of the same number is replaced). The title list is made, with
// `pozycje_listy` as its items, when [rozne] "tytuly" is on and there is none.
// Returns the state of the title-list switch.
bool czytaj_metryke(const IniDocument& dokument, Metryka& m, const std::vector<std::string>& pozycje_listy);

// The bytes of a template file: the title-block sections, then [format] "utf=1",
// in UTF-8 with its byte-order mark and CR LF line ends.
std::string tekst_szablonu(const Metryka& m, bool lista_tytulow);

}  // namespace zen
