#include "drawing/print_run.h"

#include "configuration/options_context.h"
#include "drawing/entities.h"
#include "model/language_format.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>

namespace zen {

namespace {

// Passes everything painted on to the page's canvas and notes whether any of
// it falls on the frame: a page whose drawing lies wholly off the frame, or
// shrank to a point, carries nothing of the drawing.
class Obserwator : public Canvas {
public:
  Obserwator(Canvas& c, platform::DeviceRect ramka) : c_(c), ramka_(ramka) {
    set_pen_colour(c.pen_colour());
    set_pen_style(c.pen_style());
    set_pen_width(c.pen_width());
    set_brush_colour(c.brush_colour());
    set_font_height(c.font_height());
    set_font_colour(c.font_colour());
    set_font_escapement(c.font_escapement());
    set_text_align(c.text_align());
  }
  // Whether what fell on the frame spans more than a pixel.
  bool cos_na_stronie() const { return !pusty_ && (xmax_ - xmin_ > 1 || ymax_ - ymin_ > 1); }

  void move_to(DevicePoint p) override {
    c_.move_to(p);
    biezacy_ = p;
  }
  void line_to(DevicePoint p) override {
    przed();
    c_.line_to(p);
    const DevicePoint od = biezacy_;
    biezacy_ = p;
    obejmij(od, p);
  }
  void ellipse(DevicePoint a, DevicePoint b) override {
    przed();
    c_.ellipse(a, b);
    obejmij(a, b);
  }
  void arc(DevicePoint a, DevicePoint b, DevicePoint start, DevicePoint end) override {
    przed();
    c_.arc(a, b, start, end);
    obejmij(a, b);
  }
  void polygon(std::span<const DevicePoint> points) override {
    przed();
    c_.polygon(points);
    wszystkie(points);
  }
  void polyline(std::span<const DevicePoint> points) override {
    przed();
    c_.polyline(points);
    wszystkie(points);
  }
  void text_out(DevicePoint p, std::string_view utf8) override {
    przed();
    c_.text_out(p, utf8);
    if (utf8.empty()) return;
    // Where the text stands, whatever its alignment and direction.
    const std::int64_t h = std::abs(static_cast<std::int64_t>(font_height()));
    const std::int64_t w = std::max<std::int64_t>(h, static_cast<std::int64_t>(std::max(0.0, text_width())));
    obejmij(Punkt{p.x - w, p.y - w}, Punkt{p.x + w, p.y + w});
  }
  void set_pixel(DevicePoint p, std::uint32_t colour) override {
    przed();
    c_.set_pixel(p, colour);
    obejmij(p, p);
  }

protected:
  void pen_changed() override {
    c_.set_pen_colour(pen_colour());
    c_.set_pen_style(pen_style());
    c_.set_pen_width(pen_width());
  }
  void brush_changed() override { c_.set_brush_colour(brush_colour()); }
  void font_changed() override {
    c_.set_font_height(font_height());
    c_.set_font_colour(font_colour());
    c_.set_font_escapement(font_escapement());
    c_.set_text_align(text_align());
  }

private:
  // What the canvas reads without being told of a change.
  void przed() {
    c_.set_text_width(text_width());
    c_.set_by_block_colour(by_block_colour());
  }
  void wszystkie(std::span<const DevicePoint> points) {
    for (std::size_t i = 1; i < points.size(); ++i) obejmij(points[i - 1], points[i]);
    if (points.size() == 1) obejmij(points[0], points[0]);
  }
  // The box of a and b, cut to the frame, joins what is on the page.
  void obejmij(DevicePoint a, DevicePoint b) { obejmij(Punkt{a.x, a.y}, Punkt{b.x, b.y}); }
  struct Punkt {
    std::int64_t x, y;
  };
  void obejmij(Punkt a, Punkt b) {
    const std::int64_t x0 = std::max<std::int64_t>(std::min(a.x, b.x), ramka_.left);
    const std::int64_t x1 = std::min<std::int64_t>(std::max(a.x, b.x), ramka_.right);
    const std::int64_t y0 = std::max<std::int64_t>(std::min(a.y, b.y), ramka_.top);
    const std::int64_t y1 = std::min<std::int64_t>(std::max(a.y, b.y), ramka_.bottom);
    if (x0 > x1 || y0 > y1) return;
    if (pusty_) {
      xmin_ = x0, xmax_ = x1, ymin_ = y0, ymax_ = y1;
      pusty_ = false;
      return;
    }
    xmin_ = std::min(xmin_, x0), xmax_ = std::max(xmax_, x1);
    ymin_ = std::min(ymin_, y0), ymax_ = std::max(ymax_, y1);
  }

  Canvas& c_;
  platform::DeviceRect ramka_;
  DevicePoint biezacy_{};
  bool pusty_ = true;
  std::int64_t xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0;
};

// One page: what every band of it paints.
struct Strona {
  const Ttustawienia_wydruku& d;
  const DrawingPreview& rysunek;
  platform::DeviceRect G;
  int q = 0;
  Drukarka drukarka;

  void maluj(Canvas& c, platform::PrintJob& job, int y0) {
    drukarka.y0 = y0;
    const auto przesun = [y0](DevicePoint p) { return DevicePoint{p.x, p.y - y0}; };
    c.set_pen_width(1);
    c.set_pen_colour(0);
    c.set_pen_style(PenStyle::solid);
    c.set_brush_colour(std::nullopt);
    if (d.rg_Borders == 0) {
      for (const auto& [a, b] : krzyzyki(G, q)) {
        c.move_to(przesun(a));
        c.line_to(przesun(b));
      }
    } else if (d.rg_Borders == 1) {
      const DevicePoint rog[] = {{G.left, G.top}, {G.right, G.top}, {G.right, G.bottom}, {G.left, G.bottom}};
      c.move_to(przesun(rog[3]));
      for (const DevicePoint& p : rog) c.line_to(przesun(p));
    }
    if (d.rg_PenWidth == 1) c.set_pen_width(d.se_PenWidth);
    job.set_clip(G);
    // Only what falls into the clip of this band is visited.
    const Point2D a = drukarka.screen_to_real({G.left, std::max(G.top, y0)});
    const Point2D b = drukarka.screen_to_real({G.right, G.bottom});
    Box2D region;
    region.include(a.x, a.y);
    region.include(b.x, b.y);
    const double zapas = drukarka.p.xscale > 0 ? 16 / drukarka.p.xscale : 0;
    region = {region.xmin - zapas, region.ymin - zapas, region.xmax + zapas, region.ymax + zapas};
    const coord_convert map = drukarka.mapping();
    Obserwator o(c, {G.left, G.top - y0, G.right, G.bottom - y0});
    for (const Entity_List* l : rysunek.painted_lists()) l->draw_primitives(o, map, std::nullopt, &region);
    zapelniona = zapelniona || o.cos_na_stronie();
  }
  // Whether a band of the page painted has carried something of the drawing.
  bool zapelniona = false;
};

}  // namespace

bool drukuje_do_pliku(const Ttustawienia_wydruku& d, const platform::Printers& drukarki) {
  return d.cb_PrintToFile || drukarki.prints_to_file();
}

bool drukuje_do_bitmap(const Ttustawienia_wydruku& d) { return d.cb_PrintToFile && d.cb_PrintMode == 1; }

std::string plik_strony_rastra(const std::string& plik, int n) {
  if (n <= 1) return plik;
  const std::size_t ukosnik = plik.rfind('/');
  const std::size_t kropka = plik.rfind('.');
  const bool rozszerzenie = kropka != std::string::npos && (ukosnik == std::string::npos || kropka > ukosnik + 1);
  return (rozszerzenie ? plik.substr(0, kropka) : plik) + "_" + std::to_string(n) +
         (rozszerzenie ? plik.substr(kropka) : std::string(".bmp"));
}

std::string komunikat_zapisu(const ProjectState& program, const std::vector<std::string>& pliki) {
  std::string lista;
  for (std::size_t i = 0; i < pliki.size(); ++i) lista += (i ? "\n" : "") + pliki[i];
  return formatuj_jezyk(read_lang_msg(program, "msg_PrintSavedToFile", "Wydruk został zapisany w pliku: %s%s"),
                        {"\n", lista});
}

WynikWydruku drukuj_strony(Ttustawienia_wydruku& d, const DrawingPreview& rysunek, platform::Printers& drukarki,
                           const ZlecenieWydruku& z) {
  WynikWydruku w;
  const OptionsContext& program = d.program();
  const std::string brak_drukarki =
      read_lang_msg(program, "msg_PrinterLack", "Błąd: Brak zainstalowanej drukarki.");
  const auto strona = d.wymiary_strony();
  const auto M = d.marginesy();
  if (!strona || !M || !d.parametry_drukarki) {
    w.blad = brak_drukarki;
    return w;
  }
  const platform::parametry_drukarki& p = *d.parametry_drukarki;
  // The pen width as the dialog was left: with "stała" every line keeps the
  // dialog's pen; the preview's mode comes back after the print.
  struct TrybGrubosci {
    std::uint8_t poprzedni = tryb_grubosci();
    ~TrybGrubosci() { set_tryb_grubosci(poprzedni); }
  } przywroc;
  set_tryb_grubosci(static_cast<std::uint8_t>(d.rg_PenWidth));
  const margines O = d.ofsety();
  const int W = p.page_width();
  const int H = p.page_height();
  if (W <= 0 || H <= 0) {
    w.blad = brak_drukarki;
    return w;
  }
  // The window is widened on a copy: the preview keeps its extents.
  const auto [emin, emax] = poszerzone_granice(rysunek.emin, rysunek.emax, z.jednostka);
  const double s = d.skala().value_or(1);
  const double kx = p.szer_mm / W;
  const double ky = p.wys_mm / H;
  const bool raster = d.cb_PrintMode == 1;

  platform::PageRequest req;
  Strona st{d, rysunek, ramka_G(*M, O, strona->rozmiar, kx, ky), rozmiar_krzyzyka(kx), {}};
  req.width = st.G.left + st.G.right;
  req.height = st.G.top + st.G.bottom;
  req.clip = st.G;
  req.raster = raster;
  req.black_white = raster && d.cb_BlacknWhite;
  req.font = z.czcionka.empty() || z.czcionka.find('.') != std::string::npos ? "Arial" : z.czcionka;
  st.drukarka.rounding = z.rounding;

  std::unique_ptr<platform::PrintJob> wspolny;  // all vector pages of a print to file
  const auto otworz = [&](const std::string& plik) {
    platform::PrintJobRequest r;
    r.title = z.tytul;
    r.copies = std::max(1, d.se_Copies);
    r.file = plik;
    r.file_write_error = read_lang_msg(program, "msg_FileWriteError", "Nie można zapisać pliku: ");
    r.printer_error = read_lang_msg(program, "msg_PrinterWriteError", "Nie można drukować na drukarce: ");
    r.no_printer = brak_drukarki;
    std::string blad;
    auto job = drukarki.begin_job(r, blad);
    if (!job) w.blad = blad.empty() ? read_lang_msg(program, "msg_PrintStartError", "Nie można rozpocząć wydruku.") : blad;
    return job;
  };
  const auto zamknij = [&](std::unique_ptr<platform::PrintJob>& job, const std::string& plik) {
    std::string blad;
    if (!job->finish(blad)) {
      w.blad = blad.empty() ? read_lang_msg(program, "msg_PrintFailed", "Wydruk nie powiódł się.") : blad;
      // A file is written whole at the end through the safe writer, which
      // says why it could not be.
      if (!plik.empty()) w.blad += opis_bledu_zapisu(program.komunikaty_jezyka);
      return false;
    }
    if (!plik.empty()) w.pliki.push_back(plik);
    job.reset();
    return true;
  };
  // Vector pages printed to file, and every page of a printer that writes a
  // file, go into one document: the file chosen, which there must be.
  const bool do_pliku = drukuje_do_pliku(d, drukarki);
  const bool bitmapy = drukuje_do_bitmap(d);
  if (do_pliku && z.plik.empty()) {
    w.blad = read_lang_msg(program, "msg_PrintStartError", "Nie można rozpocząć wydruku.");
    return w;
  }
  const std::string plik_pdf = do_pliku && !bitmapy ? z.plik : std::string();
  const SiatkaStron& g = d.sg_kartki;
  for (int c = 0; c < g.ColCount; ++c)
    for (int r = 0; r < g.RowCount; ++r) {
      if (g.cell(c, r) != "+") continue;
      const OknoRysunku o =
          d.cb_Fit ? okno_dopasowane(emin, emax, s, *M, strona->rozmiar, d.cb_CenterOnPage)
                   : okno_kafla(emin, emax, s, *M, O, p, g.ColCount, g.RowCount, c, r);
      st.drukarka.p = ustaw_skale_drukarki(0, 0, W, o.xmin, o.xmax, o.ymin, o.ymax, H);
      std::unique_ptr<platform::PrintJob> wlasny;
      std::string plik;
      platform::PrintJob* job = nullptr;
      if (!plik_pdf.empty()) {
        if (!wspolny && !(wspolny = otworz(plik_pdf))) return w;
        job = wspolny.get();
      } else {
        if (bitmapy) plik = plik_strony_rastra(z.plik, w.strony + 1);
        if (!(wlasny = otworz(plik))) return w;
        job = wlasny.get();
      }
      st.zapelniona = false;
      if (raster) {
        job->begin_page(req);
        for (const auto& [y, h] : pasy_rastra(req.height))
          if (Canvas* c2 = job->begin_band(y, h)) st.maluj(*c2, *job, y);
      } else if (Canvas* c2 = job->begin_page(req)) {
        st.maluj(*c2, *job, 0);
      }
      job->end_page();
      ++w.strony;
      if (!st.zapelniona) w.puste.push_back(w.strony);
      // A page of a file that carries nothing of the drawing is no print of
      // it: its file is not written, and one already there stays as it was.
      if (wlasny && !plik.empty() && !st.zapelniona) {
        w.niezapisane.push_back(plik);
        wlasny.reset();
      }
      if (wlasny && !zamknij(wlasny, plik)) return w;
      d.zapisz_ustawienia();
    }
  // The pages of one file go into it only when each carries the drawing.
  if (wspolny && !w.puste.empty()) w.niezapisane.push_back(plik_pdf);
  else if (wspolny) zamknij(wspolny, plik_pdf);
  return w;
}

}  // namespace zen
