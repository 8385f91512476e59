#pragma once
// The context the project's routines work in: the open project, the folders,
// the platform services, the options they read (filled from above as values),
// the column layout, the formula evaluator, and the two narrow ways up: the
// observer that shows the project and the expander of document tags. The
// floors above extend it; the program context at the top owns the windows.
#include "model/calc_express.h"
#include "model/columns.h"
#include "model/model_settings.h"
#include "model/object_kinds.h"
#include "model/object_library.h"
#include "model/project_observer.h"
#include "model/project_state.h"
#include "model/recalc_settings.h"
#include "model/tag_expander.h"
#include "platform/services.h"

#include <memory>
#include <string>
#include <vector>

namespace zen {

class KatalogOsadnikow;

struct ProjectContext : ProjectState {
  explicit ProjectContext(platform::Services services);
  ProjectContext(const ProjectContext&) = delete;
  ProjectContext& operator=(const ProjectContext&) = delete;

  platform::Services platform;

  // Command-line arguments after the program's name.
  std::vector<std::string> argumenty;
  // The program's own folder (shipped data), with a trailing "/".
  std::string katalog_programu;

  // The options of the recalculation, filled by the options dialog when confirmed.
  UstawieniaPrzeliczenia ustawienia_przeliczenia;
  UstawieniaStudzienek ustawienia_studzienek;
  // The other options the project's routines read, filled alike.
  UstawieniaModelu ustawienia_modelu;

  // The column layout of the node grid: the order it was laid out with and the
  // map from logical column id to position. The main window lays it out.
  kolejnosc_kolumn_t kolejnosc_w_siatce = kolejnosc_rodzajow();
  mapa_kolumn_t mapa_kolumn = buduj_mape_kolumn(kolejnosc_rodzajow());
  // Captions of the object kinds by control name; the language switch replaces them.
  podpisy_kontrolek podpisy = domyslne_podpisy_obiektow();
  // The formula evaluator the project's rows and the grid share.
  TCalcExpress CE;

  // The window that shows the project (none: nothing is shown).
  ProjectObserver* obserwator = nullptr;
  // The expander of "@_" tags (none: texts stay as they are).
  TagExpander* rozwijacz_znacznikow = nullptr;

  // The catalogue of ready-made treatment objects (model/tank_catalogue.h);
  // read from the program's folder on first use unless set.
  std::shared_ptr<const KatalogOsadnikow> katalog_osadnikow;

  // The object library: filled while the library window is open, empty otherwise.
  biblioteka_obiektow_t biblioteka_obiektow;

  // Shorthands of the services most code needs.
  platform::Messages& messages() const { return *platform.messages; }
};

}  // namespace zen
