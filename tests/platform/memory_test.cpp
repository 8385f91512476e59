#include "platform/memory.h"

#include "model/records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zen {
namespace {

std::uintptr_t adres(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Node lists on either side of the size from which they take large pages:
// each holds what was put in it, through growth, copies and moves, and a
// large one lies on a large page's boundary.
TEST(LargePageAllocator, NodeListsOfEverySizeKeepTheirNodes) {
  const std::size_t prog = platform::kLargeBlock / sizeof(wezel);
  for (const std::size_t n : {std::size_t{1}, prog - 1, prog, prog + 1, 3 * prog + 7}) {
    wezly_profilu wezly(n);
    for (std::size_t i = 0; i < n; ++i) {
      wezly[i].id = static_cast<std::uint16_t>(i);
      wezly[i].wez = "wezel o dlugiej nazwie " + std::to_string(i);
    }
    EXPECT_EQ(adres(wezly.data()) % alignof(wezel), 0u) << n;
    if (n * sizeof(wezel) >= platform::kLargeBlock) {
      EXPECT_EQ(adres(wezly.data()) % platform::kLargePage, 0u) << n;
    }
    const wezly_profilu kopia = wezly;
    wezly_profilu przeniesione = std::move(wezly);
    przeniesione.push_back(kopia.front());
    ASSERT_EQ(przeniesione.size(), n + 1);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(kopia[i].id, i) << n;
      ASSERT_EQ(przeniesione[i].wez, "wezel o dlugiej nazwie " + std::to_string(i)) << n;
    }
    EXPECT_EQ(przeniesione.back().wez, kopia.front().wez);
  }
  // Grown one node at a time across the boundary and shrunk back.
  wezly_profilu rosnace;
  for (std::size_t i = 0; i < 2 * prog; ++i) rosnace.push_back(wezel{});
  rosnace.resize(3);
  rosnace.shrink_to_fit();
  EXPECT_EQ(rosnace.size(), 3u);
}

}  // namespace
}  // namespace zen
