#pragma once
// The main window's title-block page "&Metryka", headless: the title block it
// lays out, the box that last had the focus, the editing actions, the nudge
// buttons, the templates with their recent list, and the title-block sections of
// project files. The main window's form class owns one; a view mirrors it.
#include "model/recent_files.h"
#include "model/title_block.h"
#include "platform/file_dialogs.h"
#include "platform/form.h"

#include <functional>
#include <string>
#include <vector>

namespace zen {

struct ProjectContext;
class IniDocument;
class StringList;

class TsInfoTable {
public:
  explicit TsInfoTable(ProjectContext& program);

  // The title block laid out on the page.
  Metryka metryka;
  // The name of the control that last received or lost the focus; the editing
  // actions work on it. It keeps the name after that control is deleted.
  std::string aktywne_pole;
  // "&Lista tytułów": whether the title list is shown.
  bool a_it_TitleList = false;
  // "&Bez metryki": the drawing leaves the title block out while it is down.
  // Set it from outside the page with ustaw_bez_metryki(), so the view follows.
  bool a_it_WithoutInfoTable = false;
  void ustaw_bez_metryki(bool down);
  // Whether the nudge buttons move or resize ("Zmień &położenie" / "Zmień &rozmiar").
  TrybZmiany tryb = TrybZmiany::przesun;
  // Every nudge is 10 pixels instead of 1.
  bool tb_x10 = false;
  // The recent templates `plim1` … `plim4`.
  ListaOstatnich pm_rec_metryka;

  // Called after every change of the page's state, so a view can follow.
  std::function<void()> zmieniono;
  // Called after every edit the user makes to the title block (a box's text,
  // place or size, a box added or deleted, the title list, a template read
  // in): what the project's file holds changed, so the main window marks it.
  std::function<void()> edytowano;

  // --- Operations of the main window ---
  std::uint16_t last_busy(std::string_view co) const { return metryka.last_busy(co); }
  int first_empty(std::string_view co) const { return metryka.first_empty(co); }
  // Frees every control of the title block.
  void czysc_tabele();
  // Creates the title list when there is none: at left `l`, top `t`, width `w`,
  // with the drawing names of the settings file as items and `x` as its text.
  void cre_combo(int t, int l, int w, const std::string& x);
  // The focus entered or left the control `nazwa`.
  void test(const std::string& nazwa);
  // Adds the title block stored in a template or project file (existing
  // controls stay; a control of the same number is replaced). A ".zem" file goes
  // to the top of the recent templates. A missing file adds nothing.
  void otworz_tabele(const std::string& fname);
  // The same from the document of a file already read (a project file).
  void otworz_tabele(const IniDocument& dokument, const std::string& fname);
  // Writes the title block as a template file (UTF-8, "[format] utf=1") through a
  // temporary file renamed over `fname`; false when it cannot be written.
  bool zapisz_tabele(const std::string& fname) const;
  // Appends the title-block sections to the line list `linie` (the shared work
  // list from which the project file is made), emptied first with `clear_ll`.
  void zapisz_tabele_ll(StringList& linie, const std::string& fname, bool clear_ll) const;
  // The path of the default template, as the options dialog keeps it; unset or
  // empty: none.
  std::function<std::string()> domyslny_szablon;
  // A new project: the title block cleared, then the default template read when
  // its file exists.
  void nowa_metryka();
  // Asks whether to save the title block as a template when it holds box 1; Yes
  // runs the template save, and a save that was cancelled or failed answers
  // Cancel, so the caller keeps the title block.
  platform::ModalResult czy_zapis_metryka();

  // --- Actions ---
  void a_it_TemplateNewExecute();
  void a_it_TemplateOpenExecute();
  // True when a template was written.
  bool a_it_TemplateSaveExecute();
  // A recent template item (0 to 3).
  void plimClick(std::size_t i);
  void a_it_TextboxInsertExecute();
  void a_it_TextboxDeleteExecute();
  void a_it_TitleListExecute();
  // The nudge buttons "w lewo", "w prawo", "do góry", "do dołu".
  void sb_r_Click(Kierunek kierunek);

  // --- Edits made in the view ---
  // A box was dragged with Ctrl held to (`left`, `top`).
  void przeciagnieto(const std::string& nazwa, int left, int top);
  // The lines of a text box changed.
  void zmieniono_linie(const std::string& nazwa, std::vector<std::string> linie);
  // The text of the title list changed.
  void zmieniono_tytul(const std::string& tekst);

private:
  void powiadom() const;
  void po_edycji() const;
  std::string msg(const std::string& klucz, const std::string& domyslny) const;
  // The open and save dialogs of the templates.
  platform::FileDialogRequest dialog_szablonu(const std::string& klucz_tytulu, const std::string& tytul) const;
  std::vector<std::string> nazwy_rysunkow() const;

  ProjectContext& program_;
};

}  // namespace zen
