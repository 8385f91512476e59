#include "model/object_parameter.h"

#include "model/cell_codec.h"
#include "model/number_forms.h"
#include "model/project_context.h"

namespace zen {

double parametr_obiektu(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez, int idx, int level) {
  if (idx < 0 || idx > 127) return 0;
  const auto i = static_cast<std::int8_t>(idx);
  const auto poziom = static_cast<std::uint8_t>(level);
  if (const auto v = parse_real(wyciag_var(program, i, tab, wez, false, poziom))) return *v;
  // Level 0 reads no list: the kind's default alone.
  return parse_real(wyciag_var(program, i, tab, wez, false, 0)).value_or(0);
}

}  // namespace zen
