// Fuzzes the DXF reader: nothing may crash or hang, every text it hands on is
// well-formed UTF-8, its counts agree with themselves, the drawing it makes
// can be measured (which walks every block reference), and ENTITIES read in
// parts at once gives what the read in one part gives, its extents and bounds
// measured as it was read included.
#include "drawing/dxf_reader.h"
#include "model/encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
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

// Everything a read without a route sink makes and says, read in `pieces`
// parts from any size on (1: in one part).
std::string read_in(std::string_view bytes, std::size_t pieces) {
  zen::DXF_Reader reader(bytes);
  reader.set_parallel(pieces, 0);
  std::ostringstream out;
  out << reader.read_file();
  const zen::DXF_read_report& report = reader.report();
  out << report.complete << report.stopped << report.entity_records << "\n";
  for (const auto& m : report.messages) out << m.text << "@" << m.line << m.error << "\n";
  for (const auto& [kind, n] : report.records_by_kind) out << kind << n << "\n";
  for (const auto& [layer, n] : report.records_by_layer) out << layer << n << "\n";
  const zen::Point3D lo = reader.get_min_extent(), hi = reader.get_max_extent();
  out << lo.x << lo.y << lo.z << hi.x << hi.y << hi.z << "\n";
  zen::DXF_Object drawing;
  drawing.layer_lists = reader.release_control_of_layers();
  for (const auto& layer : drawing.layer_lists) {
    out << "LAYER " << layer->layer_name << layer->line_type << layer->layer_colinx << layer->line_thickness << "\n";
    for (const auto& list : layer->entity_lists) {
      out << "LIST " << list->list_name << list->entities.size() << "\n";
      for (const auto& e : list->entities) {
        zen::StringSink sink;
        try {
          e->write_to_DXF(sink, layer->layer_name);
        } catch (const std::exception& x) {
          out << "not written: " << x.what();
        }
        out << e->class_name() << e->colour << e->colinx << e->line_type_my << e->line_thickness_my << "\n"
            << sink.bytes();
        if (const auto* ins = dynamic_cast<const zen::Insert_*>(e.get()))
          out << (ins->blockptr ? ins->blockptr->name : "-") << (ins->blocklist != nullptr) << "\n";
      }
    }
  }
  // The extents and the lists' bounds, measured as the parts were read or afterwards.
  zen::Point3D max{-1e10, -1e10, -1e10}, min{1e15, 1e15, 1e15};
  drawing.max_min_extents_and_bounds(max, min, 3, 0, 2);
  out << min.x << min.y << min.z << max.x << max.y << max.z << "\n";
  for (const auto& layer : drawing.layer_lists)
    for (const auto& list : layer->entity_lists) {
      const zen::Box3D b = list->paint_bounds();
      out << b.emin.x << b.emin.y << b.emin.z << b.emax.x << b.emax.y << b.emax.z << "\n";
    }
  return out.str();
}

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

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(read_in(bytes, 2 + size % 3) == read_in(bytes, 1));
  return 0;
}
