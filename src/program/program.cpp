/*
 * Sets up the program context: it installs the callbacks the layers below use, creates the windows
 * in one fixed order and links them to one another. The constructor only stores callbacks and may
 * wrap the platform's window host, and create_windows() then builds each window and reruns
 * powiaz_okna(), so links to later windows are filled in as those appear. Because of that
 * repetition the linking code tests pointers for null and makes its helper objects only once. A
 * separate pointer to the current context, set by ProgramScope, serves program() and
 * has_program().
 */
#include "program/program.h"

#include "mainwindow/editor_links.h"
#include "mainwindow/report_links.h"
#include "program/draw.h"
#include "program/estimate_documents.h"
#include "program/estimate_source.h"
#include "program/estimate_window_links.h"
#include "program/position_dialog_links.h"
#include "program/start.h"
#include "program/window_host.h"
#include "program/windows.h"
#include "drawing/ttustawienia_wydruku.h"

#include "drawing/geometry.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/object_insert.h"
#include "mainwindow/tform1.h"
#include "mainwindow/project_io.h"
#include "model/flows.h"
#include "model/manholes.h"
#include "quantities/ustawienia_ilosci.h"
#include "quantities/zestawienie.h"

#include <stdexcept>
#include <utility>

namespace zen {

namespace {
// Not owned; null whenever no ProgramScope is active.
Program* current_program = nullptr;

// The place of a node in the last schematic layout; nothing for a node it did not place.
std::optional<std::pair<double, double>> miejsce_w_schemacie(const std::vector<odcinek>& odcinki, std::uint16_t tab,
                                                             std::uint16_t wez) {
  // A profile the schematic skips (not drawn, of no length) is marked as
  // done by it, yet none of its nodes was placed.
  if (tab >= odcinki.size()) return std::nullopt;
  // The tests run before the node is read: a profile that is not drawn, has length 0 or was not
  // laid out gives nothing, and so does a node index past the end. With 4 nodes, wez = 3 is the
  // last one accepted.
  const odcinek& o = odcinki[tab];
  if (o.rysuj == 0 || o.dlugosc == 0 || o.schemat_narysowany != 1 || wez >= o.wezly.size()) return std::nullopt;
  return std::make_pair(o.wezly[wez].poz_schematu.x, o.wezly[wez].poz_schematu.y);
}

}  // namespace

// The callbacks capture `this` and read the project when they are called, not now, so the context
// has to stay at one address; copying is deleted in the header.
Program::Program(platform::Services services) : MainContext(std::move(services)) {
  rysuj = [this](const std::string& cel) { return rysuj_projekt(*this, cel); };
  odswiez_studzienke = [this](std::uint16_t tab, std::uint16_t wez) {
    zen::odswiez_studzienke(*this, tab, wez, -1, true);
  };
  // The network export reads the pump flags of a fresh bill of materials.
  uslugi_eksportu.zestawienie_materialow = [this] { zen::zestawienie_materialow(*this, 0, ustawienia_ilosci(*this)); };
  // The nodes' coordinates are their places in the plan schematic, laid out
  // for the export without the preview.
  uslugi_eksportu.uklad_schematu = [this] { return zen::uklad_schematu(*this); };
  // Reads what the last layout left behind, so uklad_schematu has to run first for the places to
  // match the present project.
  uslugi_eksportu.poz_schematu = [this](std::uint16_t tab, std::uint16_t wez) {
    return miejsce_w_schemacie(odcinki, tab, wez);
  };
  // The crossing search places nodes without coordinates where the plan
  // schematic puts them, laid out afresh for the search.
  uslugi_planu.uklad = [this] { (void)zen::uklad_schematu(*this); };
  uslugi_planu.poz_schematu = [this](std::uint16_t tab, std::uint16_t wez) {
    return miejsce_w_schemacie(odcinki, tab, wez);
  };
  // Without a platform window host host_okien_ stays null, and the windows are handed that null as
  // their host.
  if (platform.window_host)
    host_okien_ = std::make_unique<HostOkienProgramu>(*platform.window_host, [this] {
      // The host is made before any window, so the main window may not be there yet.
      if (Form1) Form1->odswiez_zapisz();
    });
}

// The body runs while the members still exist, so the autosave lock is released with the project
// data intact. The global pointer is cleared only if it names this context, which leaves another
// active one alone.
Program::~Program() {
  if (current_program == this) current_program = nullptr;
  // The autosave stays for a later start to offer; its lock goes with the program.
  zwolnij_autozapis(*this);
}

void Program::create_windows() {
  // The start: the user's folders first, which the main window's creation reads.
  przygotuj_foldery(*this);
  // The order of steps matters. The window is stored in its slot before powiaz_okna() so that the
  // pass can see it, and FormCreate() comes last so that it finds its links, its host and the
  // earlier windows in place. Windows later in the list are still null at that moment.
  auto make = [this](auto& slot) {
    using Window = typename std::remove_reference_t<decltype(slot)>::element_type;
    slot = std::make_unique<Window>(*this);
    powiaz_okna();
    slot->set_host(host_okien_.get());
    kolejnosc_okien.push_back(slot->class_name());
    slot->FormCreate();
  };
// The same list declares the members in the header and drives okna(), so a window added to it is
// declared, created and listed in the same order.
#define ZEN_WINDOW(Class, instance) make(instance);
#include "program/windows_list.inc"
#undef ZEN_WINDOW
  // The project the program starts with has nothing to lose.
  if (Form1) Form1->projekt_poczatkowy();
}

// Runs once after each window is created, so every statement must bear repeating. Plain pointers
// are simply assigned again, null for a window not made yet, while helper objects are made on the
// first pass that can use them and then kept, since others hold raw pointers to them.
void Program::powiaz_okna() {
  // The base class is named explicitly because the owning member of the same name in Program hides
  // the base's raw pointer.
  OptionsContext::okno_opcji = okno_opcji.get();
  OptionsContext::okna_programu = [this] { return okna(); };
  OptionsContext::tkolory = tkolory.get();
  OptionsContext::tMedia = tMedia.get();
  okno_glowne = Form1.get();
  ts_InfoTable = Form1 ? &Form1->ts_InfoTable : nullptr;
  tabela_kadry = tdane.get();
  obserwator = Form1.get();
  rozwijacz_znacznikow = tskojarzone.get();
  // Earlier passes may hand over null here; the pass after the main window exists supplies the
  // real one.
  if (tskojarzone) {
    tskojarzone->set_zrodla(Form1.get());
    if (!kosztorysy_dokumentow) kosztorysy_dokumentow = std::make_unique<KosztorysyProgramu>(*this);
    tskojarzone->set_okna(Form1.get(), Form1.get(), kosztorysy_dokumentow.get());
    tskojarzone->set_opisy(Form1.get());
  }
  MainContext::Form1 = Form1.get();
  MainContext::tdane = tdane.get();
  MainContext::toprog = toprog.get();
  MainContext::tskojarzone = tskojarzone.get();
  MainContext::tkolizje = tkolizje.get();
  MainContext::toslonowe = toslonowe.get();
  MainContext::tTerrainDesc = tTerrainDesc.get();
  MainContext::tBoundaryDesc = tBoundaryDesc.get();
  MainContext::tPipeSystem = tPipeSystem.get();
  MainContext::tKosztorys = tKosztorys.get();
  if (!zrodlo_kosztorysu) zrodlo_kosztorysu = std::make_unique<ZrodloKosztorysuProgramu>(*this);
  // One LaczaKosztorysu object serves the estimate window, the project data window and the
  // warnings window, each through a different base interface. Dialogs created before the estimate
  // window get their pointer to it on the pass that follows its creation.
  if (tKosztorys) {
    tKosztorys->zrodlo_kosztorysowania = zrodlo_kosztorysu.get();
    // Points into the options window itself, which stays at the same address because its slot is
    // filled once.
    if (tKosztorysOptions) tKosztorys->pozycje_ignorowane = &tKosztorysOptions->m_IgnoredList;
    if (!lacza_kosztorysu) lacza_kosztorysu = std::make_unique<LaczaKosztorysu>(*this);
    tKosztorys->otoczenie = lacza_kosztorysu.get();
    tKosztorys->tKosztorysProp = tKosztorysProp.get();
    tKosztorys->tKosztorysOptions = tKosztorysOptions.get();
    tKosztorys->tSearch = tSearch.get();
    tKosztorys->tAdd = tAdd.get();
    tKosztorys->tKosztorysPoz = tKosztorysPoz.get();
    if (tdane) tdane->set_kosztorys(lacza_kosztorysu.get());
    if (tWarnings) tWarnings->kosztorys = lacza_kosztorysu.get();
    if (tKosztorysProp) tKosztorysProp->tKosztorys = tKosztorys.get();
    if (tKosztorysOptions) tKosztorysOptions->tKosztorys = tKosztorys.get();
    if (tKosztorysAlias) tKosztorysAlias->tKosztorys = tKosztorys.get();
  }
  if (tMaterials) {
    tMaterials->tMaterialProp = tMaterialProp.get();
    tMaterials->tKosztorys = tKosztorys.get();
    // The lambda holds the estimate window's raw pointer, so it is set only when that window
    // exists.
    if (tKosztorys)
      tMaterials->odswiez_drzewo = [k = tKosztorys.get()] {
        k->odswiez_drzewo();
        k->Refresh();
      };
  }
  if (tMaterialProp) tMaterialProp->tMaterials = tMaterials.get();
  if (tKosztorysPoz) {
    if (!katalog_pozycji) katalog_pozycji = std::make_unique<KatalogDlaPozycji>(*this);
    tKosztorysPoz->katalog = katalog_pozycji.get();
    tKosztorysPoz->tKosztorys = tKosztorys.get();
  }
  if (tAdd) tAdd->tKosztorysPoz = tKosztorysPoz.get();
  MainContext::tcopy = tcopy.get();
  MainContext::tcols = tcols.get();
  MainContext::tNewValue = tNewValue.get();
  MainContext::tustawienia_wydruku = tustawienia_wydruku.get();
  MainContext::tPreview = tPreview.get();
  MainContext::tSumps = tSumps.get();
  if (Form1 && tPreview) tPreview->glowny = Form1.get();
  // The floating preview's caption, which the language file may replace.
  if (tPreview) tPreview->Caption = "Podgląd rysunku";
  if (Form1 && tustawienia_wydruku) {
    tustawienia_wydruku->podglad = Form1.get();
    Form1->strona_wydruku = [d = tustawienia_wydruku.get()] { return d->ramki_stron(); };
  }
  MainContext::tWarnings = tWarnings.get();
  MainContext::traport = traport.get();
  // The adapter takes the main window by reference and so cannot be made before it. The callback
  // that enables the warnings command is installed at the same time, once.
  if (Form1 && !okno_raportow) {
    okno_raportow = std::make_unique<OknoGlowneRaportow>(*Form1);
    ostrzezenia_dostepne = [okno = Form1.get()](bool enabled) { okno->a_Warnings_Enabled = enabled; };
  }
  if (tWarnings) tWarnings->widok = okno_raportow.get();
  if (traport) {
    traport->widok = okno_raportow.get();
    traport->odswiezanie = Form1.get();
    traport->ostrzezenia = tWarnings.get();
  }
  if (Form1 && !okno_edytorow) okno_edytorow = std::make_unique<OknoGlowneEdytorow>(*Form1);
  if (toslonowe) toslonowe->okno = okno_edytorow.get();
  if (tTerrainDesc) tTerrainDesc->okno = okno_edytorow.get();
  if (tBoundaryDesc) tBoundaryDesc->okno = okno_edytorow.get();
  // The collisions and copy windows point at each other. Whichever is created second, the pass
  // after it completes both directions.
  if (tkolizje) {
    tkolizje->okno = okno_edytorow.get();
    tkolizje->tcopy = tcopy.get();
  }
  MainContext::tprzekroje = tprzekroje.get();
  MainContext::tOrdinates = tOrdinates.get();
  if (tprzekroje) {
    tprzekroje->okno = okno_edytorow.get();
    tprzekroje->tgeo = tGeo.get();
  }
  if (tGeo) tGeo->tprzekroje = tprzekroje.get();
  if (tOrdinates) tOrdinates->okno = okno_edytorow.get();
  if (tcopy) {
    tcopy->okno = okno_edytorow.get();
    tcopy->tkolizje = tkolizje.get();
  }
  // The empty biezacy_wiersz marks that these callbacks are not installed yet, so later passes
  // skip the block.
  if (Form1 && tObjectProp && !tObjectProp->biezacy_wiersz) {
    tObjectProp->biezacy_wiersz = [f = Form1.get()] { return f->sg1.Row; };
    tObjectProp->wstaw_wezel = [this] { wstaw(*this, true); };
    tObjectProp->tcolor2cadcolor = zen::tcolor2cadcolor;
  }
  powiaz_obiekty();
  // powiaz_typoszeregi() uses all five windows without testing them, so it waits until the last of
  // them exists. It sets otworz_przycisk, which keeps it from running again.
  if (Form1 && tObjectProp && tarmatura && tPipesParams && tPipeSystem && !tObjectProp->otworz_przycisk)
    powiaz_typoszeregi();
  MainContext::twstaw_tab = twstaw_tab.get();
  MainContext::tSearch = tSearch.get();
  MainContext::tImport = tImport.get();
  MainContext::tDXFImport = tDXFImport.get();
  if (twstaw_tab && Form1)
    twstaw_tab->wstaw_stary_plik = [this](const std::string& plik) { return Form1->otworz(plik, true); };
  if (tSearch) tSearch->cel = Form1.get();
}

// Does nothing until the main window exists. The insertion object and the main window's two
// callbacks are made once, while the pointers to the property and library windows are renewed on
// each pass.
void Program::powiaz_obiekty() {
  if (!Form1) return;
  if (!wstawianie_obiektow) {
    wstawianie_obiektow = std::make_unique<WstawianieObiektow>(*this);
    Form1->obiekty = [w = wstawianie_obiektow.get()](const std::string& wybor) { w->obiekty(wybor); };
    Form1->a_ObjectEditExecute = [w = wstawianie_obiektow.get()] { w->a_ObjectEditExecute(); };
  }
  wstawianie_obiektow->wlasciwosci = tObjectProp.get();
  wstawianie_obiektow->biblioteka = tObjects.get();
  // Reads the selected row at the time of the call, so it follows the user's selection.
  const auto wiersz = [f = Form1.get()] { return f->sg1.Row; };
  if (tObjects) {
    tObjects->wlasciwosci = tObjectProp.get();
    tObjects->biezacy_wiersz = wiersz;
    // Captures the context rather than the manholes window, which may be created later; until then
    // the answer is false.
    tObjects->okno_studzienek_widoczne = [this] { return tSumps && tSumps->Visible; };
  }
  if (tObjectProp && tObjects)
    tObjectProp->otworz_biblioteke = [o = tObjects.get()](const std::string& rodzaj) {
      return o->wybierz(rodzaj).has_value();
    };
  if (tSumps) {
    tSumps->biblioteka = tObjects.get();
    tSumps->wlasciwosci = tObjectProp.get();
    // The copy window is looked up on each call, so this does nothing while it is missing.
    tSumps->podlacz_do_wezla = [this](int idx) {
      if (tcopy) tcopy->pokaz(CelWyboru::studzienka, idx);
    };
    tSumps->podglad_widoczny = [f = Form1.get()] { return f->ts_DrawingPreview_Visible; };
    tSumps->pokaz_studzienke = [f = Form1.get()](int idx) { f->pokaz_studzienke(idx); };
    tSumps->wyglad_siatki = [f = Form1.get()] { return std::pair<int, int>(f->sg1.FontSize, f->sg1.DefaultRowHeight); };
  }
}

// Needs the main window, the property dialog, the fittings picker, the pipe table and the
// pipe-systems window; the caller checks them. The raw pointers captured below stay good because
// the slots are not refilled.
void Program::powiaz_typoszeregi() {
  TtObjectProp* prop = tObjectProp.get();
  TForm1* glowne = Form1.get();
  // The property dialog's "..." buttons: the fittings of the manhole it edits
  // or of the main grid's node, and the pipe table of the system it edits.
  prop->otworz_przycisk = [this, prop, glowne](const std::string& przycisk) {
    // Row - 2 turns the grid row into the index handed over: row 2 gives 0 and row 5 gives 3.
    // Other button names are ignored.
    if (przycisk == "butt_fittings")
      tarmatura->otworz(prop->l_ObjectKind_Hint == "sump" ? "sump" : "grupa", glowne->sg1.Row - 2);
    else if (przycisk == "butt_diam")
      tPipesParams->otworz();
  };
  // The picked text goes into column 1 of the property grid's selected row.
  tarmatura->pokaz_w_siatce = [prop](const std::string& tekst) {
    prop->sag_ObjectProps.set_Cells(1, prop->sag_ObjectProps.Row, tekst);
  };
  // A confirmed edit of a system refreshes the window and the profile without
  // changing the profile's default.
  prop->a_SetAsDefault = [s = tPipeSystem.get()] { s->a_SetAsDefaultExecute(false); };
  UslugiTyposzeregow& u = tPipeSystem->uslugi;
  u.edytuj = [prop](int idx) {
    return prop->otworz(CelObiektu::typoszeregi, 1, "pipe", idx, {}, idx) == platform::mrOk;
  };
  // The name comes from the main window's network type list; a missing list or an index past its
  // end gives an empty text.
  u.nazwa_typu_sieci = [glowne](char16_t typ) {
    const platform::Component* lista = glowne->component("cb_NetworkType");
    const std::size_t i = getflowindex(typ);
    return lista != nullptr && i < lista->items.size() ? lista->items[i] : std::string();
  };
  u.wyglad_siatki = [glowne] { return std::pair<int, int>(glowne->sg1.FontSize, glowne->sg1.DefaultRowHeight); };
  // "Dodaj...": the object library offers the pipe systems, its search preset;
  // the chosen system is appended through the property dialog's confirmation.
  u.dodaj_z_biblioteki = [this, prop](const std::string& szukaj) {
    // Tested at call time because the object library is not among the windows the caller waits
    // for.
    if (!tObjects) return false;
    const std::size_t przed = biezacy_projekt.typoszeregi.size();
    tObjects->e_Search = szukaj;
    if (!tObjects->wybierz("pipe")) return false;
    prop->cel = CelObiektu::typoszeregi;
    prop->Tag = 0;
    prop->b_OKClick();
    // Success is judged by the list having grown, for example from 3 systems to 4, so a
    // confirmation that adds nothing counts as failure.
    return biezacy_projekt.typoszeregi.size() > przed;
  };
}

// Skips empty slots, so a call made during create_windows() returns just the windows created so
// far. The pointers remain owned by the context.
std::vector<platform::Form*> Program::okna() const {
  std::vector<platform::Form*> all;
#define ZEN_WINDOW(Class, instance) \
  if (instance) all.push_back(instance.get());
#include "program/windows_list.inc"
#undef ZEN_WINDOW
  return all;
}

// Throws when no context is active; code that may run without one should ask has_program() first.
Program& program() {
  if (current_program == nullptr) throw std::logic_error("no program context");
  return *current_program;
}

bool has_program() { return current_program != nullptr; }

// Scopes nest: an inner one for B hides A, and its end brings A back. They must therefore end in
// the reverse order of their creation. The scope does not own the context.
ProgramScope::ProgramScope(Program& p) : previous_(current_program) { current_program = &p; }

ProgramScope::~ProgramScope() { current_program = previous_; }

}  // namespace zen
