#pragma once
// Headless form class of the print dialog "Drukowanie": the scale and the grid
// of pages, the margins, the print method, pen and borders, the printer and
// the copies. It reads the current printer's page (pobierz_param_strony), keeps
// the page grid in step with the drawing of the preview, and carries its
// choices in the settings section [drukowanie].
#include "drawing/drawing_preview.h"
#include "drawing/print_math.h"
#include "model/utils.h"
#include "platform/form.h"
#include "platform/printer.h"

#include <optional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

// What printing needs of the drawing preview: the drawing loaded (read again
// when it was made since the last load), its extents and the lists painted.
class PodgladWydruku {
public:
  virtual ~PodgladWydruku() = default;
  virtual void wczytaj_rysunek() = 0;
  virtual const DrawingPreview& rysunek() const = 0;
};

// The grid of pages: one cell per page, "+" marks a page to print.
struct SiatkaStron {
  int ColCount = 1;
  int RowCount = 1;
  int Col = 0;
  int Row = 0;
  std::vector<std::string> Cells{""};
  std::string& cell(int col, int row) { return Cells[static_cast<std::size_t>(row * ColCount + col)]; }
  const std::string& cell(int col, int row) const {
    return Cells[static_cast<std::size_t>(row * ColCount + col)];
  }
  void resize(int cols, int rows);
};

class Ttustawienia_wydruku : public platform::Form {
public:
  explicit Ttustawienia_wydruku(OptionsContext& program);

  // The preview printing reads (set by the program when it links its windows).
  PodgladWydruku* podglad = nullptr;

  // --- Page "&Skala" ---
  bool cb_CenterOnPage = false;
  bool cb_CenterOnPage_Enabled = false;
  bool cb_Fit = false;
  bool cb_Auto = false;
  bool cb_Auto_Enabled = true;
  std::string e_mm = "1";
  std::string e_jedn = "100";
  bool e_mm_Enabled = true;
  bool e_jedn_Enabled = true;
  SiatkaStron sg_kartki;
  // --- Page "&Marginesy" ---
  std::string e_ml = "10";
  std::string e_mr = "10";
  std::string e_mt = "5";
  std::string e_md = "15";
  int rg_Borders = 0;  // crosses, frame, none
  // --- Page "&Inne" ---
  int cb_PrintMode = 0;  // vector, raster
  int rg_PenWidth = 1;   // as the layers, fixed
  int se_PenWidth = 3;
  bool se_PenWidth_Enabled = true;
  bool cb_BlacknWhite = false;
  bool cb_BlacknWhite_Enabled = false;
  bool cb_PrintToFile = false;
  // --- Below the pages ---
  std::string l_CurrentPrinter;
  bool b_PrinterSetup_Enabled = true;
  int se_Copies = 1;
  int PageControl1 = 0;

  // The current printer's page; kept as it was when there is no printer.
  std::optional<platform::parametry_drukarki> parametry_drukarki;
  // The page size of the grid: millimetres, or drawing units after a refresh
  // without fit.
  Point2D rozmiar_strony;
  // The grid the scale asks for has more pages than can be printed.
  bool za_duzo_kartek = false;

  void FormCreate() override;
  void FormShow();
  void b_PrinterSetupClick();
  void cb_FitClick();
  void cb_AutoClick();
  void e_mmChange();
  // The number key filter of the scale and margin edits.
  KeyFilterResult e_mmKeyPress(char32_t key, std::string_view text) const;
  KeyFilterResult e_mlKeyPress(char32_t key, std::string_view text) const { return e_mmKeyPress(key, text); }
  void PageControl1Change(int page);
  void sg_kartkiMouseUp(int col, int row);
  void sg_kartkiKeyDown(int key);
  void cb_PrintModeChange();
  void rg_PenWidthClick();
  // The copies as typed: empty, not a number, 0 or negative is 1.
  void se_CopiesExit(std::string_view text);
  // "&Drukuj": checks the scale and the margins; a wrong one is named in a
  // message and the dialog stays (false).
  bool b_PrintClick();

  // The printer's page and name (the label); called at creation too.
  void pobierz_param_strony();
  bool drukarka_jest() const;
  // The printable size within the margins, the margins raised to the
  // unprintable ones and written back into the edits. Nothing without a
  // printer or with a margin that is no number.
  std::optional<StronaWydruku> wymiary_strony();
  // The margin edits as numbers; nothing when one is no number.
  std::optional<margines> marginesy() const;
  margines ofsety() const;
  // Refills the page grid from the drawing's extents; the bottom right page is chosen.
  bool odswiez_kartki();
  // The scale e_jedn / e_mm, when both are positive numbers.
  std::optional<double> skala() const;
  // What the preview's page frames need; nothing without a printer.
  std::optional<PageFrameSettings> ramki_stron();
  // The choices into [drukowanie] of the settings file.
  void zapisz_ustawienia();
  // Why the choices cannot be printed (a field and its fault); empty when they can.
  std::string blad_ustawien();
  // The program the window belongs to (its language texts).
  const OptionsContext& program() const { return program_; }

private:
  std::string plik_ustawien() const;
  char separator() const;
  OptionsContext& program_;
};

}  // namespace zen
