#include "support/full_project.h"

#include "mainwindow/tform1.h"
#include "mainwindow/ttdane.h"
#include "model/project.h"
#include "program/windows.h"

namespace zen::test {

namespace {

// Distinct values, each exact in the file's number forms.
struct Wartosci {
  int k = 0;
  double r() { return 10.25 + 1.5 * ++k; }
  dwie_wart para() {
    const double a = r();
    return {a, a + 0.125};
  }
  int n(int od = 1) { return od + ++k; }
  std::string t(const std::string& przed) { return przed + " żółć " + std::to_string(++k); }
};

void wypelnij_profil(Program& p, odcinek& o, Wartosci& v, std::size_t wezly) {
  o.rownol = 1;
  o.rysuj = 0;
  o.poziom = 1;
  o.poziom_wart = 95.5 + v.n();
  o.pskala = 1;
  o.pskalax = v.n(500);
  o.pl2r = 1;
  o.pl2r_wart = 0;
  o.rzedna = 2;
  o.stala = 3;
  o.stala_odleglosci = 1;
  o.networktype = u'k';
  o.main_typosz_id = static_cast<std::uint8_t>(v.n());
  o.startX = v.r() * 1000;
  o.startY = -v.r() * 1000;
  o.startAngle = 33.75;
  o.domysl_typ_kresk = 4;
  for (std::size_t i = 0; i < wezly; ++i) {
    wezel w = czysty_wezel(p);
    w.id = static_cast<std::uint16_t>(10 + 2 * i);
    w.ter = v.para();
    w.dno = v.para();
    w.zag = v.para();
    w.dlug = v.r();
    w.spad = -v.r() / 8;
    w.mat = v.t("PVC-U");
    w.fi = {200, 160};
    w.odl = v.r();
    w.flow = v.r();
    w.sflow = v.r();
    w.scale = v.n(100);
    w.obiekt = "rewizyjna";
    w.kom = v.t("Studnia @" + std::to_string(i));
    w.wez = v.t("S");
    w.lin = v.para();
    w.lin2 = v.para();
    w.kat = v.r();
    w.wsplx = 5600000.5 + v.r();
    w.wsply = 6300000.25 + v.r();
    w.szer = v.para();
    w.terp = v.para();
    w.var = "0,4|" + std::to_string(v.n()) + "|";
    w.var2 = "1,5|x";
    w.tidx = static_cast<std::int16_t>(i % 2 == 0 ? -1 : v.n());
    w.rad = v.r();
    w.rad_h = v.r();
    o.wezly.push_back(w);
  }
  for (int j = 0; j < 2; ++j) {
    kolizja k;
    k.wezel_id = 12;
    k.odleglosc = v.r();
    k.medium = v.t("gaz");
    k.opis = v.t("gazociąg @ proj.");
    k.rzedna_dna = v.r();
    k.srednica = v.r();
    k.odl_wezla = v.r();
    k.szerokosc = v.r();
    k.projektowana = 1;
    k.do_usuniecia = static_cast<std::uint8_t>(j);
    k.profil_pol = static_cast<std::uint16_t>(v.n());
    k.wezel_pol = static_cast<std::uint16_t>(v.n());
    k.odl_pol = v.r();
    k.wysokosc = v.r();
    k.automatyczna = static_cast<std::uint8_t>(1 - j);
    k.kat = 75.5;
    o.kolizje.push_back(k);

    oslonowa r;
    r.wezel_id = 10;
    r.odleglosc = v.r();
    r.srednica = v.r();
    r.dlugosc = v.r();
    r.material = v.t("stal");
    r.opis = v.t("rura ochronna");
    r.odl_wezla = v.r();
    r.typ = v.t("typ");
    o.oslonowe.push_back(r);

    przekroj pr;
    pr.wezel_id = 14;
    pr.odleglosc = v.r();
    pr.nazwa = v.t("A-A");
    pr.odl_wezla = v.r();
    pr.warstwy_nazwy = "piasek\x1eglina " + std::to_string(j);
    pr.warstwy_symbole = "Ps\x1e" "G";
    pr.warstwy_wartosci = "0,5\x1e" "1,25";
    pr.rzedna_wykopu = v.r();
    o.przekroje.push_back(pr);

    teren_opis te;
    te.wezel_id = 10;
    te.odleglosc = v.r();
    te.odl_wezla = v.r();
    te.dlugosc = v.r();
    te.opis = v.t("łąka");
    te.skrot = v.t("Ł");
    te.kreskowanie = v.t("trawa");
    o.opisy_terenu.push_back(te);

    granica_opis gr;
    gr.wezel_id = 12;
    gr.odleglosc = v.r();
    gr.odl_wezla = v.r();
    gr.opis_lewy = v.t("dz. 12/3");
    gr.opis_prawy = v.t("dz. 12/4");
    gr.automatyczna = static_cast<std::uint8_t>(j);
    gr.kat = 80.5;
    o.granice.push_back(gr);

    rzedne_npm rz;
    rz.wezel_id = 14;
    rz.odleglosc = v.r();
    rz.odl_wezla = v.r();
    rz.para = v.para();
    rz.linia = static_cast<std::uint8_t>(j == 0 ? 0 : 8);
    rz.opis = v.t("rzędna");
    o.rzedne.push_back(rz);
  }
  mat_osadnik os;
  os.adds.id_wezla = 12;
  os.main.nazwa = v.t("osadnik");
  os.adds.opis = v.t("opis");
  os.adds.producent = v.t("producent");
  os.adds.indeks = v.t("indeks");
  os.volume = v.n(2000);
  os.length = static_cast<std::uint16_t>(v.n(2500));
  os.width = static_cast<std::uint16_t>(v.n(1500));
  os.height = static_cast<std::uint16_t>(v.n(1700));
  os.height_inlet_bottom = static_cast<std::uint16_t>(v.n(1200));
  os.height_outlet_bottom = static_cast<std::int16_t>(-v.n(30));
  os.inlet_diameter = static_cast<std::uint16_t>(v.n(150));
  os.r_top = {v.n(100), v.n(200)};
  os.r_bottom = static_cast<std::uint16_t>(v.n(50));
  for (mat_osadnik_wlaz& w : os.wlazy) {
    w.width = static_cast<std::uint16_t>(v.n(600));
    w.length = static_cast<std::uint16_t>(v.n(700));
    w.distance_from_left = static_cast<std::uint16_t>(v.n(300));
    w.extension_height = static_cast<std::uint16_t>(v.n(100));
    w.height = static_cast<std::uint16_t>(v.n(400));
    w.filter_diameter = static_cast<std::uint16_t>(v.n(110));
    w.filter_top_to_pipe_bottom_distance = static_cast<std::uint16_t>(v.n(20));
    w.max_extension_count = static_cast<std::int8_t>(v.n() % 5 - 1);
  }
  os.wlazy[2].max_extension_count = -1;
  os.base1_distance_from_left = static_cast<std::uint16_t>(v.n(100));
  os.base1_width = static_cast<std::uint16_t>(v.n(100));
  os.base1_height = static_cast<std::uint16_t>(v.n(100));
  os.base2_distance_from_right = static_cast<std::uint16_t>(v.n(100));
  os.base2_width = static_cast<std::uint16_t>(v.n(100));
  os.basement_length = static_cast<std::uint16_t>(v.n(3000));
  os.basement_width = static_cast<std::uint16_t>(v.n(2000));
  os.basement_height = static_cast<std::uint16_t>(v.n(100));
  os.thickness = static_cast<std::uint16_t>(v.n(80));
  os.partition1_left = static_cast<std::uint16_t>(v.n(800));
  os.partition2_left = static_cast<std::uint16_t>(v.n(1600));
  os.adds.kolor = 0x00123456;
  os.adds.material = v.t("beton");
  os.adds.data = "2024-05-17";
  os.partition1_height = static_cast<std::int16_t>(-v.n(100));
  os.partition2_height = static_cast<std::int16_t>(v.n(900));
  o.osadniki.push_back(os);
}

}  // namespace

void wypelnij_projekt(Program& p) {
  Wartosci v;
  prof_kreator(p, 0, "x", true, false);
  prof_kreator(p, 1, "pusty", true, false);
  odcinek& o0 = p.odcinki.at(0);
  o0.idp = 3;
  o0.nazwa = v.t("Kanał");
  wypelnij_profil(p, o0, v, 4);
  odcinek& o1 = p.odcinki.at(1);
  o1.idp = 7;
  o1.nazwa = v.t("Wodociąg");
  wypelnij_profil(p, o1, v, 3);
  o1.networktype = u'w';
  // The tanks hang from nodes that hold a tank: the save drops any other.
  o0.wezly[1].obiekt = "osadnik";
  o1.wezly[1].obiekt = "osadnik";
  // A profile without nodes keeps its lists.
  odcinek& o2 = p.odcinki.at(2);
  o2.idp = 9;
  o2.networktype = u'd';
  o2.kolizje.push_back(o0.kolizje.front());
  o2.kolizje.back().wezel_id = 0;

  projekt& bp = p.biezacy_projekt;
  bp.profil_glowny = 1;
  for (int j = 0; j < 2; ++j) {
    mat_studzienka s;
    s.adds.id_wezla = static_cast<std::uint16_t>(v.n());
    s.main.nazwa = v.t("Studnia");
    s.adds.opis = v.t("opis");
    s.adds.producent = v.t("producent");
    s.adds.indeks = v.t("indeks");
    s.height_all = static_cast<std::uint16_t>(v.n(2000));
    s.height_bottom2inlet = static_cast<std::int16_t>(-v.n(10));
    s.height_ordinate = -v.n(100000);
    s.diameter = static_cast<std::uint16_t>(v.n(1000));
    s.cover_diameter = static_cast<std::uint16_t>(v.n(600));
    s.cover_distance_from_border = static_cast<std::int16_t>(-v.n(5));
    s.cover_height = static_cast<std::uint16_t>(v.n(100));
    s.cone_height = static_cast<std::uint16_t>(v.n(500));
    s.extension_height = static_cast<std::int16_t>(v.n(250));
    s.max_extension_count = static_cast<std::int8_t>(j == 0 ? -1 : 3);
    s.fittings = "12;14;";
    s.inlets = "3|10\x1e" "7|12\x1e";
    s.height_above_terrain = static_cast<std::int16_t>(-v.n(20));
    s.kind = j == 0 ? u'b' : u'p';
    s.adds.wezly = v.t("S1, S2");
    s.thickness = static_cast<std::uint16_t>(v.n(1000));
    s.anchor2ground = 1;
    s.without_bottom = static_cast<std::uint8_t>(j);
    s.drop = static_cast<std::uint8_t>(1 - j);
    s.adds.kolor = 0x00ABCDEF;
    s.adds.material = v.t("beton");
    s.adds.data = "2023-11-02";
    s.extra_inflow = "45,5";
    s.bottom_thickness = static_cast<std::uint16_t>(v.n(1500));
    s.filter_diameter = static_cast<std::uint16_t>(v.n(200));
    s.filter_top_to_pipe_bottom_distance = static_cast<std::uint16_t>(v.n(30));
    s.fittings_raise = static_cast<std::int16_t>(-v.n(40));
    s.drop_corr_y = static_cast<std::int16_t>(-v.n(15));
    s.drop_diameter = static_cast<std::uint16_t>(v.n(160));
    bp.studzienki_projektu.push_back(s);
  }
  for (int j = 0; j < 2; ++j) {
    mat_rura_typosz t;
    t.main.nazwa = v.t("PE100");
    t.main.kod = v.n(40);
    t.adds.typ = "pipe";
    t.adds.opis = v.t("opis");
    t.adds.producent = v.t("producent");
    t.adds.indeks = v.t("indeks");
    t.adds.kolor = j == 0 ? 0x000000FF : 0x00C0FFEE;
    t.adds.material = v.t("PE");
    t.adds.data = "2022-01-31";
    t.srednice = {"90", "110", "160"};
    t.grubosci = {"5,4", "6,6", "9,5"};
    t.indeksy = {"A|B", "C", ""};
    t.dlugosci = {"6000|12000", "12000", "12000"};
    t.klasa = v.t("SDR 17");
    t.sdr = "17";
    t.sn = "8";
    t.pn = "10";
    t.mop = "1,0";
    t.roughness = "0,01";
    t.medium = "w";
    bp.typoszeregi.push_back(t);
  }
  for (std::size_t i = 0; i < 17; ++i) pole(bp.dane, i) = v.t("pole");
  kadra_projektu kadra;
  kadra[0] = {"Jan Kowalski", "projektant", "upr. 12/98", "sanitarna"};
  kadra[2] = {"Zofia Nowak", "sprawdzająca", "", "wodociągi"};
  p.tdane->ustaw_kadre(kadra);
  pole_metryki pole1;
  pole1.numer = 1;
  pole1.left = 10;
  pole1.top = 20;
  pole1.width = 150;
  pole1.linie = {"Inwestor:", "Gmina Zielona Łąka"};
  p.Form1->ts_InfoTable.metryka.dodaj(pole1);
}

void porownaj_projekty(const Program& a, const Program& b) {
  ASSERT_EQ(a.odcinki.size(), b.odcinki.size());
  for (std::size_t i = 0; i < a.odcinki.size(); ++i) {
    SCOPED_TRACE("profile " + std::to_string(i));
    const odcinek& x = a.odcinki[i];
    const odcinek& y = b.odcinki[i];
#define ZEN_POLE(f) EXPECT_EQ(x.f, y.f) << #f
    ZEN_POLE(idp); ZEN_POLE(nazwa); ZEN_POLE(rownol); ZEN_POLE(rysuj); ZEN_POLE(poziom); ZEN_POLE(poziom_wart);
    ZEN_POLE(pskala); ZEN_POLE(pskalax); ZEN_POLE(pl2r); ZEN_POLE(pl2r_wart); ZEN_POLE(rzedna); ZEN_POLE(stala);
    ZEN_POLE(stala_odleglosci); ZEN_POLE(networktype); ZEN_POLE(main_typosz_id); ZEN_POLE(startX);
    ZEN_POLE(startY); ZEN_POLE(startAngle); ZEN_POLE(domysl_typ_kresk);
#undef ZEN_POLE
    ASSERT_EQ(x.wezly.size(), y.wezly.size());
    for (std::size_t j = 0; j < x.wezly.size(); ++j) {
      const wezel& m = x.wezly[j];
      const wezel& n = y.wezly[j];
#define ZEN_POLE(f) EXPECT_EQ(m.f, n.f) << "node " << j << " " #f
      ZEN_POLE(id); ZEN_POLE(ter); ZEN_POLE(dno); ZEN_POLE(zag); ZEN_POLE(dlug); ZEN_POLE(spad); ZEN_POLE(mat);
      ZEN_POLE(fi); ZEN_POLE(odl); ZEN_POLE(flow); ZEN_POLE(sflow); ZEN_POLE(scale); ZEN_POLE(obiekt);
      ZEN_POLE(kom); ZEN_POLE(wez); ZEN_POLE(lin); ZEN_POLE(lin2); ZEN_POLE(kat); ZEN_POLE(wsplx); ZEN_POLE(wsply);
      ZEN_POLE(szer); ZEN_POLE(terp); ZEN_POLE(var); ZEN_POLE(var2); ZEN_POLE(tidx); ZEN_POLE(rad); ZEN_POLE(rad_h);
#undef ZEN_POLE
    }
#define ZEN_LISTA(lista, ...)                                                              \
  do {                                                                                     \
    ASSERT_EQ(x.lista.size(), y.lista.size()) << #lista;                                   \
    for (std::size_t j = 0; j < x.lista.size(); ++j) {                                     \
      const auto& m = x.lista[j];                                                          \
      const auto& n = y.lista[j];                                                          \
      for (bool rowne : {__VA_ARGS__}) EXPECT_TRUE(rowne) << #lista " entry " << j;        \
    }                                                                                      \
  } while (false)
    ZEN_LISTA(kolizje, m.wezel_id == n.wezel_id, m.odleglosc == n.odleglosc, m.medium == n.medium,
              m.opis == n.opis, m.rzedna_dna == n.rzedna_dna, m.srednica == n.srednica,
              m.odl_wezla == n.odl_wezla, m.szerokosc == n.szerokosc, m.projektowana == n.projektowana,
              m.do_usuniecia == n.do_usuniecia, m.profil_pol == n.profil_pol, m.wezel_pol == n.wezel_pol,
              m.odl_pol == n.odl_pol, m.wysokosc == n.wysokosc, m.automatyczna == n.automatyczna,
              m.kat == n.kat);
    ZEN_LISTA(oslonowe, m.wezel_id == n.wezel_id, m.odleglosc == n.odleglosc, m.srednica == n.srednica,
              m.dlugosc == n.dlugosc, m.material == n.material, m.opis == n.opis, m.odl_wezla == n.odl_wezla,
              m.typ == n.typ);
    ZEN_LISTA(przekroje, m.wezel_id == n.wezel_id, m.odleglosc == n.odleglosc, m.nazwa == n.nazwa,
              m.odl_wezla == n.odl_wezla, m.warstwy_nazwy == n.warstwy_nazwy,
              m.warstwy_symbole == n.warstwy_symbole, m.warstwy_wartosci == n.warstwy_wartosci,
              m.rzedna_wykopu == n.rzedna_wykopu);
    ZEN_LISTA(opisy_terenu, m.wezel_id == n.wezel_id, m.odleglosc == n.odleglosc, m.odl_wezla == n.odl_wezla,
              m.dlugosc == n.dlugosc, m.opis == n.opis, m.skrot == n.skrot, m.kreskowanie == n.kreskowanie);
    ZEN_LISTA(granice, m.wezel_id == n.wezel_id, m.odleglosc == n.odleglosc, m.odl_wezla == n.odl_wezla,
              m.opis_lewy == n.opis_lewy, m.opis_prawy == n.opis_prawy, m.automatyczna == n.automatyczna,
              m.kat == n.kat);
    ZEN_LISTA(rzedne, m.wezel_id == n.wezel_id, m.odleglosc == n.odleglosc, m.odl_wezla == n.odl_wezla,
              m.para == n.para, m.linia == n.linia, m.opis == n.opis);
    ZEN_LISTA(osadniki, m.adds.id_wezla == n.adds.id_wezla, m.main.nazwa == n.main.nazwa,
              m.adds.opis == n.adds.opis, m.adds.producent == n.adds.producent, m.adds.indeks == n.adds.indeks,
              m.volume == n.volume, m.length == n.length, m.width == n.width, m.height == n.height,
              m.height_inlet_bottom == n.height_inlet_bottom, m.height_outlet_bottom == n.height_outlet_bottom,
              m.inlet_diameter == n.inlet_diameter, m.r_top == n.r_top, m.r_bottom == n.r_bottom,
              m.base1_distance_from_left == n.base1_distance_from_left, m.base1_width == n.base1_width,
              m.base1_height == n.base1_height, m.base2_distance_from_right == n.base2_distance_from_right,
              m.base2_width == n.base2_width, m.basement_length == n.basement_length,
              m.basement_width == n.basement_width, m.basement_height == n.basement_height,
              m.thickness == n.thickness, m.partition1_left == n.partition1_left,
              m.partition2_left == n.partition2_left, m.adds.kolor == n.adds.kolor,
              m.adds.material == n.adds.material, m.adds.data == n.adds.data,
              m.partition1_height == n.partition1_height, m.partition2_height == n.partition2_height);
#undef ZEN_LISTA
    for (std::size_t j = 0; j < x.osadniki.size() && j < y.osadniki.size(); ++j)
      for (std::size_t c = 0; c < 3; ++c) {
        const mat_osadnik_wlaz& m = x.osadniki[j].wlazy[c];
        const mat_osadnik_wlaz& n = y.osadniki[j].wlazy[c];
        SCOPED_TRACE("cover " + std::to_string(c + 1));
        EXPECT_EQ(m.width, n.width);
        EXPECT_EQ(m.length, n.length);
        EXPECT_EQ(m.distance_from_left, n.distance_from_left);
        EXPECT_EQ(m.extension_height, n.extension_height);
        EXPECT_EQ(m.height, n.height);
        EXPECT_EQ(m.filter_diameter, n.filter_diameter);
        EXPECT_EQ(m.filter_top_to_pipe_bottom_distance, n.filter_top_to_pipe_bottom_distance);
        EXPECT_EQ(m.max_extension_count, n.max_extension_count);
      }
  }
  const projekt& pa = a.biezacy_projekt;
  const projekt& pb = b.biezacy_projekt;
  EXPECT_EQ(pa.profil_glowny, pb.profil_glowny);
  ASSERT_EQ(pa.studzienki_projektu.size(), pb.studzienki_projektu.size());
  for (std::size_t j = 0; j < pa.studzienki_projektu.size(); ++j) {
    const mat_studzienka& m = pa.studzienki_projektu[j];
    const mat_studzienka& n = pb.studzienki_projektu[j];
#define ZEN_POLE(f) EXPECT_EQ(m.f, n.f) << "manhole " << j << " " #f
    ZEN_POLE(adds.id_wezla); ZEN_POLE(main.nazwa); ZEN_POLE(adds.opis); ZEN_POLE(adds.producent);
    ZEN_POLE(adds.indeks); ZEN_POLE(height_all); ZEN_POLE(height_bottom2inlet); ZEN_POLE(height_ordinate);
    ZEN_POLE(diameter); ZEN_POLE(cover_diameter); ZEN_POLE(cover_distance_from_border); ZEN_POLE(cover_height);
    ZEN_POLE(cone_height); ZEN_POLE(extension_height); ZEN_POLE(max_extension_count); ZEN_POLE(fittings);
    ZEN_POLE(inlets); ZEN_POLE(height_above_terrain); ZEN_POLE(kind); ZEN_POLE(adds.wezly); ZEN_POLE(thickness);
    ZEN_POLE(anchor2ground); ZEN_POLE(without_bottom); ZEN_POLE(drop); ZEN_POLE(adds.kolor);
    ZEN_POLE(adds.material); ZEN_POLE(adds.data); ZEN_POLE(extra_inflow); ZEN_POLE(bottom_thickness);
    ZEN_POLE(filter_diameter); ZEN_POLE(filter_top_to_pipe_bottom_distance); ZEN_POLE(fittings_raise);
    ZEN_POLE(drop_corr_y); ZEN_POLE(drop_diameter);
#undef ZEN_POLE
  }
  ASSERT_EQ(pa.typoszeregi.size(), pb.typoszeregi.size());
  for (std::size_t j = 0; j < pa.typoszeregi.size(); ++j) {
    const mat_rura_typosz& m = pa.typoszeregi[j];
    const mat_rura_typosz& n = pb.typoszeregi[j];
#define ZEN_POLE(f) EXPECT_EQ(m.f, n.f) << "pipe system " << j << " " #f
    ZEN_POLE(main.nazwa); ZEN_POLE(main.kod); ZEN_POLE(adds.typ); ZEN_POLE(adds.opis); ZEN_POLE(adds.producent);
    ZEN_POLE(adds.indeks); ZEN_POLE(adds.kolor); ZEN_POLE(adds.material); ZEN_POLE(adds.data); ZEN_POLE(srednice);
    ZEN_POLE(grubosci); ZEN_POLE(indeksy); ZEN_POLE(dlugosci); ZEN_POLE(klasa); ZEN_POLE(sdr); ZEN_POLE(sn);
    ZEN_POLE(pn); ZEN_POLE(mop); ZEN_POLE(roughness); ZEN_POLE(medium);
#undef ZEN_POLE
  }
  for (std::size_t i = 0; i < 17; ++i) EXPECT_EQ(pole(pa.dane, i), pole(pb.dane, i)) << "description " << i;
  EXPECT_EQ(a.tdane->kadra(), b.tdane->kadra());
  EXPECT_EQ(a.Form1->ts_InfoTable.metryka.pola(), b.Form1->ts_InfoTable.metryka.pola());
}

}  // namespace zen::test
