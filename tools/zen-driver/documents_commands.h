#pragma once
// The driver's document commands: "expand" and "words".
#include <optional>
#include <string>
#include <vector>

namespace zen::driver {

// Their lines of the usage text.
extern const char* const documents_usage;

// Runs a document command: its exit code, -1 for wrong arguments; nothing when
// the command is not one of them.
std::optional<int> documents_command(const std::string& command, const std::vector<std::string>& args);

}  // namespace zen::driver
