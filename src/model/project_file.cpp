/*
 * Writes a project's profiles, manholes and pipe systems as ini lines and reads them back into
 * records. zapisz_czesc_projektu fills a StringList, which bajty_pliku_projektu turns into UTF-8
 * pieces; czytaj_czesc_projektu walks an IniDocument section by section and returns a
 * WczytanyProjekt. Lists and node columns share one form, items parted by "¤", so the field order
 * in each writer has to match the field numbers in its reader. A KontekstOdczytu travels through
 * the reading with the number format, the node budget and the notes on damaged values, while
 * values that cannot be replaced raise BladPlikuProjektu.
 */
#include "model/project_file.h"

#include "model/pipe_systems.h"

#include "model/cell_codec.h"
#include "model/colour_text.h"
#include "model/encoding.h"
#include "model/language_format.h"
#include "model/old_project_files.h"
#include "model/project.h"
#include "model/project_context.h"
#include "model/string_list.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace zen {

namespace {

// In UTF-8 this sign takes two bytes, so the code that searches for it steps on by kSep.size() and
// not by one.
constexpr std::string_view kSep = "¤";

// Node columns in the order they are written.
constexpr std::string_view kKolumnyZapisu[] = {"ter",  "dno",   "zag",   "dlug", "spad", "mat",  "fi",
                                               "odl",  "flow",  "sflow", "scale", "obiekt", "kom", "wez",
                                               "lin",  "lin2",  "kat",   "wsplx", "wsply", "id",  "szer",
                                               "terp", "var",   "var2",  "tidx", "rad",  "rad_h"};
// And in the order they are read; "typosz_temp" (the derived pipe-system
// indexes) is never written.
constexpr std::string_view kKolumnyOdczytu[] = {"ter",  "dno",   "zag",  "dlug", "rad",  "rad_h", "flow",
                                                "sflow", "scale", "spad", "mat", "fi",   "odl",   "obiekt",
                                                "var",  "var2",  "kom",  "wez",  "lin",  "lin2",  "kat",
                                                "wsplx", "wsply", "szer", "terp", "tidx", "typosz_temp"};

// Lines of a profile section searched for a node column: the header and the 50 after it.
constexpr int kOknoKolumn = 50;

// The three lookups para_kolumny, liczba_kolumny and tekst_kolumny sort the columns by kind: a
// column is known to one of them at most, and nullptr sends the caller on to the next kind.
// "scale", "id", "tidx" and "typosz_temp" are known to none and are handled by name in kolumna and
// odczytaj_kolumne.
dwie_wart wezel::*para_kolumny(std::string_view k) {
  if (k == "ter") return &wezel::ter;
  if (k == "dno") return &wezel::dno;
  if (k == "zag") return &wezel::zag;
  if (k == "fi") return &wezel::fi;
  if (k == "lin") return &wezel::lin;
  if (k == "lin2") return &wezel::lin2;
  if (k == "szer") return &wezel::szer;
  if (k == "terp") return &wezel::terp;
  return nullptr;
}

// Columns holding one real per node. "spad" is among them for reading, but kolumna writes it in
// another number format.
double wezel::*liczba_kolumny(std::string_view k) {
  if (k == "dlug") return &wezel::dlug;
  if (k == "spad") return &wezel::spad;
  if (k == "odl") return &wezel::odl;
  if (k == "flow") return &wezel::flow;
  if (k == "sflow") return &wezel::sflow;
  if (k == "kat") return &wezel::kat;
  if (k == "wsplx") return &wezel::wsplx;
  if (k == "wsply") return &wezel::wsply;
  if (k == "rad") return &wezel::rad;
  if (k == "rad_h") return &wezel::rad_h;
  return nullptr;
}

// Columns holding text. "var2" is listed here so that it can be written, yet odczytaj_kolumne
// treats it apart from the other texts.
std::string wezel::*tekst_kolumny(std::string_view k) {
  if (k == "mat") return &wezel::mat;
  if (k == "obiekt") return &wezel::obiekt;
  if (k == "kom") return &wezel::kom;
  if (k == "wez") return &wezel::wez;
  if (k == "var") return &wezel::var;
  if (k == "var2") return &wezel::var2;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Writing

class Pisarz {
public:
  // The separator is fixed once for a whole writing run, so that the numbers of one file agree
  // with each other.
  explicit Pisarz(char separator) : sep_(separator) {}

  std::string flaga(bool b) const { return b ? "1" : "0"; }
  std::string calkowita(std::int64_t n) const { return format_int(n); }
  std::string rzeczywista(double v) const { return format_real(v, sep_); }
  std::string g10(double v) const { return format_g10(v, sep_); }
  // The two sides are joined by "/", the sign dekoduj_pare looks for to tell a pair from a single
  // number.
  std::string para(const dwie_wart& p) const { return g10(p.s1) + "/" + g10(p.s2); }
  char separator() const { return sep_; }

private:
  char sep_;
};

// Fields joined by "¤".
class Wpis {
public:
  // The key and "=" go in at once; the first field follows without a "¤", so an entry of n fields
  // holds n-1 separators.
  explicit Wpis(std::string klucz) : linia_(std::move(klucz)) { linia_ += '='; }
  // Adds the field as it stands, so it suits numbers, flags and colours. A free text goes through
  // tekst(), since a "¤" inside it would shift the numbers of the fields behind it.
  Wpis& operator<<(const std::string& pole) {
    if (!pierwsze_) linia_ += kSep;
    pierwsze_ = false;
    linia_ += pole;
    return *this;
  }
  Wpis& tekst(std::string_view t) { return *this << tekst_pozycji(t); }
  // Moves the line out, so this is the last call on an entry.
  std::string koniec() { return std::move(linia_); }

private:
  std::string linia_;
  bool pierwsze_ = true;
};

// A key's value is one line.
std::string pojedyncza_linia(std::string_view tekst) {
  std::string out(tekst);
  // A "¤" is left alone here, unlike in tekst_pozycji, because these values are read back whole
  // and not split into fields.
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

std::string znak(char16_t c) {
  std::string out;
  append_utf8(out, c);
  return out;
}

// Builds one line "key=item¤item¤…" with an item for each node in order. Every item, the last one
// too, is followed by "¤", so an empty text still keeps its place and the items stay in step with
// the nodes.
std::string kolumna(const odcinek& o, std::string_view k, const Pisarz& p) {
  std::string out;
  out.reserve(o.wezly.size() * 12 + 16);
  out += k;
  out += '=';
  const auto para = para_kolumny(k);
  const auto liczba = liczba_kolumny(k);
  const auto tekst = tekst_kolumny(k);
  for (const wezel& w : o.wezly) {
    // The order of the tests matters: "spad" must be caught before the general number case,
    // because liczba_kolumny knows it as well and would write it with rzeczywista instead of g10.
    if (para) out += p.para(w.*para);
    else if (k == "spad") out += p.g10(w.spad);
    else if (liczba) out += p.rzeczywista(w.*liczba);
    else if (tekst) out += tekst_pozycji(w.*tekst);
    else if (k == "scale") out += p.calkowita(w.scale);
    else if (k == "id") out += p.calkowita(w.id);
    else if (k == "tidx") out += p.calkowita(w.tidx);
    out += kSep;
  }
  return out;
}

void zapisz_profil(StringList& linie, const odcinek& o, std::size_t i, const Pisarz& p) {
  // The header is followed by 20 keys and, when there are nodes, by the 27 columns, so the last
  // column stands 47 lines below the header. odczytaj_kolumne_dlugi_tekst looks no further than
  // kOknoKolumn (50) lines, so more than three further lines in front of the last column would put
  // it out of reach. That is also why the lists come after the columns.
  linie.add("[p" + std::to_string(i) + "]");
  linie.add("idp=" + p.calkowita(o.idp));
  linie.add("nazwa=" + pojedyncza_linia(o.nazwa));
  linie.add("rownol=" + p.flaga(o.rownol != 0));
  linie.add("rysuj=" + p.flaga(o.rysuj != 0));
  linie.add("poziom=" + p.flaga(o.poziom != 0));
  linie.add("poziom_wart=" + format_fixed(o.poziom_wart, 2, p.separator()));
  linie.add("pskala=" + p.flaga(o.pskala != 0));
  linie.add("pskalax=" + p.calkowita(o.pskalax));
  linie.add("pl2r=" + p.flaga(o.pl2r != 0));
  linie.add("pl2r_wart=" + p.flaga(o.pl2r_wart != 0));
  linie.add("rzedna=" + p.calkowita(o.rzedna));
  linie.add("stala=" + p.calkowita(o.stala));
  linie.add("stala_odleglosci=" + p.calkowita(o.stala_odleglosci));
  // A profile without a network type is written as "i", which is also what the reader takes for a
  // missing or empty key.
  linie.add("networktype=" + pojedyncza_linia(znak(o.networktype != 0 ? o.networktype : u'i')));
  linie.add("main_typosz_id=" + p.calkowita(o.main_typosz_id));
  linie.add("startX=" + p.rzeczywista(o.startX));
  linie.add("startY=" + p.rzeczywista(o.startY));
  linie.add("startAngle=" + p.rzeczywista(o.startAngle));
  linie.add("domysl_typ_kresk=" + p.calkowita(o.domysl_typ_kresk));
  if (o.wezly.empty()) {
    linie.add("wiersze=0");
  } else {
    // The value is the node count plus 2: five nodes give "wiersze=7", and odczytaj_tabele takes
    // the 2 off again. A profile without nodes is written as 0, which the reader also takes as no
    // nodes.
    linie.add("wiersze=" + p.calkowita(static_cast<std::int64_t>(o.wezly.size()) + 2));
    for (std::string_view k : kKolumnyZapisu) linie.add(kolumna(o, k, p));
  }

  // The entries of each list are numbered from 0 without gaps, because czytaj_liste stops at the
  // first number it does not find. The order of the fields below is the numbering used in
  // czytaj_kolizje and its sister functions.
  for (std::size_t j = 0; j < o.kolizje.size(); ++j) {
    const kolizja& e = o.kolizje[j];
    Wpis w("ko" + std::to_string(j));
    w << p.calkowita(e.wezel_id) << p.rzeczywista(e.odleglosc);
    w.tekst(e.medium).tekst(e.opis);
    w << p.rzeczywista(e.rzedna_dna) << p.rzeczywista(e.srednica) << p.rzeczywista(e.odl_wezla)
      << p.rzeczywista(e.szerokosc) << p.flaga(e.projektowana != 0) << p.flaga(e.do_usuniecia != 0)
      << p.calkowita(e.profil_pol) << p.calkowita(e.wezel_pol) << p.rzeczywista(e.odl_pol)
      << p.rzeczywista(e.wysokosc) << p.flaga(e.automatyczna != 0) << p.rzeczywista(e.kat);
    linie.add(w.koniec());
  }
  for (std::size_t j = 0; j < o.oslonowe.size(); ++j) {
    const oslonowa& e = o.oslonowe[j];
    Wpis w("ro" + std::to_string(j));
    w << p.calkowita(e.wezel_id) << p.rzeczywista(e.odleglosc) << p.rzeczywista(e.srednica)
      << p.rzeczywista(e.dlugosc);
    w.tekst(e.material).tekst(e.opis);
    w << p.rzeczywista(e.odl_wezla);
    w.tekst(e.typ);
    linie.add(w.koniec());
  }
  for (std::size_t j = 0; j < o.przekroje.size(); ++j) {
    const przekroj& e = o.przekroje[j];
    Wpis w("pr" + std::to_string(j));
    w << p.calkowita(e.wezel_id) << p.rzeczywista(e.odleglosc);
    w.tekst(e.nazwa);
    w << p.rzeczywista(e.odl_wezla);
    w.tekst(e.warstwy_nazwy).tekst(e.warstwy_symbole).tekst(e.warstwy_wartosci);
    // The empty ninth field makes the value end in "¤"; czytaj_przekroj reads the first eight.
    w << p.rzeczywista(e.rzedna_wykopu) << std::string();
    linie.add(w.koniec());
  }
  for (std::size_t j = 0; j < o.opisy_terenu.size(); ++j) {
    const teren_opis& e = o.opisy_terenu[j];
    Wpis w("te" + std::to_string(j));
    w << p.calkowita(e.wezel_id) << p.rzeczywista(e.odleglosc) << p.rzeczywista(e.odl_wezla)
      << p.rzeczywista(e.dlugosc);
    w.tekst(e.opis).tekst(e.skrot).tekst(e.kreskowanie);
    linie.add(w.koniec());
  }
  for (std::size_t j = 0; j < o.granice.size(); ++j) {
    const granica_opis& e = o.granice[j];
    Wpis w("gr" + std::to_string(j));
    w << p.calkowita(e.wezel_id) << p.rzeczywista(e.odleglosc) << p.rzeczywista(e.odl_wezla);
    w.tekst(e.opis_lewy).tekst(e.opis_prawy);
    w << p.flaga(e.automatyczna != 0) << p.rzeczywista(e.kat);
    linie.add(w.koniec());
  }
  for (std::size_t j = 0; j < o.rzedne.size(); ++j) {
    const rzedne_npm& e = o.rzedne[j];
    Wpis w("rz" + std::to_string(j));
    w << p.calkowita(e.wezel_id) << p.rzeczywista(e.odleglosc) << p.rzeczywista(e.odl_wezla)
      << p.rzeczywista(e.para.s1) << p.rzeczywista(e.para.s2) << p.calkowita(e.linia);
    w.tekst(e.opis);
    linie.add(w.koniec());
  }
  for (std::size_t j = 0; j < o.osadniki.size(); ++j) {
    const mat_osadnik& e = o.osadniki[j];
    const auto& [w1, w2, w3] = e.wlazy;
    const auto c = [&p](std::int64_t n) { return p.calkowita(n); };
    // The maximum numbers of extensions are written as bytes, 0 to 255.
    const auto bajt = [&p](std::int8_t n) { return p.calkowita(static_cast<std::uint8_t>(n)); };
    Wpis w("m_os" + std::to_string(j));
    w << c(e.adds.id_wezla);
    w.tekst(e.main.nazwa).tekst(e.adds.opis).tekst(e.adds.producent).tekst(e.adds.indeks);
    // Both values of r_top share one field, number 13, so they do not move the fields behind them.
    w << c(e.volume) << c(e.length) << c(e.width) << c(e.height) << c(e.height_inlet_bottom)
      << c(e.height_outlet_bottom) << c(e.inlet_diameter) << zlacz(e.r_top[0], e.r_top[1], 0, p.separator())
      << c(e.r_bottom);
    w << c(w1.width) << c(w1.length) << c(w1.distance_from_left) << c(w1.extension_height);
    // The distance is written negated: 40 goes out as -40. czytaj_osadnik tells by the sign how to
    // take it, as a value of 1 or more is measured from the other side.
    w << c(w2.width) << c(w2.length) << c(-static_cast<std::int64_t>(w2.distance_from_left))
      << c(w2.extension_height);
    // Fields 23 and 24 are fixed zeros that keep the later numbers in place. The reader first
    // takes field 24 as a filter diameter of w2, and the real one in field 46 then replaces it.
    w << "0" << "0";
    w << c(w1.height) << bajt(w1.max_extension_count) << c(w2.height) << bajt(w2.max_extension_count);
    // The empty text at the end of this group is field 34, which the reader passes over.
    w << c(e.base1_distance_from_left) << c(e.base1_width) << c(e.base1_height) << c(e.base2_distance_from_right)
      << c(e.base2_width) << std::string();
    w << c(e.basement_length) << c(e.basement_width) << c(e.basement_height) << c(e.thickness);
    w << c(w3.width) << c(w3.length) << c(w3.distance_from_left) << c(w3.extension_height) << c(w3.height)
      << bajt(w3.max_extension_count);
    w << c(w1.filter_diameter) << c(w2.filter_diameter) << c(w3.filter_diameter);
    w << c(e.partition1_left) << c(e.partition2_left) << kolor_na_tekst(e.adds.kolor);
    w.tekst(e.adds.material).tekst(e.adds.data);
    w << c(e.partition1_height) << c(e.partition2_height);
    w << c(w1.filter_top_to_pipe_bottom_distance) << c(w2.filter_top_to_pipe_bottom_distance)
      << c(w3.filter_top_to_pipe_bottom_distance);
    linie.add(w.koniec());
  }
}

// Writes one manhole as 34 fields, in the order linia2sump numbers them. Entries are numbered from
// 0 over the whole project, and the node they belong to is in field 1.
void zapisz_studzienke(StringList& linie, const mat_studzienka& s, std::size_t j, const Pisarz& p) {
  const auto c = [&p](std::int64_t n) { return p.calkowita(n); };
  Wpis w("m_st" + std::to_string(j));
  w << c(s.adds.id_wezla);
  w.tekst(s.main.nazwa).tekst(s.adds.opis).tekst(s.adds.producent).tekst(s.adds.indeks);
  w << c(s.height_all) << c(s.height_bottom2inlet) << c(s.height_ordinate) << c(s.diameter) << c(s.cover_diameter)
    << c(s.cover_distance_from_border) << c(s.cover_height) << c(s.cone_height) << c(s.extension_height)
    << c(s.max_extension_count);
  w.tekst(s.fittings).tekst(s.inlets);
  w << c(s.height_above_terrain);
  // A kind of 0 means none and becomes an empty field; linia2sump then leaves the kind of its
  // record unchanged.
  w.tekst(s.kind != 0 ? znak(s.kind) : std::string()).tekst(s.adds.wezly);
  w << c(s.thickness) << p.flaga(s.anchor2ground != 0) << p.flaga(s.without_bottom != 0) << p.flaga(s.drop != 0)
    << kolor_na_tekst(s.adds.kolor);
  w.tekst(s.adds.material).tekst(s.adds.data).tekst(s.extra_inflow);
  w << c(s.bottom_thickness) << c(s.filter_diameter) << c(s.filter_top_to_pipe_bottom_distance) << c(s.fittings_raise)
    << c(s.drop_corr_y) << c(s.drop_diameter);
  linie.add(w.koniec());
}

// Each item is followed by "¤", which lets linie_listy tell an empty list from a list with one
// empty item: the first gives an empty value, the second a lone "¤".
std::string lista_linii(const std::vector<std::string>& linie) {
  std::string out;
  for (const std::string& l : linie) {
    out += tekst_pozycji(l);
    out += kSep;
  }
  return out;
}

// Each pipe system is a section of its own with plain keys. Apart from the id and the colour its
// values are texts already, so no Pisarz is needed and no decimal separator is applied.
void zapisz_typoszereg(StringList& linie, const mat_rura_typosz& t, std::size_t k) {
  linie.add("[pipe" + std::to_string(k) + "]");
  linie.add("name=" + pojedyncza_linia(t.main.nazwa));
  linie.add("type=" + pojedyncza_linia(t.adds.typ));
  linie.add("description=" + pojedyncza_linia(t.adds.opis));
  linie.add("producer=" + pojedyncza_linia(t.adds.producent));
  linie.add("index=" + pojedyncza_linia(t.adds.indeks));
  linie.add("color=" + kolor_na_tekst(t.adds.kolor));
  linie.add("material=" + pojedyncza_linia(t.adds.material));
  linie.add("date=" + pojedyncza_linia(t.adds.data));
  linie.add("diameter=" + lista_linii(t.srednice));
  linie.add("thickness=" + lista_linii(t.grubosci));
  linie.add("indexes=" + lista_linii(t.indeksy));
  linie.add("length=" + lista_linii(t.dlugosci));
  linie.add("class=" + pojedyncza_linia(t.klasa));
  linie.add("sdr=" + pojedyncza_linia(t.sdr));
  linie.add("sn=" + pojedyncza_linia(t.sn));
  linie.add("pn=" + pojedyncza_linia(t.pn));
  linie.add("mop=" + pojedyncza_linia(t.mop));
  linie.add("roughness=" + pojedyncza_linia(t.roughness));
  linie.add("medium=" + pojedyncza_linia(t.medium));
  // The code is written without a sign: -1 becomes 4294967295, and czytaj_typoszereg casts it back
  // through 32 unsigned bits to -1.
  linie.add("id=" + format_int(static_cast<std::uint32_t>(t.main.kod)));
}

// ---------------------------------------------------------------------------
// Reading

// One section's keys, found by name without regard to case; the first line of a key wins.
class Klucze {
public:
  // The map holds pointers to the section's lines, not copies, so the section must outlive what is
  // found through it. try_emplace leaves an entry that is already there, and that makes the first
  // line of a key win.
  explicit Klucze(const IniSection& s) {
    mapa_.reserve(s.lines.size());
    for (const IniLine& l : s.lines)
      if (l.has_value) mapa_.try_emplace(to_lower(l.key), &l);
  }
  const IniLine* operator()(std::string_view klucz) const {
    const auto it = mapa_.find(to_lower(klucz));
    return it == mapa_.end() ? nullptr : it->second;
  }

private:
  std::unordered_map<std::string, const IniLine*> mapa_;
};

// Being marked as never returning, it lets the callers use an optional right after the check that
// calls it.
[[noreturn]] void blad(const std::string& opis, int linia) { throw BladPlikuProjektu(opis, linia); }

// Quotes a value for an error message, cut after 60 bytes and marked with "..." so that a long
// column does not fill the message.
std::string cytat(std::string_view t) {
  constexpr std::size_t kNajwyzej = 60;
  std::string out = "\"";
  out += t.size() > kNajwyzej ? std::string(t.substr(0, kNajwyzej)) + "..." : std::string(t);
  return out + "\"";
}

// A whole number as the file holds it (no separator put right); raises when it is none.
std::int64_t calkowita(std::string_view t, int linia) {
  const auto n = parse_int64(t);
  if (!n) blad("niepoprawna liczba całkowita " + cytat(t), linia);
  return *n;
}

// A real: "." and "," both read as the decimal separator; raises when it is none.
double rzeczywista(std::string_view t, int linia) {
  const auto v = parse_real_any(t);
  if (!v) blad("niepoprawna liczba " + cytat(t), linia);
  return *v;
}

// The cell-value decoder with the separator put right: a pair gives both
// sides, one number both sides; what does not read gives 0 and is noted.
dwie_wart dekoduj_pare(std::string_view t, int linia, KontekstOdczytu& k) {
  // A text with "/" has to read as a pair; if it does not, the single-number branch is not tried,
  // so "5/x" gives 0 on both sides.
  const std::string tekst = popraw_separator(t, k.forma.separator);
  if (tekst.find('/') != std::string::npos) {
    if (const auto para = czytaj_pare(tekst, k.forma.separator)) return {para->first, para->second};
  } else if (const auto v = parse_real(tekst, k.forma.separator)) {
    return {*v, *v};
  }
  // The text is noted as it stood in the file, before its separator was changed. The reading goes
  // on, unlike in calkowita and rzeczywista, which raise.
  k.bledne.push_back({linia, std::string(t)});
  return {0, 0};
}

// An ini integer key: a missing key or a text that is no number gives the default.
std::int64_t klucz_calkowity(const Klucze& klucze, std::string_view klucz, std::int64_t domyslna) {
  // This form leaves no note of a damaged value. The overload that takes a KontekstOdczytu does,
  // and the profile header is read through that one.
  const IniLine* l = klucze(klucz);
  if (!l) return domyslna;
  return parse_int64(l->value).value_or(domyslna);
}

// An integer key of a profile's header that its field holds as lo..hi: a
// missing key gives the default; a text that is no whole number, or a number
// past lo..hi, gives it too and is noted as a damaged value, never cut to the
// field's bits.
std::int64_t klucz_calkowity(const Klucze& klucze, std::string_view klucz, std::int64_t domyslna,
                             KontekstOdczytu& kontekst, std::int64_t lo = std::numeric_limits<std::int64_t>::min(),
                             std::int64_t hi = std::numeric_limits<std::int64_t>::max()) {
  const IniLine* l = klucze(klucz);
  if (!l) return domyslna;
  const auto n = parse_int64(l->value);
  // The range is checked on the full 64 bits, before the caller casts to its narrower field. With
  // "pskalax=200000" and the range 0 to 100000 the default 0 is returned and the line is noted.
  if (n && *n >= lo && *n <= hi) return *n;
  kontekst.domyslne.push_back({l->line_number, l->key + "=" + l->value});
  return domyslna;
}

// Any whole number but 0 counts as set, so "2" is true. In list entries Pola::flaga is stricter
// and accepts only "1".
bool klucz_flaga(const Klucze& klucze, std::string_view klucz, bool domyslna, KontekstOdczytu& kontekst) {
  return klucz_calkowity(klucze, klucz, domyslna ? 1 : 0, kontekst) != 0;
}

// A missing key gives 0, but a value that is no number stops the reading, where an integer key
// would fall back to its default.
double klucz_rzeczywisty(const Klucze& klucze, std::string_view klucz) {
  const IniLine* l = klucze(klucz);
  return l ? rzeczywista(l->value, l->line_number) : 0.0;
}

// The default stands in for a missing key only; a key that is there with an empty value gives the
// empty text.
std::string klucz_tekst(const Klucze& klucze, std::string_view klucz, std::string_view domyslny = {}) {
  const IniLine* l = klucze(klucz);
  return l ? l->value : std::string(domyslny);
}

// The first character of a text (as a 16-bit character); nothing for an empty
// text and for a NUL, which the records hold as "none".
std::optional<char16_t> pierwszy_znak(std::string_view t) {
  if (t.empty()) return std::nullopt;
  const Utf8Step z = decode_utf8(t, 0);
  if (z.code_point == 0) return std::nullopt;
  // A character above U+FFFF does not fit in one 16-bit unit and is replaced by "?".
  return z.code_point <= 0xFFFF ? static_cast<char16_t>(z.code_point) : u'?';
}

// The fields of one list entry.
class Pola {
public:
  // The fields are views into wartosc, so the text must live as long as this object. Splitting
  // gives at least one piece even without a "¤", which is why dzielona_ is kept apart from the
  // number of pieces.
  Pola(std::string_view wartosc, int linia, KontekstOdczytu& k)
      : pola_(podziel_pozycje(wartosc)), dzielona_(wartosc.find(kSep) != std::string_view::npos), linia_(linia),
        k_(k) {}
  // Whether the entry is split into fields at all (a value without "¤" is a blank entry).
  bool dzielona() const { return dzielona_; }
  // A value without "¤" counts as having no fields at all, so jest() and liczba() are false and
  // the record keeps its defaults.
  std::size_t ile() const { return dzielona_ ? pola_.size() : 0; }
  // Field `i`, counted from 1, is present.
  bool jest(std::size_t i) const { return i >= 1 && i <= ile(); }
  // Does not check the number itself; call it only after jest(i) or liczba(i) has said yes, or for
  // a field known to exist.
  std::string_view surowe(std::size_t i) const { return pola_[i - 1]; }
  int linia() const { return linia_; }

  // A field that is present but empty does overwrite the target, unlike the number readers below,
  // which keep the default then.
  void tekst(std::size_t i, std::string& cel) const {
    if (jest(i)) cel = std::string(surowe(i));
  }
  // A number field present but empty counts as missing: the entry keeps its default.
  bool liczba(std::size_t i) const { return jest(i) && !surowe(i).empty(); }
  template <typename T>
  void calk(std::size_t i, T& cel) const {
    // The number is read in 64 bits and then cast to the target's type. In a signed 8-bit target
    // 255 becomes -1, the reverse of how the extension counts of the tanks are written.
    if (liczba(i)) cel = static_cast<T>(calkowita(surowe(i), linia_));
  }
  void rzecz(std::size_t i, double& cel) const {
    if (liczba(i)) cel = rzeczywista(surowe(i), linia_);
  }
  void flaga(std::size_t i, std::uint8_t& cel) const {
    // Only the exact text "1" sets the flag; any other content, an empty field included, clears
    // it, and a missing field leaves it alone.
    if (jest(i)) cel = surowe(i) == "1" ? 1 : 0;
  }
  // A missing or empty colour keeps the record's own; a text that is no colour raises.
  void kolor(std::size_t i, kolor_ekranu& cel) const {
    if (!liczba(i)) return;
    const auto c = tekst_na_kolor(surowe(i));
    if (!c) blad("niepoprawny kolor " + cytat(surowe(i)), linia_);
    cel = *c;
  }
  KontekstOdczytu& kontekst() const { return k_; }

private:
  std::vector<std::string_view> pola_;
  bool dzielona_;
  int linia_;
  KontekstOdczytu& k_;
};

// Reads the entries "<prefix>0", "<prefix>1", … while they follow one another.
template <typename Wpis, typename Czytaj>
void czytaj_liste(const Klucze& klucze, std::string_view prefiks, std::vector<Wpis>& lista, KontekstOdczytu& k,
                  Czytaj&& czytaj) {
  // Ends at the first missing number: with ko0, ko1 and ko3 in the section, two entries are read.
  // The entries are added to what the list already holds.
  for (std::size_t j = 0;; ++j) {
    const IniLine* l = klucze(std::string(prefiks) + std::to_string(j));
    if (!l) return;
    // Once the list is full, sprawdz_liczbe raises, since size + 1 is past the limit. The outer
    // test saves building the entry's name on every round.
    if (lista.size() >= maks_wezlow)
      sprawdz_liczbe(k, lista.size() + 1, maks_wezlow, {"msg_ItemsEntries", "wpisy %s", std::string(prefiks)},
                     l->line_number);
    Wpis wpis{};
    const Pola p(l->value, l->line_number, k);
    // An entry without "¤" is still added, blank, so the entries after it keep the positions their
    // numbers give them.
    if (p.dzielona()) czytaj(p, wpis);
    lista.push_back(std::move(wpis));
  }
}

// The numbers are the positions at which zapisz_profil writes a "ko" entry, counted from 1. A
// field added there has to go at the end, or the entries of existing files would be read shifted.
void czytaj_kolizje(const Pola& p, kolizja& e) {
  p.calk(1, e.wezel_id);
  p.rzecz(2, e.odleglosc);
  p.tekst(3, e.medium);
  p.tekst(4, e.opis);
  p.rzecz(5, e.rzedna_dna);
  p.rzecz(6, e.srednica);
  p.rzecz(7, e.odl_wezla);
  p.rzecz(8, e.szerokosc);
  p.flaga(9, e.projektowana);
  p.flaga(10, e.do_usuniecia);
  p.calk(11, e.profil_pol);
  p.calk(12, e.wezel_pol);
  p.rzecz(13, e.odl_pol);
  p.rzecz(14, e.wysokosc);
  p.flaga(15, e.automatyczna);
  p.rzecz(16, e.kat);
}

void czytaj_oslonowa(const Pola& p, oslonowa& e) {
  p.calk(1, e.wezel_id);
  p.rzecz(2, e.odleglosc);
  p.rzecz(3, e.srednica);
  p.rzecz(4, e.dlugosc);
  p.tekst(5, e.material);
  p.tekst(6, e.opis);
  p.rzecz(7, e.odl_wezla);
  p.tekst(8, e.typ);
}

void czytaj_przekroj(const Pola& p, przekroj& e) {
  p.calk(1, e.wezel_id);
  p.rzecz(2, e.odleglosc);
  p.tekst(3, e.nazwa);
  p.rzecz(4, e.odl_wezla);
  p.tekst(5, e.warstwy_nazwy);
  p.tekst(6, e.warstwy_symbole);
  // This text holds numbers of its own, so its decimal separators are brought to the one in use,
  // while the names and symbols beside it are taken unchanged.
  if (p.jest(7)) e.warstwy_wartosci = popraw_separator(p.surowe(7), p.kontekst().forma.separator);
  p.rzecz(8, e.rzedna_wykopu);
}

void czytaj_opis_terenu(const Pola& p, teren_opis& e) {
  p.calk(1, e.wezel_id);
  p.rzecz(2, e.odleglosc);
  p.rzecz(3, e.odl_wezla);
  p.rzecz(4, e.dlugosc);
  p.tekst(5, e.opis);
  p.tekst(6, e.skrot);
  // "brak" is used only when the entry ends before field 7; a field that is there but empty stays
  // empty.
  e.kreskowanie = p.jest(7) ? std::string(p.surowe(7)) : std::string("brak");
}

void czytaj_granice(const Pola& p, granica_opis& e) {
  p.calk(1, e.wezel_id);
  p.rzecz(2, e.odleglosc);
  p.rzecz(3, e.odl_wezla);
  p.tekst(4, e.opis_lewy);
  p.tekst(5, e.opis_prawy);
  p.flaga(6, e.automatyczna);
  p.rzecz(7, e.kat);
}

void czytaj_rzedna(const Pola& p, rzedne_npm& e) {
  p.calk(1, e.wezel_id);
  p.rzecz(2, e.odleglosc);
  p.rzecz(3, e.odl_wezla);
  p.rzecz(4, e.para.s1);
  p.rzecz(5, e.para.s2);
  p.calk(6, e.linia);
  p.tekst(7, e.opis);
}

// Reads a tank by the field numbers zapisz_profil produces. The order of some reads matters,
// because field 21 may need the length and the width of w2, and field 24 the width too. Fields 23
// and 34 are not read.
void czytaj_osadnik(const Pola& p, mat_osadnik& e) {
  auto& [w1, w2, w3] = e.wlazy;
  p.calk(1, e.adds.id_wezla);
  p.tekst(2, e.main.nazwa);
  p.tekst(3, e.adds.opis);
  p.tekst(4, e.adds.producent);
  p.tekst(5, e.adds.indeks);
  p.calk(6, e.volume);
  p.calk(7, e.length);
  p.calk(8, e.width);
  p.calk(9, e.height);
  p.calk(10, e.height_inlet_bottom);
  p.calk(11, e.height_outlet_bottom);
  p.calk(12, e.inlet_diameter);
  // A single number sets both values of r_top, and a text that does not read gives 0 for both with
  // a note. Each side is rounded by the mode in the number format.
  if (p.liczba(13)) {
    const dwie_wart r = dekoduj_pare(p.surowe(13), p.linia(), p.kontekst());
    const auto zaokr = [&](double v) {
      const auto n = round_to_int64(v, p.kontekst().forma.zaokraglanie);
      // The check comes before the cast to 32 bits; a side that cannot be rounded or does not fit
      // stops the reading.
      if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max())
        blad("niepoprawny promień " + cytat(p.surowe(13)), p.linia());
      return static_cast<std::int32_t>(*n);
    };
    e.r_top = {zaokr(r.s1), zaokr(r.s2)};
  }
  p.calk(14, e.r_bottom);
  p.calk(15, w1.width);
  p.calk(16, w1.length);
  p.calk(17, w1.distance_from_left);
  p.calk(18, w1.extension_height);
  p.calk(19, w2.width);
  p.calk(20, w2.length);
  if (p.liczba(21)) {
    // Written negated: 0 or below is a distance from the left; 1 or more one
    // from the right, as older files kept it.
    const std::int64_t v = calkowita(p.surowe(21), p.linia());
    // Fields 7 and 19 must be read by now. A value of -40 gives 40 from the left. With a length of
    // 300, a w2 width of 60 and the value 50, the distance from the left is 300 - 50 - 60 = 190.
    w2.distance_from_left = static_cast<std::uint16_t>(v < 1 ? -v : static_cast<std::int64_t>(e.length) - v - w2.width);
  }
  p.calk(22, w2.extension_height);
  if (p.liczba(24)) {
    // "1" is a switch and not a size: it makes the filter as wide as w2. Any other number is the
    // diameter itself. Field 46, when it is filled, has the last word.
    if (p.surowe(24) == "1") w2.filter_diameter = w2.width;
    else w2.filter_diameter = static_cast<std::uint16_t>(calkowita(p.surowe(24), p.linia()));
  }
  p.calk(25, w1.height);
  p.calk(26, w1.max_extension_count);
  p.calk(27, w2.height);
  p.calk(28, w2.max_extension_count);
  p.calk(29, e.base1_distance_from_left);
  p.calk(30, e.base1_width);
  p.calk(31, e.base1_height);
  p.calk(32, e.base2_distance_from_right);
  p.calk(33, e.base2_width);
  p.calk(35, e.basement_length);
  p.calk(36, e.basement_width);
  p.calk(37, e.basement_height);
  p.calk(38, e.thickness);
  p.calk(39, w3.width);
  p.calk(40, w3.length);
  p.calk(41, w3.distance_from_left);
  p.calk(42, w3.extension_height);
  p.calk(43, w3.height);
  p.calk(44, w3.max_extension_count);
  p.calk(45, w1.filter_diameter);
  p.calk(46, w2.filter_diameter);
  p.calk(47, w3.filter_diameter);
  p.calk(48, e.partition1_left);
  p.calk(49, e.partition2_left);
  p.kolor(50, e.adds.kolor);
  p.tekst(51, e.adds.material);
  p.tekst(52, e.adds.data);
  p.calk(53, e.partition1_height);
  p.calk(54, e.partition2_height);
  p.calk(55, w1.filter_top_to_pipe_bottom_distance);
  p.calk(56, w2.filter_top_to_pipe_bottom_distance);
  p.calk(57, w3.filter_top_to_pipe_bottom_distance);
}

// The reverse of lista_linii. "a¤¤" is split into "a" and two empty pieces, and dropping the last
// piece leaves "a" and one empty item.
std::vector<std::string> linie_listy(std::string_view t) {
  std::vector<std::string> out;
  if (t.empty()) return out;
  std::vector<std::string_view> czesci = podziel_pozycje(t);
  if (!czesci.empty() && czesci.back().empty()) czesci.pop_back();  // a final "¤" makes no empty line
  out.reserve(czesci.size());
  for (std::string_view c : czesci) out.emplace_back(c);
  return out;
}

mat_rura_typosz czytaj_typoszereg(const IniSection& s, const FormaLiczb& forma) {
  // Keys found without regard to case, the first occurrence winning.
  const Klucze k(s);
  const auto tekst = [&](std::string_view klucz) { return klucz_tekst(k, klucz); };
  mat_rura_typosz t;
  t.main.nazwa = tekst("name");
  t.adds.typ = tekst("type");
  // An empty type, like a missing one, is read as "pipe".
  if (t.adds.typ.empty()) t.adds.typ = "pipe";
  t.adds.opis = tekst("description");
  t.adds.producent = tekst("producer");
  t.adds.indeks = tekst("index");
  const std::string kolor = tekst("color");
  // A missing, empty or unreadable colour gives white here, whereas the colour of a tank or
  // manhole entry raises when it cannot be read.
  t.adds.kolor = kolor.empty() ? clWhite : tekst_na_kolor(kolor).value_or(clWhite);
  t.adds.material = tekst("material");
  t.adds.data = tekst("date");
  t.srednice = linie_listy(tekst("diameter"));
  // The separator is corrected in the whole text before it is split, so every thickness of the
  // list gets the same one. The diameters and lengths are taken as they stand.
  t.grubosci = linie_listy(popraw_separator(tekst("thickness"), forma.separator));
  t.indeksy = linie_listy(tekst("indexes"));
  t.dlugosci = linie_listy(tekst("length"));
  t.klasa = tekst("class");
  t.sdr = tekst("sdr");
  t.sn = tekst("sn");
  t.pn = tekst("pn");
  t.mop = tekst("mop");
  t.roughness = tekst("roughness");
  t.medium = tekst("medium");
  // The way back from the unsigned form in zapisz_typoszereg: 4294967295 becomes -1. A missing or
  // unreadable id gives 0 without a note.
  t.main.kod = static_cast<std::int32_t>(static_cast<std::uint32_t>(klucz_calkowity(k, "id", 0)));
  return t;
}


// A profile's default pipe-system number as a file gives it: a number outside
// the 16 bits of the field names no system.
std::uint16_t numer_domyslnego(std::int64_t v) {
  // The -1 that domyslny_typoszereg_profili uses for a missing key ends up here as
  // kBrakTyposzeregu.
  return v >= 0 && v <= 0xFFFF ? static_cast<std::uint16_t>(v) : kBrakTyposzeregu;
}

}  // namespace

// ---------------------------------------------------------------------------

FormaLiczb forma_liczb(const ProjectContext& program) { return program.ustawienia_modelu.forma; }

// One node is allowed for every 32 units of size, but never fewer than maks_wezlow: a size of
// 6400000 allows 200000 nodes if maks_wezlow is not larger.
std::size_t budzet_wezlow(std::size_t rozmiar) { return std::max<std::size_t>(maks_wezlow, rozmiar / 32); }

void sprawdz_liczbe(KontekstOdczytu& kontekst, std::size_t liczba, std::size_t limit, const NazwaPozycji& nazwa,
                    int linia) {
  // A count equal to the limit still passes. Beyond it every path ends in a throw, so callers can
  // allocate or append after the call without testing again.
  if (liczba <= limit) return;
  const std::string co = formatuj_jezyk(
      kontekst.program ? read_lang_msg(*kontekst.program, nazwa.klucz, nazwa.domyslny) : std::string(nazwa.domyslny),
      {nazwa.wstawka});
  // With a program at hand the excess is first handed to sprawdz_liczbe_z_zewnatrz; the throw
  // behind it ends the reading should that call return. Without a program the count goes into the
  // message itself.
  if (kontekst.program) {
    sprawdz_liczbe_z_zewnatrz(*kontekst.program, liczba, limit, co);
    throw BladPlikuProjektu("zbyt wiele pozycji (" + co + ")", linia, true);
  }
  throw BladPlikuProjektu("zbyt wiele pozycji (" + co + "): " + std::to_string(liczba), linia);
}

// Makes a text fit to be one item by turning each "¤", CR and LF into a space. A CR LF pair
// therefore gives two spaces, and "a¤b" becomes "a b".
std::string tekst_pozycji(std::string_view tekst) {
  std::string out;
  out.reserve(tekst.size());
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (c == '\r' || c == '\n') {
      out += ' ';
    } else if (tekst.compare(i, kSep.size(), kSep) == 0) {
      out += ' ';
      // The loop adds the last step itself, so only the remaining bytes of the "¤" are skipped
      // here.
      i += kSep.size() - 1;
    } else {
      out += c;
    }
  }
  return out;
}

// U+00A4 is the code point of kSep. These are the same three characters that tekst_pozycji
// replaces.
bool znak_dozwolony_w_pozycji(char32_t znak) { return znak != U'\u00A4' && znak != U'\r' && znak != U'\n'; }

// Drops the forbidden characters altogether, where tekst_pozycji puts spaces in their place. Bytes
// that do not decode are copied unchanged, so nothing else of the text is lost.
std::string bez_znakow_niedozwolonych_w_pozycji(std::string_view tekst) {
  std::string out;
  out.reserve(tekst.size());
  for (std::size_t i = 0; i < tekst.size();) {
    const Utf8Step z = decode_utf8(tekst, i);
    if (!z.valid || znak_dozwolony_w_pozycji(z.code_point)) out.append(tekst.substr(i, z.length));
    i += z.length;
  }
  return out;
}

// A text with n separators gives n + 1 pieces, so an empty text gives one empty piece and "a¤"
// gives "a" and an empty one. The pieces are views and live no longer than the text.
std::vector<std::string_view> podziel_pozycje(std::string_view tekst) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = tekst.find(kSep, start);
    if (p == std::string_view::npos) {
      out.push_back(tekst.substr(start));
      return out;
    }
    out.push_back(tekst.substr(start, p - start));
    start = p + kSep.size();
  }
}

void zapisz_czesc_projektu(const ProjectContext& program, StringList& linie) {
  const Pisarz p(forma_liczb(program).separator);
  // The section number is the profile's position in the list, counted from 0 without gaps, because
  // the reader stops at the first missing [p…] section.
  for (std::size_t i = 0; i < program.odcinki.size(); ++i) zapisz_profil(linie, program.odcinki[i], i, p);
  // The header is written even when there are no manholes, as brakujace_sekcje reports a file
  // without [sumps].
  linie.add("[sumps]");
  const auto& studzienki = program.biezacy_projekt.studzienki_projektu;
  for (std::size_t j = 0; j < studzienki.size(); ++j) zapisz_studzienke(linie, studzienki[j], j, p);
  const auto& typoszeregi = program.biezacy_projekt.typoszeregi;
  // Pipe systems are numbered from 1, not from 0 like the profiles; the reader starts at [pipe1]
  // too.
  for (std::size_t k = 0; k < typoszeregi.size(); ++k) zapisz_typoszereg(linie, typoszeregi[k], k + 1);
}

// The pieces belong together in their order: only the first carries the byte-order mark, so they
// have to be written one after another into one file.
std::vector<std::string> bajty_pliku_projektu(const StringList& linie) {
  // The list's lines, CR LF after each, behind the byte-order mark. A piece is
  // closed once it passes a megabyte; every line is whole UTF-8 on its own.
  constexpr std::size_t kKawalek = 1 << 20;
  std::vector<std::string> kawalki(1);
  kawalki.back().reserve(kKawalek + 4096);
  kawalki.back() += "\xEF\xBB\xBF";
  for (const std::string& l : linie.lines) {
    // One line that is not valid UTF-8 discards the pieces made so far, and the whole text is
    // encoded at once and returned as a single piece.
    if (!is_valid_utf8(l)) return {encode_text(linie.text(), TextEncoding::utf8, true)};
    std::string* k = &kawalki.back();
    // The size is tested before a line is added, so a piece may pass the megabyte by one line but
    // no line is ever divided between two pieces.
    if (k->size() >= kKawalek) {
      // Adding a piece may move the others in memory, so the pointer is taken anew from the
      // result.
      k = &kawalki.emplace_back();
      k->reserve(std::max(kKawalek + 4096, l.size() + 2));
    }
    *k += l;
    *k += "\r\n";
  }
  return kawalki;
}

// ---------------------------------------------------------------------------

const IniLine* odczytaj_kolumne_dlugi_tekst(const IniDocument& dokument, std::string_view ktora, int tab_nr) {
  // Finds a column by its exact name, case included, unlike Klucze, and only near the top of the
  // section. The first matching line is returned, or nullptr when the section or the line is
  // missing.
  const IniSection* s = dokument.section("p" + std::to_string(tab_nr));
  if (!s || s->header_lines.empty()) return nullptr;
  const int naglowek = s->header_lines.front();
  // Lines of the section's first block only: a later block starts past its header.
  const int koniec_bloku =
      s->header_lines.size() > 1 ? s->header_lines[1] : std::numeric_limits<int>::max();
  for (const IniLine& l : s->lines) {
    if (l.line_number > naglowek + kOknoKolumn || l.line_number >= koniec_bloku) break;
    if (l.has_value && l.key == ktora) return &l;
  }
  return nullptr;
}

namespace {

// The items of a column text: each is followed by "¤", the last perhaps not.
std::size_t liczba_pozycji(std::string_view teksty) {
  // A final "¤" does not open another item: "a¤b" and "a¤b¤" both count 2, "¤¤" counts 2 empty
  // items and an empty text counts 0.
  std::size_t n = 0;
  std::size_t start = 0;
  while (start < teksty.size()) {
    const std::size_t p = teksty.find(kSep, start);
    ++n;
    if (p == std::string_view::npos) break;
    start = p + kSep.size();
  }
  return n;
}

}  // namespace

// Spreads a column's items over the nodes, which must exist already; it neither adds nor removes
// any. With fewer items than nodes the remaining nodes keep their values. The result counts all
// items of the text, also those beyond the last node, and odczytaj_tabele compares it with the
// declared count.
std::size_t odczytaj_kolumne(std::string_view ktora, odcinek& o, std::string_view teksty, int linia,
                             KontekstOdczytu& kontekst) {
  // An empty text stands for a missing column too. The index columns are then set to -1, since the
  // 0 a fresh node holds would be an index like any other; the other columns are left as they are.
  if (teksty.empty()) {
    if (ktora == "tidx")
      for (wezel& w : o.wezly) w.tidx = -1;
    if (ktora == "typosz_temp")
      for (wezel& w : o.wezly) w.typosz_idx = w.typosz_fi_idx = -1;
    return 0;
  }
  const auto para = para_kolumny(ktora);
  const auto liczba = liczba_kolumny(ktora);
  const auto tekst = tekst_kolumny(ktora);
  // "var2" is left out although tekst_kolumny knows it: its items get their separator corrected,
  // and an empty one is skipped.
  const bool kolumna_tekstowa = ktora == "mat" || ktora == "obiekt" || ktora == "kom" || ktora == "wez" ||
                                ktora == "var";
  const char sep = kontekst.forma.separator;

  std::size_t i = 0;
  std::size_t start = 0;
  while (i < o.wezly.size() && start < teksty.size()) {
    std::size_t p = teksty.find(kSep, start);
    const std::size_t koniec = p == std::string_view::npos ? teksty.size() : p;
    const std::string_view pozycja = teksty.substr(start, koniec - start);
    start = p == std::string_view::npos ? teksty.size() : p + kSep.size();
    wezel& w = o.wezly[i++];

    if (kolumna_tekstowa) {
      // A comment goes through konwersja_komentarza together with the number separator instead of
      // being copied straight into the field.
      if (ktora == "kom") konwersja_komentarza(w, pozycja, sep);
      else if (ktora != "var" || !pozycja.empty()) w.*tekst = std::string(pozycja);
      continue;
    }
    // Number columns (and "var2"): an empty item leaves the node as it is.
    if (pozycja.empty()) continue;
    if (ktora == "var2") {
      w.var2 = popraw_separator(pozycja, sep);
    } else if (para) {
      w.*para = dekoduj_pare(pozycja, linia, kontekst);
    } else if (liczba) {
      // Only the first side counts in a single-number column, so "3/4" gives 3. An unreadable item
      // gives 0 and a note instead of raising.
      w.*liczba = dekoduj_pare(pozycja, linia, kontekst).s1;
    } else if (ktora == "scale") {
      // The scale is a whole number but is decoded as a real and rounded, so an item with decimals
      // is accepted. One that does not fit in 32 bits raises.
      const double v = dekoduj_pare(pozycja, linia, kontekst).s1;
      const auto n = round_to_int64(v, kontekst.forma.zaokraglanie);
      if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max())
        blad("niepoprawna skala " + cytat(pozycja), linia);
      w.scale = static_cast<std::int32_t>(*n);
    } else if (ktora == "tidx") {
      // Index and id items must be whole numbers once the separator is corrected; otherwise the
      // reading stops, unlike with the measured values above.
      w.tidx = static_cast<std::int16_t>(calkowita(popraw_separator(pozycja, sep), linia));
    } else if (ktora == "id") {
      w.id = static_cast<std::uint16_t>(calkowita(popraw_separator(pozycja, sep), linia));
    } else if (ktora == "typosz_temp") {
      // Never written; its items are whole numbers, the pipe system's position and the diameter's.
      w.typosz_idx = static_cast<std::int32_t>(calkowita(popraw_separator(pozycja, sep), linia));
    }
  }
  // With 3 nodes and the text "1¤2¤3¤4¤5¤" the loop takes 3 items and the rest holds 2, so the
  // result is 5.
  return i + liczba_pozycji(teksty.substr(std::min(start, teksty.size())));
}

// Fills a manhole from its entry by the field numbers of zapisz_studzienke. A missing field or an
// empty number keeps what the record holds, so the caller passes a fresh one; a line without "¤"
// changes nothing.
void linia2sump(std::string_view linia_z_ini, mat_studzienka& s, int linia, KontekstOdczytu& kontekst) {
  const Pola p(linia_z_ini, linia, kontekst);
  if (!p.dzielona()) return;
  p.calk(1, s.adds.id_wezla);
  p.tekst(2, s.main.nazwa);
  p.tekst(3, s.adds.opis);
  p.tekst(4, s.adds.producent);
  p.tekst(5, s.adds.indeks);
  p.calk(6, s.height_all);
  p.calk(7, s.height_bottom2inlet);
  p.calk(8, s.height_ordinate);
  p.calk(9, s.diameter);
  p.calk(10, s.cover_diameter);
  p.calk(11, s.cover_distance_from_border);
  p.calk(12, s.cover_height);
  p.calk(13, s.cone_height);
  p.calk(14, s.extension_height);
  p.calk(15, s.max_extension_count);
  p.tekst(16, s.fittings);
  p.tekst(17, s.inlets);
  p.calk(18, s.height_above_terrain);
  if (p.jest(19))
    if (const auto z = pierwszy_znak(p.surowe(19))) s.kind = *z;
  p.tekst(20, s.adds.wezly);
  p.calk(21, s.thickness);
  p.flaga(22, s.anchor2ground);
  p.flaga(23, s.without_bottom);
  p.flaga(24, s.drop);
  if (p.jest(25)) {
    // An empty colour field means white, whereas an entry that ends before field 25 keeps the
    // record's colour.
    if (p.surowe(25).empty()) s.adds.kolor = clWhite;
    else p.kolor(25, s.adds.kolor);
  }
  p.tekst(26, s.adds.material);
  p.tekst(27, s.adds.data);
  if (p.jest(28)) s.extra_inflow = popraw_separator(p.surowe(28), kontekst.forma.separator);
  // Without a bottom thickness of its own the manhole takes its wall's, which is why field 21 has
  // to be read before this one.
  if (p.liczba(29)) p.calk(29, s.bottom_thickness);
  else s.bottom_thickness = s.thickness;
  p.calk(30, s.filter_diameter);
  p.calk(31, s.filter_top_to_pipe_bottom_distance);
  p.calk(32, s.fittings_raise);
  p.calk(33, s.drop_corr_y);
  p.calk(34, s.drop_diameter);
}

// Reads section [p<sekcja_nr>] into o. The nodes are made first, because the columns only fill
// existing ones. main_typosz_id is the default for a profile that names no pipe system, and with
// wstawianie the id o already has is kept. When the section is missing, o stays untouched.
void odczytaj_tabele(const IniDocument& dokument, int sekcja_nr, odcinek& o, KontekstOdczytu& kontekst,
                     std::uint16_t main_typosz_id, bool wstawianie) {
  const IniSection* s = dokument.section("p" + std::to_string(sekcja_nr));
  if (!s) return;
  const Klucze k(*s);
  const int naglowek = s->header_lines.empty() ? 0 : s->header_lines.front();

  // 1. The nodes, zero-filled.
  const std::int64_t wiersze = klucz_calkowity(k, "wiersze", 3, kontekst);
  // The 2 that zapisz_profil adds comes off here: 7 gives 5 nodes, and 2 or less gives none. A
  // missing or damaged key counts as 3, which is one node.
  const std::size_t n = wiersze > 2 ? static_cast<std::size_t>(wiersze - 2) : 0;
  const IniLine* l_wiersze = k("wiersze");
  const int linia_wierszy = l_wiersze ? l_wiersze->line_number : naglowek;
  // The count comes straight from the file, so it is checked before any memory is taken for the
  // nodes. The message numbers profiles from 1.
  sprawdz_liczbe(kontekst, n, maks_wezlow,
                 {"msg_ItemsProfileNodes", "węzły profilu %s", std::to_string(sekcja_nr + 1)}, linia_wierszy);
  if (n > kontekst.budzet_wezlow)
    blad("profil deklaruje więcej węzłów (" + std::to_string(n) + "), niż plik może opisać", linia_wierszy);
  // The budget is shared by all profiles read with this context, so many profiles that each pass
  // the limit cannot together claim more than it allows. The test above keeps the unsigned
  // subtraction from wrapping.
  kontekst.budzet_wezlow -= n;
  wezel zerowy{};
  zerowy.tidx = 0;
  o.wezly.assign(n, zerowy);

  // 2. The header.
  const auto calk = [&](std::string_view klucz, std::int64_t domyslna, std::int64_t lo, std::int64_t hi) {
    return klucz_calkowity(k, klucz, domyslna, kontekst, lo, hi);
  };
  const auto flaga = [&](std::string_view klucz, bool domyslna) { return klucz_flaga(k, klucz, domyslna, kontekst); };
  // An id already taken by an earlier profile is given a free one once all are read.
  if (!wstawianie) o.idp = static_cast<std::uint16_t>(calk("idp", sekcja_nr + 1, 0, 0xFFFF));
  // The name is made up only when the key is missing: section [p0] then gives "profil1".
  o.nazwa = klucz_tekst(k, "nazwa", "profil" + std::to_string(sekcja_nr + 1));
  o.rownol = flaga("rownol", false);
  o.rysuj = flaga("rysuj", true);
  o.poziom = flaga("poziom", false);
  o.poziom_wart = klucz_rzeczywisty(k, "poziom_wart");
  o.pskala = flaga("pskala", false);
  // The profile's own scale denominator as the options take one; 0 is none.
  o.pskalax = static_cast<std::int32_t>(calk("pskalax", 0, 0, 100000));
  o.pl2r = flaga("pl2r", false);
  o.pl2r_wart = flaga("pl2r_wart", true);
  o.rzedna = static_cast<std::uint8_t>(calk("rzedna", 0, 0, 2));
  o.stala = static_cast<std::uint8_t>(calk("stala", 0, 0, 3));
  o.stala_odleglosci = static_cast<std::uint8_t>(calk("stala_odleglosci", 0, 0, 1));
  o.networktype = pierwszy_znak(klucz_tekst(k, "networktype", "i")).value_or(u'i');
  // A pipe system's id, 255 for none.
  o.main_typosz_id = static_cast<std::uint16_t>(calk("main_typosz_id", main_typosz_id, 0, 0xFFFF));
  o.startX = klucz_rzeczywisty(k, "startX");
  o.startY = klucz_rzeczywisty(k, "startY");
  o.startAngle = klucz_rzeczywisty(k, "startAngle");
  o.domysl_typ_kresk = static_cast<std::uint8_t>(calk("domysl_typ_kresk", 0, 0, 0xFF));
  // These two fields do not come from the file; they are set anew at each reading.
  o.istniejacy = 1;
  o.teren_przeliczony = 0;

  // 3. The node columns. The node count stays the one "wiersze" gives, also
  // when the columns hold more or fewer items; the reader is told.
  std::size_t w_listach = 0;
  if (n > 0) {
    for (std::string_view kolumna : kKolumnyOdczytu) {
      const IniLine* l = odczytaj_kolumne_dlugi_tekst(dokument, kolumna, sekcja_nr);
      // The call is made for a missing column as well, with an empty text, because that is what
      // sets "tidx" and the pipe-system indexes to -1.
      w_listach = std::max(w_listach, odczytaj_kolumne(kolumna, o, l ? std::string_view(l->value) : std::string_view(),
                                                       l ? l->line_number : 0, kontekst));
    }
    const IniLine* id = odczytaj_kolumne_dlugi_tekst(dokument, "id", sekcja_nr);
    // Without an "id" column the nodes are numbered 1 to n. This is why "id" is not among
    // kKolumnyOdczytu and is handled here.
    if (!id || id->value.empty()) {
      for (std::size_t i = 0; i < n; ++i) o.wezly[i].id = static_cast<std::uint16_t>(i + 1);
    } else {
      w_listach = std::max(w_listach, odczytaj_kolumne("id", o, id->value, id->line_number, kontekst));
    }
  } else {
    // With no nodes there is nothing to fill, but the items are still counted so that the mismatch
    // is noted below.
    for (std::string_view kolumna : kKolumnyOdczytu)
      if (const IniLine* l = odczytaj_kolumne_dlugi_tekst(dokument, kolumna, sekcja_nr))
        w_listach = std::max(w_listach, liczba_pozycji(l->value));
  }
  // A column that is missing altogether says nothing about the count.
  if (w_listach != 0 && w_listach != n)
    kontekst.niezgodne_wiersze.push_back({o.nazwa, l_wiersze ? l_wiersze->value : std::string("3"), w_listach, n});

  // 4. The placed lists, then the tanks.
  czytaj_liste(k, "ko", o.kolizje, kontekst, czytaj_kolizje);
  czytaj_liste(k, "ro", o.oslonowe, kontekst, czytaj_oslonowa);
  czytaj_liste(k, "pr", o.przekroje, kontekst, czytaj_przekroj);
  czytaj_liste(k, "te", o.opisy_terenu, kontekst, czytaj_opis_terenu);
  czytaj_liste(k, "rz", o.rzedne, kontekst, czytaj_rzedna);
  czytaj_liste(k, "gr", o.granice, kontekst, czytaj_granice);
  // czytaj_liste appends, so the tanks o may already hold are removed first.
  o.osadniki.clear();
  czytaj_liste(k, "m_os", o.osadniki, kontekst, czytaj_osadnik);
}

namespace {

// The sections every project file holds, in the order they are written.
constexpr std::array<std::string_view, 5> kSekcjeKazdegoPliku = {"p0", "sumps", "format", "dane_proj", "rozne"};

// "<przedrostek><digits>", compared without regard to case.
bool sekcja_numerowana(std::string_view nazwa, std::string_view przedrostek) {
  // At least one digit has to follow the prefix, which is given in lower case. "pipe1" does not
  // count as a "p" section, because "i" is no digit.
  if (nazwa.size() <= przedrostek.size() || to_lower(nazwa.substr(0, przedrostek.size())) != przedrostek) return false;
  return std::all_of(nazwa.begin() + static_cast<std::ptrdiff_t>(przedrostek.size()), nazwa.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool ma_profil_projektu(const IniDocument& dokument) {
  return std::any_of(dokument.sections().begin(), dokument.sections().end(), [](const IniSection& s) {
    return sekcja_numerowana(s.name, "p") || sekcja_numerowana(s.name, "pipe");
  });
}

// One known section is enough, so this is a loose test for a project file; brakujace_sekcje is the
// strict counterpart that asks for each of the five.
bool ma_sekcje_projektu(const IniDocument& dokument) {
  if (ma_profil_projektu(dokument)) return true;
  for (const IniSection& s : dokument.sections()) {
    const std::string nazwa = to_lower(s.name);
    if (nazwa == "inne" || nazwa == "calc") return true;
    if (std::find(kSekcjeKazdegoPliku.begin(), kSekcjeKazdegoPliku.end(), nazwa) != kSekcjeKazdegoPliku.end())
      return true;
  }
  return false;
}

// The names come back in brackets and in writing order, ready to be shown; an empty list means
// that none is missing.
std::vector<std::string> brakujace_sekcje(const IniDocument& dokument) {
  std::vector<std::string> brak;
  for (std::string_view nazwa : kSekcjeKazdegoPliku)
    if (!dokument.has_section(nazwa)) brak.push_back("[" + std::string(nazwa) + "]");
  return brak;
}

namespace {

// A profile whose id an earlier profile holds takes the lowest id no profile
// of the file holds; its "idp" line is noted, once.
void nadaj_wolne_id(const IniDocument& dokument, std::vector<odcinek>& odcinki, KontekstOdczytu& kontekst) {
  // zajete marks the ids held anywhere in the file, widziane those of the profiles passed so far.
  // Both are needed: with the ids 1, 1, 2 the second profile gets 3, because 2 belongs to the
  // third, which then keeps it. The search starts at 1, so 0 is never handed out.
  std::vector<bool> zajete(0x10000, false);
  for (const odcinek& o : odcinki) zajete[o.idp] = true;
  std::vector<bool> widziane(0x10000, false);
  std::uint32_t wolne = 1;
  for (std::size_t i = 0; i < odcinki.size(); ++i) {
    odcinek& o = odcinki[i];
    if (!widziane[o.idp]) {
      widziane[o.idp] = true;
      continue;
    }
    while (wolne <= 0xFFFF && zajete[wolne]) ++wolne;
    if (wolne > 0xFFFF) break;  // not reachable: there are fewer profiles than ids
    zajete[wolne] = widziane[wolne] = true;
    o.idp = static_cast<std::uint16_t>(wolne);
    // The position in the list is also the section number, since the profiles were read from [p0]
    // on without gaps.
    const IniSection* s = dokument.section("p" + std::to_string(i));
    // The Klucze object is gone after this line, but the pointer it gave leads into the document
    // and stays good.
    const IniLine* l = s ? Klucze(*s)("idp") : nullptr;
    // klucz_calkowity may have noted this line already for a value out of range; the test keeps it
    // from being listed twice.
    if (l && std::none_of(kontekst.domyslne.begin(), kontekst.domyslne.end(),
                          [&](const BlednaPozycja& b) { return b.linia == l->line_number; }))
      kontekst.domyslne.push_back({l->line_number, l->key + "=" + l->value});
  }
}

}  // namespace

std::uint16_t domyslny_typoszereg_profili(const IniDocument& dokument, KontekstOdczytu& kontekst) {
  const IniSection* inne = dokument.section("inne");
  if (!inne) return kBrakTyposzeregu;
  // -1 is allowed in the range so that an explicit "none" is not noted as a damaged value.
  return numer_domyslnego(klucz_calkowity(Klucze(*inne), "main_typosz_id", -1, kontekst, -1, 0xFFFF));
}

// The order of the steps counts: the common pipe-system number is read before the profiles that
// take it as their default, and the ids and the main profile are settled once all profiles are
// known.
WczytanyProjekt czytaj_czesc_projektu(const IniDocument& dokument, KontekstOdczytu& kontekst) {
  WczytanyProjekt wynik;
  const std::uint16_t main_typosz_id = domyslny_typoszereg_profili(dokument, kontekst);
  // Profiles are read up to the first missing number, so with [p0], [p1] and [p3] two are read.
  for (int i = 0; dokument.has_section("p" + std::to_string(i)); ++i) {
    const IniSection* s = dokument.section("p" + std::to_string(i));
    sprawdz_liczbe(kontekst, static_cast<std::size_t>(i) + 1, maks_profili, {"msg_ItemsProfiles", "profile", {}},
                   s->header_lines.empty() ? 0 : s->header_lines.front());
    odcinek& o = wynik.odcinki.emplace_back();
    odczytaj_tabele(dokument, i, o, kontekst, main_typosz_id);
  }

  if (const IniSection* s = dokument.section("sumps")) {
    std::size_t ile = 0;
    // Every line with a value counts, whatever its key, so this is an upper bound on the manholes
    // that can be read.
    for (const IniLine& l : s->lines) ile += l.has_value ? 1 : 0;
    sprawdz_liczbe(kontekst, ile, maks_studzienek, {"msg_Manholes", "studzienki", {}},
                   s->header_lines.empty() ? 0 : s->header_lines.front());
    wynik.studzienki.assign(ile, mat_studzienka{});
    const Klucze k(*s);
    for (std::size_t j = 0; j < ile; ++j) {
      const IniLine* l = k("m_st" + std::to_string(j));
      // After a gap the remaining records stay blank: with m_st0, m_st1 and m_st3 three records
      // are made and the first two are filled.
      if (!l) break;
      linia2sump(l->value, wynik.studzienki[j], l->line_number, kontekst);
    }
  }

  for (int nr = 1; const IniSection* s = dokument.section("pipe" + std::to_string(nr)); ++nr) {
    sprawdz_liczbe(kontekst, static_cast<std::size_t>(nr), maks_wezlow, {"msg_ItemsPipeSystems", "typoszeregi rur", {}},
                   s->header_lines.empty() ? 0 : s->header_lines.front());
    wynik.typoszeregi.push_back(czytaj_typoszereg(*s, kontekst.forma));
  }

  // Runs only now because a free id can be chosen only when the ids of all profiles are known.
  nadaj_wolne_id(dokument, wynik.odcinki, kontekst);

  // The main profile is one of the profiles read, or none (-1).
  if (const IniSection* inne = dokument.section("inne")) {
    // The highest valid position is ile - 1; without any profile the range shrinks to -1 alone. A
    // number outside it gives -1 and is noted.
    const auto ile = static_cast<std::int64_t>(wynik.odcinki.size());
    wynik.profil_glowny =
        static_cast<std::int16_t>(klucz_calkowity(Klucze(*inne), "main_profile", -1, kontekst, -1, ile - 1));
  }
  return wynik;
}

}  // namespace zen
