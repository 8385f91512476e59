/*
 * Lists the object files found under the configuration folder, narrows them by kind, search text
 * and hidden flag, and hands the chosen one over to the working records or the current node.
 * FormShow scans the files into program_.biblioteka_obiektow, and odswiez_obiekty turns that
 * library into lines of the form "index=description". Handlers go back from a line to its entry
 * through indeks_linii, so the lines hold good until the library is cleared or scanned again.
 * wybierz drives one modal round: scan, dialog, reading the chosen path, then FormClose, which
 * empties the library.
 */
#include "objects/ttobjects.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "configuration/value_lists.h"
#include "model/language_format.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "objects/object_file.h"
#include "objects/ttobjectprop.h"
#include "platform/file_search.h"
#include "platform/folders.h"
#include "platform/keys.h"

#include <algorithm>

namespace zen {

namespace {

constexpr std::string_view kSzablonDomyslny = "@_obj_name [@_obj_producer]";
constexpr int kListaOpisowObiektow = 12;
constexpr ControlKey kSzablon{"TtObjects", "cb_Description"};

// The kind a file is listed under: the group word for the kinds of "inne" and "armatura".
std::string rodzaj_listy(const std::string& typ) {
  if (jest_obiekt2(typ, "inne")) return "inne";
  if (jest_obiekt2(typ, "armatura")) return "armatura";
  return typ;
}

}  // namespace

TtObjects::TtObjects(OptionsContext& program) : Form("TtObjects", "Obiekty"), program_(program) {
  Name = "tObjects";
  add_components({{"l_Search", platform::ComponentKind::Label, "Szukaj: "},
                  {"l_Found", platform::ComponentKind::Label, "Znaleziono: "},
                  {"l_Description", platform::ComponentKind::Label, "Opis: "},
                  {"tb_Preview", platform::ComponentKind::Caption, "Podgląd"},
                  {"tb_HideShowItem", platform::ComponentKind::Caption, "Pokaż/Ukryj"},
                  {"tb_ShowAllItems", platform::ComponentKind::Caption, "Pokaż wszystkie"},
                  {"cb_InListShowDesc", platform::ComponentKind::Caption, "Na liście stosuj opisy obiektów"},
                  {"b_OK", platform::ComponentKind::Caption, "OK"},
                  {"b_Cancel", platform::ComponentKind::Caption, "Anuluj"}});
}

void TtObjects::FormCreate() { program_.biblioteka_obiektow.clear(); }

std::optional<std::string> TtObjects::wybierz(const std::string& rodzaj) {
  l_Found_Hint = rodzaj;
  FormShow();
  const int wynik = ShowModal();
  std::optional<std::string> plik;
  if (wynik == platform::mrOk) {
    // The entry the OK handed over, read before closing empties the library.
    const int i = indeks_linii(lb_Objects_ItemIndex);
    if (i >= 0) plik = program_.biblioteka_obiektow[static_cast<std::size_t>(i)].sciezka;
  }
  FormClose();
  if (!plik) return std::nullopt;
  return plik;
}

int TtObjects::indeks_linii(int line) const {
  if (line < 0 || static_cast<std::size_t>(line) >= lb_Objects_Items.size()) return -1;
  const std::string& l = lb_Objects_Items[static_cast<std::size_t>(line)];
  // The number before "=" is the library index: "17=Valve" gives 17. The check below turns an
  // index beyond the library's present size into -1.
  const int i = std::atoi(l.substr(0, l.find('=')).c_str());
  return i >= 0 && static_cast<std::size_t>(i) < program_.biblioteka_obiektow.size() ? i : -1;
}

std::string TtObjects::cb_Description_Text() const {
  // Without an options dialog the template lives in szablon_bez_opcji_. ustaw_szablon picks the
  // place by the same test, or a template set there would not be read back here.
  return program_.okno_opcji != nullptr ? program_.okno_opcji->kontrolki.text(kSzablon) : szablon_bez_opcji_;
}

void TtObjects::ustaw_szablon(const std::string& tekst) {
  if (wpis_edytora_listy(cb_Description_Items, tekst)) return;
  if (program_.okno_opcji != nullptr) program_.okno_opcji->kontrolki.set_text(kSzablon, tekst);
  else szablon_bez_opcji_ = tekst;
}

// Grid rows run two ahead of nodes: row 5 is node 3, and the default row 2 gives node 0.
int TtObjects::biezacy_wezel() const { return (biezacy_wiersz ? biezacy_wiersz() : 2) - 2; }

std::string TtObjects::wybrany_rodzaj() const {
  if (lb_Kinds_ItemIndex < 0 || static_cast<std::size_t>(lb_Kinds_ItemIndex) >= lb_Kinds_Items.size()) return {};
  return lb_Kinds_Items[static_cast<std::size_t>(lb_Kinds_ItemIndex)];
}

// ---------------------------------------------------------------------------
// Opening and the scan

void TtObjects::FormShow() {
  cb_Description_Items = pozycje_listy_z_edytorem(program_, kListaOpisowObiektow);
  // An empty template takes the list's first template; an empty list has none.
  cb_Description_ItemIndex = -1;
  if (cb_Description_Text().empty() && cb_Description_Items.size() > 1) {
    cb_Description_ItemIndex = 0;
    ustaw_szablon(cb_Description_Items.front());
  }
  // The library can be opened from the property dialog itself; while that dialog is showing, a
  // preview would open the same form a second time.
  tb_Preview_Enabled = wlasciwosci == nullptr || !wlasciwosci->Visible;

  lb_Kinds_Items.clear();
  lb_Kinds_ItemIndex = -1;
  filtr_ = male_litery(l_Found_Hint);
  // A filter for one tank-like kind lets the other tank-like kinds into the kind list too.
  filtr_osadnikowy_ = jest_obiekt2(filtr_, "osadnikopodobne");
  program_.biblioteka_obiektow.clear();
  // opis renews its cache when the template or the entry count changes. A new scan with the same
  // count would pass that test with old texts, so the cache is emptied here.
  opisy_.clear();
  FindFiles(program_.katalog_konfiguracji + "objects", "*.zeo", true, true);
  std::sort(lb_Kinds_Items.begin(), lb_Kinds_Items.end());

  if (!lb_Kinds_Items.empty()) {
    const auto it = std::find(lb_Kinds_Items.begin(), lb_Kinds_Items.end(), filtr_);
    lb_Kinds_ItemIndex = it != lb_Kinds_Items.end() ? static_cast<int>(it - lb_Kinds_Items.begin()) : 0;
    lb_KindsClick();
  } else {
    odswiez_obiekty();
  }
  Refresh();
}

void TtObjects::FindFiles(const std::string& DirStart, std::string_view Filename, bool SubDir, bool OnlyKinds) {
  // The mask names the extension; it matches in any letter case.
  const std::string_view rozszerzenie = Filename.starts_with("*") ? Filename.substr(1) : Filename;
  std::vector<std::string> pliki;
  if (SubDir) {
    pliki = platform::find_files(DirStart, rozszerzenie, [](std::string_view nazwa) {
      return !nazwa.starts_with(".") && male_ascii(nazwa) != "recycled";
    });
  } else {
    for (const std::string& nazwa : platform::entry_names(DirStart)) {
      const std::string sciezka = platform::with_trailing_slash(DirStart) + nazwa;
      if (male_ascii(nazwa).ends_with(male_ascii(rozszerzenie)) && platform::file_exists(sciezka))
        pliki.push_back(sciezka);
    }
    std::sort(pliki.begin(), pliki.end());
  }
  for (const std::string& sciezka : pliki) {
    WpisBiblioteki wpis;
    wpis.sciezka = sciezka;
    mat_stat& ms = wpis.lob.ms;
    // An unreadable file gives an entry of the reader's defaults.
    PlikObiektu plik = wczytaj_plik_obiektu(sciezka).value_or(plik_obiektu_z_bajtow("", sciezka));
    // The readers take a working record as well; a scratch one keeps the scan away from the
    // project's own.
    obiekt_roboczy_t pomocniczy;
    czytaj_dane_obiekt_main(plik, ms.main, pomocniczy);
    czytaj_dane_obiekt_adds(plik, ms.adds, pomocniczy, std::nullopt);
    if (ms.main.nazwa.empty()) ms.main.nazwa = obiekt2nazwa(program_, ms.adds.typ, false);
    // Taken before the move below: ms refers into wpis and must not be read afterwards.
    const std::string typ = male_litery(ms.adds.typ);
    program_.biblioteka_obiektow.push_back(std::move(wpis));

    // The entry is already in the library at this point. The filter narrows the kinds offered,
    // while the library keeps all files found, including those without a kind.
    if (!OnlyKinds) continue;
    if (typ.empty()) continue;
    const std::string rodzaj = rodzaj_listy(typ);
    if (std::find(lb_Kinds_Items.begin(), lb_Kinds_Items.end(), rodzaj) != lb_Kinds_Items.end()) continue;
    // The comparison uses the group word, so a kind of "armatura" gets in under the filter
    // "armatura". An empty filter admits any kind.
    if (!filtr_.empty() && rodzaj != filtr_ && !(filtr_osadnikowy_ && jest_obiekt2(rodzaj, "osadnikopodobne"))) continue;
    lb_Kinds_Items.push_back(rodzaj);
  }
}

// ---------------------------------------------------------------------------
// The list

const std::string& TtObjects::opis(std::size_t i, const std::string& szablon) {
  // Descriptions are expanded on demand and kept by library index, so a new search or another kind
  // reuses them. The cache holds for one template; another template or another number of entries
  // drops it whole. The returned reference lasts until then, and i must be a valid library index.
  if (szablon != szablon_opisow_ || opisy_.size() != program_.biblioteka_obiektow.size()) {
    szablon_opisow_ = szablon;
    opisy_.assign(program_.biblioteka_obiektow.size(), std::nullopt);
  }
  if (!opisy_[i]) {
    opisy_[i] = program_.rozwijacz_znacznikow != nullptr
                    ? program_.rozwijacz_znacznikow->wypelnij_linie(szablon, "txt", static_cast<int>(i), 0, 0, 0)
                    : szablon;
  }
  return *opisy_[i];
}

void TtObjects::odswiez_obiekty() {
  const std::string wzor = cb_Description_Text();
  const std::string szablon = wzor.empty() ? std::string(kSzablonDomyslny) : wzor;
  hidden_objects = 0;
  const int zapamietany = lb_Objects_ItemIndex;
  lb_Objects_Items.clear();
  lb_Objects_ItemIndex = -1;
  const std::string rodzaj = wybrany_rodzaj();
  const std::string szukany = male_litery(e_Search);
  const auto& biblioteka = program_.biblioteka_obiektow;
  if (!biblioteka.empty() && !lb_Kinds_Items.empty()) {
    for (std::size_t i = 0; i < biblioteka.size(); ++i) {
      const mat_adds& a = biblioteka[i].lob.ms.adds;
      const std::string typ = male_litery(a.typ);
      // The chosen kind can be a group word, so membership in the group counts as well as an equal
      // keyword.
      if (typ.empty() || (typ != rodzaj && !jest_obiekt2(typ, rodzaj))) continue;
      const std::string& o = opis(i, szablon);
      if (!szukany.empty() && male_litery(o).find(szukany) == std::string::npos) continue;
      // Hidden entries are counted after the kind and search tests. With five matches, two of them
      // hidden, the caption gives 3 found and 2 hidden; with tb_ShowAllItems_Down set it gives 5
      // and 0.
      if (a.ukryj == 0 || tb_ShowAllItems_Down) lb_Objects_Items.push_back(std::to_string(i) + "=" + o);
      else ++hidden_objects;
    }
  }
  if (zapamietany >= 0 && static_cast<std::size_t>(zapamietany) < lb_Objects_Items.size()) {
    lb_Objects_ItemIndex = zapamietany;
    lb_ObjectsClick();
  }
  l_Found_Caption = formatuj_jezyk(
      read_lang_msg(program_, "msg_ObjectSearchResults", "Znaleziono: %d oraz ukrytych: %d"),
      {static_cast<std::int64_t>(lb_Objects_Items.size()), static_cast<std::int64_t>(hidden_objects)});
  Refresh();
}

void TtObjects::lb_KindsClick() {
  // The rebuild may restore the old line number, which means nothing in another kind, so the first
  // line is selected afterwards.
  odswiez_obiekty();
  if (!lb_Objects_Items.empty()) {
    lb_Objects_ItemIndex = 0;
    lb_ObjectsClick();
  }
  Refresh();
}

void TtObjects::lb_ObjectsClick() {
  const int i = indeks_linii(lb_Objects_ItemIndex);
  if (i < 0) return;
  cidx = static_cast<std::uint16_t>(i);
  const std::string& sciezka = program_.biblioteka_obiektow[static_cast<std::size_t>(i)].sciezka;
  const std::size_t p = sciezka.find_last_of('/');
  sb_Text = p == std::string::npos ? sciezka : sciezka.substr(p + 1);
}

void TtObjects::lb_ObjectsDblClick() {
  // In browsing mode (Tag 1) a double click previews. Otherwise the object is handed over first,
  // and then the modal round ends with OK.
  if (Tag == 1) {
    tb_PreviewClick();
    return;
  }
  b_OKClick();
  ModalResult = platform::mrOk;
  Hide();
}

void TtObjects::lb_ObjectsKeyDown(int key) {
  if (key == klawisz::F3 && tb_Preview_Enabled) tb_PreviewClick();
}

WygladLinii TtObjects::lb_ObjectsDrawItem(int index, bool selected) const {
  WygladLinii w;
  if (index < 0 || static_cast<std::size_t>(index) >= lb_Objects_Items.size()) return w;
  const std::string& l = lb_Objects_Items[static_cast<std::size_t>(index)];
  // Cut at the first "=", so a description may itself contain one: "3=DN=100" shows "DN=100".
  w.napis = l.substr(l.find('=') + 1);
  const int i = indeks_linii(index);
  const mat_adds* a = i >= 0 ? &program_.biblioteka_obiektow[static_cast<std::size_t>(i)].lob.ms.adds : nullptr;
  if (a != nullptr) w.pole = a->kolor;
  if (selected) {
    w.tlo = clNavy;
    w.tekst = clWhite;
  } else {
    w.tlo = clWhite;
    w.tekst = a != nullptr && a->ukryj != 0 ? clRed : clNavy;
  }
  return w;
}

WygladLinii TtObjects::lb_KindsDrawItem(int index, bool selected) const {
  WygladLinii w;
  if (index < 0 || static_cast<std::size_t>(index) >= lb_Kinds_Items.size()) return w;
  w.napis = obiekt2nazwa(program_, lb_Kinds_Items[static_cast<std::size_t>(index)], true);
  w.tlo = selected ? clNavy : clWhite;
  w.tekst = selected ? clWhite : clNavy;
  return w;
}

void TtObjects::e_SearchKeyDown(int key, bool ctrl) {
  const int ile = static_cast<int>(lb_Objects_Items.size());
  if (ile == 0) return;
  int& i = lb_Objects_ItemIndex;
  bool strzalka = true;
  if (key == klawisz::Home || (ctrl && (key == klawisz::Up || key == klawisz::Right))) i = 0;
  else if (key == klawisz::End || (ctrl && (key == klawisz::Down || key == klawisz::Left))) i = ile - 1;
  else if (key == klawisz::Up || key == klawisz::Right) i = i <= 0 ? ile - 1 : i - 1;
  else if (key == klawisz::Down || key == klawisz::Left) i = i < 0 || i >= ile - 1 ? 0 : i + 1;
  else strzalka = false;
  if (!strzalka) return;
  lb_ObjectsClick();
  Refresh();
}

void TtObjects::e_SearchChange() { odswiez_obiekty(); }

void TtObjects::cb_DescriptionChange() {
  const int ostatni = static_cast<int>(cb_Description_Items.size()) - 1;
  if (cb_Description_ItemIndex >= 0 && cb_Description_ItemIndex == ostatni) {
    // The last entry opens the list's editor; the template goes back to the
    // list's first template, and stays as it was when the list holds none.
    cb_Description_ItemIndex = ostatni > 0 ? 0 : -1;
    if (ostatni > 0) ustaw_szablon(cb_Description_Items.front());
    if (program_.okno_opcji != nullptr) {
      program_.okno_opcji->kontrolki.set_item_index("cb_listy", kListaOpisowObiektow);
      program_.okno_opcji->pokaz_liste_danych();
      // This 12 is not the list number: the manholes window passes 12 here too, though its list is
      // number 10.
      program_.okno_opcji->pokaz(12);
    }
    // The list as the editor left it.
    cb_Description_Items = pozycje_listy_z_edytorem(program_, kListaOpisowObiektow);
    odswiez_obiekty();
    return;
  }
  if (cb_Description_ItemIndex >= 0 && cb_Description_ItemIndex < ostatni)
    ustaw_szablon(cb_Description_Items[static_cast<std::size_t>(cb_Description_ItemIndex)]);
  odswiez_obiekty();
}

// ---------------------------------------------------------------------------
// Preview, hiding and OK

void TtObjects::tb_PreviewClick() {
  const int i = indeks_linii(lb_Objects_ItemIndex);
  if (i < 0 || wlasciwosci == nullptr) return;
  const WpisBiblioteki& wpis = program_.biblioteka_obiektow[static_cast<std::size_t>(i)];
  // A manhole or tank shown from the library starts from a clean working record too.
  const std::string typ = male_litery(wpis.lob.ms.adds.typ);
  if (jest_obiekt2(typ, "osadnikopodobne")) czysc_Mat_osad_temp();
  else if (typ == "sump") czysc_Mat_stud_temp();
  wlasciwosci->otworz(CelObiektu::podglad, 0, wpis.lob.ms.adds.typ, -1, wpis.sciezka);
}

void TtObjects::tb_HideShowItemClick() {
  const int i = indeks_linii(lb_Objects_ItemIndex);
  if (i < 0) return;
  WpisBiblioteki& wpis = program_.biblioteka_obiektow[static_cast<std::size_t>(i)];
  bool ukryty = false;
  // The file's own flag is inverted, not the library's copy. A file with hide set gives ukryty =
  // true, so "0" is written and the entry is shown again. An unreadable file counts as not hidden.
  if (auto plik = wczytaj_plik_obiektu(wpis.sciezka)) ukryty = plik->ini.read_flag("object", "hide", false);
  const WynikZapisuObiektu w = zapisz_plik_obiektu(
      wpis.sciezka, [ukryty](IniDocument& ini) { ini.set("object", "hide", ukryty ? "0" : "1"); },
      program_.komunikaty_jezyka);
  if (!w.zapisany) {
    program_.messages().show(w.blad, program_.tytul_programu, platform::Icon::Error);
    return;
  }
  // The library copy changes after a successful write, so a failed one does not leave the list
  // differing from the file.
  wpis.lob.ms.adds.ukryj = ukryty ? 0 : 1;
  odswiez_obiekty();
}

void TtObjects::tb_ShowAllItemsClick() { odswiez_obiekty(); }

void TtObjects::czysc_Mat_osad_temp() {
  obiekt_roboczy_t& r = program_.biezacy_projekt.obiekt_roboczy;
  // The whole record: no field of the object read before may reach the next one.
  r.osadnik = mat_osadnik{};
  // Name and additional data sit outside r.osadnik, in parts of the working record shared with the
  // other kinds, so they need clearing separately.
  r.main.nazwa.clear();
  czysc_Mat_adds(r.adds);
}

void TtObjects::czysc_Mat_stud_temp() {
  obiekt_roboczy_t& r = program_.biezacy_projekt.obiekt_roboczy;
  r.studzienka = mat_studzienka{};
  r.main.nazwa.clear();
  czysc_Mat_adds(r.adds);
}

// Hands the selected object over in two stages. The file is read into the working record of its
// kind; then tanks and manholes are stored into the project by running the property dialog's own
// OK without opening it. Kinds held as parameter texts are written to the current node directly.
void TtObjects::b_OKClick() {
  const int i = indeks_linii(lb_Objects_ItemIndex);
  // Browsing hands nothing over: the working records keep what they hold.
  if (Tag == 1 || i < 0) return;
  const WpisBiblioteki& wpis = program_.biblioteka_obiektow[static_cast<std::size_t>(i)];
  const std::string rodzaj = wybrany_rodzaj();
  const std::string typ = male_litery(wpis.lob.ms.adds.typ);
  obiekt_roboczy_t& r = program_.biezacy_projekt.obiekt_roboczy;
  // The scan kept just the head data, so the file is read again for the rest.
  PlikObiektu plik = wczytaj_plik_obiektu(wpis.sciezka).value_or(plik_obiektu_z_bajtow("", wpis.sciezka));
  const char sep = program_.okno_opcji != nullptr ? program_.okno_opcji->separator : default_separator;

  const bool okno_studzienek = okno_studzienek_widoczne && okno_studzienek_widoczne();
  odcinek* odc = program_.biezacy_odcinek < program_.odcinki.size() ? &program_.odcinki[program_.biezacy_odcinek]
                                                                      : nullptr;
  const int wez = biezacy_wezel();
  // w stays null when there is no current profile or the current row lies past its last node; the
  // branches that write to the node test for it.
  wezel* w = odc != nullptr && wez >= 0 && static_cast<std::size_t>(wez) < odc->wezly.size()
                 ? &odc->wezly[static_cast<std::size_t>(wez)]
                 : nullptr;

  if (rodzaj == "pipe") {
    r.typosz = mat_rura_typosz{};
    czytaj_dane_typosz(plik, r.typosz, r, std::nullopt, sep);
  } else if (jest_obiekt2(rodzaj, "osadnikopodobne")) {
    czysc_Mat_osad_temp();
    czytaj_dane_osadnik(plik, r.osadnik, r, std::nullopt);
  } else if (rodzaj == "sump") {
    czysc_Mat_stud_temp();
    czytaj_dane_studzienka(plik, r.studzienka, r, std::nullopt);
    // When the manholes window is showing, the manhole goes to the project list and not to the
    // current node, so the node's kom stays as it is.
    if (!okno_studzienek && w != nullptr) w->kom = r.adds.opis;
  } else if (rodzaj == "inne" || rodzaj == "armatura") {
    const TekstyParametrow t = czytaj_dane_vars(plik, r, std::nullopt, sep);
    if (w != nullptr) {
      // For these two groups the node's texts are the object, so nothing is left for the property
      // dialog to store.
      w->obiekt = wpis.lob.ms.adds.typ;
      w->var = t.var;
      w->var2 = t.var2;
      w->kom = r.adds.opis;
    }
  }

  // With the property dialog on the screen the handover ends here, and the user's OK in that
  // dialog stores the values.
  if (wlasciwosci == nullptr || wlasciwosci->Visible) return;
  if (jest_obiekt2(typ, "vars") || rodzaj.empty() || rodzaj == "pipe") {
    if (program_.obserwator != nullptr)
      program_.obserwator->odswiez_dane(program_.biezacy_odcinek, program_.biezacy_odcinek, false);
    return;
  }
  // Sets by hand the fields that otworz would fill: a new object (Tag 0) without a record index.
  // TtSumps::a_AddExecute relies on this step to append the manhole to the project.
  wlasciwosci->cel = okno_studzienek ? CelObiektu::studzienki : CelObiektu::wezel;
  wlasciwosci->Tag = 0;
  wlasciwosci->l_ObjectKind_Hint = wpis.lob.ms.adds.typ;
  wlasciwosci->l_ObjectKind_Tag = -1;
  wlasciwosci->b_OKClick();
}

void TtObjects::FormClose() {
  if (ModalResult != platform::mrOk) ModalResult = platform::mrCancel;
  program_.biblioteka_obiektow.clear();
  opisy_.clear();
  lb_Objects_Items.clear();
  lb_Objects_ItemIndex = -1;
  e_Search.clear();
  // Browsing mode lasts for one opening and has to be set again before the next.
  Tag = 0;
  Hide();
}

}  // namespace zen
