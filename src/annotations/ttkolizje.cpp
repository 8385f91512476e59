/*
 * Keeps the crossings of a profile, the grid that shows them and their jam warnings in step.
 * zatwierdz takes a cell's text into a kolizja; wypelnij_wiersz derives the remaining values,
 * writes the cells and passes the clearance to ostrzezenie_kolizji. przelicz_kolizje recomputes a
 * whole profile without touching the grid. zag_priorytet says which value leads: at 1 the ordinate
 * follows from the depth, otherwise the depth from the ordinate. Warnings are found by profile and
 * list index, so they must be shifted whenever crossings are inserted or removed.
 */
#include "annotations/ttkolizje.h"

#include "annotations/ttcopy.h"
#include "configuration/controls.h"
#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/crossing_values.h"
#include "model/columns.h"
#include "model/flows.h"
#include "model/number_forms.h"
#include "model/ordinate_queries.h"
#include "model/profile_geometry.h"
#include "model/warnings.h"

#include <algorithm>
#include <set>

namespace zen {

namespace {

// The position in this table is the column number used by the switches in zatwierdz and
// kopiuj_pole and by the cell writes, so titles, widths and cases must change together.
constexpr const char* kTytuly[CechyKolizji::kolumny] = {
    "Medium", "Średnica/szer.", "Rzędna", "Opis", "Węzeł", "Odległość", "H",
    "Zagłębienie", "Rzędna rury", "Proj.", "Do us.", "Wys.", "Kąt"};
constexpr int kSzerokosci[CechyKolizji::kolumny] = {96, 75, 75, 205, 60, 60, 58, 62, 62, 40, 40, 58, 58};
// The check-box glyphs of the symbol font the check columns are drawn in.
constexpr const char* kZaznaczone = "ţ";
constexpr const char* kNiezaznaczone = "¨";

// The editor's pipe-ordinate mode as the options keep it.
constexpr ControlKey kTrybRzednej{"Ttkolizje", "rg_PipeOrdinateMode"};

// The columns a link to another profile fills.
bool kolumna_polaczenia(int col) { return col == 0 || col == 1 || col == 2 || col == 7 || col == 11; }

}  // namespace

// The default serves both a missing options window and a title left empty there.
std::string tytul_kolumny_odleglosci(const OptionsContext& p) {
  const std::string* tytul = p.okno_opcji ? &p.okno_opcji->zmienne.nazwy_kolumn[rk_odl] : nullptr;
  return tytul && !tytul->empty() ? *tytul : std::string("Odległość");
}

void ostrzezenie_kolizji(OptionsContext& p, std::uint16_t tab, std::size_t i, std::uint16_t wez, const kolizja& k,
                         double h, double h2) {
  if (tab >= p.odcinki.size()) return;
  // The place is the node's distance plus the offset from it, rounded to whole metres: 10 and 2.6
  // read as 13 m.
  const std::string komunikat = "[" + p.odcinki[tab].nazwa + "] " + tytul_kolumny_odleglosci(p) + ": " +
                                format_fixed(k.odl_wezla + k.odleglosc, 0, p.ustawienia_modelu.forma.separator) +
                                " m, (" + k.medium + ")";
  // A refresh replaces this crossing's warning rather than adding another:
  // a new medium, place or node leaves no warning of what it was.
  auto& lista = p.lista_ostrzezen;
  const auto przed = lista.size();
  const auto wpis = static_cast<std::int32_t>(i);
  std::erase_if(lista, [&](const error_spec& e) { return e.kind == u'l' && e.profile == tab && e.entry == wpis; });
  // Overlap of the pipe (h) or of its protecting tube (h2) is enough, but exact contact at 0 gives
  // no warning. A crossing marked for removal never warns.
  if ((h2 < 0 || h < 0) && k.do_usuniecia == 0)
    error_add(p, {u'l', read_lang_msg(p, "msg_PipesJamError", "kolizja"), komunikat, tab, wez, kolor_ostrzezenia, wpis});
  else if (lista.size() != przed && p.ostrzezenia_dostepne)
    p.ostrzezenia_dostepne(!lista.empty());
}

// Keeps warning indices matched to the list. With od = 2 and o_ile = -1 the warning of crossing 2
// is dropped and those of 3 and 4 become 2 and 3; with o_ile = 1 those of 2 and 3 become 3 and 4.
void przesun_ostrzezenia_kolizji(OptionsContext& p, std::uint16_t tab, std::size_t od, int o_ile) {
  auto& lista = p.lista_ostrzezen;
  const auto przed = lista.size();
  const auto pierwszy = static_cast<std::int32_t>(od);
  if (o_ile < 0)
    std::erase_if(lista, [&](const error_spec& e) { return e.kind == u'l' && e.profile == tab && e.entry == pierwszy; });
  for (error_spec& e : lista)
    if (e.kind == u'l' && e.profile == tab && e.entry >= pierwszy && (o_ile > 0 || e.entry > pierwszy))
      e.entry += o_ile;
  // Shifting leaves the count alone, so the callback runs only when a removal took a warning away.
  if (lista.size() != przed && p.ostrzezenia_dostepne) p.ostrzezenia_dostepne(!lista.empty());
}

void przelicz_kolizje(OptionsContext& p, std::uint16_t tab) {
  if (tab >= p.odcinki.size()) return;
  // The jam warnings of this profile are decided here, from every crossing as
  // it stands now: what an editor showed or hid before plays no part.
  auto& ostrzezenia = p.lista_ostrzezen;
  const auto przed = ostrzezenia.size();
  // Clears by profile rather than by index, so warnings left at indices the list no longer has
  // disappear too.
  std::erase_if(ostrzezenia, [tab](const error_spec& e) { return e.kind == u'l' && e.profile == tab; });
  if (ostrzezenia.size() != przed && p.ostrzezenia_dostepne) p.ostrzezenia_dostepne(!ostrzezenia.empty());
  const odcinek& o = p.odcinki[tab];
  auto& lista = p.odcinki[tab].kolizje;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    // The stored crossing is replaced by its recomputed state before its clearance is measured;
    // measuring first would judge old values.
    lista[i] = kolizja_biezaca(p, tab, i, p.ustawienia_edytorow.teren_glebokosci_kolizji,
                               p.ustawienia_edytorow.stale_zaglebienie_kolizji);
    const kolizja& k = lista[i];
    // A crossing tied to no node, or to a node absent from this profile, has no place to report
    // and gets no warning.
    if (k.wezel_id == 0) continue;
    const auto wez = std::find_if(o.wezly.begin(), o.wezly.end(), [&](const wezel& w) { return w.id == k.wezel_id; });
    if (wez == o.wezly.end()) continue;
    const OdstepKolizji odstep = odstep_kolizji(p, tab, k, k.odl_wezla + k.odleglosc);
    // Without a pipe ordinate at this place h and h2 mean nothing and must not be judged.
    if (odstep.rzedna_przewodu == brak_rzednej) continue;
    ostrzezenie_kolizji(p, tab, i, static_cast<std::uint16_t>(wez - o.wezly.begin()), k, odstep.h, odstep.h2);
  }
}

Ttkolizje::Ttkolizje(OptionsContext& program)
    : EdytorListy<CechyKolizji>("Ttkolizje", "Edytor kolizji", program, program.ustawienia_edytorow),
      program_(program) {
  // This value in the medium marks the internal clipboard as empty; pasting and the popup menu
  // test for it.
  kolizja_schowek.medium = kSchowekPusty;
  for (int c = 0; c < CechyKolizji::kolumny; ++c) {
    sag.set_cell(c, 0, kTytuly[c]);
    sag.set_ColWidth(c, kSzerokosci[c]);
  }
  sag.set_ColAlignment(1, Wyrownanie::prawo);
  sag.set_ColAlignment(4, Wyrownanie::srodek);
  platform::Component g;
  g.name = "sag";
  g.kind = platform::ComponentKind::Grid;
  g.grid = &sag;
  add_component(std::move(g));
  platform::Component rg;
  rg.name = "rg_PipeOrdinateMode";
  rg.kind = platform::ComponentKind::RadioGroup;
  rg.caption = "Rzędna/Zagłębienie";
  rg.items = {"dna", "osi"};
  add_component(std::move(rg));
  const std::pair<const char*, const char*> etykiety[] = {
      {"l_From", "Pokaż: od:"}, {"l_To", "do:"}, {"l_Medium", "medium:"}};
  for (const auto& [nazwa, tekst] : etykiety) add_component(komponent(nazwa, platform::ComponentKind::Label, tekst));
  const std::pair<const char*, const char*> akcje[] = {
      {"a_CrossingInsert", "Wstaw"},
      {"a_CrossingDelete", "Usuń"},
      {"a_CrossingCopy", "Kopiuj kolizję"},
      {"a_CrossingCut", "Wytnij kolizję"},
      {"a_CrossingPaste", "Wklej kolizję"},
      {"a_CrossingCopyValue", "Kopiuj wartość"},
      {"a_CrossingPasteValue", "Wklej wartość"},
      {"a_LinkCreate", "Utwórz połączenie z innym profilem w  projekcie"},
      {"a_LinkDelete", "Usuń połączenie"},
      {"sb_CopyToClipboard", "Kopiuj tabelę do schowka"},
      {"mi_Automatic", "Automat"}};
  for (const auto& [nazwa, tekst] : akcje) add_component(komponent(nazwa, platform::ComponentKind::Action, tekst));
  const std::pair<const char*, const char*> podpowiedzi[] = {{"a_CrossingInsert", "Wstaw bieżącą kolizję"},
                                                             {"a_CrossingDelete", "Usuń bieżącą kolizję"},
                                                             {"a_CrossingCopy", "Kopiuj bieżącą kolizję do schowka"},
                                                             {"a_CrossingCut", "Wytnij bieżącą kolizję"},
                                                             {"a_CrossingPaste", "Wklej kolizję do bieżącego wiersza"}};
  // Looks up components by name, so it must run after the loop that adds the actions.
  for (const auto& [nazwa, tekst] : podpowiedzi) component(nazwa)->hint = tekst;
}

void Ttkolizje::FormCreate() { kolizja_schowek.medium = kSchowekPusty; }

void Ttkolizje::odswiez_kolizje(std::uint16_t tab, int wez_od, int wez_do) {
  if (tab >= program_.odcinki.size()) return;
  const std::uint16_t biezacy = program_.biezacy_odcinek;
  // przygotuj_wezly takes no profile, so `tab` is made the current one for a while. Any return
  // added between here and the last line would leave the program on the wrong profile.
  program_.biezacy_odcinek = tab;
  przygotuj_wezly();
  const int n = static_cast<int>(cb_wez_1_Items.size());
  if (n > 0) {
    // Requested nodes outside the list fall back to its nearest end, so -1 selects the first node.
    cb_wez_1_ItemIndex = std::clamp(wez_od, 0, n - 1);
    cb_wez_2_ItemIndex = std::clamp(wez_do, 0, n - 1);
  }
  odswiez(tab);
  program_.biezacy_odcinek = biezacy;
}

void Ttkolizje::FormShow() {
  // The set removes repeated media and sorts them for the filter box.
  std::set<std::string> media;
  if (projekt_.biezacy_odcinek < projekt_.odcinki.size())
    for (const kolizja& k : projekt_.odcinki[projekt_.biezacy_odcinek].kolizje) media.insert(k.medium);
  cb_medium_Items.assign(media.begin(), media.end());
  if (okno) {
    sag.FontSize = okno->rozmiar_czcionki();
    sag.DefaultRowHeight = okno->wysokosc_wiersza();
  }
}

void Ttkolizje::FormClose() {
  // Row 2 is the first crossing row; the rows above it belong to the header.
  sag.Row = 2;
  sag.Col = 0;
  sag.EditorMode = false;
  lb_listy_Visible = false;
}

int Ttkolizje::rg_PipeOrdinateMode() const {
  const Control* c = program_.okno_opcji ? program_.okno_opcji->kontrolki.find(kTrybRzednej) : nullptr;
  // 0 stands for "dna" and 1 for "osi"; a missing options window or control, or any other index,
  // counts as 0.
  return c != nullptr && c->index == 1 ? 1 : 0;
}

void Ttkolizje::rg_PipeOrdinateModeClick(int item) {
  if (program_.okno_opcji) program_.okno_opcji->kontrolki.set_item_index(kTrybRzednej, item == 1 ? 1 : 0);
  // The mode changes how stored values are shown, so every row has to be filled again. With no
  // options window to keep the mode the click has no lasting effect.
  odswiez(projekt_.biezacy_odcinek);
  Refresh();
}

std::string Ttkolizje::liczba(double v) const { return format_fixed(v, ustawienia_.dokladnosc_ogolna, sep()); }

bool Ttkolizje::polaczona_z_innym(const kolizja& k, std::uint16_t tab) const {
  // A link that leads back to the same profile doesn't count, so its values are not fetched and
  // its cells stay editable.
  return k.profil_pol != 0 && tab < projekt_.odcinki.size() && k.profil_pol != projekt_.odcinki[tab].idp;
}

bool Ttkolizje::filtr_wlasny(const kolizja& k) const {
  // Matches any part of the medium and respects case; an empty filter lets everything through.
  return cb_medium_Text.empty() || k.medium.find(cb_medium_Text) != std::string::npos;
}

void Ttkolizje::aktualizuj_wpis(kolizja& k) {
  // With constant depth the depth leads, unless only an ordinate is given: ordinate 102.5 with
  // depth 0 gives 0, while the same ordinate with depth 1.2 gives 1.
  if (ustawienia_.stale_zaglebienie_kolizji) k.zag_priorytet = k.rzedna_dna != 0 && k.zaglebienie == 0 ? 0 : 1;
  // A crossing given only by its depth stays depth-driven, or its depth would be lost.
  else k.zag_priorytet = k.rzedna_dna == 0 && k.zaglebienie != 0 && k.zag_priorytet == 1 ? 1 : 0;
}

void Ttkolizje::wypelnij_przed_wezlem(kolizja& k, int row) {
  // A large positive clearance keeps h2 from raising a warning when wypelnij_wiersz finds no pipe
  // ordinate and leaves this field as it is.
  k.h2 = 10000;
  k.strona_h = u' ';
  if (k.opis.empty() && ustawienia_.auto_opis_kolizji) {
    const std::string& lista = ustawienia_.listy_danych[3];
    const std::size_t p = lista.find("¤");
    // The default is the first item of the description list: "opis A¤opis B" gives "opis A". A
    // list without the "¤" mark supplies nothing.
    if (p != std::string::npos) k.opis = lista.substr(0, p);
  }
  sag.set_cell(3, row, k.opis);
}

void Ttkolizje::odswiez_polaczenie(kolizja& k, std::uint16_t i, std::uint16_t tab) {
  if (!polaczona_z_innym(k, tab)) return;
  // The link is resolved by the profile's idp and not by its index, so it survives a change in the
  // order of profiles.
  const auto it = std::find_if(projekt_.odcinki.begin(), projekt_.odcinki.end(),
                               [&](const odcinek& o) { return o.idp == k.profil_pol; });
  if (it == projekt_.odcinki.end()) {
    // The question belongs to the open editor; a run without it keeps the link.
    if (!Visible) return;
    const std::string wzor = read_lang_msg(projekt_, "msg_CrossingLinkDeleteQuestion",
                                           "Kolizja (%s) jest połączona z nieistniejącym węzłem.%s Usunąć to połączenie?");
    const std::string tekst = wypelnij_komunikat(wzor, {uzupelnij_opis(k.opis, i, tab), "\r"});
    // No refresh is requested with the removal, because wypelnij_wiersz is still filling this very
    // row and goes on to write its cells.
    if (projekt_.messages().ask(tekst, projekt_.tytul_programu, platform::Buttons::YesNo, platform::Icon::Question) ==
        platform::Answer::Yes)
      usun_polaczenie_kolizji(tab, i, false);
    return;
  }
  const auto tab2 = static_cast<std::uint16_t>(it - projekt_.odcinki.begin());
  const auto w = std::find_if(it->wezly.begin(), it->wezly.end(), [&](const wezel& x) { return x.id == k.wezel_pol; });
  // If the profile exists but the node doesn't, the values fetched last are kept.
  if (w == it->wezly.end()) return;
  // The place on the other profile is its node's distance plus the link's own offset. The result
  // carries the ordinate in x and the section number for the diameter lookup in y.
  const Point3D r = rzedna_dna(projekt_, w->odl + k.odl_pol, tab2);
  if (r.x != brak_rzednej) {
    const std::size_t typ = getflowindex(it->networktype);
    const auto& typy = ustawienia_.typy_sieci;
    // A type index beyond the named types takes the last name; an empty list gives an empty
    // medium.
    k.medium = typy.empty() ? std::string() : typy[std::min(typ, typy.size() - 1)];
    k.rzedna_dna = r.x;
    const auto s = static_cast<long>(r.y);
    k.srednica = fi(projekt_, tab2, s, Strona::s1);
    const double s2 = fi(projekt_, tab2, s, Strona::s2);
    // Width is stored only when the two dimensions differ: 0.3 and 0.3 leave 0, which the grid
    // shows as a single diameter.
    k.szerokosc = s2 != k.srednica ? s2 : 0;
  } else {
    // With no ordinate on the other profile the linked values are wiped, so that old ones don't
    // pass for current.
    k.medium.clear();
    k.rzedna_dna = k.srednica = k.szerokosc = 0;
  }
}

void Ttkolizje::wypelnij_wiersz(kolizja& k, std::uint16_t i, std::uint16_t row, std::uint16_t tab, std::uint16_t wez,
                                const std::string& nazwa) {
  k.wezel_tekst = nazwa;
  // Must come first: a link replaces the medium, the ordinate and the dimensions on which
  // everything below depends.
  odswiez_polaczenie(k, i, tab);
  // The offset between stored and displayed heights: added to the ordinate, subtracted from the
  // depth. With 0.1 a stored ordinate of 100 shows as 100.1 and a depth of 2 as 1.9; zatwierdz
  // undoes this for typed values.
  const double m = polowa(k);
  const double c = k.odl_wezla + k.odleglosc;
  const double t = teren_kolizji(projekt_, tab, c, ustawienia_.teren_glebokosci_kolizji, k.projektowana != 0);
  const std::string blad = read_lang_msg(projekt_, "msg_Error", "błąd");
  // Stored values keep full precision; only the cells are rounded.
  if (k.zag_priorytet == 1) {
    if (t == brak_rzednej) sag.set_cell(2, row, blad);
    else {
      // Depth leads here: ground at 102.5 and depth 1.5 give an ordinate of 101. Without a ground
      // ordinate the cell shows the error text and the stored ordinate stays.
      k.rzedna_dna = t - k.zaglebienie;
      sag.set_cell(2, row, liczba(k.rzedna_dna + m));
    }
  } else {
    sag.set_cell(2, row, liczba(k.rzedna_dna + m));
  }

  // Clearance.
  const OdstepKolizji o = odstep_kolizji(projekt_, tab, k, c);
  // Stored before the check, so the field also records that no ordinate was found.
  k.rzedna_przewodu = o.rzedna_przewodu;
  if (o.rzedna_przewodu == brak_rzednej) {
    sag.set_cell(6, row, blad);
  } else {
    k.strona_h = o.pod ? u'-' : u'+';
    k.h = o.h;
    k.h2 = o.h2;
    // An overlap shows as a plain 0 without a sign; the negative value stays in k.h, where the
    // hint and the warning need it.
    sag.set_cell(6, row, o.h <= 0 ? liczba(0) : (o.pod ? "-" : "+") + liczba(o.h));
    sag.set_cell(8, row, liczba(o.rzedna_przewodu));
  }

  // Depth.
  if (k.zag_priorytet == 1) sag.set_cell(7, row, liczba(k.zaglebienie - m));
  else if (t == brak_rzednej) sag.set_cell(7, row, blad);
  else {
    // The ordinate leads here and the depth is kept in step with the ground, so a later switch to
    // depth starts from the right value.
    k.zaglebienie = t - k.rzedna_dna;
    sag.set_cell(7, row, liczba(k.zaglebienie - m));
  }

  sag.set_cell(0, row, k.medium);
  sag.set_cell(1, row, k.szerokosc != 0 ? liczba(k.srednica) + "/" + liczba(k.szerokosc) : liczba(k.srednica));
  sag.set_cell(5, row, liczba(k.odleglosc));
  sag.set_cell(9, row, k.projektowana ? kZaznaczone : kNiezaznaczone);
  sag.set_cell(10, row, k.do_usuniecia ? kZaznaczone : kNiezaznaczone);
  sag.set_cell(11, row, liczba(k.wysokosc));
  sag.set_cell(12, row, liczba(k.kat));
  // Comes last because the warning uses the medium and the clearances settled above.
  zen::ostrzezenie_kolizji(program_, tab, i, wez, k, k.h, k.h2);
}

// The result tells whether derived cells have to be filled again. Unreadable text in a numeric
// column leaves the crossing unchanged.
bool Ttkolizje::zatwierdz(kolizja& k, int col, int row, const std::string& tekst) {
  const double m = polowa(k);
  const auto v = parse_real(tekst, sep());
  switch (col) {
    case 0: {
      const std::size_t bar = tekst.find('|');
      if (bar == std::string::npos) {
        k.medium = tekst;
        return false;
      }
      // A suggestion can carry a depth after the bar: with a comma as separator "gaz|1,2" sets the
      // medium to "gaz" and the depth to 1.2. Without a readable depth only the medium is taken.
      k.medium = tekst.substr(0, bar);
      sag.set_cell(0, row, k.medium);
      const std::string glebokosc(trim_blanks(popraw_separator(tekst.substr(bar + 1), sep())));
      const auto z = parse_real(glebokosc, sep());
      if (!z) return false;
      // A depth taken moves the ordinate, the clearance and the depth shown:
      // the row shows them at once.
      k.zaglebienie = *z;
      k.zag_priorytet = 1;
      return true;
    }
    case 1:
      if (tekst.find('/') != std::string::npos) {
        if (const auto para = czytaj_pare(tekst, sep())) {
          // The order typed doesn't matter: the smaller number becomes the diameter and the larger
          // the width, so 0.6/0.4 is stored as 0.4 and 0.6.
          k.srednica = std::min(para->first, para->second);
          k.szerokosc = std::max(para->first, para->second);
        }
      } else if (v) {
        k.srednica = *v;
        k.szerokosc = 0;
      }
      break;
    case 2:
      if (!v) return false;
      // Takes back the offset that wypelnij_wiersz adds for display; typing the shown value again
      // therefore changes nothing in the ordinate, but it makes the ordinate lead.
      k.rzedna_dna = *v - m;
      k.zag_priorytet = 0;
      break;
    case 3:
      k.opis = tekst;
      return false;
    case 5:
      if (!v) return false;
      k.odleglosc = *v;
      break;
    case 7:
      if (!v) return false;
      k.zaglebienie = *v + m;
      // A typed depth takes the lead, and the next filling of the row derives the ordinate from
      // it.
      k.zag_priorytet = 1;
      break;
    case 9:
      // The check columns switch over on each call, whatever the text.
      k.projektowana = k.projektowana ? 0 : 1;
      break;
    case 10:
      k.do_usuniecia = k.do_usuniecia ? 0 : 1;
      break;
    case 11:
      if (!v) return false;
      k.wysokosc = *v;
      break;
    case 12:
      if (!v) return false;
      k.kat = *v;
      break;
    default:
      return false;
  }
  // Empty text asks for no refill, except in the check columns, where the text plays no part.
  return !tekst.empty() || col == 9 || col == 10;
}

std::string Ttkolizje::pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) {
  const std::string wzor = read_lang_msg(projekt_, "msg_CrossingDeleteQuestion", "Czy napewno usunąć kolizję: %s\"%s\"?");
  // Despite its name `wez` is the crossing's index in the list, and it must be valid because it
  // isn't checked here.
  return wypelnij_komunikat(wzor, {"\r", uzupelnij_opis(lista(tab)[wez].opis, wez, tab)});
}

ZrodloPodpowiedzi Ttkolizje::zrodlo(int col) const {
  if (col == 0) return {ZrodloPodpowiedzi::lista_danych, 2, {}};
  // List 3 is also the one from which wypelnij_przed_wezlem takes the default description.
  if (col == 3) return {ZrodloPodpowiedzi::lista_danych, 3, {}};
  if (col == 4) return {ZrodloPodpowiedzi::wezly, -1, {}};
  return {};
}

void Ttkolizje::kopiuj_pole(int col, const kolizja& z, kolizja& d) {
  switch (col) {
    case 0: d.medium = z.medium; break;
    case 1:
      d.srednica = z.srednica;
      d.szerokosc = z.szerokosc;
      break;
    case 2: d.rzedna_dna = z.rzedna_dna; break;
    case 3: d.opis = z.opis; break;
    case 4: d.wezel_id = z.wezel_id; break;
    case 5:
      // The offset only has meaning together with the distance of the node it is measured from, so
      // both are copied.
      d.odleglosc = z.odleglosc;
      d.odl_wezla = z.odl_wezla;
      break;
    case 11: d.wysokosc = z.wysokosc; break;
    default: break;
  }
}

void Ttkolizje::po_odswiezeniu() {
  const auto n = lista().size();
  // Two rows of the grid are not crossings: a RowCount of 7 in a list of 12 reads "5/12". An empty
  // table still has a row, hence the separate test.
  const std::size_t pokazane = pusta_tabela ? 0 : static_cast<std::size_t>(std::max(sag.RowCount - 2, 0));
  sb_Panel0 = std::to_string(pokazane) + "/" + std::to_string(n);
}

char32_t Ttkolizje::sagKeyPress(char32_t key, std::string_view tekst) const {
  const int col = sag.Col;
  if (CechyKolizji::liczbowa(col)) {
    const char s = sep();
    if (key == U',' || key == U'.') key = static_cast<char32_t>(s);
    // A slash is accepted once, and only in the dimension column, where it separates the two
    // numbers.
    if (key == U'/') return col == 1 && tekst.find('/') == std::string_view::npos ? key : 0;
    if (key == static_cast<char32_t>(s)) {
      // One separator per number: the second of a pair may take its own.
      const std::size_t ukosnik = col == 1 ? tekst.find('/') : std::string_view::npos;
      // Only the number after the slash is searched, so "0,4/0" still accepts a comma.
      const std::string_view liczba = ukosnik == std::string_view::npos ? tekst : tekst.substr(ukosnik + 1);
      return liczba.find(s) == std::string_view::npos ? key : 0;
    }
    return key;
  }
  // Once five characters are in the node cell, only backspace and "/" get through.
  if (col == CechyKolizji::kolumna_wezla && to_u32(tekst).size() > 4)
    return key == U'\b' || key == U'/' ? key : 0;
  return key;
}

bool Ttkolizje::sagCanEdit(int col, int row) {
  // Columns 6 and 8 are computed, while 9 and 10 are switched by a mouse click instead of being
  // edited.
  if (col == 6 || col == 8 || col == 9 || col == 10) return false;
  const kolizja* k = wpis_wiersza(row);
  if (k == nullptr) return true;
  return !(kolumna_polaczenia(col) && polaczona_z_innym(*k, projekt_.biezacy_odcinek));
}

WygladKomorkiKolizji Ttkolizje::sagGetCellParams(int col, int row) {
  WygladKomorkiKolizji w;
  if (col == 6 || col == 8) w.tlo = ustawienia_.kolor_tla_automatu;
  const kolizja* k = wpis_wiersza(row);
  if (k == nullptr) return w;
  w.kursywa = k->automatyczna != 0;
  // The same test as in sagCanEdit, so the colour marks exactly the cells that a link keeps closed
  // to editing.
  if (kolumna_polaczenia(col) && polaczona_z_innym(*k, projekt_.biezacy_odcinek)) w.tlo = 0x00DCFFFF;
  // Contact at exactly 0 is already shown in red here, although the warning list waits for a
  // negative value.
  if (col == 6 && k->h <= 0) w.czerwony_pogrubiony = true;
  return w;
}

std::string Ttkolizje::sagGetHintText(int col, int row) {
  const kolizja* k = wpis_wiersza(row);
  if (col != 6 || k == nullptr) return {};
  // The pipe itself is tested before its protecting tube, as the graver case. The sign is turned,
  // so -0.05 reads as an overlap of 0.050 m.
  if (k->h < 0)
    return wypelnij_komunikat(read_lang_msg(projekt_, "msg_CrossingWithPipe", "Kolizja z rurą: %s m"),
                              {format_fixed(-k->h, 3, sep())});
  if (k->h2 <= 0)
    return wypelnij_komunikat(
        read_lang_msg(projekt_, "msg_CrossingWithProtectingTube", "Kolizja z rurą osłonową: %s m"),
        {format_fixed(-k->h2, 3, sep())});
  return {};
}

void Ttkolizje::sagMouseUp(int col, int row) {
  // A click stands in for an edit, since these columns can't be opened for typing; zatwierdz then
  // does the switching.
  if (CechyKolizji::sprawdzana(col)) sagAfterEdit(col, row);
}

void Ttkolizje::pm_kolizjePopup() {
  const kolizja* k = wpis_wiersza(sag.Row);
  a_CrossingCopy_Enabled = a_CrossingCut_Enabled = k != nullptr;
  // Pasting overwrites an existing crossing, so it needs both a filled clipboard and a crossing in
  // the current row.
  a_CrossingPaste_Enabled = k != nullptr && kolizja_schowek.medium != kSchowekPusty;
  a_CrossingCopyValue_Enabled = !sag.cell(sag.Col, sag.Row).empty();
  a_LinkDelete_Enabled = k != nullptr && k->profil_pol != 0;
  a_LinkCreate_Enabled = k != nullptr && k->wezel_id != 0;
  mi_Automatic_Checked = k != nullptr && k->automatyczna != 0;
}

void Ttkolizje::mi_AutomaticClick() {
  const int i = indeks_wiersza(sag.Row);
  if (i < 0) return;
  kolizja& k = lista()[static_cast<std::size_t>(i)];
  k.automatyczna = k.automatyczna ? 0 : 1;
  odswiez_1(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(sag.Row), projekt_.biezacy_odcinek);
  Refresh();
}

void Ttkolizje::a_CrossingCopyExecute() {
  if (const kolizja* k = wpis_wiersza(sag.Row)) kolizja_schowek = *k;
}

void Ttkolizje::a_CrossingCutExecute() {
  const int i = indeks_wiersza(sag.Row);
  if (i < 0) return;
  // The copy has to be taken before usun removes the entry.
  kolizja_schowek = lista()[static_cast<std::size_t>(i)];
  usun(projekt_.biezacy_odcinek, static_cast<std::uint16_t>(i), false);
  odswiez(projekt_.biezacy_odcinek);
  Refresh();
}

void Ttkolizje::a_CrossingPasteExecute() {
  const int i = indeks_wiersza(sag.Row);
  if (i < 0 || kolizja_schowek.medium == kSchowekPusty) return;
  kolizja& k = lista()[static_cast<std::size_t>(i)];
  const auto lp = k.lp;
  k = kolizja_schowek;
  // The entry keeps its own lp; every other field, the link included, comes from the clipboard.
  k.lp = lp;
  const int wiersz = sag.Row;
  odswiez(projekt_.biezacy_odcinek);
  // The refresh can change the number of rows, so the remembered row is limited to those that
  // exist now.
  sag.Row = std::clamp(wiersz, 2, sag.RowCount - 1);
  Refresh();
}

void Ttkolizje::a_CrossingCopyValueExecute() {
  // While a cell is being edited, copying and pasting are left to the cell's editor.
  if (!sag.EditorMode) kopiuj_do_schowka(sag.cell(sag.Col, sag.Row));
}

void Ttkolizje::a_CrossingPasteValueExecute() {
  if (sag.EditorMode || projekt_.platform.clipboard == nullptr) return;
  sag.set_cell(sag.Col, sag.Row, projekt_.platform.clipboard->text());
  // Pasted text takes the same path as typed text, so the crossing is updated and not just the
  // cell.
  sagAfterEdit(sag.Col, sag.Row);
}

void Ttkolizje::a_LinkCreateExecute() {
  if (pusta_tabela) {
    sag.Row = 2;
    // The chooser links the crossing of the current row, so an empty table first gets one.
    dopisz_gdy_pusta();
  }
  if (tcopy) tcopy->pokaz(CelWyboru::kolizja);
  Refresh();
}

void Ttkolizje::a_LinkDeleteExecute() {
  const int i = indeks_wiersza(sag.Row);
  if (i < 0) return;
  usun_polaczenie_kolizji(projekt_.biezacy_odcinek, static_cast<std::uint16_t>(i), true);
  Refresh();
}

void Ttkolizje::usun_polaczenie_kolizji(std::uint16_t tab_, std::uint16_t kol_idx_, bool odswiez_) {
  auto& l = lista(tab_);
  if (kol_idx_ >= l.size()) return;
  // Only the link is cleared: the medium, ordinate and dimensions fetched last remain as the
  // crossing's own, editable values.
  l[kol_idx_].profil_pol = 0;
  l[kol_idx_].wezel_pol = 0;
  l[kol_idx_].odl_pol = 0;
  // Writes into the grid's current row, so a refresh may only be requested for the crossing shown
  // there.
  if (odswiez_) odswiez_1(kol_idx_, static_cast<std::uint16_t>(sag.Row), tab_);
}

}  // namespace zen
