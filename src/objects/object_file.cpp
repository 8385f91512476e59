/*
 * Moves one object between the [object] section of an ini file and the program's records. On
 * reading, the bytes become a PlikObiektu, and the reader of the object's kind first fills the
 * common head and then pulls its own keys, adding a warning to the same PlikObiektu for a value it
 * has to refuse. On saving, zapisz_obiekt picks the writers for the kind and hands them as a
 * callback to zapisz_plik_obiektu, which applies them to the file's present contents, checks the
 * encoding and replaces the file. Readers and writers meet only in the key names and value forms,
 * so a change to one side needs its match on the other.
 */
#include "objects/object_file.h"

#include "model/colour_text.h"
#include "model/encoding.h"
#include "model/language_format.h"
#include "model/lowercase.h"
#include "model/manholes.h"
#include "model/object_kinds.h"
#include "model/object_parameter.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "model/write_failure_text.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>

namespace zen {

namespace {

constexpr std::string_view kSekcja = "object";
constexpr std::string_view kPozycja = "¤";  // ends every entry of a pipe system's lists

// The file's value of a key; nothing when the key is absent.
std::optional<std::string> wartosc(const PlikObiektu& f, std::string_view klucz) {
  return f.ini.value(kSekcja, klucz);
}

// The message says that the default was taken, so a caller must leave its target at the default
// whenever it calls this.
void ostrzez(PlikObiektu& f, std::string_view klucz, std::string_view wart) {
  f.ostrzezenia.push_back("Plik obiektu \"" + f.sciezka + "\": wartość \"" + tekst_w_komunikacie(wart) + "\" klucza \"" +
                          tekst_w_komunikacie(klucz) + "\" jest niepoprawna lub poza zakresem; przyjęto wartość domyślną.");
}

// An integer key into a field of type T. A missing or empty key gives the
// default; a value that is no integer or does not fit the field keeps the
// default too, with a warning.
template <typename T>
void calk(PlikObiektu& f, std::string_view klucz, T& cel, T domyslna) {
  // The default goes in first, so that each early return below leaves a valid value.
  cel = domyslna;
  const auto w = wartosc(f, klucz);
  if (!w || trim_blanks(*w).empty()) return;
  const auto v = parse_int64(trim_blanks(*w));
  // The range is checked on the 64-bit value before the cast, which would otherwise wrap: "70000"
  // for a 16-bit unsigned field would become 4464, but here it gives the default and a warning.
  // The comparison holds for T up to a signed 64-bit type; an unsigned 64-bit T would turn
  // negative values into large ones.
  if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) {
    ostrzez(f, klucz, *w);
    return;
  }
  cel = static_cast<T>(*v);
}

// The value passes through a 32-bit integer so that any non-zero number, such as "2" or "-1",
// counts as on and is stored as 1. Read straight into the byte, "-1" would be refused as out of
// range.
void flaga(PlikObiektu& f, std::string_view klucz, std::uint8_t& cel) {
  std::int32_t v = 0;
  calk<std::int32_t>(f, klucz, v, 0);
  cel = v != 0 ? 1 : 0;
}

// A missing key empties the target, so nothing from an earlier object lingers in it. The text is
// taken as it stands, untrimmed and without warnings.
void tekst(const PlikObiektu& f, std::string_view klucz, std::string& cel) { cel = wartosc(f, klucz).value_or(""); }

std::string liczba(std::int64_t v) { return format_int(v); }
std::string flaga_tekst(std::uint8_t v) { return v != 0 ? "1" : "0"; }

// The file name alone of a path written with either kind of slash.
std::string nazwa_pliku(std::string_view sciezka) {
  // Both slashes are searched for because a path written on Windows may be read on another system:
  // "C:\obj\a.zeo" gives "a.zeo". A path that ends in a slash gives an empty name.
  const std::size_t p = sciezka.find_last_of("/\\");
  return std::string(p == std::string_view::npos ? sciezka : sciezka.substr(p + 1));
}

std::string znak_rodzaju(char16_t kind) {
  std::string out;
  append_utf8(out, kind);
  return out;
}

// The entries of a "¤"-ended list; the empty piece after the last "¤" is no entry.
std::vector<std::string> lista(std::string_view tekst) { return elementy_listy(tekst, kPozycja); }

// The inverse of lista: each entry, the last one included, is followed by the sign, so {"110",
// "160"} becomes "110¤160¤" and an empty list an empty text.
std::string lista_tekst(const std::vector<std::string>& wpisy) {
  std::string out;
  for (const std::string& w : wpisy) out += w + std::string(kPozycja);
  return out;
}

// The eight keys of cover N, in the writer's order.
struct KluczWlazu {
  // Pairs a key suffix with the field it fills, so that one loop can read them. The member pointer
  // admits only 16-bit unsigned fields, which is why "_max_extension_count", a signed byte, is
  // read apart from the table. The writer spells the suffixes out itself, so a new cover key has
  // to be added in both places.
  std::string_view przyrostek;
  std::uint16_t mat_osadnik_wlaz::*pole;
};
constexpr std::array<KluczWlazu, 7> klucze_wlazu = {{
    {"_length", &mat_osadnik_wlaz::length},
    {"_width", &mat_osadnik_wlaz::width},
    {"_distance_from_left", &mat_osadnik_wlaz::distance_from_left},
    {"_height", &mat_osadnik_wlaz::height},
    {"_extension_height", &mat_osadnik_wlaz::extension_height},
    {"_filter_diameter", &mat_osadnik_wlaz::filter_diameter},
    {"_filter_top_to_pipe_bottom_distance", &mat_osadnik_wlaz::filter_top_to_pipe_bottom_distance},
}};
// `n` counts from 0 and the keys from 1: n = 0 with "_length" gives "cover1_length".
std::string klucz_wlazu(std::size_t n, std::string_view przyrostek) {
  return "cover" + std::to_string(n + 1) + std::string(przyrostek);
}

// The 16-bit unsigned keys of a tank after "distance_to_next", in the writer's order.
struct PoleOsadnika {
  // Unlike the cover table, this one serves both the reader and the writer, so a 16-bit unsigned
  // field added here is read and saved at once.
  std::string_view klucz;
  std::uint16_t mat_osadnik::*pole;
};
constexpr std::array<PoleOsadnika, 12> pola_osadnika = {{
    {"base1_distance_from_left", &mat_osadnik::base1_distance_from_left},
    {"base1_width", &mat_osadnik::base1_width},
    {"base1_height", &mat_osadnik::base1_height},
    {"base2_distance_from_right", &mat_osadnik::base2_distance_from_right},
    {"base2_width", &mat_osadnik::base2_width},
    {"basement_width", &mat_osadnik::basement_width},
    {"basement_length", &mat_osadnik::basement_length},
    {"basement_height", &mat_osadnik::basement_height},
    {"thickness", &mat_osadnik::thickness},
    {"partition1_left", &mat_osadnik::partition1_left},
    {"partition2_left", &mat_osadnik::partition2_left},
    {"r_bottom", &mat_osadnik::r_bottom},
}};

// "r_top": one number for equal sides, else "left/right".
void czytaj_r_top(PlikObiektu& f, std::array<std::int32_t, 2>& r) {
  // r[0] is the left side and r[1] the right. "12" gives {12, 12}, "12.6/8" gives {13, 8}, and a
  // missing key gives {0, 0}.
  r = {0, 0};
  const std::string w = wartosc(f, "r_top").value_or("0");
  const std::string t = popraw_separator(trim_blanks(w), '.');
  const auto bok = [&](std::string_view s, std::int32_t& cel) {
    // An empty side counts as 0 and not as an error, so "/5" gives {0, 5}.
    if (s.empty()) return true;
    const auto v = parse_real(s, '.');
    // The magnitude is checked before rounding, because the cast to 32 bits could not hold a
    // larger number.
    if (!v || std::fabs(*v) > std::numeric_limits<std::int32_t>::max()) return false;
    cel = static_cast<std::int32_t>(std::lround(*v));
    return true;
  };
  const std::size_t p = t.find('/');
  bool dobrze = true;
  if (p == std::string::npos) {
    dobrze = bok(t, r[0]);
    r[1] = r[0];
  } else {
    dobrze = bok(std::string_view(t).substr(0, p), r[0]) && bok(std::string_view(t).substr(p + 1), r[1]);
  }
  if (!dobrze) {
    // Both sides are reset, since the left one may already be stored when the right one fails:
    // "5/x" would otherwise leave {5, 0}.
    r = {0, 0};
    ostrzez(f, "r_top", w);
  }
}

// "file_next": only the stored file name counts, found beside the file being
// read, so that no stored path leads elsewhere.
void czytaj_file_next(PlikObiektu& f, std::string& cel) {
  cel.clear();
  const std::string w = wartosc(f, "file_next").value_or("");
  // A file /lib/a.zeo that stores "C:\old\b.zeo" gets "/lib/b.zeo". Whether that file exists is
  // not checked here.
  const std::string nazwa = nazwa_pliku(trim_blanks(w));
  if (nazwa.empty()) return;
  // These two survive the cutting of the path but name folders, and ".." would lead out of the
  // object's own folder.
  if (nazwa == "." || nazwa == "..") {
    ostrzez(f, "file_next", w);
    return;
  }
  cel = (std::filesystem::path(f.sciezka).parent_path() / nazwa).string();
}

// The common start of each kind's reader: name and descriptive block go both to the record and to
// the working head.
void czytaj_glowe(PlikObiektu& f, mat_main& m, mat_adds& a, obiekt_roboczy_t& r, const std::optional<WezelObiektu>& w) {
  czytaj_dane_obiekt_main(f, m, r);
  czytaj_dane_obiekt_adds(f, a, r, w);
}

}  // namespace

PlikObiektu plik_obiektu_z_bajtow(std::string_view bajty, const std::string& sciezka) {
  PlikObiektu f;
  f.sciezka = sciezka;
  // The encoding found while decoding is not kept; a save decodes the file on disk again to learn
  // it.
  f.ini = decode_ini(bajty);
  return f;
}

std::optional<PlikObiektu> wczytaj_plik_obiektu(const std::string& sciezka) {
  std::string bajty;
  // On failure the reason stays in the thread's read record, where komunikat_nieodczytanego_pliku
  // can pick it up if it is called before another read.
  if (!platform::read_file(sciezka, bajty)) return std::nullopt;
  return plik_obiektu_z_bajtow(bajty, sciezka);
}

bool jest_plikiem_obiektu(const PlikObiektu& plik) { return plik.ini.has_section(kSekcja); }

void czytaj_dane_obiekt_main(PlikObiektu& f, mat_main& cel, obiekt_roboczy_t& roboczy) {
  tekst(f, "name", cel.nazwa);
  // czytaj_dane_vars passes the working head itself as `cel`, so this may be a self-assignment,
  // which std::string allows.
  roboczy.main.nazwa = cel.nazwa;
}

void czytaj_dane_obiekt_adds(PlikObiektu& f, mat_adds& cel, obiekt_roboczy_t& roboczy,
                             const std::optional<WezelObiektu>& wezel) {
  tekst(f, "description", cel.opis);
  tekst(f, "producer", cel.producent);
  tekst(f, "type", cel.typ);
  tekst(f, "index", cel.indeks);
  tekst(f, "material", cel.material);
  tekst(f, "date", cel.data);
  flaga(f, "hide", cel.ukryj);
  // White stands for a missing or blank colour without a warning; only a text that cannot be read
  // as a colour gives one.
  cel.kolor = clWhite;
  if (const auto k = wartosc(f, "color"); k && !trim_blanks(*k).empty()) {
    if (const auto c = tekst_na_kolor(trim_blanks(*k))) cel.kolor = *c;
    else ostrzez(f, "color", *k);
  }
  // Without a node, the node name and id that `cel` already held stay there and are copied on to
  // the working head.
  if (wezel) {
    cel.wezly = wezel->nazwa;
    cel.id_wezla = wezel->id;
  }
  // This copy has to come last, so that the working head also receives the colour and the node.
  roboczy.adds = cel;
}

// Only the head reaches `r`. The tank's own fields go to `o` alone, while zapisz_obiekt saves
// r.osadnik, so a caller that means to save the tank has to have it there.
void czytaj_dane_osadnik(PlikObiektu& f, mat_osadnik& o, obiekt_roboczy_t& r, const std::optional<WezelObiektu>& w) {
  czytaj_glowe(f, o.main, o.adds, r, w);
  calk<std::int32_t>(f, "volume", o.volume, 0);
  calk<std::uint16_t>(f, "length", o.length, 0);
  calk<std::uint16_t>(f, "width", o.width, 0);
  calk<std::uint16_t>(f, "height", o.height, 0);
  calk<std::uint16_t>(f, "height_inlet_bottom", o.height_inlet_bottom, 0);
  // This height is signed where the inlet's is not: "-5" is accepted here, but for the inlet it
  // gives 0 and a warning.
  calk<std::int16_t>(f, "height_outlet_bottom", o.height_outlet_bottom, 0);
  calk<std::uint16_t>(f, "inlet_diameter", o.inlet_diameter, 0);
  for (std::size_t n = 0; n < o.wlazy.size(); ++n) {
    mat_osadnik_wlaz& wl = o.wlazy[n];
    for (const KluczWlazu& k : klucze_wlazu) calk<std::uint16_t>(f, klucz_wlazu(n, k.przyrostek), wl.*k.pole, 0);
    calk<std::int8_t>(f, klucz_wlazu(n, "_max_extension_count"), wl.max_extension_count, 0);
  }
  czytaj_r_top(f, o.r_top);
  czytaj_file_next(f, o.file_next);
  // A missing, empty or refused distance becomes 500, not 0.
  calk<std::uint16_t>(f, "distance_to_next", o.distance_to_next, 500);
  for (const PoleOsadnika& p : pola_osadnika) calk<std::uint16_t>(f, p.klucz, o.*p.pole, 0);
  calk<std::int16_t>(f, "partition1_height", o.partition1_height, 0);
  calk<std::int16_t>(f, "partition2_height", o.partition2_height, 0);
}

void czytaj_dane_studzienka(PlikObiektu& f, mat_studzienka& s, obiekt_roboczy_t& r,
                            const std::optional<WezelObiektu>& w) {
  czytaj_glowe(f, s.main, s.adds, r, w);
  calk<std::uint16_t>(f, "height_all", s.height_all, 0);
  calk<std::int16_t>(f, "height_bottom2inlet", s.height_bottom2inlet, 0);
  calk<std::int32_t>(f, "height_ordinate", s.height_ordinate, 0);
  calk<std::uint16_t>(f, "diameter", s.diameter, 200);
  calk<std::uint16_t>(f, "cover_diameter", s.cover_diameter, 0);
  calk<std::int16_t>(f, "extension_height", s.extension_height, 0);
  calk<std::int8_t>(f, "max_extension_count", s.max_extension_count, 0);
  calk<std::uint16_t>(f, "cover_height", s.cover_height, 0);
  calk<std::uint16_t>(f, "cone_height", s.cone_height, 0);
  calk<std::int16_t>(f, "cover_distance_from_border", s.cover_distance_from_border, 0);
  calk<std::int16_t>(f, "height_above_terrain", s.height_above_terrain, 0);
  // The default is the character '0', not the number zero.
  s.kind = u'0';
  if (const auto k = wartosc(f, "kind"); k && !k->empty()) {
    // Only the first character of the value counts, so "AB" is read as 'A'. A character beyond
    // U+FFFF does not fit the 16-bit field and leaves the default, with a warning.
    const Utf8Step z = decode_utf8(*k, 0);
    if (z.code_point != 0 && z.code_point <= 0xFFFF) s.kind = static_cast<char16_t>(z.code_point);
    else ostrzez(f, "kind", *k);
  }
  calk<std::uint16_t>(f, "thickness", s.thickness, 0);
  // A file without a bottom thickness has a bottom as thick as the wall.
  calk<std::uint16_t>(f, "bottom_thickness", s.bottom_thickness, s.thickness);
  flaga(f, "anchor2ground", s.anchor2ground);
  flaga(f, "without_bottom", s.without_bottom);
  flaga(f, "drop", s.drop);
  calk<std::int16_t>(f, "drop_corr_y", s.drop_corr_y, 0);
  calk<std::uint16_t>(f, "drop_diameter", s.drop_diameter, 0);
  // The fittings come back with the manhole, and their count with them.
  tekst(f, "fittings", s.fittings);
  // The count is worked out from the text, as the writer stores only the fittings and not their
  // number.
  s.fittings_count = liczba_armatury(s.fittings);
  calk<std::uint16_t>(f, "filter_diameter", s.filter_diameter, 0);
  calk<std::uint16_t>(f, "filter_top_to_pipe_bottom_distance", s.filter_top_to_pipe_bottom_distance, 0);
  tekst(f, "inlets", s.inlets);
}

void czytaj_dane_typosz(PlikObiektu& f, mat_rura_typosz& t, obiekt_roboczy_t& r, const std::optional<WezelObiektu>& w,
                        char separator) {
  czytaj_glowe(f, t.main, t.adds, r, w);
  // "diameter", "thickness" and "length" are lists here but single numbers in a tank or a manhole,
  // so the reader has to match the file's kind.
  t.srednice = lista(wartosc(f, "diameter").value_or(""));
  // Among the four lists only the thicknesses have their decimal separator adjusted; the others
  // are split as written.
  t.grubosci = lista(popraw_separator(wartosc(f, "thickness").value_or(""), separator));
  t.indeksy = lista(wartosc(f, "indexes").value_or(""));
  t.dlugosci = lista(wartosc(f, "length").value_or(""));
  tekst(f, "class", t.klasa);
  tekst(f, "sdr", t.sdr);
  tekst(f, "sn", t.sn);
  tekst(f, "pn", t.pn);
  tekst(f, "mop", t.mop);
  tekst(f, "roughness", t.roughness);
  tekst(f, "medium", t.medium);
}

TekstyParametrow czytaj_dane_vars(PlikObiektu& f, obiekt_roboczy_t& r, const std::optional<WezelObiektu>& w,
                                  char separator) {
  czytaj_glowe(f, r.main, r.adds, r, w);
  // The kind's definition decides which keys are read and in what order. Lower-casing serves this
  // lookup only; the head keeps "type" as the file spells it.
  const parametry_rodzaju rodzaj = parametry_obiektu(male_litery(wartosc(f, "type").value_or("")));
  const auto tekst_z = [&](std::span<const parametr_def> pozycje) {
    std::string out;
    bool pusty = true;
    for (const parametr_def& p : pozycje) {
      std::string v;
      // A position without a key still adds an empty item and its "|", because zapisz_vars finds
      // the items by their position. With ',' as separator, an absent flag, a real "1.5" and a
      // keyless position give "0|1,5||".
      if (!p.klucz.empty()) {
        const std::string w_pliku = wartosc(f, p.klucz).value_or("");
        if (p.typ == 'b') v = w_pliku.empty() ? "0" : w_pliku;
        else if (p.typ == 'f') v = popraw_separator(w_pliku, separator);
        else v = w_pliku;
      }
      if (!v.empty() && v != "0") pusty = false;
      out += v + "|";
    }
    // A text with nothing but empty items and zeros is stored empty.
    return pusty ? std::string() : out;
  };
  return {tekst_z(rodzaj.var), tekst_z(rodzaj.var2)};
}

// The node's name and id are not written here, although they are part of `adds`: they belong to
// the node the object was read for.
void zapisz_dane_obiekt(IniDocument& ini, const mat_main& main, const mat_adds& adds) {
  ini.set(kSekcja, "type", adds.typ);
  ini.set(kSekcja, "name", main.nazwa);
  ini.set(kSekcja, "description", adds.opis);
  ini.set(kSekcja, "producer", adds.producent);
  ini.set(kSekcja, "index", adds.indeks);
  ini.set(kSekcja, "color", kolor_na_tekst(adds.kolor));
  ini.set(kSekcja, "material", adds.material);
  ini.set(kSekcja, "date", adds.data);
}

void zapisz_osadnik(IniDocument& ini, const mat_osadnik& o) {
  // Widening to 64 bits lets one helper write the signed and unsigned fields of each width
  // unchanged.
  const auto c = [&](std::string_view k, std::int64_t v) { ini.set(kSekcja, k, liczba(v)); };
  c("volume", o.volume);
  c("length", o.length);
  c("width", o.width);
  c("height", o.height);
  c("height_inlet_bottom", o.height_inlet_bottom);
  c("height_outlet_bottom", o.height_outlet_bottom);
  c("inlet_diameter", o.inlet_diameter);
  for (std::size_t n = 0; n < o.wlazy.size(); ++n) {
    const mat_osadnik_wlaz& wl = o.wlazy[n];
    c(klucz_wlazu(n, "_length"), wl.length);
    c(klucz_wlazu(n, "_width"), wl.width);
    c(klucz_wlazu(n, "_distance_from_left"), wl.distance_from_left);
    c(klucz_wlazu(n, "_height"), wl.height);
    c(klucz_wlazu(n, "_extension_height"), wl.extension_height);
    c(klucz_wlazu(n, "_max_extension_count"), wl.max_extension_count);
    c(klucz_wlazu(n, "_filter_diameter"), wl.filter_diameter);
    c(klucz_wlazu(n, "_filter_top_to_pipe_bottom_distance"), wl.filter_top_to_pipe_bottom_distance);
  }
  // Equal sides are written as one number, {13, 13} as "13" and {13, 8} as "13/8"; czytaj_r_top
  // takes both forms.
  ini.set(kSekcja, "r_top",
          o.r_top[0] == o.r_top[1] ? liczba(o.r_top[0]) : liczba(o.r_top[0]) + "/" + liczba(o.r_top[1]));
  c("r_bottom", o.r_bottom);
  // The reader turned this name into a path beside the object file; only the name goes back, so
  // the files can be moved together.
  ini.set(kSekcja, "file_next", nazwa_pliku(o.file_next));
  c("distance_to_next", o.distance_to_next);
  // "r_bottom" is in the table for the reader's sake and has already been written above, next to
  // "r_top".
  for (const PoleOsadnika& p : pola_osadnika)
    if (p.klucz != "r_bottom") c(p.klucz, o.*p.pole);
  c("partition1_height", o.partition1_height);
  c("partition2_height", o.partition2_height);
}

void zapisz_studzienke(IniDocument& ini, const mat_studzienka& s) {
  const auto c = [&](std::string_view k, std::int64_t v) { ini.set(kSekcja, k, liczba(v)); };
  c("height_all", s.height_all);
  c("height_bottom2inlet", s.height_bottom2inlet);
  c("height_ordinate", s.height_ordinate);
  c("diameter", s.diameter);
  c("cover_diameter", s.cover_diameter);
  c("extension_height", s.extension_height);
  c("max_extension_count", s.max_extension_count);
  c("cover_height", s.cover_height);
  c("cone_height", s.cone_height);
  c("cover_distance_from_border", s.cover_distance_from_border);
  c("height_above_terrain", s.height_above_terrain);
  // A zero kind is written as the digit, since encoding it as a character would put a NUL into the
  // text. It comes back as the character '0'.
  ini.set(kSekcja, "kind", s.kind == 0 ? std::string("0") : znak_rodzaju(s.kind));
  c("thickness", s.thickness);
  c("bottom_thickness", s.bottom_thickness);
  ini.set(kSekcja, "anchor2ground", flaga_tekst(s.anchor2ground));
  ini.set(kSekcja, "without_bottom", flaga_tekst(s.without_bottom));
  ini.set(kSekcja, "drop", flaga_tekst(s.drop));
  c("drop_corr_y", s.drop_corr_y);
  c("drop_diameter", s.drop_diameter);
  ini.set(kSekcja, "fittings", s.fittings);
  c("filter_diameter", s.filter_diameter);
  c("filter_top_to_pipe_bottom_distance", s.filter_top_to_pipe_bottom_distance);
}

void zapisz_typosz(IniDocument& ini, const mat_rura_typosz& t) {
  ini.set(kSekcja, "diameter", lista_tekst(t.srednice));
  // The thicknesses go out with the separator they hold; the next reading adjusts it.
  ini.set(kSekcja, "thickness", lista_tekst(t.grubosci));
  ini.set(kSekcja, "indexes", lista_tekst(t.indeksy));
  ini.set(kSekcja, "length", lista_tekst(t.dlugosci));
  ini.set(kSekcja, "class", t.klasa);
  ini.set(kSekcja, "sdr", t.sdr);
  ini.set(kSekcja, "sn", t.sn);
  ini.set(kSekcja, "pn", t.pn);
  ini.set(kSekcja, "mop", t.mop);
  ini.set(kSekcja, "roughness", t.roughness);
  ini.set(kSekcja, "medium", t.medium);
}

void zapisz_vars(IniDocument& ini, std::string_view rodzaj, const TekstyParametrow& teksty) {
  const parametry_rodzaju r = parametry_obiektu(male_litery(rodzaj));
  const auto zapisz = [&](std::span<const parametr_def> pozycje, std::string_view tekst_) {
    std::vector<std::string> elementy;
    std::size_t start = 0;
    // Each "|" closes an item, so "0|1,5||" gives "0", "1,5" and an empty one, with no further
    // item after the last bar. A text without a closing bar still yields its last item.
    while (start < tekst_.size()) {
      std::size_t k = tekst_.find('|', start);
      if (k == std::string_view::npos) k = tekst_.size();
      elementy.emplace_back(tekst_.substr(start, k - start));
      start = k + 1;
    }
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
      const parametr_def& p = pozycje[i];
      // The key is skipped but its position is used up, which keeps the later items matched to
      // their keys.
      if (p.klucz.empty()) continue;
      // Keys beyond the end of the text are set to empty rather than left alone, so an empty text
      // clears the values saved earlier.
      std::string v = i < elementy.size() ? elementy[i] : std::string();
      if (v == "auto" || v == "¨") v.clear();
      // An off flag is stored as an empty value, which czytaj_dane_vars reads back as "0".
      if (p.typ == 'b') v = (v.empty() || v == "0") ? std::string() : std::string("1");
      ini.set(kSekcja, p.klucz, v);
    }
  };
  zapisz(r.var, teksty.var);
  zapisz(r.var2, teksty.var2);
}

WynikZapisuObiektu zapisz_plik_obiektu(const std::string& sciezka, const std::function<void(IniDocument&)>& wypelnij,
                                       const StringList& komunikaty) {
  WynikZapisuObiektu wynik;
  std::string bajty;
  // These two values describe a new file; an existing one replaces them below, so that it is
  // written back in its own encoding.
  TextEncoding kodowanie = TextEncoding::ansi;
  bool znacznik = false;
  IniDocument ini;
  if (platform::read_file(sciezka, bajty)) {
    // The mark is looked for in the raw bytes, because the decoded document no longer shows it.
    znacznik = byte_order_mark(bajty) > 0;
    ini = decode_ini(bajty, &kodowanie);
  }
  // The callback works on the document just read, which is how keys it does not set survive the
  // save.
  wypelnij(ini);
  const std::string tekst_ = ini.to_text();
  // Only the code page can lack a character, so other encodings skip the check. It covers the keys
  // and values of the whole document, also those the callback did not touch, and returns before
  // anything is written: a value with "Ω" stops the save, one with "ż" does not.
  if (kodowanie == TextEncoding::ansi) {
    // A text the code page cannot hold stops the save, naming its key and the character.
    for (const IniSection& s : ini.sections())
      for (const IniLine& l : s.lines)
        for (const std::string* t : {&l.key, &l.value})
          for (char32_t cp : to_u32(*t))
            if (cp1250_byte(cp) < 0) {
              std::string znak;
              append_utf8(znak, cp);
              wynik.blad = formatuj_jezyk(
                  read_lang_msg(komunikaty, "msg_ObjectKeyNotInCodePage",
                                "Plik obiektu \"%s\": tekstu klucza \"%s\" nie można zapisać w stronie kodowej "
                                "windows-1250 (znak \"%s\")."),
                  {sciezka, l.key, tekst_w_komunikacie(znak)});
              return wynik;
            }
  }
  if (!platform::write_file_atomic(sciezka, encode_text(tekst_, kodowanie, znacznik))) {
    // opis_bledu_zapisu reads the thread's last save failure, so it has to be called before any
    // further save.
    wynik.blad =
        formatuj_jezyk(read_lang_msg(komunikaty, "msg_ObjectFileNotSaved", "Nie można zapisać pliku \"%s\"."), {sciezka}) +
        opis_bledu_zapisu(komunikaty);
    return wynik;
  }
  wynik.zapisany = true;
  return wynik;
}

WynikZapisuObiektu zapisz_obiekt(const std::string& sciezka, const obiekt_roboczy_t& r, std::string_view rodzaj,
                                 const TekstyParametrow& teksty, const StringList& komunikaty) {
  // The lower-cased kind only chooses the writers. The "type" key comes from r.adds.typ, so the
  // two should agree, or the file will later be read as another kind.
  const std::string kind = male_litery(rodzaj);
  return zapisz_plik_obiektu(sciezka, [&](IniDocument& ini) {
    zapisz_dane_obiekt(ini, r.main, r.adds);
    // Tank-like kinds are recognised by group, manholes and pipe systems by their exact name.
    // Other kinds fall to the parameter texts, the only branch that uses `teksty`.
    if (jest_obiekt2(kind, "osadnikopodobne")) zapisz_osadnik(ini, r.osadnik);
    else if (kind == "sump") zapisz_studzienke(ini, r.studzienka);
    else if (kind == "pipe") zapisz_typosz(ini, r.typosz);
    else zapisz_vars(ini, kind, teksty);
  }, komunikaty);
}

}  // namespace zen
