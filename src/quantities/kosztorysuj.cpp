/*
 * Builds a cost estimate from a scheme, the project's bill of materials and a library of
 * positions. kosztorysuj reads and checks the files, lets buduj_kosztorys fill a local estimate,
 * and adds it to the project only on success, then recalculates and reports. buduj_kosztorys works
 * in two passes: it first turns the scheme's sections into working elements and positions, then
 * inserts those with a quantity above zero through koszt_wstaw_pozycje, which looks up the
 * description and materials in the library. KontekstBiblioteki carries the library, the tag
 * expander and the lists of warnings and notes through these calls. Errors travel as exceptions up
 * to buduj_kosztorys, which turns them into a result.
 */
#include "quantities/kosztorysuj.h"

#include "configuration/options_context.h"
#include "model/encoding.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "model/text_file_check.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/katalog_rms.h"
#include "quantities/przeliczenie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace zen {

namespace {

// Texts without "@_" skip the expander. With no expander the text comes back unchanged, tags
// included.
std::string rozwin(TagExpander* r, std::string_view tekst, int l1, int l2, int l3, int l4) {
  if (!r || tekst.find("@_") == std::string_view::npos) return std::string(tekst);
  return r->wypelnij_linie(tekst, "txt", l1, l2, l3, l4);
}

std::string miejsce(std::string_view sekcja, std::string_view klucz) {
  return "[" + tekst_w_komunikacie(sekcja) + "] \"" + tekst_w_komunikacie(klucz) + "\"";
}

// A number read with "." or "," as its decimal separator; raises ConversionError naming the place.
double liczba(std::string_view tekst, std::string_view sekcja, std::string_view klucz, const TekstyBledowKosztow& t) {
  const auto v = parse_real_any(tekst);
  if (!v) throw ConversionError(wypelnij_komunikat(t.nie_liczba, {miejsce(sekcja, klucz), tekst_w_komunikacie(tekst)}));
  return *v;
}

// A formula evaluated with every variable 0; raises CalcError naming the place.
double wartosc_wzoru(std::string_view wzor, char separator, std::string_view sekcja, std::string_view klucz,
                     const TekstyBledowKosztow& t) {
  // The variables are declared from the names the parser itself found in the formula, so a formula
  // with unknown names still evaluates, with each of them as 0: "2+x" gives 2.
  TCalcExpress ce;
  ce.set_separator(separator);
  ce.set_Formula(wzor);
  if (!ce.Err() && !ce.names().empty()) ce.set_Variables(ce.names());
  if (ce.Err())
    throw CalcError(wypelnij_komunikat(
        t.wzor, {miejsce(sekcja, klucz), tekst_w_komunikacie(wzor), tekst_w_komunikacie(ce.parse_error(), 200)}));
  // Sized to hold a value for every name, however many the formula has.
  const std::vector<double> zera(std::max<std::size_t>(101, ce.names().size()), 0.0);
  try {
    return ce.calc(zera);
  } catch (const CalcError& e) {
    // An error raised during evaluation does not know where the formula stands, so the section and
    // key are put in front of its text.
    throw CalcError(miejsce(sekcja, klucz) + ": " + e.what());
  }
}

// A scheme section with one of these names stands for rows of the bill of materials; the Polish
// and the English name are equivalent.
struct grupa {
  std::string_view pl, en;
};
// The place in this table is the group number used by the switch in dodaj_z_grupy and returned by
// grupa_wiersza, so the order of all three must change together.
constexpr std::array<grupa, 6> kGrupy = {{{"rury", "pipes"},
                                          {"izolacje", "insulations"},
                                          {"armatura", "fittings"},
                                          {"urzadzenia", "devices"},
                                          {"studzienki przepompowni", "pump sumps"},
                                          {"studzienki", "sumps"}}};

// Compares whole names with exact case: "fittings" and "armatura" both give 2, "Armatura" gives -1
// and is treated as an ordinary position.
int numer_grupy(std::string_view nazwa) {
  for (std::size_t i = 0; i < kGrupy.size(); ++i)
    if (nazwa == kGrupy[i].pl || nazwa == kGrupy[i].en) return static_cast<int>(i);
  return -1;
}

// The mean height of manholes: the summed heights over their count, to 0.01 m.
double srednia(const mat_main& m, RoundingMode tryb) {
  // Guards the division. For heights summing to 7 over 3 manholes, 233.33 is rounded to 233
  // hundredths and 2.33 is returned.
  if (m.ilosc == 0) return 0;
  const auto setne = round_to_int64(m.par1 / m.ilosc * 100.0, tryb);
  // A value that cannot be rounded to an integer counts as height 0.
  return setne ? static_cast<double>(*setne) / 100.0 : 0.0;
}

std::string z_kodem(const std::string& wzor, std::int32_t kod) {
  return wypelnij_komunikat(wzor, {std::to_string(kod)});
}

bool studzienka_oczyszczalni(std::int32_t kod) { return kod >= 9009201 && kod <= 9009204; }

// Working form of a position between the two passes. `opis` later serves as the library key as
// well, and `wiersz` stays null for a position the scheme itself defines.
struct robocza_pozycja {
  std::string opis;
  double ilosc = 0;
  double par1_wart = 0;
  std::uint16_t kat_jedn = 20;
  const mat_stat* wiersz = nullptr;  // the row of the bill of materials it stands for
};
struct roboczy_element {
  std::string opis;
  double ilosc = 0;
  std::vector<robocza_pozycja> pozycje;
};

// The group of the scheme that takes rows of kind `typ`; -1 for none.
int grupa_wiersza(std::string_view typ) {
  if (typ == "r") return 0;
  if (typ == "i") return 1;
  if (typ == "a") return 2;
  if (typ == "u") return 3;
  if (typ == "p") return 4;
  if (typ == "s" || typ == "w" || typ == "d") return 5;
  return -1;
}

// A row as a warning names it: its name and the nodes it stands on.
std::string opis_wiersza(const mat_stat& r) {
  const std::string_view wezly = trim_blanks(r.adds.wezly);
  return wezly.empty() ? r.main.nazwa : r.main.nazwa + " (" + std::string(wezly) + ")";
}

// Appends the rows of one group to the element, in the order of the bill of materials. For
// manholes and pumping stations the description is made from a text with the code filled in, so it
// can match a library section. Each position keeps a pointer to its row, so `zestawienie` must
// outlive the working elements and must not be changed meanwhile.
void dodaj_z_grupy(roboczy_element& el, int grupa_nr, const std::vector<mat_stat>& zestawienie,
                   const TekstyKosztorysowania& teksty, RoundingMode tryb, const IniDocument* biblioteka) {
  auto dodaj = [&](const mat_stat& r, std::string opis, double par1) {
    el.pozycje.push_back({std::move(opis), r.main.ilosc, par1, r.main.jedn, &r});
  };
  for (const mat_stat& r : zestawienie) {
    const std::string& t = r.adds.typ;
    const mat_main& m = r.main;
    switch (grupa_nr) {
      case 0:
        if (t == "r") dodaj(r, m.nazwa, 0);
        break;
      case 1:
        if (t == "i") dodaj(r, m.nazwa, 0);
        break;
      case 2:
        if (t == "a") {
          const std::size_t przecinek = m.nazwa.find(',');
          // For this one code the name is cut at its first comma, which makes variants that differ
          // only after the comma share one library key.
          dodaj(r, m.kod == 123 && przecinek != std::string::npos ? m.nazwa.substr(0, przecinek) : m.nazwa, m.par1);
        }
        break;
      case 3:
        if (t == "u") dodaj(r, m.nazwa, m.par1);
        break;
      case 4:
        if (t == "p") {
          // The station's own position where the library has one, else its sump as a manhole.
          std::string klucz = z_kodem(teksty.przepompownia, m.kod);
          if (!biblioteka || !biblioteka->has_section(klucz)) klucz = z_kodem(teksty.studzienka, m.kod);
          dodaj(r, std::move(klucz), srednia(m, tryb));
        }
        break;
      case 5:
        if (t == "s" || t == "w") {
          // These codes keep their own name and `par1` as it is, instead of the text made from the
          // code and the mean height.
          if (studzienka_oczyszczalni(m.kod))
            dodaj(r, m.nazwa, m.par1);
          else
            dodaj(r, z_kodem(t == "w" ? teksty.studzienka_wodomierzowa : teksty.studzienka, m.kod), srednia(m, tryb));
        }
        break;
      default:
        break;
    }
  }
  if (grupa_nr == 5)  // the extension rings after all manholes
    for (const mat_stat& r : zestawienie)
      if (r.adds.typ == "d") dodaj(r, r.main.nazwa, r.main.par1);
}

bool na_liscie(const std::vector<std::string>& lista, std::string_view klucz) {
  return std::any_of(lista.begin(), lista.end(), [&](const std::string& s) { return equals_ignore_case(s, klucz); });
}

}  // namespace

// Appends an empty estimate and makes it the current one.
void koszt_init(kosztorysy& k, stan_kosztow& stan) {
  k.lista_kosztorysow.emplace_back();
  stan.biezacy_kosztorys = static_cast<std::uint16_t>(k.lista_kosztorysow.size() - 1);
}

// Takes over the description, specification and quantity only; positions of `n_ele_` are not
// copied. The returned number is what koszt_wstaw_pozycje expects as `el_nr`.
std::uint16_t koszt_wstaw_element(kosztorys& e, const koszt_element& n_ele_) {
  koszt_element el;
  el.opis = n_ele_.opis;
  el.spec = n_ele_.spec;
  el.ilosc = n_ele_.ilosc;
  e.elementy.push_back(std::move(el));
  e.zmieniony = true;
  return static_cast<std::uint16_t>(e.elementy.size() - 1);
}

std::uint16_t koszt_wstaw_element(kosztorysy& k, stan_kosztow& stan, std::uint16_t kos_nr,
                                  const koszt_element& n_ele_) {
  // An empty project gets its first estimate here. at() still throws when `kos_nr` is beyond the
  // list.
  if (k.lista_kosztorysow.empty()) koszt_init(k, stan);
  return koszt_wstaw_element(k.lista_kosztorysow.at(kos_nr), n_ele_);
}

// Throws std::out_of_range for a wrong element or position number, since both are checked by at().
void koszt_wstaw_material(kosztorys& e, std::uint16_t el_nr, std::uint16_t poz_nr, const koszt_material& n_mat_) {
  e.elementy.at(el_nr).pozycje.at(poz_nr).materialy.push_back(n_mat_);
}

// Inserts the position at `poz_nr` and, given a context, completes it. Materials brought along
// without a key are copied; otherwise the key is looked up in the library, and a missing section
// leaves the plain position and a warning. Without a context just the fields listed here are taken
// over, not the materials.
std::uint16_t koszt_wstaw_pozycje(kosztorys& e, std::uint16_t el_nr, std::uint16_t poz_nr, const koszt_pozycja& n_poz_,
                                  KontekstBiblioteki* kb) {
  e.zmieniony = true;
  std::vector<koszt_pozycja>& pozycje = e.elementy.at(el_nr).pozycje;
  // A number beyond the end means append: 9 in an element of three positions becomes 3.
  poz_nr = std::min<std::uint16_t>(poz_nr, static_cast<std::uint16_t>(pozycje.size()));
  pozycje.insert(pozycje.begin() + poz_nr, koszt_pozycja{});
  koszt_pozycja& slot = pozycje[poz_nr];
  slot.klucz = n_poz_.klucz;
  slot.opis = n_poz_.opis;
  slot.knr_nr = n_poz_.knr_nr;
  slot.kat_nr = n_poz_.kat_nr;
  slot.ilosc = n_poz_.ilosc;
  slot.wartosc = n_poz_.wartosc;
  slot.pomR = n_poz_.pomR;
  slot.pomM = n_poz_.pomM;
  slot.pomS = n_poz_.pomS;
  slot.kat_jedn = n_poz_.kat_jedn;
  slot.kat_nazwa = n_poz_.kat_nazwa;
  slot.kat_tab = n_poz_.kat_tab;
  slot.kat_kol = n_poz_.kat_kol;
  slot.kat_wer = n_poz_.kat_wer;
  slot.par1_wart = n_poz_.par1_wart;
  slot.spec = n_poz_.spec;
  if (!kb) return poz_nr;
  if (!n_poz_.materialy.empty() && n_poz_.klucz.empty()) {
    for (const koszt_material& m : n_poz_.materialy) koszt_wstaw_material(e, el_nr, poz_nr, m);
    return poz_nr;
  }
  const IniDocument* lib = kb->biblioteka;
  // Section names of the library are read without the blanks at their ends, so
  // a key made from a row name that ends in a blank ("Hydrant nadziemny 80 mm ")
  // is looked up without them too.
  std::string klucz(trim_blanks(n_poz_.klucz));
  if (klucz.empty() || !lib || !lib->has_section(klucz)) {
    if (kb->ostrzezenia) {
      std::size_t wiersz = el_nr;
      // Counts one row per element and one per position, from 0, which gives the row of this
      // element's last position. With elements of 3 and 2 positions, the second one (number 1)
      // gives 1 + 3 + 2 = 6.
      for (std::size_t i = 0; i <= el_nr; ++i) wiersz += e.elementy[i].pozycje.size();
      error_spec w;
      w.kind = kBrakPozycji;
      w.label = "brak pozycji";
      w.message = n_poz_.klucz;
      w.profile = static_cast<std::uint16_t>(wiersz);
      w.node = 0;
      w.colour = kolor_ostrzezenia;
      kb->ostrzezenia->push_back(std::move(w));
    }
    return poz_nr;
  }
  // An alias is followed one step: description and materials then come from the section it names,
  // and the position's key becomes that name.
  if (const auto alias = lib->value(klucz, "alias")) klucz = *alias;
  koszt_pozycja domyslna = n_poz_;
  domyslna.klucz = klucz;
  koszt_pozycja wynik = koszt_czytaj_poz_from_ini(*lib, klucz, domyslna);
  wynik.opis = rozwin(kb->rozwijacz, wynik.opis, kb->nr_kosztorysu, el_nr, poz_nr, 0);
  wynik.materialy.clear();
  const std::vector<element_biblioteki> elementy = elementy_pozycji(*lib, klucz, kb->uwagi, kb->bledy);
  // The record must be in its place before the loop, because koszt_wstaw_material appends to the
  // position stored in the estimate. Its list was emptied above, so it holds just what the loop
  // adds.
  pozycje[poz_nr] = std::move(wynik);
  for (std::size_t n = 0; n < elementy.size(); ++n) {
    const element_biblioteki& el = elementy[n];
    // With a catalogue, the name, unit and price come from it, or a placeholder does; without one,
    // the material carries only its kind and index.
    koszt_material m = kb->koszty ? koszt_wyszukaj_rms(*kb->koszty, el.rodzaj, el.indeks) : koszt_material{};
    if (!kb->koszty) {
      m.rodzaj = el.rodzaj;
      m.main.kod = el.indeks;
    }
    // A single labour rate overrides the catalogue price of labour. A negative rate is taken as 0,
    // since prices are unsigned.
    if (el.rodzaj == u'r' && kb->koszty && kb->koszty->SingleJobRate) {
      const auto stawka = static_cast<std::uint32_t>(std::max(0, kb->koszty->JobRate));
      m.cena = stawka;
      m.cena_kat = stawka;
    }
    // An empty norm counts as 0, so the material stays in the position with no use. Text that is
    // still no number after the tags are expanded raises BladPozycji.
    std::string norma = el.norma.empty() ? std::string("0") : el.norma;
    norma = popraw_separator(norma, kb->separator);
    if (norma.find('@') != std::string::npos)
      norma = rozwin(kb->rozwijacz, norma, kb->nr_kosztorysu, el_nr, poz_nr, 0);
    const auto v = parse_real_any(norma);
    if (!v)
      throw BladPozycji(
          wypelnij_komunikat(kb->bledy.norma, {miejsce(klucz, std::to_string(n + 1)), tekst_w_komunikacie(norma)}));
    m.norma = *v;
    koszt_wstaw_material(e, el_nr, poz_nr, m);
  }
  return poz_nr;
}

// On an error the result carries the text and ok = false, and `nowy` may already hold part of the
// estimate, so the caller must drop it.
wynik_kosztorysowania buduj_kosztorys(kosztorys& nowy, const IniDocument& schemat,
                                      const std::vector<mat_stat>& zestawienie,
                                      const std::vector<std::string>& ignorowane, KontekstBiblioteki& kb,
                                      const TekstyKosztorysowania& teksty, RoundingMode tryb) {
  wynik_kosztorysowania wynik;
  std::vector<roboczy_element> elementy;
  // Numbers within the scheme, passed to the tag expander. They also count elements and positions
  // that the second pass leaves out.
  int nr_el = -1;
  int nr_poz = -1;
  std::vector<std::string> uwagi;
  // Marks which groups have a section in the scheme; the last loop reads it to find rows that
  // nobody took.
  std::array<bool, kGrupy.size()> grupy_schematu{};
  // A row left out of the estimate: warned about, not lost unsaid.
  const auto pominiety = [&](const mat_stat& r) {
    if (!kb.ostrzezenia) return;
    error_spec w;
    w.kind = kBrakPozycji;
    w.label = teksty.pominiety;
    w.message = opis_wiersza(r);
    w.colour = kolor_ostrzezenia;
    kb.ostrzezenia->push_back(std::move(w));
  };
  try {
    for (const IniSection& s : schemat.sections()) {
      const std::string& nazwa = s.name;
      // A section with el=1 opens an element; the sections after it, up to the next such one, are
      // its positions or groups.
      if (schemat.read_int(nazwa, "el", 0) == 1) {
        ++nr_el;
        nr_poz = -1;
        roboczy_element el;
        el.opis = nazwa;
        const std::string q = rozwin(kb.rozwijacz, popraw_separator(schemat.read(nazwa, "q", "1"), kb.separator),
                                     nr_el, 0, 0, 0);
        el.ilosc = wartosc_wzoru(q, kb.separator, nazwa, "q", teksty.bledy);
        const std::string cond = rozwin(kb.rozwijacz, schemat.read(nazwa, "cond", "1"), nr_el, 0, 0, 0);
        // A condition of 0 sets the quantity to 0, and the second pass then drops the element. The
        // formula has been evaluated by then, so a faulty one is reported even when the condition
        // switches it off.
        if (liczba(cond, nazwa, "cond", teksty.bledy) == 0) el.ilosc = 0;
        elementy.push_back(std::move(el));
        continue;
      }
      // A position or group needs an element to belong to. A section standing too early is noted
      // and skipped, and a group skipped this way is not marked as present in the scheme.
      if (elementy.empty()) {
        uwagi.push_back(wypelnij_komunikat(teksty.bledy.przed_elementem, {"[" + nazwa + "]"}));
        continue;
      }
      roboczy_element& el = elementy.back();
      if (const int g = numer_grupy(nazwa); g >= 0) {
        const std::size_t przed = el.pozycje.size();
        dodaj_z_grupy(el, g, zestawienie, teksty, tryb, kb.biblioteka);
        grupy_schematu[static_cast<std::size_t>(g)] = true;
        // One group section can add many positions, so the number moves on by as many as were
        // added: three pipes after position 0 make it 3.
        nr_poz += static_cast<int>(el.pozycje.size() - przed);
        continue;
      }
      ++nr_poz;
      robocza_pozycja p;
      p.opis = nazwa;
      std::string q = schemat.read(nazwa, "q", "0");
      q = q.empty() ? std::string("0") : rozwin(kb.rozwijacz, popraw_separator(q, kb.separator), 0, 0, 0, 0);
      p.ilosc = wartosc_wzoru(q, kb.separator, nazwa, "q", teksty.bledy);
      const std::string cond = rozwin(kb.rozwijacz, schemat.read(nazwa, "cond", "1"), nr_el, nr_poz, 0, 0);
      if (liczba(cond, nazwa, "cond", teksty.bledy) == 0) p.ilosc = 0;
      el.pozycje.push_back(std::move(p));
    }

    // Starts only when the whole scheme has been read, so an error in any section comes up before
    // anything is put into `nowy`.
    for (const roboczy_element& rel : elementy) {
      // Written as a negated comparison so that a quantity that is not a number is left out as
      // well.
      if (!(rel.ilosc > 0)) continue;
      koszt_element n_el;
      n_el.opis = rel.opis;
      n_el.ilosc = rel.ilosc;
      const std::uint16_t el_nr = koszt_wstaw_element(nowy, n_el);
      for (const robocza_pozycja& rp : rel.pozycje) {
        koszt_pozycja p;
        p.opis = rp.opis;
        // The description doubles as the library key; the library may replace both in
        // koszt_wstaw_pozycje.
        p.klucz = rp.opis;
        p.ilosc = rp.ilosc;
        p.par1_wart = rp.par1_wart;
        p.kat_jedn = rp.kat_jedn;
        p.kat_nazwa.clear();
        wart_zero(p.wartosc);
        if (!(p.ilosc > 0)) {
          // A row of the bill of materials without a quantity gets a warning, while a position
          // switched off by the scheme itself is dropped quietly.
          if (rp.wiersz) pominiety(*rp.wiersz);
          continue;
        }
        // Compared without regard to case. The names collected here are shown to the user later,
        // each once however many positions matched.
        if (na_liscie(ignorowane, p.klucz)) {
          if (!na_liscie(wynik.zignorowane, p.klucz)) wynik.zignorowane.push_back(p.klucz);
          continue;
        }
        // The current size as the number means the position goes to the end of its element.
        koszt_wstaw_pozycje(nowy, el_nr, static_cast<std::uint16_t>(nowy.elementy[el_nr].pozycje.size()), p, &kb);
      }
    }
    // Rows of a kind that no group of the scheme takes.
    for (const mat_stat& r : zestawienie) {
      const int g = grupa_wiersza(r.adds.typ);
      // Testing g < 0 first keeps -1 from being used as an index. A row of kind "a" in a scheme
      // without a fittings section is reported here; rows of kind "x" are left out on purpose and
      // not reported.
      if (r.adds.typ != "x" && (g < 0 || !grupy_schematu[static_cast<std::size_t>(g)])) pominiety(r);
    }
  } catch (const std::exception& e) {
    wynik.ok = false;
    wynik.blad = e.what();
  }
  // Notes on the scheme go before those the library look-ups added to the same list.
  if (kb.uwagi) kb.uwagi->insert(kb.uwagi->begin(), uwagi.begin(), uwagi.end());
  wynik.uwagi = kb.uwagi ? *kb.uwagi : uwagi;
  return wynik;
}

// Returns false when the scheme or the library is refused or the build fails; no estimate is added
// then. An unreadable library is not a refusal.
bool kosztorysuj(OptionsContext& program, ZrodloKosztorysowania& zrodlo, const std::vector<std::string>& ignorowane,
                 const std::function<void()>& pokaz_nowy) {
  kosztorysy& k = program.kosztorysy_projektu;
  // Drops the missing-position warnings of the previous run. This happens before any check, so
  // they are gone even if this run fails.
  error_del(program, kBrakPozycji);
  zrodlo.rysuj();
  zrodlo.zestawienie_materialow(11111);

  std::string bajty;
  if (k.template_.empty() || !platform::read_file(k.template_, bajty)) {
    program.messages().show(
        wypelnij_komunikat(read_lang_msg(program, "msg_CalcSchemeMissing", "Nie można odczytać schematu kalkulacji: %s"),
                           {k.template_}) +
            (k.template_.empty() ? std::string() : opis_bledu_odczytu(program.komunikaty_jezyka)),
        program.tytul_programu, platform::Icon::Error);
    return false;
  }
  // The scheme and the library must be what they claim: read as empty they
  // would make an estimate without positions and no word why.
  if (const ZawartoscPliku z = sprawdz_plik_tekstowy(bajty, true); z != ZawartoscPliku::tekst) {
    program.messages().show(komunikat_odrzuconego_pliku(program, k.template_, "msg_KindCalcScheme", "schemat kalkulacji", z),
                            program.tytul_programu, platform::Icon::Error);
    return false;
  }
  std::string bajty_biblioteki;
  const bool biblioteka_czytelna = !k.library.empty() && platform::read_file(k.library, bajty_biblioteki);
  if (!biblioteka_czytelna) {
    // The estimate is still made, its positions without what the library
    // would give them: the user is told which file could not be read and why.
    program.messages().show(
        wypelnij_komunikat(read_lang_msg(program, "msg_PositionLibraryUnreadable",
                                         "Nie można odczytać biblioteki pozycji: %s%sPozycje kosztorysu nie "
                                         "otrzymają z niej opisów, norm ani nakładów."),
                           {k.library, (k.library.empty() ? std::string() : opis_bledu_odczytu(program.komunikaty_jezyka)) + "\n"}),
        program.tytul_programu, platform::Icon::Warning);
  } else {
    if (const ZawartoscPliku z = sprawdz_plik_tekstowy(bajty_biblioteki, true); z != ZawartoscPliku::tekst) {
      program.messages().show(
          komunikat_odrzuconego_pliku(program, k.library, "msg_KindPositionLibrary", "biblioteka pozycji", z),
          program.tytul_programu, platform::Icon::Error);
      return false;
    }
  }
  // The scheme is in the ANSI code page unless it carries a byte-order mark.
  const IniDocument schemat = IniDocument::parse(decode_text(bajty, TextEncoding::ansi));
  // Without a readable library an empty document stands in, so the look-ups find no section and
  // the inserted positions get a missing-position warning.
  const IniDocument biblioteka = biblioteka_czytelna ? load_ini(k.library) : IniDocument{};

  const char separator = program.ustawienia_modelu.forma.separator;
  // Everything up to the success check works on locals, and `kb` points at them; a failed build
  // therefore leaves the project's list and its warnings untouched.
  kosztorys nowy;
  nowy.dane_proj = program.biezacy_projekt.dane;
  std::vector<error_spec> ostrzezenia;
  std::vector<std::string> uwagi;
  KontekstBiblioteki kb;
  kb.biblioteka = &biblioteka;
  kb.koszty = &k;
  kb.rozwijacz = program.rozwijacz_znacznikow;
  kb.separator = separator;
  // The number the new estimate will have once it is appended below; the tag expander receives it
  // during the build, so nothing else may be appended in between.
  kb.nr_kosztorysu = static_cast<std::uint16_t>(k.lista_kosztorysow.size());
  kb.ostrzezenia = &ostrzezenia;
  kb.uwagi = &uwagi;
  TekstyKosztorysowania teksty;
  // The built-in text is the fallback for a message the language file lacks. These texts become
  // library keys, so they have to match the section names of the library in use.
  teksty.studzienka = read_lang_msg(program, "msg_MatManhole2", teksty.studzienka);
  teksty.studzienka_wodomierzowa = read_lang_msg(program, "msg_MatWMManhole2", teksty.studzienka_wodomierzowa);
  teksty.przepompownia = read_lang_msg(program, "msg_MatPumpStation2", teksty.przepompownia);
  teksty.pominiety = read_lang_msg(program, "msg_LeftOutOfEstimate", teksty.pominiety);
  teksty.bledy = kb.bledy = teksty_bledow_kosztow(program);
  const wynik_kosztorysowania w = buduj_kosztorys(nowy, schemat, program.biezacy_projekt.materialy, ignorowane, kb,
                                                  teksty, program.ustawienia_modelu.forma.zaokraglanie);
  if (!w.ok) {
    program.messages().show(w.blad, program.tytul_programu, platform::Icon::Error);
    return false;
  }
  program.koszty.pozycje_zignorowane = w.zignorowane;
  nowy.zmieniony = true;
  k.lista_kosztorysow.push_back(std::move(nowy));
  // The new estimate becomes the current one before the recalculation, which receives
  // `program.koszty` along with the list.
  program.koszty.biezacy_kosztorys = static_cast<std::uint16_t>(k.lista_kosztorysow.size() - 1);
  for (const error_spec& o : ostrzezenia) error_add(program, o);
  const wynik_przeliczenia p = przelicz(k, program.koszty, program.ustawienia_modelu.forma.zaokraglanie);
  // A failed recalculation is only reported: the estimate stays in the list and the function still
  // returns true.
  if (!p.ok) program.messages().show(p.blad, program.tytul_programu, platform::Icon::Error);
  if (pokaz_nowy) pokaz_nowy();
  if (!w.uwagi.empty()) {
    std::string tekst = read_lang_msg(program, "msg_SchemeEntriesSkipped", "Pominięte wpisy:");
    for (const std::string& u : w.uwagi) tekst += "\n" + u;
    program.messages().show(tekst, program.tytul_programu, platform::Icon::Warning);
  }
  // The list of ignored positions is kept in `program.koszty` in any case; the setting governs
  // only whether it is shown.
  if (!w.zignorowane.empty() && k.IgnoredMessage) {
    std::string tekst = read_lang_msg(program, "msg_IgnoredItems", "Zignorowane pozycje:") + "\n";
    for (const std::string& z : w.zignorowane) tekst += z + "\n";
    program.messages().show(tekst, program.tytul_programu);
  }
  if (!ostrzezenia.empty()) zrodlo.pokaz_ostrzezenia();
  return true;
}

}  // namespace zen
