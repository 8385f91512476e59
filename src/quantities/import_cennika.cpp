/*
 * Reads a fixed-width price list and merges it into the materials catalogue. Raw bytes are
 * decoded, cut into lines and split by character columns into index, unit, name and price, with
 * prices held as whole hundredths. Lines of another length are passed over, but one bad field in a
 * line of the right length rejects the whole list. The merge starts only after the entire file has
 * been read without error, so a rejected list leaves the catalogue untouched.
 */
#include "quantities/import_cennika.h"

#include "model/encoding.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "quantities/katalog_rms.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>

namespace zen {

namespace {

// A material line has its index in columns 1-7, unit code in 8-10, name in 11-52 and price in
// 53-62.
constexpr std::size_t kDlugoscMaterialow = 62;
// An equipment line has its index in columns 1-5, name in 6-35 and price in 36-44. It has no unit
// column, hence the fixed unit below.
constexpr std::size_t kDlugoscSprzetu = 44;
constexpr std::uint8_t kJednostkaSprzetu = 148;  // "m-g"

bool cyfra(char c) { return c >= '0' && c <= '9'; }

// Byte offsets of the characters of a decoded (well-formed UTF-8) line, plus
// its end, when the line holds exactly `dlugosc` characters.
bool kolumny(std::string_view linia, std::size_t dlugosc, std::vector<std::size_t>& poczatki) {
  // A quick test before the scan: a UTF-8 character takes one to four bytes.
  if (linia.size() < dlugosc || linia.size() > dlugosc * 4) return false;
  poczatki.clear();
  for (std::size_t b = 0; b < linia.size(); ++b) {
    // Continuation bytes start no character. A 62-character line with one two-byte letter has 63
    // bytes but still 62 starts.
    if ((static_cast<unsigned char>(linia[b]) & 0xC0) == 0x80) continue;
    if (poczatki.size() == dlugosc) return false;
    poczatki.push_back(b);
  }
  if (poczatki.size() != dlugosc) return false;
  // The end offset lets pole reach the last column, since it reads the start of the column after
  // the field.
  poczatki.push_back(linia.size());
  return true;
}

// Columns `od` to `do_`, counted from 1.
std::string_view pole(std::string_view linia, const std::vector<std::size_t>& poczatki, std::size_t od,
                      std::size_t do_) {
  // Columns 1 to 7 run from `poczatki[0]` up to `poczatki[7]`, where column 8 begins. The result
  // is a view into the line.
  return linia.substr(poczatki[od - 1], poczatki[do_] - poczatki[od - 1]);
}

// A whole number of plain digits with blanks around it.
std::optional<std::int64_t> liczba_calkowita(std::string_view tekst, std::int64_t max) {
  tekst = trim_blanks(tekst);
  if (tekst.empty()) return std::nullopt;
  std::int64_t w = 0;
  for (char c : tekst) {
    if (!cyfra(c)) return std::nullopt;
    w = w * 10 + (c - '0');
    // Tested after each digit, so `w` cannot overflow on a long run of digits. With a maximum of
    // 255, "256" fails at its third digit.
    if (w > max) return std::nullopt;
  }
  return w;
}

}  // namespace

// Gives the price in hundredths, so "12,3" becomes 1230. Either a comma or a point may separate
// the decimals; a sign, inner blanks or a missing number give no value.
std::optional<std::uint32_t> cena_z_cennika(std::string_view tekst, RoundingMode tryb) {
  tekst = trim_blanks(tekst);
  std::uint64_t setne = 0;
  std::size_t p = 0;
  bool cyfry = false;
  for (; p < tekst.size() && cyfra(tekst[p]); ++p, cyfry = true) {
    setne = setne * 10 + static_cast<unsigned>(tekst[p] - '0');
    // Bounding the whole part here keeps the later multiplication by 100 within 64 bits.
    if (setne > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  setne *= 100;
  // The remainder beyond the second decimal: 0 none, 1 below half, 2 half, 3 above.
  int reszta = 0;
  if (p < tekst.size() && (tekst[p] == ',' || tekst[p] == '.')) {
    ++p;
    // Digits after the second only steer the rounding: in "12,3451" the 5 marks a half and the 1
    // lifts it above a half.
    for (std::size_t n = 0; p < tekst.size() && cyfra(tekst[p]); ++p, ++n, cyfry = true) {
      const unsigned d = static_cast<unsigned>(tekst[p] - '0');
      if (n == 0) setne += d * 10;
      else if (n == 1) setne += d;
      else if (n == 2) reszta = d == 0 ? 0 : d < 5 ? 1 : d == 5 ? 2 : 3;
      else if (d != 0 && reszta == 2) reszta = 3;
      else if (d != 0 && reszta == 0) reszta = 1;
    }
  }
  if (!cyfry || p != tekst.size()) return std::nullopt;
  // Except in upward mode, halves go to the even hundredth: "12,345" gives 1234 and "12,355" gives
  // 1236. Upward, "12,341" already gives 1235.
  const bool w_gore = tryb == RoundingMode::upward ? reszta != 0 : reszta == 3 || (reszta == 2 && setne % 2 == 1);
  if (w_gore) ++setne;
  if (setne > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(setne);
}

// Fills `pozycje` from the list's bytes, or leaves it empty on an error, with the line number and
// reason in the result. A kind other than u'm' is read with the equipment layout.
wynik_importu_cennika czytaj_cennik(std::string_view bytes, char16_t rodzaj, RoundingMode tryb,
                                    std::vector<pozycja_cennika>& pozycje, const TekstyBledowKosztow& teksty) {
  pozycje.clear();
  wynik_importu_cennika w;
  const bool materialy = rodzaj == u'm';
  const std::size_t dlugosc = materialy ? kDlugoscMaterialow : kDlugoscSprzetu;
  const std::string tekst = decode_text(bytes, TextEncoding::ansi);
  std::vector<std::size_t> poczatki;
  poczatki.reserve(dlugosc + 1);
  for_each_line(tekst, [&](std::string_view linia, int numer) {
    // Counted before a line is judged, so skipped lines are included in the total that the
    // progress gauge uses.
    w.linii = static_cast<std::size_t>(numer);
    if (!w.ok || !kolumny(linia, dlugosc, poczatki)) return;
    const auto odrzuc = [&](const std::string& dlaczego) {
      w.ok = false;
      w.linia = numer;
      w.blad = wypelnij_komunikat(teksty.wiersz_cennika, {std::to_string(numer), dlaczego});
    };
    const auto p_indeks = materialy ? pole(linia, poczatki, 1, 7) : pole(linia, poczatki, 1, 5);
    const auto p_cena = materialy ? pole(linia, poczatki, 53, 62) : pole(linia, poczatki, 36, 44);
    pozycja_cennika p;
    p.linia = numer;
    koszt_material& m = p.material;
    m.rodzaj = rodzaj;
    const auto indeks = liczba_calkowita(p_indeks, std::numeric_limits<std::int32_t>::max());
    if (!indeks) return odrzuc(wypelnij_komunikat(teksty.indeks_cennika, {tekst_w_komunikacie(trim_blanks(p_indeks))}));
    m.main.kod = static_cast<std::int32_t>(*indeks);
    if (materialy) {
      const auto p_jedn = pole(linia, poczatki, 8, 10);
      // The limit of 255 keeps the code within the one byte it is stored in.
      const auto jedn = liczba_calkowita(p_jedn, 255);
      if (!jedn) return odrzuc(wypelnij_komunikat(teksty.kod_jednostki, {tekst_w_komunikacie(trim_blanks(p_jedn))}));
      m.main.jedn = static_cast<std::uint8_t>(*jedn);
      m.main.nazwa = std::string(trim_blanks(pole(linia, poczatki, 11, 52)));
    } else {
      m.main.jedn = kJednostkaSprzetu;
      m.main.nazwa = std::string(pole(linia, poczatki, 6, 35));
    }
    const std::string_view cena_t = trim_blanks(p_cena);
    // A negative price gets its own message; cena_z_cennika would refuse the minus sign only as an
    // unreadable price. A blank price is refused there too.
    if (!cena_t.empty() && cena_t.front() == '-')
      return odrzuc(wypelnij_komunikat(teksty.ujemna_cena, {tekst_w_komunikacie(cena_t)}));
    const auto cena = cena_z_cennika(cena_t, tryb);
    if (!cena) return odrzuc(wypelnij_komunikat(teksty.cena, {tekst_w_komunikacie(cena_t)}));
    m.cena = m.cena_kat = *cena;
    pozycje.push_back(std::move(p));
  });
  if (!w.ok) {
    pozycje.clear();
    return w;
  }
  // A materials list merges from its last line up.
  if (materialy) std::reverse(pozycje.begin(), pozycje.end());
  return w;
}

// Imports one list of kind u'm' or u's'; another kind returns at once without reading the file.
wynik_importu_cennika koszt_import_sekocenbud(kosztorysy& k, stan_kosztow& stan, char16_t knr_typ_,
                                              const std::string& plik, RoundingMode tryb,
                                              const postep_cennika& postep, const TekstyBledowKosztow& teksty) {
  wynik_importu_cennika w;
  if (knr_typ_ != u'm' && knr_typ_ != u's') return w;
  std::string bytes;
  if (!platform::read_file(plik, bytes)) {
    // A missing list imports nothing; anything else that cannot be read (a
    // FIFO, a folder) is refused with the reason.
    const platform::ReadFailure& f = platform::last_read_failure();
    w.brak_pliku = f.kind == platform::FileKind::regular && f.error == ENOENT;
    if (!w.brak_pliku) {
      w.ok = false;
      w.blad = odmowa_odczytu(teksty, plik);
    }
    return w;
  }
  std::vector<pozycja_cennika> pozycje;
  w = czytaj_cennik(bytes, knr_typ_, tryb, pozycje, teksty);
  if (w.ok && pozycje.empty()) {
    // A picture or an empty file is no price list: it is refused, not merged as nothing.
    w.ok = false;
    w.nie_cennik = true;
    w.blad = "To nie jest plik cennika: " + plik;
  }
  if (!w.ok) return w;
  // The gauge counts the file's lines: a materials list runs from its end.
  const std::size_t linii = w.linii;
  std::vector<koszt_material> nowe;
  nowe.reserve(pozycje.size());
  // Only the materials are moved out. `pozycje` keeps its line numbers, which `krok` looks up by
  // the same index.
  for (pozycja_cennika& p : pozycje) nowe.push_back(std::move(p.material));
  int ostatni = -1;
  const auto krok = [&](std::size_t n) {
    if (!postep || linii == 0) return;
    const double i = static_cast<double>(pozycje[n].linia - 1);
    const double czesc = i / static_cast<double>(linii);
    const int procent = round_to_int((knr_typ_ == u'm' ? 1 - czesc : czesc) * 100, tryb);
    if (procent != ostatni) postep(ostatni = procent);
  };
  const std::size_t bylo = k.katalog_rms.size();
  w.dodane = koszt_dodaj_materialy_do_katalogu(k, stan, nowe, krok);
  // Materials that did not enlarge the catalogue count as changed: ten read and four more entries
  // give six. The size must therefore be taken before the merge.
  w.zmienione = nowe.size() - (k.katalog_rms.size() - bylo);
  return w;
}

}  // namespace zen
