// Fuzzes the DXF reader: nothing may crash or hang, every text it hands on is
// well-formed UTF-8, its counts agree with themselves, and the drawing it
// makes can be measured (which walks every block reference).
#include "drawing/dxf_reader.h"
#include "model/encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// The routes the reader hands on: layer names are UTF-8, a LINE has two
// points, an LWPOLYLINE's vertices lie in its plane.
class Trasy final : public zen::DXF_route_sink {
public:
  void layer_entry(const std::string& name) override { check(zen::is_valid_utf8(name)); }
  void line(const std::string& layer, const zen::Point3D&, const zen::Point3D&) override {
    check(zen::is_valid_utf8(layer));
  }
  void polyline(const std::string& layer, const std::vector<zen::Point3D>& points, bool lightweight) override {
    check(zen::is_valid_utf8(layer));
    if (lightweight)
      for (const zen::Point3D& p : points) check(p.z == 0);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zen::DXF_Reader reader(std::string_view(reinterpret_cast<const char*>(data), size));
  Trasy trasy;
  reader.set_route_sink(&trasy);
  reader.set_collect_texts(true);
  const bool ended = reader.read_file();
  const zen::DXF_read_report& report = reader.report();
  check(ended == !report.stopped);
  check(!report.stopped || !report.complete);
  std::int64_t by_kind = 0, by_layer = 0;
  for (const auto& [kind, n] : report.records_by_kind) by_kind += n;
  for (const auto& [layer, n] : report.records_by_layer) {
    check(zen::is_valid_utf8(layer));
    by_layer += n;
  }
  check(by_kind == report.entity_records && by_layer == report.entity_records);
  for (const std::string& t : report.texts) check(zen::is_valid_utf8(t));

  zen::DXF_Object drawing("fuzz");
  drawing.layer_lists = reader.release_control_of_layers();
  zen::Point3D emax, emin;
  drawing.max_min_extents(emax, emin);
  for (const auto& layer : drawing.layer_lists) {
    check(zen::is_valid_utf8(layer->layer_name));
    for (const auto& list : layer->entity_lists) (void)list->paint_bounds();
  }
  return 0;
}
