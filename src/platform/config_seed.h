#pragma once
// Making the user's configuration folder from the shipped starter data.
#include <string>
#include <string_view>

namespace zen::platform {

// The file a configuration folder holds once its seeding has completed.
inline constexpr std::string_view kSeededMarker = ".seeded";

// Seeds the configuration folder `to` from the shipped `from`, all or
// nothing: a folder that does not exist is filled beside its place and
// renamed into it whole (nothing is left when `from` is missing or a copy
// fails); an existing one that never completed its seeding gets what it
// misses, each file whole or not at all. A folder that completed it is left
// as it is, so files the user removed later stay removed. True when `to` is
// complete afterwards.
bool seed_configuration_folder(const std::string& from, const std::string& to);

}  // namespace zen::platform
