/*
 * Turns the options dialog's state into plain settings structures and stores them in the program
 * context. Most values come from the dialog's control store, some from the variables that mirror
 * it, so those variables must be brought up to date before the model settings are built. The
 * results are copies: a later change in the dialog shows in them only after one of the refresh
 * functions at the end has run.
 */
#include "configuration/recalc_options.h"

#include "configuration/drawing_tables.h"

#include "configuration/controls.h"
#include "configuration/editor_settings.h"
#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/number_forms.h"

#include <algorithm>

namespace zen {

UstawieniaPrzeliczenia ustawienia_z_opcji(const OptionsContext& program) {
  UstawieniaPrzeliczenia u;
  // Without a dialog the structure's own defaults are returned.
  if (!program.okno_opcji) return u;
  const Ttopcje& o = *program.okno_opcji;
  const OptionStore& k = o.kontrolki;
  // An index of -1, nothing chosen, becomes the fallback; cast to an unsigned byte it would turn
  // into 255.
  const auto indeks = [&k](ControlKey key, std::uint8_t fallback) {
    const int i = k.item_index(key);
    return i < 0 ? fallback : static_cast<std::uint8_t>(i);
  };
  u.CalcLengthAngleFromCoords = k.checked("CalcLengthAngleFromCoords");
  u.cb_TerrainProj = k.checked("cb_TerrainProj");
  u.cb_AutoTerrainProjLikeTerrainExist = indeks("cb_AutoTerrainProjLikeTerrainExist", 0);
  u.cb_InterpolationGroundExists = k.checked("cb_InterpolationGroundExists");
  u.cb_InterpolationGroundProj = k.checked("cb_InterpolationGroundProj");
  u.cb_InterpolationLine1 = k.checked("cb_InterpolationLine1");
  u.cb_InterpolationLine2 = k.checked("cb_InterpolationLine2");
  u.cb_InterpolationPipeBottom = k.checked("cb_InterpolationPipeBottom");
  u.cb_ExtrapolationGroundExists = k.checked("cb_ExtrapolationGroundExists");
  u.cb_ExtrapolationGroundProj = k.checked("cb_ExtrapolationGroundProj");
  u.cb_CalculateDepthToProjGroundLevel = k.checked("cb_CalculateDepthToProjGroundLevel");
  u.cb_WhereTrenchCalculateDepthToGroundLevel = k.checked("cb_WhereTrenchCalculateDepthToGroundLevel");
  u.cb_TrenchWidth = k.checked("cb_TrenchWidth");
  // With nothing chosen this falls back to item 1, unlike the other lists here, which fall back to
  // 0.
  u.rg_AutoTrenchWidth = indeks("rg_AutoTrenchWidth", 1);
  const std::string dodatek = k.text("e_AutoAdd2Diameter");
  // Three cases are kept apart: an empty box gives no value, a readable one its number, and an
  // unreadable one the structure's default, put back by the next statement.
  u.e_AutoAdd2Diameter = dodatek.empty() ? std::nullopt : parse_real_any(dodatek);
  if (!dodatek.empty() && !u.e_AutoAdd2Diameter) u.e_AutoAdd2Diameter = UstawieniaPrzeliczenia{}.e_AutoAdd2Diameter;
  u.cb_AutoTrenchSlope = k.checked("cb_AutoTrenchSlope");
  // Here an unreadable text simply leaves the default already in the structure.
  u.e_AutoTrenchSlope = parse_real_any(k.text("e_AutoTrenchSlope")).value_or(u.e_AutoTrenchSlope);
  u.cb_Node = k.checked("cb_Node");
  u.rg_NodePrefix = indeks("rg_NodePrefix", 0);
  u.e_wez = k.text("e_wez");
  u.cb_NodeIncrementation = k.checked("cb_NodeIncrementation");
  u.cb_WholeProjectNodeIncrementation = k.checked("cb_WholeProjectNodeIncrementation");
  u.cb_Material = k.checked("cb_Material");
  // This check box belongs to the main window, so the key names both; the name alone would be
  // looked up in the options dialog and at() would throw if it is not there.
  u.cb_CalculateTerrainFromDepth = k.checked({kOknoGlowne, "cb_CalculateTerrainFromDepth"});
  u.cb_RoundingModeE = k.checked("cb_RoundingModeE");
  // The sign turns slopes round: -1 when a positive slope means a rising pipe.
  u.mnoznik_spadku = k.checked("cb_DropUp") ? -1 : 1;
  u.cb_jedn = indeks("cb_jedn", 0);
  // The default horizontal scale; an unreadable cell counts as 100, as the drawing does.
  u.domyslna_skala_x = skala_z_tekstu(k.grid("sag_DrawingProperties").cell(1, 1)).value_or(100);
  return u;
}

UstawieniaStudzienek ustawienia_studzienek_z_opcji(const OptionsContext& program) {
  UstawieniaStudzienek u;
  if (!program.okno_opcji) return u;
  const Ttopcje& o = *program.okno_opcji;
  u.cb_MarkInletsFromDeactivatedProfiles = o.kontrolki.checked("cb_MarkInletsFromDeactivatedProfiles");
  // An unreadable threshold counts as 500 mm.
  u.przepad_od = parse_int(o.kontrolki.text("e_AutoBackdrop")).value_or(500);
  return u;
}

// Takes the dialog by reference, so the caller checks that there is one. Values read through k are
// the controls as they stand now, those through z are the mirrored variables, which can lag behind
// until the dialog copies its controls into them.
UstawieniaModelu ustawienia_modelu_z_opcji(const Ttopcje& o) {
  const OptionStore& k = o.kontrolki;
  const ZmienneOpcji& z = o.zmienne;
  // A number box: nothing when it is empty or does not read as a number.
  auto liczba = [&k](std::string_view nazwa) { return parse_real_any(k.text(nazwa)); };
  UstawieniaModelu m;
  m.z_opcji = true;
  // Separator and rounding come from the dialog object itself, not from a control's value.
  m.forma.separator = o.separator;
  m.forma.zaokraglanie = o.tryb_zaokraglania();
  UstawieniaAutouzupelniania& a = m.autouzupelnianie;
  a.cb_Drop = k.checked("cb_Drop");
  // The index is passed on as it is, so -1 for nothing chosen reaches the reader, with no fallback
  // as in ustawienia_z_opcji().
  a.rg_AutoDrop = k.item_index("rg_AutoDrop");
  a.Edit1 = liczba("Edit1");
  a.cb_Material = k.checked("cb_Material");
  a.cb_AutoFillMaterialLikePrevious = k.checked("cb_AutoFillMaterialLikePrevious");
  // List 0 of those in force, not of the dialog's working copy; it is one text with "¤" after each
  // item.
  a.lista_materialow = z.listy_autouzupelniania[0];
  a.cb_Diameter = k.checked("cb_Diameter");
  a.rg_AutoDiameter = k.item_index("rg_AutoDiameter");
  a.e_AutoDiameter = liczba("e_AutoDiameter");
  a.cb_TrenchWidth = k.checked("cb_TrenchWidth");
  a.rg_AutoTrenchWidth = k.item_index("rg_AutoTrenchWidth");
  a.e_szer = liczba("e_szer");
  // An unreadable text gives no value here, just like an empty one, whereas ustawienia_z_opcji()
  // puts its default in that case.
  a.e_AutoAdd2Diameter = liczba("e_AutoAdd2Diameter");
  m.cb_CalculateInvertsAccordToMainSection = k.checked("cb_CalculateInvertsAccordToMainSection");
  m.cb_DontCalculateNodeWithManholeObject = k.checked("cb_DontCalculateNodeWithManholeObject");
  m.cb_CalculateTerrainAccordToMainSection = k.checked("cb_CalculateTerrainAccordToMainSection");
  m.cb_AlwaysShowBottomPipe = k.checked("cb_AlwaysShowBottomPipe");
  m.mnoznik_przeplywu = z.mnoznik_przeplywu;
  m.wysokosc_podsypki = z.wysokosc_podsypki;
  m.wysokosc_obsypki = z.wysokosc_obsypki;
  m.zaglebienie_wg_rzednej = z.zaglebienie_wg_rzednej;
  // ustawienia_z_opcji() reads these four boxes too, so both sets should be refreshed together to
  // agree.
  m.cb_InterpolationGroundExists = k.checked("cb_InterpolationGroundExists");
  m.cb_InterpolationGroundProj = k.checked("cb_InterpolationGroundProj");
  m.cb_InterpolationLine1 = k.checked("cb_InterpolationLine1");
  m.cb_InterpolationLine2 = k.checked("cb_InterpolationLine2");
  return m;
}

// With no dialog the first two sets are reset to their defaults, while the model and editor
// settings keep what they held.
void odswiez_ustawienia_przeliczenia(OptionsContext& program) {
  program.ustawienia_przeliczenia = ustawienia_z_opcji(program);
  program.ustawienia_studzienek = ustawienia_studzienek_z_opcji(program);
  if (program.okno_opcji) odswiez_ustawienia_modelu(program, *program.okno_opcji);
}

// Fills both sets from the same dialog state, so the model and the list editors don't work from
// different options.
void odswiez_ustawienia_modelu(OptionsContext& program, const Ttopcje& o) {
  program.ustawienia_modelu = ustawienia_modelu_z_opcji(o);
  program.ustawienia_edytorow = ustawienia_edytorow_z_opcji(o);
}

}  // namespace zen
