#pragma once
// The state behind the drawing preview: the drawing read back from the
// preview's DXF file, the outline of its layers and lists with the items
// chosen, the lists painted, the extents, the page frames, the preview kind
// and the zoom rules of the tool bar. The window binds its controls to it;
// nothing here paints.
//
//   DrawingPreview p;
//   if (p.wgraj_rysunek(dir + "rysunek.dxf", true, frames, &messages))
//     view.set_parameters(p.emin.x, p.emax.x, p.emin.y, p.emax.y, 20, 20);
#include "drawing/containers.h"
#include "drawing/dxf_reader.h"
#include "drawing/zoom_view.h"
#include "model/records.h"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zen::platform {
class Messages;
}

namespace zen {

// One line of the hidden outline list box.
struct PreviewListItem {
  std::string text;
  DXF_Layer* layer = nullptr;
  Entity_List* list = nullptr;
  bool selected = false;
};

// What the page frames need from the printer and the print dialog.
struct PageFrameSettings {
  double pw = 0;      // printable page width, mm
  double ph = 0;      // printable page height, mm
  double e_jedn = 1;  // print scale: drawing units ...
  double e_mm = 1;    // ... per this many millimetres
  int jednostka = 0;  // drawing unit: 0 mm .. 6 km
};

// The pages across and down that a span of drawing units takes at the print
// scale, kept between 0 and 255.
int page_count(double span, double page_mm, const PageFrameSettings& s);

class DrawingPreview {
public:
  std::unique_ptr<DXF_Object> DXF_main;
  selection_lists selection;
  Point3D emax{-1e10, -1e10, -1e10};
  Point3D emin{1e15, 1e15, 1e15};
  bool database_loaded = false;
  std::vector<PreviewListItem> Files_listbox;

  // Reads the drawing file into a fresh drawing that replaces the one held, so
  // nothing of an earlier load stays behind. `available` false (the file is
  // held elsewhere) leaves the preview empty and answers false. With frames
  // the page frames are added to layer "0" (made when missing).
  bool wgraj_rysunek(const std::string& path, bool available, const std::optional<PageFrameSettings>& frames,
                     platform::Messages* messages);
  // Rebuilds the outline from the drawing (dropping a drawing with no layers);
  // with SelectAll every item is chosen. Then update_selection.
  void refresh_listbox(bool SelectAll);
  // The chosen entity lists in reverse outline order; the drawing's name,
  // layers and block-definition lists never stay chosen.
  void update_selection();
  // Adds the grid of page frames, anchored 20 mm of paper right of the
  // drawing and running leftwards and upwards.
  void nanies_kontury(const PageFrameSettings& s);
  // The lists to paint, in outline order (layer by layer, list by list).
  std::vector<const Entity_List*> painted_lists() const;

  // While set, the drawing driver reads the drawing it makes for the preview
  // from the bytes it saves, while it saves them (czytaj_zapisywany), and the
  // next wgraj_rysunek of that file takes that drawing instead of reading the
  // same bytes from the file again. Whoever sets it reads the file at once
  // and then clears it (porzuc_zapisywany).
  void czytaj_przy_zapisie(platform::Messages* messages) {
    czyta_przy_zapisie_ = true;
    komunikaty_odczytu_ = messages;
  }
  bool czyta_przy_zapisie() const { return czyta_przy_zapisie_; }
  // A reader that takes the drawing while it is written (see
  // DXF_StreamRead), in the memory the preview reads into; it must outlive
  // the writer it listens to, and be handed to czytaj_zapisywany.
  std::unique_ptr<DXF_StreamRead> czytaj_w_trakcie();
  // The drawing of the bytes `pieces` that are being saved as `path`
  // (DXF_Writer::czesci), from `strumien` when it was read along.
  void czytaj_zapisywany(const std::string& path, std::span<const std::string_view> pieces,
                         DXF_StreamRead* strumien = nullptr);
  // Whether the last drawing read along took its entities as they were written.
  bool czytany_w_trakcie() const { return czytany_w_trakcie_; }
  // Drops the drawing read along (the file was not saved, or it was not
  // taken) and stops reading along.
  void porzuc_zapisywany();

  // How much the held drawing owns: layers, lists and entities.
  std::size_t model_size() const;

  // The drawing shown is about to be replaced by one being made now: it is
  // freed on a pool thread meanwhile, and the next read waits for that, so
  // that it takes the same memory again (the process does not grow edit
  // after edit) and nobody waits for the freeing.
  void zwolnij_przed_odczytem();

private:
  void reset_extents();
  // Frees a drawing no longer shown on a thread of its own, so that the next
  // one is read meanwhile; one at a time, and waited for when the preview goes.
  void zwolnij_w_tle(std::unique_ptr<DXF_Object> rysunek);
  std::future<void> zwalnianie_;
  // The file is read into the same memory drawing after drawing.
  DXF_read_buffer bufor_odczytu_;
  // The drawing read from the bytes saved as `sciezka_zapisywanego_`.
  std::unique_ptr<DXF_Object> zapisywany_;
  std::string sciezka_zapisywanego_;
  bool czyta_przy_zapisie_ = false;
  bool czytany_w_trakcie_ = false;
  platform::Messages* komunikaty_odczytu_ = nullptr;
};

// The plan schematic of a survey in national coordinates: while alive, every
// node's wsplx (and likewise wsply) is lowered by k x 10^7 when the first node
// of the first profile lies beyond 10^7, k being the coordinate's digits
// before its last seven. On leaving, every coordinate gets back the exact
// value it had, whatever happened in between.
class SchematicShift {
public:
  SchematicShift(std::vector<odcinek>& profiles, bool scheme);
  ~SchematicShift();
  SchematicShift(const SchematicShift&) = delete;
  SchematicShift& operator=(const SchematicShift&) = delete;
  bool shifted() const { return shifted_; }
  double dx() const { return dx_; }
  double dy() const { return dy_; }

private:
  std::vector<odcinek>& profiles_;
  std::vector<std::vector<std::pair<double, double>>> saved_;
  bool shifted_ = false;
  double dx_ = 0;
  double dy_ = 0;
};

// The shift for one coordinate: k x 10^7 when it exceeds 10^7, else 0.
double schematic_offset(double first);

// The preview kind buttons.
enum class PreviewKind : std::uint8_t { profile = 1, scheme = 2, cross_section = 3 };

struct PreviewKindState {
  std::uint8_t CR = 1;
  std::string last_button;
  // A click of a kind or hide button named `button` (empty when not a tool
  // button) with `kind` pressed: sets CR and answers whether the whole
  // drawing must be shown (a different button than last time).
  bool clicked(const std::string& button, PreviewKind kind);
  // Another project is open: the button last used is forgotten, so that the
  // next press of any kind button shows the whole drawing.
  void zapomnij() { last_button.clear(); }
};

// The zoom of the tool bar. Each answers true when the whole drawing must be
// shown instead (the limit of the scale reached).
bool preview_zoom_in(Zoom_view& v, int jednostka);
bool preview_zoom_out(Zoom_view& v, int jednostka);

// The pointer's drawing coordinates as the status text shows them.
std::string preview_coordinates_text(const Point2D& p, char separator);

}  // namespace zen
