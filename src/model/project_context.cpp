/*
 * Moves the services in, then reads the program folder from the member, not the moved-from
 * parameter.
 */
#include "model/project_context.h"

#include "platform/folders.h"

#include <utility>

namespace zen {

ProjectContext::ProjectContext(platform::Services services) : platform(std::move(services)) {
  katalog_programu = platform::with_trailing_slash(platform.program_folder);
}

}  // namespace zen
