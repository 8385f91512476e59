/*
 * Converts three kinds of settings record, profile table rows, warning rules and crossing colours,
 * between structs and one-line texts, and holds the built-in table rows. Reading splits the text
 * once and takes fields by position, while writing joins them in the same positions, so each
 * reader and its writer must change together. Empty text gives no record; unusable or missing
 * values mostly leave the struct's defaults and are reported through an optional damage flag. The
 * built-in rows are kept as texts in the same format, so they can go through the same row reader.
 */
#include "configuration/table_rows.h"

#include "configuration/settings_keys.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/string_list.h"

namespace zen {

namespace {

// Held as a string because the sign takes two bytes in UTF-8 and would not fit a single char.
constexpr std::string_view kSeparator = "¤";

std::string flaga(bool on) { return on ? "1" : "0"; }

// A whole number from `lo` to `hi`; nothing for any other text.
std::optional<int> calkowita_w_zakresie(std::string_view tekst, int lo, int hi) {
  // The range is checked on the 64-bit value before narrowing, so 300 for a height is refused
  // instead of wrapping to 44 in the byte field.
  const auto n = parse_int64(tekst);
  if (!n || *n < lo || *n > hi) return std::nullopt;
  return static_cast<int>(*n);
}

// Sets the flag but never clears it, so one flag can collect damage over many rows; the caller
// must start it at false.
void uszkodz(bool* uszkodzony) {
  if (uszkodzony != nullptr) *uszkodzony = true;
}

// Empty fields keep their place: "a", "" and "b" give "a¤¤b". Nothing is escaped, so a field
// holding "¤" or a line break would not read back as one field.
std::string polacz(const std::vector<std::string>& pola) {
  std::string tekst;
  for (std::size_t i = 0; i < pola.size(); ++i) {
    if (i > 0) tekst += kSeparator;
    tekst += pola[i];
  }
  return tekst;
}

}  // namespace

std::uint8_t TitleNr(const std::vector<dane_pod_profil>& wiersze, std::string_view title_id,
                     std::string_view title_desc) {
  // Capping at 255 rows keeps the highest index at 254, so a found row can't be mistaken for
  // brak_wiersza.
  const std::size_t n = std::min(wiersze.size(), maks_wierszy_tabeli);
  for (std::size_t i = 0; i < n; ++i) {
    const dane_pod_profil& w = wiersze[i];
    // Both tests run on each row in a single pass, so id has no priority: a caption match in row 0
    // wins over an id match in row 3.
    if ((!title_id.empty() && w.id == title_id) || (!title_desc.empty() && equals_ignore_case(w.tytul, title_desc)))
      return static_cast<std::uint8_t>(i);
  }
  return brak_wiersza;
}

std::vector<std::string> pola_tekstu(std::string_view tekst, bool ostatnie_puste) {
  StringList lista;
  lista.split(tekst, kSeparator);
  // The split drops an empty last field, so it is put back here: "gaz¤1¤" gives two fields without
  // the flag and three with it.
  if (ostatnie_puste && tekst.ends_with(kSeparator)) lista.add({});
  // The explicit move is needed because a member of a local object would otherwise be copied on
  // return.
  return std::move(lista.lines);
}

std::optional<dane_pod_profil> wiersz_z_tekstu(std::string_view tekst, bool* uszkodzony) {
  const std::vector<std::string> p = pola_tekstu(tekst);
  if (p.empty()) return std::nullopt;
  dane_pod_profil w;
  // A null pointer means the field is missing and the struct's default stays. A field that is
  // present but empty does replace it, so an empty name becomes "" and not "Nazwa".
  const auto pole = [&p](std::size_t i) -> const std::string* { return i < p.size() ? &p[i] : nullptr; };
  w.pokaz = p[0] == "1";
  if (const auto* f = pole(1)) w.flaga_z_pliku = *f == "1";
  if (const auto* f = pole(2)) w.w_wezle = *f == "1";
  if (const auto* f = pole(3)) {
    // An index of 9 is out of range, so the precision stays at 2 and the row is still returned,
    // with the flag set.
    if (const auto d = calkowita_w_zakresie(*f, 0, 8)) w.dokladnosc = static_cast<std::uint8_t>(*d);
    else uszkodz(uszkodzony);
  }
  if (const auto* f = pole(4)) w.nazwa = *f;
  if (const auto* f = pole(5)) w.jednostka = *f;
  if (const auto* f = pole(6)) w.formula = *f;
  if (const auto* f = pole(7)) w.tytul = *f;
  if (const auto* f = pole(8)) w.id = *f;
  if (const auto* f = pole(9)) {
    if (const auto h = calkowita_w_zakresie(*f, 0, 255)) w.wysokosc = static_cast<std::uint8_t>(*h);
    else uszkodz(uszkodzony);
  }
  // Texts of ten fields are accepted without the damage flag and leave joining off; several
  // built-in rows have this form.
  if (const auto* f = pole(10)) w.laczenie = *f == "1";
  return w;
}

std::string tekst_wiersza(const dane_pod_profil& w) {
  // The order must match the indices used in wiersz_z_tekstu. The last field is a flag and never
  // empty, so the plain split reads all eleven back.
  return polacz({flaga(w.pokaz), flaga(w.flaga_z_pliku), flaga(w.w_wezle), format_int(w.dokladnosc), w.nazwa,
                 w.jednostka, w.formula, w.tytul, w.id, format_int(w.wysokosc), flaga(w.laczenie)});
}

bool dodaj_parametry_wiersza_tabeli(std::vector<dane_pod_profil>& wiersze, std::string_view wiersz,
                                    bool* uszkodzony) {
  if (wiersze.size() >= maks_wierszy_tabeli) {
    // On a full table the flag is set only if the text would have given a row, so blank entries
    // past the limit don't count as damage.
    if (!pola_tekstu(wiersz).empty()) uszkodz(uszkodzony);
    return false;
  }
  auto w = wiersz_z_tekstu(wiersz, uszkodzony);
  if (!w) return false;
  wiersze.push_back(std::move(*w));
  return true;
}

std::optional<rule_def> regula_z_tekstu(std::string_view tekst, bool* uszkodzony) {
  // The last field, media, may be empty, so a final "¤" has to count as a field here; otherwise
  // such a rule would look one field short.
  const std::vector<std::string> p = pola_tekstu(tekst, true);
  if (p.empty()) return std::nullopt;
  rule_def r;
  r.wlaczona = p[0] == "1";
  if (p.size() > 1) {
    if (const auto kolor = tekst_na_kolor(p[1])) r.kolor = *kolor;
    else uszkodz(uszkodzony);
  }
  if (p.size() > 2) r.opis = p[2];
  if (p.size() > 3) r.formula = p[3];
  // An empty fifth field replaces the default "a" with empty text, while a missing one leaves "a"
  // and sets the flag below.
  if (p.size() > 4) r.media = p[4];
  if (p.size() < 5) uszkodz(uszkodzony);
  return r;
}

std::string tekst_reguly(const rule_def& r) {
  return polacz({flaga(r.wlaczona), kolor_na_tekst(r.kolor), r.opis, r.formula, r.media});
}

std::optional<kolor_kolizji> kolor_kolizji_z_tekstu(std::string_view tekst, bool* uszkodzony) {
  const std::vector<std::string> p = pola_tekstu(tekst, true);
  if (p.empty()) return std::nullopt;
  kolor_kolizji k;
  k.medium = p[0];
  if (p.size() > 1) k.tylko_istniejace = p[1] == "1";
  // The colour is taken as text without any check, so only the number of fields can mark this
  // record as damaged.
  if (p.size() > 2) k.kolor = p[2];
  if (p.size() < 3) uszkodz(uszkodzony);
  return k;
}

std::string tekst_koloru_kolizji(const kolor_kolizji& k) {
  return polacz({k.medium, flaga(k.tylko_istniejace), k.kolor});
}

const std::vector<std::string>& wbudowane_wiersze_tabeli() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A row's position is its key number: "teren_opis" is at index 14, which is "tab_14" in
  // wymagane_wiersze_tabeli, so inserting or moving a row would break that match. In the "skala"
  // row, the final "70¤1" means a height of 70 percent with joining on.
  static const std::vector<std::string> wiersze{
      "1¤1¤1¤2¤Rzędna terenu¤m n.p.m.¤¤Rzędna terenu istn. [m n.p.m.]¤teren¤100",
      "1¤1¤1¤2¤Rzędna dna rury¤m n.p.m.¤¤Rzędna @r rury [m n.p.m.]¤dno¤100",
      "1¤1¤1¤2¤Zagłębienie¤m¤¤Zagłębienie @r rury [m]¤zaglebienie¤100",
      "0¤1¤1¤2¤Rzędna dna wykopu¤m n.p.m.¤¤Rzędna dna wykopu [m n.p.m.]¤dno_wykopu¤100",
      "1¤1¤1¤2¤Odległość¤m¤¤Odległość [m]¤odleglosc¤100",
      "1¤1¤0¤2¤Długość¤m¤¤Długość [m]¤dlugosc¤100",
      "1¤1¤0¤1¤Materiał, średnica, spadek¤%¤¤Materiał, średnica [mm], spadek [%]¤mat_spad¤100¤0",
      "0¤1¤0¤1¤Średnica, spadek¤%¤¤Średnica [mm], spadek [%]¤fi_spad¤100¤0",
      "1¤1¤1¤0¤Nazwa węzła¤¤¤Nazwa węzła¤wez¤100",
      "0¤1¤1¤2¤Linia¤m n.p.m.¤¤Linia [m n.p.m.]¤linia¤100",
      "0¤1¤1¤2¤Linia2¤m n.p.m.¤¤Linia2 [m n.p.m.]¤linia2¤100",
      "0¤1¤1¤0¤Kąt załamania¤°¤¤Kąt załamania [°]¤kat¤100",
      "0¤1¤0¤2¤Objętość¤m3¤¤Objętość [m3]¤objetosc¤100",
      "0¤1¤0¤2¤Objętość wykopu¤m3¤¤Objętość wykopu [m3]¤obj_wykopu¤100",
      "0¤0¤0¤2¤Opis terenu¤¤¤Opis terenu¤teren_opis¤60",
      "0¤1¤1¤2¤Rzędna terenu proj.¤m n.p.m.¤¤Rzędna terenu proj. [m n.p.m.]¤teren_proj¤100",
      "1¤1¤0¤0¤Kilometraż¤¤¤Kilometraż¤hekto¤100",
      "0¤1¤1¤2¤Wierzch obsypki¤m n.p.m.¤¤Wierzch obsypki [m n.p.m.]¤wierzch_obsypki¤100",
      "0¤1¤0¤2¤Przepływ z odc.¤m3/h¤¤Przepływ z odc. [@flow_unit]¤przeplyw_odc¤100",
      "0¤1¤0¤2¤Przepływ¤m3/h¤¤Przepływ [@flow_unit]¤przeplyw¤100",
      "0¤1¤0¤0¤Skala X¤¤¤Skala X [1:]¤skala¤70¤1",
      "0¤0¤1¤1¤Długość/Spadek¤%¤¤Długość/Spadek [%]¤dlug_spad¤100¤0",
  };
  return wiersze;
}

const std::vector<WierszWymagany>& wymagane_wiersze_tabeli() {
  // Each text repeats the built-in row with the same id, so an edit belongs in both lists. The
  // fields are views, which is sound because they point at string literals; an entry built from a
  // temporary string would dangle.
  static const std::vector<WierszWymagany> wiersze{
      {"teren_opis", "tab_14", "0¤0¤0¤2¤Opis terenu¤¤¤Opis terenu¤teren_opis¤60"},
      {"teren_proj", "tab_15",
       "0¤1¤1¤2¤Rzędna terenu proj.¤m n.p.m.¤¤Rzędna terenu proj. [m n.p.m.]¤teren_proj¤100"},
      {"wierzch_obsypki", "tab_17", "0¤1¤1¤2¤Wierzch obsypki¤m n.p.m.¤¤Wierzch obsypki [m n.p.m.]¤wierzch_obsypki¤100"},
      {"przeplyw_odc", "tab_18", "0¤1¤0¤2¤Przepływ z odc.¤m3/h¤¤Przepływ z odc. [@flow_unit]¤przeplyw_odc¤100"},
      {"przeplyw", "tab_19", "0¤1¤0¤2¤Przepływ¤m3/h¤¤Przepływ [@flow_unit]¤przeplyw¤100"},
      {"skala", "tab_20", "0¤1¤0¤0¤Skala X¤¤¤Skala X [1:]¤skala¤70¤1"},
      {"dlug_spad", "tab_21", "0¤0¤1¤1¤Długość/Spadek¤%¤¤Długość/Spadek [%]¤dlug_spad¤100¤0"},
  };
  return wiersze;
}

}  // namespace zen
