#include "program/program.h"

#include "program/windows.h"

#include <stdexcept>

namespace zen {

namespace {
Program* current_program = nullptr;
}

Program::Program(platform::Services services) : platform(std::move(services)) {
  katalog_programu = platform::with_trailing_slash(platform.program_folder);
}

Program::~Program() {
  if (current_program == this) current_program = nullptr;
}

void Program::create_windows() {
  auto make = [this](auto& slot) {
    using Window = typename std::remove_reference_t<decltype(slot)>::element_type;
    slot = std::make_unique<Window>(*this);
    slot->set_host(platform.window_host);
    kolejnosc_okien.push_back(slot->class_name());
    slot->FormCreate();
  };
#define ZEN_WINDOW(Class, instance) make(instance);
#include "program/windows_list.inc"
#undef ZEN_WINDOW
}

std::vector<platform::Form*> Program::okna() const {
  std::vector<platform::Form*> all;
#define ZEN_WINDOW(Class, instance) \
  if (instance) all.push_back(instance.get());
#include "program/windows_list.inc"
#undef ZEN_WINDOW
  return all;
}

Program& program() {
  if (current_program == nullptr) throw std::logic_error("no program context");
  return *current_program;
}

bool has_program() { return current_program != nullptr; }

ProgramScope::ProgramScope(Program& p) : previous_(current_program) { current_program = &p; }

ProgramScope::~ProgramScope() { current_program = previous_; }

}  // namespace zen
