// Every tag of the dictionary that has an English name gives what its Polish
// name gives, in every context a template, a drawing or a list passes.
#include "configuration/ttopcje.h"
#include "documents/tag_sources.h"
#include "documents/ttskojarzone.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttdane.h"
#include "program/draw.h"
#include "program/program.h"
#include "support/examples.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::documents_tag_names_test {
namespace {

// One entry of the dictionary, written as zamien takes it, without "@_" or a suffix. An English
// name may serve two Polish ones: data and dat both stand against date. The ending _l is the same
// in both languages, while _p stands against _r.
struct Para {
  const char* polska;
  const char* angielska;
};

// The Polish name and its English twin.
constexpr Para kPary[] = {
      {"data", "date"}, {"dat", "date"}, {"inwestor", "investor"}, {"inwestor_miejscowosc", "investor_place"},
      {"inwestor_kod", "investor_zip_code"}, {"inwestor_poczta", "investor_post"}, {"obiekt", "object"},
      {"inwestycja", "investment"}, {"inwestycja_miejscowosc", "investment_place"},
      {"inwestycja_kod", "investment_zip_code"}, {"inwestycja_poczta", "investment_post"},
      {"inwestycja_gmina", "investment_commune"}, {"inwestycja_nr_dzialki", "investment_allotment_no"},
      {"projekt_branza", "project_type"}, {"projekt_nr_zlecenia", "project_oder_no"},
      {"projekt_data", "project_date"}, {"wlasne1", "user1"}, {"wlasne2", "user2"}, {"wlasne3", "user3"},
      {"projektant_naz1", "designer_name_1"}, {"projektant_sta1", "designer_offic1"},
      {"projektant_upr1", "designer_right1"}, {"projektant_spe1", "designer_speci1"}, {"firma_nazwa", "company_name"},
      {"firma_miejscowosc", "company_place"}, {"firma_kod", "company_zip_code"}, {"firma_poczta", "company_post"},
      {"firma_telefon", "company_phone"}, {"firma_fax", "company_fax"}, {"firma_mail", "company_mail"},
      {"firma_wwww", "company_www"}, {"firma_wlasne1", "company_user1"}, {"firma_wlasne2", "company_user2"},
      {"firma_wlasne3", "company_user3"}, {"stat_objetosc_wymiany", "stat_volume_to_exchange"},
      {"stat_objetosc_nasypow", "stat_volume_embankment"}, {"stat_objetosc_wykopow", "stat_volume_excavation"},
      {"stat_objetosc_obsypki", "stat_volume_sidefill"}, {"stat_objetosc_podsypki", "stat_volume_bedding"},
      {"stat_powierzchnia_uzbrojenia", "stat_infrastructure_area"}, {"stat_powierzchnia_darni", "stat_area"},
      {"stat_powierzchnia_scian", "stat_walls_area"}, {"stat_zaglebienie_maks", "stat_depth_max"},
      {"stat_zaglebienie_min", "stat_depth_min"}, {"stat_spadek_maks", "stat_slope_max"},
      {"stat_spadek_min", "stat_slope_min"}, {"stat_dlugosc", "stat_length"},
      {"stat_ilosc_odcinkow", "stat_sections_quantity"}, {"stat_odcinek_maks", "stat_section_max"},
      {"stat_ailosc_kolizji", "stat_acrossings_count"}, {"stat_aobjetosc_wymiany", "stat_avolume_to_exchange"},
      {"stat_aobjetosc_nasypow", "stat_avolume_embankment"}, {"stat_aobjetosc_wykopow", "stat_avolume_excavation"},
      {"stat_aobjetosc_obsypki", "stat_avolume_sidefill"}, {"stat_aobjetosc_podsypki", "stat_avolume_bedding"},
      {"stat_apowierzchnia_uzbrojenia", "stat_ainfrastructure_area"}, {"stat_apowierzchnia_darni", "stat_aarea"},
      {"stat_apowierzchnia_scian", "stat_awalls_area"}, {"stat_azaglebienie_maks", "stat_adepth_max"},
      {"stat_azaglebienie_min", "stat_adepth_min"}, {"stat_aspadek_maks", "stat_aslope_max"},
      {"stat_aspadek_min", "stat_aslope_min"}, {"stat_adlugosc", "stat_alength"},
      {"stat_ailosc_odcinkow", "stat_asections_quantity"}, {"stat_aodcinek_maks", "stat_asection_max"},
      {"stat_ailosc_wcinek", "stat_joins_amount"}, {"stat_ailosc_przejsc_przez_sciane", "stat_wall_quantity"},
      {"stat_aobjetosc_wykopu_pod_osadniki", "stat_tank_excavation_volume"},
      {"stat_ailosc_wywozow_nadmiaru_ziemi", "stat_yield_surplus_disposal_quantity"},
      {"stat_ailosc_pompowni", "stat_pumpstation_quantity"}, {"jest_pompownia", "pumpstation_exists"},
      {"wentylacja_sciana_wewn", "ventilation_wall_inside"}, {"wentylacja_sciana_zewn", "ventilation_wall_outside"},
      {"wentylacja_maszt", "ventilation_mast"}, {"wykop_podsypka_wysokosc", "trench_bedding_height"},
      {"wykop_obsypka_wysokosc", "trench_sidefill_height"}, {"o_filtr_szerokosc", "o_filter_width"},
      {"o_filtr_dlugosc", "o_filter_length"}, {"o_filtr_powierzchnia", "o_filter_area"},
      {"o_drenaz_ilosc_nitek", "o_drain_trench_quantity"}, {"o_drenaz_dlugosc_nitki", "o_drain_trench_length"},
      {"o_drenaz_ilosc_poletek", "o_drain_field_quantity"}, {"o_drenaz_dlugosc", "o_drain_length"},
      {"o_drenaz_objetosc_zwiru", "o_gravel_volume"}, {"o_drenaz_objetosc_piasku", "o_sand_volume"},
      {"o_geowloknina_dlugosc", "o_geotextile_length"}, {"o_objetosc_osadnikow", "o_septic_tanks_volume"},
      {"o_osadnik", "o_septic_tank"}, {"o_went_dlugosc", "o_vent_length"},
      {"o_odl_pompowni", "o_pumpstation_distance"}, {"obj_nazwa", "obj_name"}, {"obj_producent", "obj_producer"},
      {"obj_opis", "obj_description"}, {"obj_nr", "obj_idx"}, {"obj_data", "obj_date"},
      {"poziom_por", "compare_level"}, {"nazwa_profilu", "profile_name"}, {"nazwa_rysunku", "drawing_name"},
      {"nr_rysunku", "drawing_number"}, {"nazwa_przekroju", "crosssection_name"}, {"skala_x", "scale_x"},
      {"skala_y", "scale_y"}, {"tm_nazwa", "tm_name"}, {"tm_ilosc", "tm_quantity"}, {"tm_jednostka", "tm_unit"},
      {"tm_wezel", "tm_node"}, {"tm_nr_kat", "tm_cat_no"}, {"tm_producent", "tm_producer"}, {"tm_data", "tm_date"},
      {"tm_anazwa", "tm_aname"}, {"tm_ailosc", "tm_aquantity"}, {"tm_ajednostka", "tm_aunit"},
      {"tm_awezel", "tm_anode"}, {"tm_anr_kat", "tm_acat_no"}, {"tm_aproducent", "tm_aproducer"},
      {"tm_adata", "tm_adate"}, {"ts_lp", "ts_no"}, {"ts_wezel", "ts_node"}, {"ts_producent", "ts_producer"},
      {"ts_typ", "ts_kind"}, {"ts_nazwa", "ts_name"}, {"ts_opis", "ts_description"}, {"ts_srednica", "ts_diameter"},
      {"ts_srednica_wlazu", "ts_cover_diameter"}, {"ts_grubosc_sciany", "ts_wall_thickness"},
      {"ts_wysokosc", "ts_height"}, {"ts_wysokosc_komina", "ts_cover_height"},
      {"ts_wysokosc_stozka", "ts_cone_height"}, {"ts_wysokosc_nadbudowy", "ts_extension_height"},
      {"ts_ilosc_nadbudow", "ts_extension_count"}, {"ts_doplywy", "ts_inlets"},
      {"ts_rzedna_dna", "ts_bottom_ordinate"}, {"td_rzedna_terenu", "td_ground_level"},
      {"td_rzedna_terenu_l", "td_ground_level_l"}, {"td_rzedna_terenu_p", "td_ground_level_r"},
      {"td_rzedna_terenu_maks", "td_max_ground_level"}, {"td_rzedna_terenu_proj", "td_ground_level_proj"},
      {"td_rzedna_terenu_proj_l", "td_ground_level_proj_l"}, {"td_rzedna_terenu_proj_p", "td_ground_level_proj_r"},
      {"td_rzedna_rury", "td_pipe_level"}, {"td_rzedna_dna_rury", "td_pipe_bottom_level"},
      {"td_rzedna_rury_l", "td_pipe_level_l"}, {"td_rzedna_rury_p", "td_pipe_level_r"},
      {"td_rzedna_rury_typ", "td_pipe_level_mode"}, {"td_rzedna_dna", "td_bottom_level"},
      {"td_rzedne_dna", "td_bottom_levels"}, {"td_zaglebienie", "td_depth"}, {"td_zaglebienie_l", "td_depth_l"},
      {"td_zaglebienie_p", "td_depth_r"}, {"td_przeplyw_z_odc_jako_wezel", "td_flow_from_section_as_node"},
      {"td_przeplyw_z_odc_jako_odc", "td_flow_from_section_as_sec"},
      {"td_przeplyw_caly_jako_wezel", "td_summary_flow_as_node"},
      {"td_przeplyw_caly_jako_odc", "td_summary_flow_as_sec"}, {"td_przeplyw_jednostka", "td_flow_unit"},
      {"td_dlugosc", "td_length"}, {"td_dlugosc_po_luku", "td_length_by_arc"},
      {"td_spadek_terenu_istn", "td_slope_terrain"}, {"td_spadek_terenu_proj", "td_slope_terrain_proj"},
      {"td_spadek_jednostka", "td_slope_unit"}, {"td_spadek", "td_slope"}, {"td_srednica", "td_diameter"},
      {"td_srednica_m", "td_diameter_m"}, {"td_odleglosc", "td_chainage"}, {"td_oblicz", "td_user"},
      {"td_obiekt", "td_object"}, {"td_komentarz", "td_comment"}, {"td_wezel", "td_node"},
      {"td_wspl_x", "td_coord_x"}, {"td_wspl_y", "td_coord_y"}, {"td_linia1", "td_line1"},
      {"td_linia1_l", "td_line1_l"}, {"td_linia1_p", "td_line1_r"}, {"td_linia2", "td_line2"},
      {"td_linia2_l", "td_line2_l"}, {"td_linia2_p", "td_line2_r"}, {"td_kat", "td_angle"},
      {"td_promien_giecia", "td_radius"}, {"td_szerokosc", "td_width"}, {"td_szerokosc_l", "td_width_l"},
      {"td_szerokosc_p", "td_width_r"}, {"td_nasyp", "td_embankment"},
      {"td_objetosc_wymiany", "td_volume_to_exchange"}, {"td_powierzchnia_uzbrojenia", "td_infrastructure_area"},
      {"td_rura_grubosc_sciany", "td_pipe_wall_thickness"}, {"td_rura_klasa", "td_pipe_class"},
      {"td_rura_sdr", "td_pipe_sdr"}, {"td_rura_sn", "td_pipe_sn"}, {"td_rura_pn", "td_pipe_pn"},
      {"tk_czy_projektowana", "tk_is_projected"}, {"tk_czy_do_usuniecia", "tk_is_to_remove"},
      {"tk_srednica", "tk_diameter"}, {"tk_rzedna_dna", "tk_pipe_bottom_level"}, {"tk_kat", "tk_angle"},
      {"tk_opis", "tk_comment"}, {"tk_wezel", "tk_node"}, {"tk_odleglosc_od_wezla", "tk_distance_from_node"},
      {"tk_odleglosc_od_pocz", "tk_distance_from_begin"}, {"tk_zaglebienie", "tk_depth"}, {"tk_kolor", "tk_color"},
      {"to_srednica", "to_diameter"}, {"to_dlugosc", "to_length"}, {"to_opis", "to_comment"}, {"to_wezel", "to_node"},
      {"to_odleglosc_od_wezla", "to_node_distance"}, {"to_typ", "to_type"},
};

// Loads an example, draws it, fills what is still empty, and then compares both names of each pair
// in every context with two drawings shown in turn. Two empty values are equal as well, so
// equality alone would pass for names that give nothing; a second check therefore asks that each
// Polish name gives some text at least once. A pair added to the table needs its source filled
// here, or it ends up in the list of empty names.
TEST(TagNames, EveryEnglishNameGivesWhatItsPolishTwinGives) {
  test::TestProgram t(false);
  Program& p = t.p();
  p.create_windows();
  p.Form1->FormShow();
  // ASSERT and not EXPECT, because the steps below index into the opened project's profiles and
  // nodes and would reach outside the lists if it had not loaded.
  ASSERT_TRUE(p.Form1->otworz(test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
  // A drawing fills the statistics, the manholes and the bills of materials.
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  // Texts the example leaves empty.
  p.biezacy_projekt.dane.wlas1 = "pole 1";
  p.biezacy_projekt.dane.wlas2 = "pole 2";
  p.biezacy_projekt.dane.wlas3 = "pole 3";
  // Rows 1 to 11 each get a text of their own, so that two names reading different rows give
  // different values: row 8, which company_www reads, becomes "firma 8".
  GridCells& firma = p.okno_opcji->kontrolki.grid("sag_Company");
  for (int wiersz = 1; wiersz <= 11; ++wiersz) firma.set_cell(1, wiersz, "firma " + std::to_string(wiersz));
  // The table lists the designer tags for row 1 only, so row 1 is enough. Its four columns differ,
  // so a name that reads the wrong column is noticed.
  for (int kolumna = 1; kolumna <= 4; ++kolumna) p.tdane->sag_dane_kadra[kolumna][1] = "kadra " + std::to_string(kolumna);
  // One row serves the profile, the project and the object library, so that the material and
  // object tags find text. Its fields differ from one another, which lets a name that reads the
  // wrong field be seen.
  mat_stat wiersz;
  wiersz.main.nazwa = "rura PVC";
  wiersz.main.ilosc = 12.5;
  wiersz.adds.wezly = "auto S1 S2";
  wiersz.adds.indeks = "K-1";
  wiersz.adds.opis = "kielich";
  wiersz.adds.producent = "Rurex";
  wiersz.adds.material = "PVC";
  wiersz.adds.data = "2025-01-02";
  // The row stands twice, since the contexts ask for entry 0 and for entry 1.
  p.odcinki[0].materialy = {wiersz, wiersz};
  p.biezacy_projekt.materialy = {wiersz, wiersz};
  p.biblioteka_obiektow.push_back({"obiekt.obj", Tlob{wiersz}});
  // The drawing must have produced a manhole, because the next line writes to entry 0.
  ASSERT_FALSE(p.biezacy_projekt.studzienki_projektu.empty());
  p.biezacy_projekt.studzienki_projektu[0].adds.producent = "Studex";
  // Node 1 is the one that contexts with 1 as their second number point to. The reference stays
  // valid, since nothing below adds or removes nodes.
  wezel& w = p.odcinki[0].wezly[1];
  w.rzedne_dna = "110,1; 110,2";
  auto& typoszeregi = p.biezacy_projekt.typoszeregi;
  // If the example brings no series, one is added, so that entry 0 exists to be filled.
  if (typoszeregi.empty()) typoszeregi.emplace_back();
  typoszeregi[0].grubosci = {"5,3"};
  typoszeregi[0].klasa = "S";
  typoszeregi[0].sdr = "34";
  typoszeregi[0].sn = "8";
  typoszeregi[0].pn = "6";
  // Both indices are 0, which leads the node to the series just filled and to its single wall
  // thickness, 5,3.
  w.typosz_idx = w.typosz_fi_idx = 0;
  // Not at node 0, because the septic tank tag gives nothing when its object is found at the first
  // node.
  p.odcinki[0].wezly[2].obiekt = "EPURBLOC 4000";
  // Entry 0 is changed through a reference next, so the list must not be empty.
  ASSERT_FALSE(p.odcinki[0].kolizje.empty());
  kolizja& krzyzowanie = p.odcinki[0].kolizje[0];
  krzyzowanie.wezel_tekst = "S2";
  krzyzowanie.medium = "Gaz";
  p.okno_opcji->zmienne.media_kolizji = {"gaz"};
  p.okno_opcji->kontrolki.grid("sag_CrossingsFonts").set_cell(2, 1, "1");
  GridCells& rysunek = p.okno_opcji->kontrolki.grid("sag_DrawingProperties");
  // Each cell gets its column and row as a number, so column 2, row 3 holds 203. No two of them
  // are alike, and a name that takes the wrong one is seen.
  for (int kolumna = 1; kolumna <= 3; ++kolumna)
    for (int r = 1; r <= 4; ++r) rysunek.set_cell(kolumna, r, std::to_string(100 * kolumna + r));
  // The drawing shown: the profile, then a manhole.
  struct Okno : ZrodlaZnacznikow {
    StanOknaGlownego s;
    StanOknaGlownego okno_glowne() const override { return s; }
  } okno;
  StanOknaGlownego profil;
  profil.tb_PreviewProfile = true;
  profil.e_VentLength = "12";
  // The second state is needed for the cross-section name, which comes from the manhole shown; Tag
  // 100 goes with entry 0 of the project's manholes. Title, number and scales then come from
  // column 2 instead of column 1, so the drawing tags are compared on two sets of values.
  StanOknaGlownego studzienka;
  studzienka.tb_PreviewSump = true;
  studzienka.tb_PreviewSump_Tag = 100;

  // The contexts: a template (no mode), a node's side, a node's description
  // and a placed list's entry, for the first and the second node or entry.
  struct Kontekst {
    // The numbers go to zamien in this order: profile, node or entry, a further index, and side or
    // mode. The contexts all stay in profile 0, the one prepared above.
    int l1, l2, l3, l4;
  };
  const Kontekst konteksty[] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 1}, {0, 1, 0, 2},
                                {0, 1, 0, 11111}, {0, 0, 0, -1}, {0, 1, 1, 0}};
  Ttskojarzone& e = *p.tskojarzone;
  // Collects the Polish names that stayed empty throughout, so that one failure names them all
  // instead of stopping at the first.
  std::vector<std::string> puste;
  for (const Para& para : kPary) {
    // Becomes true once a context gives text and then stays so. One is enough, as a tag may have a
    // value in some contexts only, for example v-like values of a node or the name of a manhole
    // shown.
    bool cos = false;
    for (const StanOknaGlownego& stan : {profil, studzienka})
    for (const Kontekst& k : konteksty) {
      // Seven contexts under two states make 14 comparisons for each pair. The state is copied in
      // before either name is looked up, so both see the same window.
      okno.s = stan;
      e.set_zrodla(&okno);
      const std::string pl = e.zamien(para.polska, k.l1, k.l2, k.l3, k.l4);
      const std::string en = e.zamien(para.angielska, k.l1, k.l2, k.l3, k.l4);
      // EXPECT lets the loop go on, so one run lists each pair and context that differs; the
      // message gives the four numbers needed to repeat the call.
      EXPECT_EQ(en, pl) << para.angielska << " / " << para.polska << " at " << k.l1 << ", " << k.l2 << ", " << k.l3
                        << ", " << k.l4;
      cos = cos || !pl.empty();
    }
    if (!cos) puste.push_back(para.polska);
  }
  // Local objects die in reverse order, so okno goes before t, whose expander must not be left
  // with its address.
  e.set_zrodla(nullptr);
  std::string lista;
  for (const std::string& s : puste) lista += s + " ";
  // The joined names go into the message, so a failure tells which sources still need filling.
  EXPECT_TRUE(puste.empty()) << lista;
}

}  // namespace
}  // namespace zen::documents_tag_names_test
