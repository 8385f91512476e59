#pragma once
// Headless form class of the window TtKosztorysPoz: edits a position or an
// element of the current estimate, or a position of the position library, in
// the working position `pozycja_robocza`; the data reach the estimate or the
// library file only on OK.
#include "model/mat_stat.h"
#include "model/utils.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "quantities/przeliczenie.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttmaterials.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct OptionsContext;

class TtKosztorysPoz;

// The catalogue window and the item dialog as the position dialog opens them;
// the program binds them so this dialog needs nothing of their wiring.
class WyborPozycjiKatalogu {
public:
  virtual ~WyborPozycjiKatalogu() = default;
  // The catalogue window on its catalogue tab, modal, with `okno` as the
  // receiver of the entries chosen: each inserted (`wstaw`) or the first one
  // in place of the item of the current row.
  virtual void wybierz(TtKosztorysPoz& okno, bool wstaw) = 0;
  // The item dialog, modal, on item `indeks` of the working position.
  virtual void edytuj_skladnik(TtKosztorysPoz& okno, int indeks) = 0;
};

// The dimension letter of a unit code ('i' counted, 'c' mass, 'd' length, 'p'
// area, 'o' volume; 0 for a code without one) and its decimal exponent to
// the base unit of its dimension.
char wymiary_jednostek(int kod);
int wykladniki_jednostek(int kod);

class TtKosztorysPoz : public platform::Form, public EdytorPozycji, public OdbiorcaPozycji {
public:
  explicit TtKosztorysPoz(OptionsContext& program);

  // --- Opening ---
  // Loads the working position for the request and shows the dialog
  // modally; true when it closed with OK.
  bool edytuj(Otwarcie co, int element, int pozycja, const koszt_pozycja* biblioteka) override;
  bool nowy_klucz() const override { return nowy_klucz_; }
  bool pokazany() const override { return Visible; }
  // The position the recomputation reads from the working copy while the
  // dialog shows and is not being cancelled.
  std::optional<edytowana_pozycja> edycja() const override;
  // A new library position of key `klucz` (the warnings window's addition
  // of a position the library lacks), unit "szt.".
  bool dodaj_do_biblioteki(const std::string& klucz);
  // Loads the working position for the request (without showing anything).
  void FormShow(Otwarcie co, int element, int pozycja, const koszt_pozycja* biblioteka);

  // What the dialog edits.
  bool calc_show = false;  // a node of an estimate; false: a library position
  bool poz_show = true;    // a position; false: an element
  int element = -1;
  int pozycja = -1;

  // --- "Główne" ---
  // Column 1 of the position grid, rows 0 to 9; column 0 holds the captions.
  std::array<std::string, 10> sag_Position;
  std::array<std::string, 10> sag_Position_Captions;
  bool sag_PositionCanEdit(int row) const;
  enum class KolorKomorki { czarny, szary, granatowy };
  KolorKomorki sag_PositionKolor(int row) const;
  std::string e_KnrName, e_KnrNr, e_KnrTab, e_KnrCol, e_KnrRow;
  bool e_Knr_Visible = true;
  // Reads the position grid back after an edit of row `row`.
  void sag_DetailsAfterEdit(int row);
  // Keys typed into rows 3, 6 and 9 pass the real-number filter; other rows take every key.
  KeyFilterResult sag_PositionKeyPress(int row, char32_t key, std::string_view tekst) const;
  // Keys typed into the table, column and variant edits: whole numbers.
  static KeyFilterResult e_KnrTabKeyPress(char32_t key) { return filtr_klawisza_calkowitej(key); }
  // Leaving any of the five catalogue edits.
  void e_KnrNameExit();

  // --- "RMS" ---
  bool ts_RMS_Visible = true;
  std::string e_rp = "0", e_mp = "0", e_sp = "0";
  // Each change takes the additions that read; a refused text is said only
  // on leaving, once, with the field's range, and the additions are then
  // those accepted before this editing.
  void e_rpChange();
  void e_rpExit();
  // Keys typed into the three addition boxes: real numbers.
  KeyFilterResult e_rpKeyPress(char32_t key, std::string_view tekst) const;
  // The items grid: a title row, then one row per item, 7 columns.
  std::vector<std::array<std::string, 7>> sag_Details;
  int sag_Details_Row = 1;
  enum class KolorNormy { czarny, czerwony, niebieski };
  KolorNormy sag_DetailsKolorNormy(int row) const;
  void MatRefresh();
  // Inserts a copy of `mat` (at the end or before the current row) or, without
  // `wstaw`, replaces the item of the current row keeping its norm.
  void MatInsert(const koszt_material& mat, bool na_koncu, bool wstaw) override;
  // The item dialog's record in place of the item of the current row, its
  // norm and formula as the dialog gave them.
  void zamien_biezacy_material(const koszt_material& mat) override;
  void mat_delete(int mat_idx);
  void sag_DetailsRowMoved(int FromIndex, int ToIndex);
  void a_ItemInsertExecute();
  void a_ItemChangeExecute();
  void a_ItemEditExecute();
  void a_ItemDeleteExecute();
  // Insert, Change and Edit reach the catalogue window and the item dialog
  // through it; unset, they do nothing.
  WyborPozycjiKatalogu* katalog = nullptr;
  // The estimate window whose totals and tree a Cancel shows recomputed
  // from the stored estimate; unset, the estimates are recomputed alone.
  TtKosztorys* tKosztorys = nullptr;

  // --- "Inne" ---
  bool ts_Other_Visible = false;
  kolor_ekranu pColor_Color = clWhite;
  std::string e_ExtraParameterDescription;
  void e_ExtraParameterDescriptionExit();
  void pColorClick();

  // --- Shares ---
  bool p_Percentage_Visible = false;
  std::string l_PercentCalcValue = "0,0";
  std::string l_PercentElementValue = "0,0";
  int g_c = 0;
  int g_e = 0;

  // Recomputes the estimates (the edited node taken from the working
  // position) and shows the whole working position.
  void PozRefresh() override;

  // Writes the working position into the position library with the colour
  // of the colour panel. A new key that the library already holds is asked
  // about first: No writes nothing, Cancel writes nothing and keeps the dialog
  // open. A new key written reloads the library. Gives Yes when written, No
  // when nothing was to be written, Cancel when the dialog stays open (also
  // when the file cannot be written, which is reported).
  platform::Answer zapisz_do_biblioteki(bool nowy_klucz, kolor_ekranu kolor);

  void b_OKClick();
  void b_CancelClick();

private:
  koszt_pozycja& robocza();
  char separator() const;
  RoundingMode tryb() const;
  void blad_liczby(const std::string& tekst);
  // The range message: `tekst` is a number outside `od` to `do_`.
  void blad_zakresu(const std::string& tekst, const std::string& od, const std::string& do_);
  // Takes the texts of the three addition boxes into the working position:
  // empty is 0, a refused text leaves its addition as it was. With `zglos`
  // the first refused text is reported and the rest left unread; false then.
  bool czytaj_narzuty(bool zglos);
  const koszt_element* element_biezacy() const;
  OptionsContext& program_;
  bool nowy_klucz_ = false;
  bool nowy_od_otwarcia_ = false;
  std::string klucz_otwarcia_;
  // The additions as last accepted on leaving their boxes (or as opened).
  std::array<std::uint16_t, 3> narzuty_przyjete_{};
  bool anulowany_ = false;
  bool otwieranie_ = false;
};

}  // namespace zen
