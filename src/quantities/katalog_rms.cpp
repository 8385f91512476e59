/*
 * Keeps the price catalogue behind the estimates: finds entries by index, merges new prices,
 * deletes, sums up usage, and reads and writes the catalogue as text. An index identifies an
 * entry; where a list holds it twice the first one counts, both in the linear searches and in the
 * hash maps used for bulk work. Adding, repricing and deleting set `katalog_zmieniony`, a
 * successful save or a replacing load clears it, and the caption and the save question read it.
 * Loading parses into a separate list first, so a refused file leaves the catalogue as it was.
 */
#include "quantities/katalog_rms.h"

#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"

#include <array>
#include <filesystem>
#include <unordered_map>

namespace zen {

namespace {

constexpr std::string_view separator_pol = "\xC2\xA4";  // "¤"

// Index of the first entry with each index.
using Indeks = std::unordered_map<std::int32_t, std::size_t>;
// emplace leaves an existing key alone, so a repeated index keeps its earliest place: codes 7, 9,
// 7 give 7 at 0 and 9 at 1. This agrees with the linear searches below, which stop at the first
// hit.
Indeks indeks_listy(const std::vector<koszt_material>& lista) {
  Indeks i;
  i.reserve(lista.size());
  for (std::size_t n = 0; n < lista.size(); ++n) i.emplace(lista[n].main.kod, n);
  return i;
}

// Keeps `indeks` in step with `lista`, so a record repeated later in the same batch finds the
// entry just appended. The name, unit and kind of a known entry stay as they are.
void dodaj_lub_zmien_cene(std::vector<koszt_material>& lista, Indeks& indeks, const koszt_material& nowy) {
  if (auto it = indeks.find(nowy.main.kod); it != indeks.end()) {
    lista[it->second].cena = nowy.cena;
    lista[it->second].cena_kat = nowy.cena;
  } else {
    // size() is read before push_back, while it still equals the place the new entry will get.
    indeks.emplace(nowy.main.kod, lista.size());
    lista.push_back(nowy);
  }
}

// `cena` gathers the highest price and `cena_kat` the lowest: an entry with 500 in both that meets
// 300 and then 400 ends with 500 and 300. For labour a 0 in `cena_kat` counts as no price yet and
// gives way to the next one; for the other kinds it stays once the entry has a quantity.
void scal_do_zestawienia(koszt_material& e, const koszt_material& m) {
  const std::uint32_t P = m.cena;
  if (m.rodzaj == u'r') {
    e.main.ilosc += m.main.ilosc;
    if (e.cena == 0 || e.cena < P) e.cena = P;
    if (e.cena_kat == 0 || e.cena_kat > P) e.cena_kat = P;
  } else {
    if (e.cena == 0 || e.cena < P) e.cena = P;
    // Must run before the quantity is added, or an entry not used so far would already look used
    // and its 0 would stay.
    if ((e.cena_kat != 0 && e.cena_kat > P) || (e.cena_kat == 0 && e.main.ilosc == 0)) e.cena_kat = P;
    e.main.ilosc += m.main.ilosc;
  }
}

std::vector<koszt_material>* zestawienie(kosztorysy& k, char16_t rodzaj) {
  // Casting const away is allowed because `k` itself is not const here; the shared look-up only
  // takes it as const.
  return const_cast<std::vector<koszt_material>*>(zestawienie_rodzaju(k, rodzaj));
}

// Calls `postep` whenever the whole per cent of `n` of `z` changes.
class Postep {
public:
  Postep(const postep_rms& f, std::size_t z) : f_(f), z_(z) {
    if (f_) f_(0);
  }
  // Rounds to the nearest per cent: 1 of 3 gives (100 + 1) / 3 = 33, 2 of 3 gives 201 / 3 = 67.
  // The constructor has already reported 0, so 0 is not sent again.
  void krok(std::size_t n) {
    if (!f_ || z_ == 0) return;
    const int p = static_cast<int>((n * 100 + z_ / 2) / z_);
    if (p != ostatni_) f_(ostatni_ = p);
  }

private:
  // Held by reference: the callback must outlive this object.
  const postep_rms& f_;
  std::size_t z_;
  int ostatni_ = 0;
};

// Empty fields are kept, so there is one field more than separators: "m¤5¤" gives "m", "5" and an
// empty one. The views point into the text of `linia`, which must stay alive while they are used.
std::vector<std::string_view> podziel(std::string_view linia) {
  std::vector<std::string_view> pola;
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = linia.find(separator_pol, start);
    pola.push_back(linia.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (p == std::string_view::npos) return pola;
    start = p + separator_pol.size();
  }
}

// Drops everything up to an "=" found among the first six characters.
std::string_view bez_przedrostka(std::string_view linia) {
  std::size_t pos = 0;
  // Steps by whole UTF-8 characters, not bytes. With a one-digit index and unit, an entry already
  // has six characters before its price, so an "=" inside the name is out of reach.
  // "12=m¤5¤20¤110" becomes "m¤5¤20¤110".
  for (int znak = 0; znak < 6 && pos < linia.size(); ++znak) {
    if (linia[pos] == '=') return linia.substr(pos + 1);
    pos += decode_utf8(linia, pos).length;
  }
  return linia;
}

// A line break inside a name would split its entry into two lines when the file is read back.
std::string jeden_wiersz(std::string_view t) {
  std::string w(t);
  for (char& c : w)
    if (c == '\r' || c == '\n') c = ' ';
  return w;
}

}  // namespace

const std::vector<koszt_material>* zestawienie_rodzaju(const kosztorysy& k, char16_t rodzaj) {
  switch (rodzaj) {
    case u'm': return &k.zestawienie_m;
    case u's': return &k.zestawienie_s;
    case u'r': return &k.zestawienie_r;
    default: return nullptr;
  }
}

double korekta_ceny(const kosztorysy& k, char16_t rodzaj) {
  return rodzaj == u'm' ? k.CorM : rodzaj == u's' ? k.CorS : 1.0;
}

// Matches on the index alone; the kind of the result is the one the caller asked for, not the one
// stored in the catalogue.
koszt_material koszt_wyszukaj_rms(const kosztorysy& k, char16_t typ, std::int32_t idx) {
  koszt_material w;
  w.rodzaj = typ;
  w.main.kod = idx;
  for (const koszt_material& e : k.katalog_rms) {
    if (e.main.kod != idx) continue;
    w.main.nazwa = e.main.nazwa;
    w.main.jedn = e.main.jedn;
    w.cena = w.cena_kat = e.cena;
    break;
  }
  // Also reached for a catalogue entry with an empty name: it gets the placeholder name and unit
  // but keeps its catalogue price.
  if (w.main.nazwa.empty()) {
    if (typ == u'm') w.main.nazwa = "Materiał", w.main.jedn = 20;
    else if (typ == u'r') w.main.nazwa = "Robocizna", w.main.jedn = 149;
    else if (typ == u's') w.main.nazwa = "Sprzęt", w.main.jedn = 148;
  }
  return w;
}

// Scans the whole list on each call; for many records the batch version below builds one map
// instead.
void koszt_dodaj_material_do_katalogu(kosztorysy& k, stan_kosztow& stan, const koszt_material& nowy) {
  for (koszt_material& e : k.katalog_rms) {
    if (e.main.kod != nowy.main.kod) continue;
    e.cena = e.cena_kat = nowy.cena;
    stan.katalog_zmieniony = true;
    return;
  }
  k.katalog_rms.push_back(nowy);
  stan.katalog_zmieniony = true;
}

std::size_t koszt_dodaj_materialy_do_katalogu(kosztorysy& k, stan_kosztow& stan,
                                              const std::vector<koszt_material>& nowe,
                                              const std::function<void(std::size_t)>& po_kazdym) {
  // An empty batch returns before the changed mark is set; a batch of known indexes also returns 0
  // but does set it.
  if (nowe.empty()) return 0;
  const std::size_t bylo = k.katalog_rms.size();
  Indeks indeks = indeks_listy(k.katalog_rms);
  for (std::size_t n = 0; n < nowe.size(); ++n) {
    dodaj_lub_zmien_cene(k.katalog_rms, indeks, nowe[n]);
    if (po_kazdym) po_kazdym(n);
  }
  stan.katalog_zmieniony = true;
  return k.katalog_rms.size() - bylo;
}

bool koszt_usun_material_z_katalogu(kosztorysy& k, stan_kosztow& stan, std::size_t mat_idx) {
  if (mat_idx >= k.katalog_rms.size()) return false;
  k.katalog_rms.erase(k.katalog_rms.begin() + static_cast<std::ptrdiff_t>(mat_idx));
  stan.katalog_zmieniony = true;
  return true;
}

std::size_t koszt_usun_materialy_z_katalogu(kosztorysy& k, stan_kosztow& stan, const std::vector<std::size_t>& miejsca) {
  // Marks first and deletes afterwards, so the given places all refer to the list as it was, and
  // repeats count once. From five entries, places 3, 1, 3 leave the entries 0, 2, 4 and return 2.
  std::vector<bool> usun(k.katalog_rms.size(), false);
  for (const std::size_t m : miejsca)
    if (m < usun.size()) usun[m] = true;
  std::size_t n = 0;
  std::size_t zostaje = 0;
  for (std::size_t i = 0; i < k.katalog_rms.size(); ++i) {
    if (usun[i]) {
      ++n;
      continue;
    }
    // Kept entries slide down in their order; the test avoids moving an entry onto itself while
    // nothing before it was deleted.
    if (zostaje != i) k.katalog_rms[zostaje] = std::move(k.katalog_rms[i]);
    ++zostaje;
  }
  k.katalog_rms.resize(zostaje);
  if (n > 0) stan.katalog_zmieniony = true;
  return n;
}

// Does not set the changed mark: quantities are not written to the catalogue file and are
// recomputed by koszt_zestawienie_rms. An unknown index is ignored.
void koszt_dodaj_do_rms(kosztorysy& k, const koszt_material& m) {
  for (koszt_material& e : k.katalog_rms)
    if (e.main.kod == m.main.kod) {
      e.main.ilosc += m.main.ilosc;
      return;
    }
}

void koszt_dodaj_do_koszt_rms(kosztorysy& k, const koszt_material& m) {
  std::vector<koszt_material>* lista = zestawienie(k, m.rodzaj);
  if (!lista) return;
  for (koszt_material& e : *lista)
    if (e.main.kod == m.main.kod) {
      scal_do_zestawienia(e, m);
      return;
    }
  lista->push_back(m);
}

// Does the work of the two functions above for whole estimates, with one map per summary so that
// each item is found without a scan.
void koszt_zestawienie_rms(kosztorysy& k, const stan_kosztow& stan) {
  k.zestawienie_r.clear();
  k.zestawienie_m.clear();
  k.zestawienie_s.clear();
  // The catalogue quantities are the use by the estimates of this run only.
  for (koszt_material& e : k.katalog_rms) e.main.ilosc = 0;
  std::size_t od = 0;
  std::size_t do_ = k.lista_kosztorysow.size();
  if (k.print_OnlyActiveTab) {
    // With no valid current estimate the summaries stay empty and the catalogue quantities 0.
    if (stan.biezacy_kosztorys >= k.lista_kosztorysow.size()) return;
    od = stan.biezacy_kosztorys;
    do_ = od + 1;
    k.wartosc = k.lista_kosztorysow[od].wartosc;
  }
  const Indeks katalog = indeks_listy(k.katalog_rms);
  Indeks r, m, s;
  for (std::size_t i = od; i < do_; ++i)
    for (const koszt_element& el : k.lista_kosztorysow[i].elementy)
      for (const koszt_pozycja& p : el.pozycje)
        for (const koszt_material& item : p.materialy) {
          koszt_material kopia = item;
          // The copy takes the total use, so the item in the estimate is left alone: a norm of 0.5
          // in a position of 12 gives 6.
          kopia.main.ilosc = item.norma * p.ilosc;
          if (auto it = katalog.find(kopia.main.kod); it != katalog.end())
            k.katalog_rms[it->second].main.ilosc += kopia.main.ilosc;
          std::vector<koszt_material>* lista = zestawienie(k, kopia.rodzaj);
          // An item of another kind has no summary, but its use has already been added to the
          // catalogue entry above.
          if (!lista) continue;
          Indeks& ind = kopia.rodzaj == u'r' ? r : kopia.rodzaj == u'm' ? m : s;
          if (auto it = ind.find(kopia.main.kod); it != ind.end()) {
            scal_do_zestawienia((*lista)[it->second], kopia);
          } else {
            // The code is read here because `kopia` is moved from in the next step.
            ind.emplace(kopia.main.kod, lista->size());
            lista->push_back(std::move(kopia));
          }
        }
}

// An entry is written as kind, index, unit, price and name, the field order czytaj_tekst_rms
// expects.
std::string tekst_katalogu_rms(const std::vector<koszt_material>& katalog, const postep_rms& postep) {
  std::string tekst = "[rms]\r\n";
  tekst.reserve(katalog.size() * 40 + 8);
  Postep p(postep, katalog.size());
  for (std::size_t n = 0; n < katalog.size(); ++n) {
    const koszt_material& e = katalog[n];
    append_utf8(tekst, e.rodzaj);
    tekst += separator_pol;
    tekst += std::to_string(e.main.kod);
    tekst += separator_pol;
    tekst += std::to_string(e.main.jedn);
    tekst += separator_pol;
    tekst += std::to_string(e.cena);
    tekst += separator_pol;
    tekst += jeden_wiersz(e.main.nazwa);
    tekst += "\r\n";
    p.krok(n + 1);
  }
  return encode_ansi_or_utf8(tekst);
}

bool koszt_zapisz_katalog_rms(const kosztorysy& k, stan_kosztow& stan, const std::string& plik,
                              const postep_rms& postep) {
  // The file name and the mark change only after the write succeeds, so a failed save still shows
  // as unsaved.
  if (!platform::write_file_atomic(plik, tekst_katalogu_rms(k.katalog_rms, postep))) return false;
  stan.plik_katalogu_rms = plik;
  stan.katalog_zmieniony = false;
  return true;
}

wynik_czytania_rms czytaj_tekst_rms(std::string_view bytes, std::vector<koszt_material>& wynik,
                                    const postep_rms& postep, const TekstyBledowKosztow& teksty) {
  const std::string tekst = decode_text(bytes, TextEncoding::ansi);
  std::size_t linii = 0;
  // A first pass counts the lines, giving the progress gauge its total.
  for_each_line(tekst, [&](std::string_view, int) { ++linii; });
  Postep p(postep, linii);
  Indeks indeks = indeks_listy(wynik);
  wynik_czytania_rms w;
  bool katalog = false;
  for_each_line(tekst, [&](std::string_view linia, int numer) {
    // The walk over the lines is not broken off; after a refusal the remaining ones are skipped
    // here.
    if (!w.ok) return;
    p.krok(static_cast<std::size_t>(numer));
    // Only the end of the line is compared, so a heading with something in front of it is
    // recognised too.
    if (trim_blanks(linia).ends_with("[rms]")) katalog = true;
    linia = bez_przedrostka(linia);
    if (linia.find(separator_pol) == std::string_view::npos) return;
    katalog = true;
    const auto odrzuc = [&](const std::string& dlaczego) {
      w.ok = false;
      w.linia = numer;
      w.blad = wypelnij_komunikat(teksty.wiersz_katalogu, {std::to_string(numer), dlaczego});
    };
    const std::vector<std::string_view> pola = podziel(linia);
    if (pola[0].empty()) return odrzuc(teksty.brak_rodzaju);
    if (pola.size() < 4) return odrzuc(teksty.za_malo_pol_wiersza);
    std::array<std::int32_t, 3> liczby{};
    for (std::size_t i = 0; i < 3; ++i) {
      const auto v = parse_int(pola[i + 1]);
      if (!v) return odrzuc(wypelnij_komunikat(teksty.liczba_calkowita, {tekst_w_komunikacie(pola[i + 1])}));
      liczby[i] = *v;
    }
    if (liczby[0] < 0) return odrzuc(teksty.ujemny_indeks);
    // The unit is stored in 8 bits; without this check 300 would be kept as 44.
    if (liczby[1] < 0 || liczby[1] > 255) return odrzuc(wypelnij_komunikat(teksty.kod_jednostki, {tekst_w_komunikacie(pola[2])}));
    if (liczby[2] < 0) return odrzuc(wypelnij_komunikat(teksty.ujemna_cena, {tekst_w_komunikacie(pola[3])}));
    const char32_t rodzaj = decode_utf8(pola[0], 0).code_point;
    // "=" would read back as a prefix mark.
    if (rodzaj > 0xFFFF || rodzaj == U'=') return odrzuc(teksty.nieznany_rodzaj);
    koszt_material e;
    e.rodzaj = static_cast<char16_t>(rodzaj);
    e.main.kod = liczby[0];
    e.main.jedn = static_cast<std::uint8_t>(liczby[1]);
    e.cena = e.cena_kat = static_cast<std::uint32_t>(liczby[2]);
    // The name is optional: four fields make a complete entry.
    if (pola.size() > 4) e.main.nazwa = std::string(pola[4]);
    dodaj_lub_zmien_cene(wynik, indeks, e);
  });
  if (w.ok && !katalog) {
    w.ok = false;
    w.nie_katalog = true;
    w.blad = "To nie jest plik katalogu";
  }
  return w;
}

wynik_czytania_rms koszt_czytaj_katalog_rms(kosztorysy& k, stan_kosztow& stan, const std::string& plik, bool dodaj,
                                            const postep_rms& postep, const TekstyBledowKosztow& teksty) {
  std::string bytes;
  if (!platform::read_file(plik, bytes)) {
    wynik_czytania_rms w;
    w.ok = false;
    w.brak_pliku = true;
    w.blad = odmowa_odczytu(teksty, plik);
    return w;
  }
  std::vector<koszt_material> nowe;
  wynik_czytania_rms w = czytaj_tekst_rms(bytes, nowe, postep, teksty);
  if (w.nie_katalog) w.blad += ": " + plik;
  if (!w.ok) return w;
  if (dodaj) {
    koszt_dodaj_materialy_do_katalogu(k, stan, nowe);
    // Needed for a file with a heading but no entries, where the call above returns without
    // setting the mark.
    stan.katalog_zmieniony = true;
  } else {
    k.katalog_rms = std::move(nowe);
    // An empty catalogue does not take over the file name; the former one stays.
    if (!k.katalog_rms.empty()) stan.plik_katalogu_rms = plik;
    stan.katalog_zmieniony = false;
  }
  return w;
}

std::string podpis_katalogu(const stan_kosztow& stan, const std::string& napis) {
  std::string t = napis;
  if (!stan.plik_katalogu_rms.empty())
    t += " [" + std::filesystem::path(stan.plik_katalogu_rms).filename().string() + "]";
  if (stan.katalog_zmieniony) t += " *";
  return t;
}

platform::Answer czy_zapis_katalog_rms(const kosztorysy& k, const stan_kosztow& stan, platform::Messages& m,
                                       const std::string& tytul, const std::string& pytanie,
                                       const std::function<void()>& zapisz) {
  // An empty catalogue is not offered for saving, even when it was changed.
  if (!stan.katalog_zmieniony || k.katalog_rms.empty()) return platform::Answer::No;
  const platform::Answer a = m.ask(pytanie, tytul, platform::Buttons::YesNoCancel, platform::Icon::Question);
  if (a == platform::Answer::Yes && zapisz) zapisz();
  return a;
}

}  // namespace zen
