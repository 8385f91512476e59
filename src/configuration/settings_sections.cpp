/*
 * Describes, row by row, how the keys of three settings sections move between a settings file and
 * the program's state. Each row couples a key with a write mask, a read mask, a value form, a bind
 * and a default; the bind's first function turns Stan into a Value for writing, its second puts a
 * read Value back into Stan. Binds and computed defaults work on the Stan they are handed, so one
 * table, built on first use, serves later calls as well. Some defaults look at other parts of
 * Stan, such as the data lists, which have to be filled before those keys are read. The text
 * helpers at the top prepare captions and list items for these rows.
 */
#include "configuration/settings_sections.h"

#include "model/language_format.h"

#include "configuration/options_context.h"
#include "configuration/drawing_tables.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/title_block_page.h"
#include "model/utils.h"

namespace zen {

// Only one argument is handed on, as a one-element list, so the pattern should ask for no more
// than one.
std::string formatuj_s(std::string_view pattern, std::string_view arg) { return formatuj_jezyk(pattern, {arg}); }

// The result is for display only: case and the middle folders are lost, so a caller that needs the
// path later must keep the original, as domyslna_metryka does in the label's hint.
std::string skroc_sciezke(std::string_view path) {
  if (path.empty()) return {};
  std::string lower = to_lower(path);
  while (lower.size() > 1 && (lower.back() == '\\' || lower.back() == '/')) lower.pop_back();
  const std::size_t first = lower.find_first_of("\\/");
  const std::size_t last = lower.find_last_of("\\/");
  // A bare file name has nothing to cut and comes back in lower case. A drive root ends here too:
  // "C:\" was trimmed to "c:", which holds no separator.
  if (first == std::string::npos) return lower;
  return lower.substr(0, first + 1) + " ... " + lower.substr(last);
}

// Items are terminated by "¤" rather than separated by it, so "abc¤def¤" gives "abc", while "abc"
// without the sign counts as no item and gives an empty text.
std::string pierwsza_pozycja_listy(std::string_view lista) {
  const std::size_t sep = lista.find("¤");
  if (sep == std::string_view::npos) return {};
  return std::string(lista.substr(0, sep));
}

namespace {

// Masks for the write and read columns of the rows, in that order. The choosers blok and czytane
// compare a mask for equality, not for a shared bit, so changing a row from O to OP moves it out
// of one block and into another.
constexpr Slowa OP = O | P;
constexpr Slowa OPL = O | P | L;
// In the write column it marks a key that is only read, in the read column one that is only
// written.
constexpr Slowa NIC = 0;

// In this grid column 1 belongs to the profile, 2 to the cross-section and 3 to the scheme. Rows 1
// and 2 hold the x and y scales bound below; rows 3 and 4 hold the titles and numbers bound in
// settings_tables.cpp, so a change of the grid's layout concerns both places.
constexpr ControlKey kSkale{"sag_DrawingProperties"};

// A key whose value is fixed when written and that feeds nothing when read.
Bind stala(std::string value) {
  // The text is moved into the getter, which hands out a copy on each call, so the bind does not
  // depend on the argument's lifetime.
  return {[value = std::move(value)](const Stan&) -> Value { return value; }, [](Stan&, const Value&) {}};
}

// The index must lie inside start_xy, as it is used without a range check. build_format passes 0
// and 1 for the profile's x and y, then 2 and 3 for the cross-section's.
Bind start_xy(int i) {
  return {[i](const Stan& s) -> Value { return s.p.start_xy[static_cast<std::size_t>(i)]; },
          [i](Stan& s, const Value& v) { s.p.start_xy[static_cast<std::size_t>(i)] = detail::as_real(v); }};
}

// The node-grid columns of the main window: the kinds placed in the grid.
Bind kolumny_siatki() {
  // The count is derived from kolejnosc_kolumn on each write, so reading it back would add nothing
  // and the setter stays empty.
  return {[](const Stan& s) -> Value {
            std::int64_t n = 0;
            // An entry is the column's kind, plus 100 when the column is left out of the grid. The
            // entries 4, 107 and 12 therefore count as two columns.
            for (std::uint8_t k : s.z.kolejnosc_kolumn)
              if (k < 100) ++n;
            return n;
          },
          [](Stan&, const Value&) {}};
}

// "wersja": "0" followed by every digit of the text, kept in 16 bits.
Bind wersja() {
  // What is written is this program's own version, not the number read earlier into wersja_pliku,
  // so saving an older project stamps it with the current version.
  return {[](const Stan&) -> Value { return std::string(kWersjaProgramu); },
          [](Stan& s, const Value& v) {
            const std::string text = detail::as_text(v);
            std::optional<std::int64_t> n;
            // A text longer than 255 bytes is not parsed at all. It takes the same path as a
            // number that parse_int64 refuses: the value is noted in bledne and the version
            // becomes 0.
            if (text.size() <= 255) n = parse_int64(tylko_cyfry(text));
            if (!n) {
              s.bledne.push_back("[format] wersja=" + text);
              n = 0;
            }
            // The cast keeps the value modulo 65536. "2025.04_testowa" has the digits 202504, and
            // 202504 - 3 * 65536 = 5896 is what is stored. Later versions can thus have smaller
            // numbers, so a greater-than test on this field does not order them.
            s.p.wersja_pliku = static_cast<std::uint16_t>(*n);
          }};
}

// The list is looked up when the default is asked for, not when the table is built, because the
// table is built once and the lists change afterwards. The index follows the order of kListy in
// settings_tables.cpp; inserting a list there shifts the numbers used in build_format.
Def pierwsza_z_listy(std::size_t lista) {
  return {[lista](const Stan& s) -> Value { return pierwsza_pozycja_listy(s.z.listy_autouzupelniania[lista]); }};
}

// "metryka": the title-block page's "&Bez metryki" (the drawing leaves the title block out).
Bind bez_metryki() {
  // The two directions use different places. Writing asks the title-block page, and no page counts
  // as false; reading only records the wish in skutki and leaves the page itself untouched.
  return {[](const Stan& s) -> Value {
            return s.program.ts_InfoTable != nullptr && s.program.ts_InfoTable->a_it_WithoutInfoTable;
          },
          [](Stan& s, const Value& v) { s.skutki.bez_metryki = detail::as_bool(v); }};
}

// "zaglebienie" is "1" while depths are always measured to the pipe bottom (variable 0).
Bind zaglebienie() {
  // The flag is the inverse of the variable: 0 is written as true and any other value as false.
  // Reading gives back only 0 or 1.
  return {[](const Stan& s) -> Value { return s.z.zaglebienie_wg_rzednej == 0; },
          [](Stan& s, const Value& v) { s.z.zaglebienie_wg_rzednej = detail::as_bool(v) ? 0 : 1; }};
}

// A colour panel of the dialog that a program variable mirrors.
Bind panel_i_zmienna(const char* panel, std::uint32_t ZmienneOpcji::*member) {
  // The panel name is captured as a bare pointer and must outlive the table; the callers pass
  // string literals. Writing takes the panel's colour alone, so code that changes only the
  // variable would not get its colour saved.
  return {[panel](const Stan& s) -> Value { return s.k.colour(panel); },
          [panel, member](Stan& s, const Value& v) {
            const auto c = static_cast<std::uint32_t>(detail::as_int(v));
            // Panel and variable are set together from the same value, which keeps the dialog and
            // the drawing code's copy equal after a read.
            s.k.set_colour(panel, c);
            s.z.*member = c;
          }};
}

// Falls back to the built-in text without touching any file when there is no options window or it
// names no language file.
std::string tekst_jezyka(const Stan& s, std::string_view section, std::string_view key, std::string_view fallback) {
  // The two branches differ in kind, so the conditional yields a temporary string; binding it to a
  // const reference keeps it alive until the function returns.
  const std::string& plik = s.program.okno_opcji ? s.program.okno_opcji->plik_jezyka : std::string();
  if (plik.empty()) return std::string(fallback);
  return ini_czytaj_zapisz(plik, section, key, fallback);
}

// "default_infotable_<lang>": the label's hint holds the path, its caption the shortened one.
Bind domyslna_metryka() {
  // The hint is written because the caption holds the path shortened and in lower case, from which
  // the full path cannot be recovered.
  return {[](const Stan& s) -> Value { return s.k.hint("l_DefaultInfotableChoose"); },
          [](Stan& s, const Value& v) {
            const std::string path = detail::as_text(v);
            if (!path.empty()) s.k.set_hint("l_DefaultInfotableChoose", path);
            const std::string pattern =
                tekst_jezyka(s, "topcje", "l_DefaultInfotableChoose", "Domyślna metryka %s");
            s.k.set_text("l_DefaultInfotableChoose", formatuj_s(pattern, skroc_sciezke(path)));
          }};
}

// A scale the dialog would not take (no whole number, 0, negative, beyond
// any sheet) is damaged: the drawing would stop on it or print nothing.
bool skala(const Stan&, const Value& v) {
  // Scales travel as text, since their cells are text. A Value holding any other type is refused
  // here rather than throwing, as std::get would.
  const auto* t = std::get_if<std::string>(&v);
  return t != nullptr && skala_dopuszczalna(*t);
}

// Two blocks are told apart by their write masks: rows with OP come first, rows with P alone
// follow. A project therefore has keys from both blocks, and the read-only keys at the end belong
// to neither.
KeyTable build_format() {
  KeyTable t{"format", {}};
  auto& r = t.rows;
  // Written as a constant and not read back, so the value in a file has no effect through this
  // row.
  r.emplace_back("utf", OP, NIC, Form::Text, stala("1"), Def::current());
  r.emplace_back("jednostka", OP, OPL, Form::Int, Bind::index("cb_jedn"), Def::integer(0));
  r.emplace_back("jedn_odl", OP, OPL, Form::Int, Bind::index("cb_Distance"), Def::integer(4));
  // The decimals of the tables: an item of `cb_dokl`.
  r.emplace_back("zaokrag", OP, OPL, Form::Int, Bind::var(&ZmienneOpcji::dokladnosc_tabel), Def::integer(2))
      .in_range(0, 5);
  // The multiplier has no key of its own. The hook derives it from the check box, -1 when checked
  // and 1 otherwise, so the two do not drift apart after a read.
  r.emplace_back("spad_inter", OP, OPL, Form::Flag, Bind::check("cb_DropUp"), Def::current())
      .then([](Stan& s) { s.z.mnoznik_spadku = s.k.checked("cb_DropUp") ? -1 : 1; });
  // The six scale rows address the grid by column, then row: the profile is column 1, the
  // cross-section 2, the scheme 3, with x in row 1 and y in row 2. Each passes through skala,
  // because a bad scale would otherwise reach the drawing.
  r.emplace_back("skalax", OP, OPL, Form::Text, Bind::cell(kSkale, 1, 1), Def::text("200")).only_if(skala);
  r.emplace_back("skalay", OP, OPL, Form::Text, Bind::cell(kSkale, 1, 2), Def::text("100")).only_if(skala);
  r.emplace_back("skalax_przekroj", OP, OPL, Form::Text, Bind::cell(kSkale, 2, 1), Def::text("10")).only_if(skala);
  r.emplace_back("skalay_przekroj", OP, OPL, Form::Text, Bind::cell(kSkale, 2, 2), Def::text("10")).only_if(skala);
  r.emplace_back("skalax_schemat", OP, OPL, Form::Text, Bind::cell(kSkale, 3, 1), Def::text("100")).only_if(skala);
  r.emplace_back("skalay_schemat", OP, OPL, Form::Text, Bind::cell(kSkale, 3, 2), Def::text("100")).only_if(skala);
  r.emplace_back("calc_column_formula", OP, OPL, Form::Text,
                 Bind::var(&ZmienneOpcji::formula_kolumny_wyliczeniowej), Def::text(""));
  // The four start offsets are written with both kinds of settings but read with projects only, so
  // reading the options leaves the open project's offsets alone.
  r.emplace_back("offx_profil", OP, P, Form::Real, start_xy(0), Def::real(0));
  r.emplace_back("offy_profil", OP, P, Form::Real, start_xy(1), Def::real(0));
  r.emplace_back("offx_przekroj", OP, P, Form::Real, start_xy(2), Def::real(0));
  r.emplace_back("offy_przekroj", OP, P, Form::Real, start_xy(3), Def::real(0));
  r.emplace_back("dopasuj_skale", OP, OPL, Form::Flag, Bind::check("cb_Fit2Page"), Def::flag(false));
  r.emplace_back("krot_x", OP, OPL, Form::Text, Bind::text("e_skala_krot"), Def::text(kDomyslnyKrokSkali))
      .only_if([](const Stan&, const Value& v) {
        // As with the scales, the value must be text and must also be a step the dialog would
        // accept; krok_skali_dopuszczalny decides that.
        const auto* tekst = std::get_if<std::string>(&v);
        return tekst != nullptr && krok_skali_dopuszczalny(*tekst);
      });
  // Second block, project files only.
  r.emplace_back("kolumny", P, NIC, Form::Int, kolumny_siatki(), Def::current());
  r.emplace_back("wersja", P, P, Form::Text, wersja(), Def::text("0")).strict_();
  // A second row with the same key on purpose of the block choice: its mask is P, so blok(P) picks
  // this one and blok(OP) the one at the top.
  r.emplace_back("utf", P, NIC, Form::Text, stala("1"), Def::current());
  // The three description defaults take the first item of lists 5, 11 and 6: nodes, nodes with a
  // manhole, and sections. Those lists must already be loaded when this key is missing.
  r.emplace_back("NodeDescription", P, P, Form::Text, Bind::text({kOknoGlowne, "cb_NodeDescription"}),
                 pierwsza_z_listy(5));
  r.emplace_back("NodeWithSumpDescription", P, P, Form::Text,
                 Bind::text({kOknoGlowne, "cb_NodeWithSumpDescription"}), pierwsza_z_listy(11));
  r.emplace_back("SectionDescription", P, P, Form::Text, Bind::text({kOknoGlowne, "cb_SectionDescription"}),
                 pierwsza_z_listy(6));
  r.emplace_back("CrossingDescription", P, P, Form::Text, Bind::text({kOknoGlowne, "e_CrossingDescription"}),
                 Def::text("@_tk_czy_projektowana|'[proj]'|' ' @_tk_medium @_tk_zaglebienie m"));
  r.emplace_back("ProtectingPipeDescription", P, P, Form::Text,
                 Bind::text({kOknoGlowne, "e_ProtectingPipeDescription"}),
                 Def::text("@_to_typ @_to_srednica mm, L=@_to_dlugosc m"));
  r.emplace_back("ConfigFile", P, P, Form::Text, Bind::pole(&PolaProjektu::plik_konfiguracji), Def::text(""));
  r.emplace_back("CrossingDescriptionLikeInEditor", P, P, Form::Flag,
                 Bind::check({kOknoGlowne, "cb_CrossingDescLikeInEditor"}), Def::flag(true));
  r.emplace_back("ProtectingPipeDescriptionLikeInEditor", P, P, Form::Flag,
                 Bind::check({kOknoGlowne, "cb_ProtectingPipeDescLikeInEditor"}), Def::flag(true));
  // Keys of earlier versions, read only.
  // (The rules of a new profile: a language read leaves them as they are.)
  r.emplace_back("rzedna", NIC, O | P, Form::Int, Bind::var(&ZmienneOpcji::rzedna_nowego_profilu), Def::integer(0));
  r.emplace_back("startX", NIC, P, Form::Text, Bind::text({kOknoGlowne, "e_StartX"}), Def::text("0")).n();
  r.emplace_back("startY", NIC, P, Form::Text, Bind::text({kOknoGlowne, "e_StartY"}), Def::text("0")).n();
  r.emplace_back("startAngle", NIC, P, Form::Text, Bind::text({kOknoGlowne, "e_StartAngle"}), Def::text("0")).n();
  return t;
}

// The write masks split the rows into three blocks, OP, then O, then P, followed by keys that are
// only read. When adding a row, choose both masks with care: the write mask decides which files
// get the key, the read mask which reads take it.
KeyTable build_inne() {
  KeyTable t{"inne", {}};
  auto& r = t.rows;
  // Both helpers hold a reference to the local table's rows and are usable only inside this
  // function. The returned row is meant for chaining a hook in the same statement.
  auto flaga = [&r](const char* key, Slowa w, Slowa rd, ControlKey control, bool def) -> KeyRow& {
    return r.emplace_back(key, w, rd, Form::Flag, Bind::check(control), Def::flag(def));
  };
  // The masks are fixed at OP and OPL, so a real value that belongs to the options alone, such as
  // AODDistanceFrom, has to be added by hand instead.
  auto rzeczywista = [&r](const char* key, double ZmienneOpcji::*member, double def) -> KeyRow& {
    return r.emplace_back(key, OP, OPL, Form::Real, Bind::var(member), Def::real(def)).n();
  };
  // First block: "opcje" and "plik".
  flaga("calculate_inverts", OP, OP, "cb_CalculateInvertsAccordToMainSection", false);
  flaga("calculate_terrain", OP, OP, "cb_CalculateTerrainAccordToMainSection", false);
  flaga("calculate_mode_when_trench", OP, OP, "cb_WhereTrenchCalculateDepthToGroundLevel", false);
  flaga("dont_calculate_inverts_where_manhole", OP, OP, "cb_DontCalculateNodeWithManholeObject", true);
  r.emplace_back("metryka", OP, OPL, Form::Flag, bez_metryki(), Def::flag(false));
  // Read under OP, like the four calculate flags above, so a language read leaves it as it is; the
  // neighbouring rows with OPL take part in one.
  flaga("oczyszczalnia", OP, OP, {kOknoGlowne, "a_SewageTreatmentPlant"}, false);
  r.emplace_back("przepad_od", OP, OPL, Form::Int, Bind::var(&ZmienneOpcji::prog_przepadu), Def::integer(500))
      .strict_();
  rzeczywista("podsypka", &ZmienneOpcji::wysokosc_podsypki, 0.0);
  rzeczywista("obsypka", &ZmienneOpcji::wysokosc_obsypki, 0.0);
  rzeczywista("nachylenie_skarpy", &ZmienneOpcji::nachylenie_nasypu, 1.0);
  r.emplace_back("jest_nachylenie_skarpy", OP, OPL, Form::Flag, Bind::var(&ZmienneOpcji::nasyp_ze_zboczem),
                 Def::flag(true));
  rzeczywista("dodatek_do_szer_skarpy", &ZmienneOpcji::dodatek_szerokosci_nasypu, 0.0);
  rzeczywista("wys_drenaz_piasek", &ZmienneOpcji::wysokosc_warstwy_piasku, 0.4);
  rzeczywista("wys_drenaz_zwir", &ZmienneOpcji::wysokosc_warstwy_zwiru, 0.3);
  rzeczywista("rozstaw_drenow", &ZmienneOpcji::odstep_miedzy_rurami, 1.5);
  flaga("zaznacz_warstwy_na_profilu", OP, OPL, {kOknoGlowne, "cb_MarkDrainageLayersOnDrawing"}, true);
  r.emplace_back("przekroj_opis_rury", OP, OPL, Form::Text, Bind::text("e_PipeDescription"), Def::text("@m@d @r"));
  rzeczywista("przekroj_grubosc_scianki", &ZmienneOpcji::grubosc_scianki_studzienki, 0.05);
  rzeczywista("przekroj_szerokosc_rozkopu", &ZmienneOpcji::szerokosc_rozkopu, 0.2);
  flaga("ekstrapolacja_teren_istn", OP, OPL, "cb_ExtrapolationGroundExists", true);
  flaga("ekstrapolacja_teren_proj", OP, OPL, "cb_ExtrapolationGroundProj", true);
  flaga("interpolacja_teren_istn", OP, OPL, "cb_InterpolationGroundExists", true);
  flaga("interpolacja_teren_proj", OP, OPL, "cb_InterpolationGroundProj", true);
  flaga("interpolacja_teren_lin1", OP, OPL, "cb_InterpolationLine1", true);
  flaga("interpolacja_teren_lin2", OP, OPL, "cb_InterpolationLine2", true);
  flaga("interpolacja_teren_rura", OP, OPL, "cb_InterpolationPipeBottom", true);
  r.emplace_back("kolor_linii_rury_jak_typoszeregu", OP, OPL, Form::Int, Bind::index("rg_PipeLineColor"),
                 Def::integer(0));
  r.emplace_back("odstep", OP, OPL, Form::Int, Bind::var(&ZmienneOpcji::odstep_profili), Def::integer(15));
  r.emplace_back("TableTitleColumnWidth", OP, OPL, Form::Int, Bind::var(&ZmienneOpcji::szerokosc_kolumny_tytulowej),
                 Def::integer(0));
  r.emplace_back("TrimLength", OP, OPL, Form::Real, Bind::var(&ZmienneOpcji::dlugosc_skracania_odcinkow),
                 Def::real(2000));
  // The default true reaches the variable as 0, through the inversion in zaglebienie().
  r.emplace_back("zaglebienie", OP, OPL, Form::Flag, zaglebienie(), Def::flag(true));
  flaga("dlugkat_z_wspl", OP, OPL, "CalcLengthAngleFromCoords", true);

  // Second block: "opcje" only.
  r.emplace_back("AODDistanceFrom", O, O, Form::Real, Bind::var(&ZmienneOpcji::odleglosc_poziomu_porownawczego),
                 Def::real(6));
  r.emplace_back("AODDependency", O, O, Form::Int, Bind::var(&ZmienneOpcji::poziom_porownawczy_wg), Def::integer(0));
  // The hook copies the check box into zaokraglanie_w_gore, the variable kept beside it, so a read
  // updates both.
  flaga("euro_rounding", O, O, "cb_RoundingModeE", true).then([](Stan& s) {
    s.z.zaokraglanie_w_gore = s.k.checked("cb_RoundingModeE");
  });
  flaga("MarkFlowDirect", O, O, "cb_MarkFlowDirect", false);
  flaga("MarkFlowDirectOnEverySectionOnScheme", O, O, "cb_MarkFlowDirectOnEverySectionOnScheme", true);
  flaga("ProfilesNamesOnScheme", O, O, "cb_ProfilesNamesOnScheme", false);
  flaga("AddZOrdinateOnScheme", O, O, "cb_AddZOrdinateOnScheme", false);
  flaga("TitleColumnBeforeEveryProfile", O, O, "cb_TitleColumnBeforeEveryProfile", false);
  r.emplace_back("szerokosc", O, O, Form::Text, Bind::text("e_szer"), Def::text("0.50")).n();
  // The default is the first line of the memo, cut at the first CR or LF: "Dom\r\nGaraz" gives
  // "Dom". Without a line break find_first_of returns npos and substr takes the whole text; an
  // empty memo gives an empty default.
  r.emplace_back("ObjectDescription", O, O, Form::Text, Bind::text({"TtObjects", "cb_Description"}),
                 Def{[](const Stan& s) -> Value {
                   const std::string& memo = s.k.text("m_opis_obiektu");
                   return memo.substr(0, memo.find_first_of("\r\n"));
                 }});
  // The stored percentage is turned into a factor by the hook: 100 gives 0.2 and 50 gives 0.1.
  // Multiplying by 0.2 first makes the arithmetic floating point, so the division by 100 drops no
  // fraction.
  r.emplace_back("SymbolSizeRatio", O, O, Form::Int, Bind::var(&ZmienneOpcji::rozmiar_symboli), Def::integer(100))
      .then([](Stan& s) { s.z.skala_symboli = s.z.rozmiar_symboli * 0.2 / 100; });
  r.emplace_back("add2diameter", O, O, Form::Text, Bind::text("e_AutoAdd2Diameter"), Def::text("0.50")).n();
  r.emplace_back("oslonowe_doczep_opisu", O, O, Form::Int, Bind::index("cb_ProtectingTubesDescPlace"),
                 Def::integer(1));
  r.emplace_back("trench_slope", O, O, Form::Text, Bind::text("e_AutoTrenchSlope"), Def::text("1.50")).n();
  // The key keeps the number shown in the spin box, while interwal_autozapisu holds it times
  // 60000: the default 10 becomes 600000. Code that sets the spin box elsewhere has to repeat this
  // step.
  r.emplace_back("AutoSaveInterval", O, O, Form::Int, Bind::spin("se_AutoSave"), Def::integer(10))
      .then([](Stan& s) { s.z.interwal_autozapisu = s.k.value("se_AutoSave") * 60000; });
  flaga("Backup", O, O, "cb_AutoBackup", true);
  // The default comes from the language file at the moment it is needed, and the read mask
  // includes L, so a language read can bring in that language's pattern.
  r.emplace_back("file_name_pattern", O, O | L, Form::Text, Bind::text("e_FileNamePattern"),
                 Def{[](const Stan& s) -> Value {
                   return tekst_jezyka(s, "topcje", "e_FileNamePattern", "@_investor-@_investment_place");
                 }});
  // The shipped title block of the configuration folder until another is chosen.
  r.emplace_back("default_infotable_", O, O | L, Form::Text, domyslna_metryka(),
                 Def{[](const Stan& s) -> Value { return s.program.katalog_konfiguracji + "templates/metryka.zem"; }})
      .for_language();
  // Written but not read back by this table, so reading the section does not change the language
  // chosen in the dialog.
  r.emplace_back("lang", O, NIC, Form::Int, Bind::index("cb_Language"), Def::current());
  flaga("pokazuj_opisy_zamiast_nazw", O, O, {"TtObjects", "cb_InListShowDesc"}, false);
  flaga("dane_studz_osad_w_tabeli", O, O, "cb_SludgeManholeDetailsInTable", true);
  flaga("rz_rury_przy_rzednej_z_ed_rzednych", O, O, "cb_PipeOrdinateWhereExtraTerrainOrdinate", false);
  flaga("zag_rury_przy_rzednej_z_ed_rzednych", O, O, "cb_PipeDepthWhereExtraTerrainOrdinate", false);
  flaga("schemat_kinety", O, O, "cb_ManholeInletsSchemeNextToManhole", false);
  // The rules a new project's profile takes; the side panel shows the open profile's own.
  r.emplace_back("stala", O, O, Form::Int, Bind::var(&ZmienneOpcji::stala_nowego_profilu), Def::integer(2));
  r.emplace_back("stala_odleglosci", O, O, Form::Int, Bind::var(&ZmienneOpcji::stala_odleglosci_nowego_profilu),
                 Def::integer(0));
  // This is the variable that the read-only "rzedna" key of [format] also feeds. An options read
  // can set it from both sections, and the one read later has the last word.
  r.emplace_back("rzedna", O, O, Form::Int, Bind::var(&ZmienneOpcji::rzedna_nowego_profilu), Def::integer(0));
  flaga("VerticalRuler", O, O, "cb_VerticalRuler", true);
  flaga("ProfilesNames", O, O, "cb_ProfilesNames", false);
  flaga("VerticalLinesToTer", O, O, "cb_VerticalLinesToTerrainLine", false);
  flaga("MarkScale", O, O, "cb_MarkScaleBelowProfile", true);
  flaga("SplitPipes", O, O, "cb_SplitPipes", true);
  flaga("PrintPreviewMovingByMiddleButton", O, O, "cb_PrintPreviewMovingByMiddleButton", false);
  flaga("RearrangeComments2", O, O, "cb_RearrangeCommentsWithoutMoveNodes", false);
  flaga("NodeLabelsInCircle", O, O, "cb_NodeLabelsInCircle", true);
  flaga("NodeLabelsIn2Lines", O, O, "cb_NodeLabelsInTwoLines", false);
  flaga("ppt", O, O, "cb_ppt", true);
  flaga("ppt_dont_mark", O, O, "cb_DontMarkTheSameAOD", false);
  flaga("MarkInlets", O, O, "cb_MarkInlets", true);
  flaga("MarkInletsFromDeactivatedProfiles", O, O, "cb_MarkInletsFromDeactivatedProfiles", false);
  flaga("InGeoCrossDescriptionsInMiddle", O, O, "cb_InGeoCrossDescriptionsInMiddle", false);
  flaga("GeoCrossAboveTerrainLine", O, O, "cb_GeoCrossAboveTerrainLine", true);
  flaga("kolorowanie", O, O, "cb_AutoCalculatedCellColor", true);
  // Bound through panel_i_zmienna because the variable must follow the dialog's panel; the active
  // row's colour below works the same way, whereas "kolor_tla" has only a control and uses a plain
  // colour bind.
  r.emplace_back("kolor_tla_automatu", O, O, Form::Colour,
                 panel_i_zmienna("p_AutoColor", &ZmienneOpcji::kolor_komorki_wyliczonej), Def::colour(0x00DCFFFF));
  flaga("kolorowanie_active_row", O, O, "cb_ActiveRowColor", false);
  r.emplace_back("active_row_color", O, O, Form::Colour,
                 panel_i_zmienna("p_ActiveRowColor", &ZmienneOpcji::kolor_aktywnego_wiersza),
                 Def::colour(0x00F5F5F5));
  r.emplace_back("kolor_tla", O, O, Form::Colour, Bind::colour({kOknoGlowne, "Zoombox"}), Def::colour(0x00FFFFFF));
  flaga("zaglebienie_do_ter_proj", O, O, "cb_CalculateDepthToProjGroundLevel", false);
  r.emplace_back("edyt_kolizji_zaglebienie_do_ter_projekt", O, O, Form::Int,
                 Bind::index("rg_CrossingEditorCalculateDepthToProjGroundLevel"), Def::integer(2));
  r.emplace_back("dane_wys", O, O, Form::Int, Bind::var(&ZmienneOpcji::wysokosc_czcionki_tabeli), Def::integer(10));
  flaga("kota_dno_studzienki", O, O, "cb_ChamberBottomOrdinate", true);
  flaga("kota_dno_zbiornika", O, O, "cb_TankBottomOrdinate", true);
  flaga("kolizja", O, O, "cb_CrossingOrdinate", false);
  flaga("kolizja_dynamiczna_kota", O, O, "cb_DynamicCrossingOrdinate", false);
  flaga("kolizja_wstaw_wymiar", O, O, "cb_DimensionBetweenCrossingAndPipe", false);
  flaga("rz_rury_w_kolizji", O, O, "cb_CrossingPipeOrdinate", true);
  flaga("odleglosc_w_kolizji", O, O, "cb_CrossingDistance", true);
  flaga("zagl_rury_w_kolizji", O, O, "cb_CrossingPipeDepth", false);
  flaga("odleglosc_oslonowej", O, O, "cb_ProtTubesDistance", true);
  flaga("odleglosc_konca_oslonowej", O, O, "cb_ProtTubesEndDistance", true);
  flaga("rzedna_oslonowej", O, O, "cb_ProtTubesOrdinate", false);
  flaga("rzedna_konca_oslonowej", O, O, "cb_ProtTubesEndOrdinate", false);
  flaga("stale_zag_kolizji", O, O, "cb_CrossingDepthLikeConst", false);
  r.emplace_back("spadek_odwrotnosc", O, O, Form::Int, Bind::index("cb_GradientModeDrawing"), Def::integer(0));
  r.emplace_back("spadek_prefiks", O, O, Form::Text, Bind::text("e_GradientPrefix"), Def::text(""));

  // Third block: project files only.
  r.emplace_back("main_profile", P, NIC, Form::Int, Bind::pole(&PolaProjektu::profil_glowny), Def::current());
  // Written for projects alone but read under OP, so czytane(OP) selects it and czytane(P) does
  // not.
  r.emplace_back("next_typosz_id", P, OP, Form::Int, Bind::pole(&PolaProjektu::nastepny_typosz), Def::integer(0));

  // Keys no settings writer writes: the closing of the main window's, and earlier versions'.
  r.emplace_back("userdxfimportdir", NIC, OPL, Form::Text, Bind::var(&ZmienneOpcji::katalog_importu_dxf),
                 Def{[](const Stan& s) -> Value { return s.program.katalog_programu; }});
  r.emplace_back("rownol", NIC, O | P, Form::Flag, Bind::var(&ZmienneOpcji::rownol_nowego_profilu), Def::flag(false));
  r.emplace_back("current_printer", NIC, O, Form::Int, Bind::var(&ZmienneOpcji::biezaca_drukarka), Def::integer(0));
  r.emplace_back("materialy_szukaj_wszedzie", NIC, O, Form::Int, Bind::index({"TtMaterials", "rg_SearchWide"}),
                 Def::integer(1));
  r.emplace_back("zero", NIC, O, Form::Int, Bind::pole(&PolaProjektu::wartosc_pusta), Def::integer(0));
  r.emplace_back("acad", NIC, O, Form::Flag, Bind::var(&ZmienneOpcji::tryb_acad), Def::flag(false));
  r.emplace_back("rzedna_dna_kolizji", NIC, O, Form::Int, Bind::index({"Ttkolizje", "rg_PipeOrdinateMode"}),
                 Def::integer(0));
  // The helper is reused with NIC as write mask: these buttons of the main window take their state
  // from the options but this table does not save it.
  flaga("zablokuj_zakladki", NIC, O, {kOknoGlowne, "sb_LockTabShifting"}, false);
  flaga("ukryj_kolizje", NIC, O, {kOknoGlowne, "tb_HideCrossing"}, false);
  flaga("ukryj_oslonowe", NIC, O, {kOknoGlowne, "tb_HideProtectingPipes"}, false);
  flaga("ukryj_przekroje", NIC, O, {kOknoGlowne, "tb_HideCrossSections"}, false);
  flaga("ukryj_granice", NIC, O, {kOknoGlowne, "tb_HideBoundaryDesc"}, false);
  flaga("ukryj_podzial_na_strony", NIC, O, {kOknoGlowne, "tb_HidePageBorders"}, false);
  // Older files carry a profile's compare level and scale here too; each
  // profile keeps its own in its section, and the side panel shows the
  // current profile's, so these keys feed nothing.
  r.emplace_back("poziom", NIC, P, Form::Flag, stala("0"), Def::flag(false));
  r.emplace_back("poziom_wart", NIC, P, Form::Text, stala("0"), Def::text("0")).n();
  r.emplace_back("pskala", NIC, P, Form::Flag, stala("0"), Def::flag(false));
  r.emplace_back("pskalax", NIC, P, Form::Text, stala("0"), Def::text("0"));
  return t;
}

// The section has a single key that is only read. Its default is looked up in Stan at read time,
// so OD1 can fall back to the program's folder, which is not known when the table is built.
KeyTable build_program() {
  KeyTable t{"program", {}};
  t.rows.emplace_back("path", NIC, O, Form::Text, Bind::text({kOknoGlowne, "OD1"}),
                      Def{[](const Stan& s) -> Value { return s.program.katalog_programu; }});
  return t;
}

}  // namespace

// The table is built on the first call, and C++ makes that initialisation run once even with
// several threads. Callers share one constant object for the rest of the run, so nothing tied to
// one operation, such as the current language, may be captured while building. The tables in
// settings_tables.cpp do capture the language and are rebuilt for each use.
const KeyTable& tabela_format() {
  static const KeyTable t = build_format();
  return t;
}

// Shared in the same way; its "default_infotable_" row keeps only the key's fixed part, because
// the language can change after the table exists.
const KeyTable& tabela_inne() {
  static const KeyTable t = build_inne();
  return t;
}

const KeyTable& tabela_program() {
  static const KeyTable t = build_program();
  return t;
}

}  // namespace zen
