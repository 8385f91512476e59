#pragma once
// The context of the main window's logic: the options' context and the windows
// the main window calls on. The program context owns the windows and fills
// these pointers as it creates them; a window not yet created is null.
#include "configuration/options_context.h"
#include "drawing/draw_make.h"
#include "exchange/auto_crossings.h"
#include "exchange/network_export.h"

#include <functional>
#include <optional>
#include <string>

namespace zen {

class TForm1;
class Ttdane;
class Ttoprog;
class Ttskojarzone;
class Ttkolizje;
class Ttoslonowe;
class TtTerrainDesc;
class TtBoundaryDesc;
class TtPipeSystem;
class TtKosztorys;
class Ttcopy;
class Ttcols;
class TtNewValue;
class Ttustawienia_wydruku;
class TtPreview;
class TtSumps;
class TtWarnings;
class Ttraport;
class Ttwstaw_tab;
class TtSearch;
class TtImport;
class TtDXFImport;
class Ttprzekroje;
class TtOrdinates;

struct MainContext : OptionsContext {
  using OptionsContext::OptionsContext;

  TForm1* Form1 = nullptr;
  Ttdane* tdane = nullptr;
  Ttoprog* toprog = nullptr;
  Ttskojarzone* tskojarzone = nullptr;
  Ttkolizje* tkolizje = nullptr;
  Ttoslonowe* toslonowe = nullptr;
  TtTerrainDesc* tTerrainDesc = nullptr;
  TtBoundaryDesc* tBoundaryDesc = nullptr;
  TtPipeSystem* tPipeSystem = nullptr;
  TtKosztorys* tKosztorys = nullptr;
  Ttcopy* tcopy = nullptr;
  Ttcols* tcols = nullptr;
  TtNewValue* tNewValue = nullptr;
  Ttustawienia_wydruku* tustawienia_wydruku = nullptr;
  TtPreview* tPreview = nullptr;
  TtSumps* tSumps = nullptr;
  TtWarnings* tWarnings = nullptr;
  Ttraport* traport = nullptr;
  Ttwstaw_tab* twstaw_tab = nullptr;
  TtSearch* tSearch = nullptr;
  TtImport* tImport = nullptr;
  TtDXFImport* tDXFImport = nullptr;
  Ttprzekroje* tprzekroje = nullptr;
  TtOrdinates* tOrdinates = nullptr;

  // What the network export takes from above: the pump flags' refresh and the
  // schematic positions (unset: flags as they are, no positions).
  UslugiEksportu uslugi_eksportu;
  // The plan places of nodes without coordinates, for the crossing search.
  UslugiPlanu uslugi_planu;

  // Rebuilds the project manhole of node `wez` of profile `tab` afresh from
  // its nodes (the objects' recomputation; unset: nothing).
  std::function<void(std::uint16_t tab, std::uint16_t wez)> odswiez_studzienke;

  // Makes the drawing of the open project for a target ("in", "out", "print");
  // the program context fills it with the profile drawing.
  std::function<WynikRysunku(const std::string& cel)> rysuj;
  // The kind of drawing the preview asks for.
  WidokRysunku widok_podgladu = WidokRysunku::profil;
  // With the cross-section view the cross-section of the current profile, with
  // the manhole view the project manhole, that it draws (-1 none).
  int indeks_widoku = -1;
  // While the preview redraws the view it shows: a cross-section or manhole
  // view then renews only its own manholes and lines (ZakresWidoku), not the
  // whole project's manholes, statistics and cost summaries, as its file for
  // the CAD program and its print always do.
  bool przerysowanie_podgladu = false;
  // While a drawing is made: the view it draws and its cross-section or
  // manhole, so that the tags of its texts (the title block) name that
  // drawing whatever the preview buttons show.
  struct WidokRysowany {
    WidokRysunku widok = WidokRysunku::profil;
    int indeks = -1;
  };
  std::optional<WidokRysowany> widok_rysowany;
};

}  // namespace zen
