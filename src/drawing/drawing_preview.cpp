#include "drawing/drawing_preview.h"

#include "drawing/dxf_reader.h"
#include "drawing/dxf_writer.h"
#include "drawing/print_math.h"
#include "platform/worker_pool.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

double unit_factor(int jednostka) { return std::pow(10.0, std::clamp(jednostka, 0, 6)); }

}  // namespace

int page_count(double span, double page_mm, const PageFrameSettings& s) {
  if (!(s.e_mm > 0)) return 0;
  const auto n = liczba_kartek(unit_factor(s.jednostka) * span, s.e_jedn * page_mm / s.e_mm);
  return n ? static_cast<int>(std::min<long long>(*n, max_kartek)) : 0;
}

void DrawingPreview::reset_extents() {
  emax = {-1e10, -1e10, -1e10};
  emin = {1e15, 1e15, 1e15};
}

bool DrawingPreview::wgraj_rysunek(const std::string& path, bool available,
                                   const std::optional<PageFrameSettings>& frames, platform::Messages* messages) {
  // The outline and the selection point into the drawing: empty them first.
  Files_listbox.clear();
  selection.entity_lists.clear();
  // The old drawing is freed once the new one is read: freed meanwhile, its
  // memory would be handed back to the heaps the read takes its own from.
  std::unique_ptr<DXF_Object> stary = std::move(DXF_main);
  database_loaded = false;
  reset_extents();
  if (!available) {
    zwolnij_w_tle(std::move(stary));
    return false;
  }
  // A drawing freed before this one was made gives its memory back first:
  // the read takes it again, so the process does not grow edit after edit.
  if (zwalnianie_.valid()) zwalnianie_.wait();
  if (zapisywany_ && sciezka_zapisywanego_ == path)
    DXF_main = std::move(zapisywany_);
  else
    DXF_main = create_from_file(path, messages);
  zapisywany_.reset();
  zwolnij_w_tle(std::move(stary));
  database_loaded = true;
  // The extents, and the lists' paint bounds for the first paint on the way.
  DXF_main->max_min_extents_and_bounds(emax, emin, std::clamp(WorkerPool::hardware_threads(), 1u, 4u));
  if (emax.x != -1e10 && emin.x != 1e15 && frames) nanies_kontury(*frames);
  refresh_listbox(true);
  return true;
}

std::unique_ptr<DXF_StreamRead> DrawingPreview::czytaj_w_trakcie() {
  zapisywany_.reset();
  // The entities are read as they are written: into the memory the drawing
  // freed last gave back.
  if (zwalnianie_.valid()) zwalnianie_.wait();
  return std::make_unique<DXF_StreamRead>(bufor_odczytu_);
}

void DrawingPreview::czytaj_zapisywany(const std::string& path, std::span<const std::string_view> pieces,
                                       DXF_StreamRead* strumien) {
  zapisywany_.reset();
  // As a read of the file: into the memory the drawing freed last gave back.
  if (zwalnianie_.valid()) zwalnianie_.wait();
  zapisywany_ = strumien ? strumien->finish(path, pieces, DXF_Writer::czesci_przed_encjami, komunikaty_odczytu_)
                         : create_from_pieces(path, pieces, komunikaty_odczytu_, &bufor_odczytu_);
  czytany_w_trakcie_ = strumien && strumien->streamed();
  sciezka_zapisywanego_ = path;
}

void DrawingPreview::porzuc_zapisywany() {
  czyta_przy_zapisie_ = false;
  komunikaty_odczytu_ = nullptr;
  zwolnij_w_tle(std::move(zapisywany_));
  sciezka_zapisywanego_.clear();
}

void DrawingPreview::zwolnij_przed_odczytem() {
  Files_listbox.clear();
  selection.entity_lists.clear();
  database_loaded = false;
  reset_extents();
  zwolnij_w_tle(std::move(DXF_main));
}

void DrawingPreview::zwolnij_w_tle(std::unique_ptr<DXF_Object> rysunek) {
  if (!rysunek) return;
  if (zwalnianie_.valid()) zwalnianie_.wait();
  // Freed on a pool thread; with none to be had, here and now.
  zwalnianie_ = WorkerPool::shared().later(
      [r = std::shared_ptr<DXF_Object>(std::move(rysunek))]() mutable { r.reset(); });
}

void DrawingPreview::refresh_listbox(bool SelectAll) {
  Files_listbox.clear();
  if (DXF_main && DXF_main->num_layers() > 0) {
    for (auto& line : DXF_main->copy_to_strings())
      Files_listbox.push_back({line.text, line.layer, line.list, SelectAll});
  } else {
    DXF_main.reset();
  }
  update_selection();
}

void DrawingPreview::update_selection() {
  selection.entity_lists.clear();
  for (auto it = Files_listbox.rbegin(); it != Files_listbox.rend(); ++it) {
    if (!it->selected) continue;
    if (it->list && it->list->list_name != "Block_")
      selection.entity_lists.push_back(it->list);
    else
      it->selected = false;
  }
}

void DrawingPreview::nanies_kontury(const PageFrameSettings& s) {
  if (!DXF_main) return;
  const int cols = page_count(emax.x - emin.x, s.pw, s);
  const int rows = page_count(emax.y - emin.y, s.ph, s);
  const double u = unit_factor(s.jednostka);
  const double k = 100 / u;
  const double x0 = emax.x + 20 / u;
  const double y0 = emin.y;
  // A drawing may come without layer "0": the frames still need a home.
  DXF_Layer* layer0 = DXF_main->create_or_find_layer("0");
  const auto add = [&](const Point3D& a, const Point3D& b) { layer0->add_entity_to_layer(std::make_unique<Line_>(a, b, 9)); };
  for (int i = 0; i <= cols; ++i) {
    const double x = x0 - i * s.pw * k;
    add({x, y0 + rows * s.ph * k, 0}, {x, y0, 0});
  }
  for (int j = 0; j <= rows; ++j) {
    const double y = y0 + j * s.ph * k;
    add({x0 - cols * s.pw * k, y, 0}, {x0, y, 0});
  }
}

std::vector<const Entity_List*> DrawingPreview::painted_lists() const {
  std::vector<const Entity_List*> out;
  for (const auto& item : Files_listbox)
    if (item.selected && item.list) out.push_back(item.list);
  return out;
}

std::size_t DrawingPreview::model_size() const {
  if (!DXF_main) return 0;
  std::size_t n = 0;
  for (const auto& l : DXF_main->layer_lists) {
    ++n;
    for (const auto& list : l->entity_lists) n += 1 + list->entities.size();
  }
  return n;
}

double schematic_offset(double first) {
  if (!(first > 1e7) || !std::isfinite(first)) return 0;
  // The coordinate written with no decimals, less its last seven digits.
  const double whole = std::round(first);
  return std::floor(whole / 1e7) * 1e7;
}

SchematicShift::SchematicShift(std::vector<odcinek>& profiles, bool scheme) : profiles_(profiles) {
  if (!scheme || profiles.empty() || profiles.front().wezly.empty()) return;
  dx_ = schematic_offset(profiles.front().wezly.front().wsplx);
  dy_ = schematic_offset(profiles.front().wezly.front().wsply);
  if (dx_ == 0 && dy_ == 0) return;
  saved_.reserve(profiles.size());
  for (auto& p : profiles) {
    auto& saved = saved_.emplace_back();
    saved.reserve(p.wezly.size());
    for (auto& w : p.wezly) {
      saved.emplace_back(w.wsplx, w.wsply);
      w.wsplx -= dx_;
      w.wsply -= dy_;
    }
  }
  shifted_ = true;
}

SchematicShift::~SchematicShift() {
  if (!shifted_) return;
  // Back to the saved values, not by adding the shift again: the sum need not
  // give the same double. Profiles or nodes added meanwhile keep theirs.
  for (std::size_t i = 0; i < saved_.size() && i < profiles_.size(); ++i)
    for (std::size_t j = 0; j < saved_[i].size() && j < profiles_[i].wezly.size(); ++j) {
      profiles_[i].wezly[j].wsplx = saved_[i][j].first;
      profiles_[i].wezly[j].wsply = saved_[i][j].second;
    }
}

bool PreviewKindState::clicked(const std::string& button, PreviewKind kind) {
  CR = static_cast<std::uint8_t>(kind);
  if (button.empty() || button == last_button) return false;
  last_button = button;
  return true;
}

bool preview_zoom_in(Zoom_view& v, int jednostka) {
  if (v.current_params.xscale / unit_factor(jednostka) < 1000) {
    v.Zoom(1 / v.zoom_factor);
    return false;
  }
  return true;
}

bool preview_zoom_out(Zoom_view& v, int jednostka) {
  if (v.current_params.xscale / unit_factor(jednostka) > 1e-5) {
    v.Zoom(v.zoom_factor);
    return false;
  }
  return true;
}

std::string preview_coordinates_text(const Point2D& p, char separator) {
  const auto one = [separator](double v) {
    // Fixed with three decimals while the integer part has at most 8 digits.
    return std::fabs(v) < 1e8 ? format_fixed(v, 3, separator) : format_general(v, 8, separator);
  };
  return " x: " + one(p.x) + "\r y: " + one(p.y);
}

}  // namespace zen
