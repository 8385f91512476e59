// The tank catalogue read from its ini text: every field the drawings read,
// held at each field's range, and a name it lacks leaving the record alone.
#include "model/tank_catalogue.h"

#include <gtest/gtest.h>

namespace zen::model_tank_catalogue_test {
namespace {

TEST(KatalogOsadnikow, GivesEveryDimensionCoverAndPartitionAndKeepsTheRecordsOwnPart) {
  // Cover 2 is left out on purpose, covers 1 and 3 give only some of their keys, and r_bottom and
  // cover3_rings lie beyond what their fields can hold.
  const KatalogOsadnikowIni k = KatalogOsadnikowIni::z_tekstu(
      "[format]\nutf=1\n[Septic 1]\nlength=2000\nwidth=1000\nheight=1600\ninlet=1200\noutlet=-50\n"
      "inlet_diameter=160\nvolume=2500\nthickness=501\nr_top_left=100\nr_top_right=200\nr_bottom=70000\n"
      "partition1=500\npartition1_height=-400\npartition2=1500\npartition2_height=600\n"
      "base1_width=300\nbase1_left=100\nbase2_width=400\nbase2_right=50\nbase_height=150\n"
      "basement_width=1400\nbasement_length=2400\nbasement_height=200\ncode=101\n"
      "cover1_width=600\ncover1_left=200\ncover1_height=100\ncover1_filter=400\ncover1_ring=250\ncover1_rings=-1\n"
      "cover3_width=800\ncover3_length=500\ncover3_rings=300\n");
  // Names are listed in lower case, and [format] does not count as a tank.
  EXPECT_EQ(k.nazwy(), std::vector<std::string>{"septic 1"});
  mat_osadnik r;
  // The name, the node id and the next file belong to the record; they are filled beforehand so
  // that a fill which overwrote them would show below.
  r.main.nazwa = "mój";
  r.adds.id_wezla = 7;
  r.file_next = "nastepny.zeo";
  r.wlazy[1].width = 999;  // a cover the catalogue does not give is cleared
  // The look-up ignores case.
  ASSERT_TRUE(k.osadnik_dane(r, "SEPTIC 1"));
  EXPECT_EQ(r.length, 2000);
  EXPECT_EQ(r.width, 1000);
  EXPECT_EQ(r.height, 1600);
  EXPECT_EQ(r.height_inlet_bottom, 1200);
  EXPECT_EQ(r.height_outlet_bottom, -50);
  EXPECT_EQ(r.inlet_diameter, 160);
  EXPECT_EQ(r.volume, 2500);
  EXPECT_EQ(r.thickness, 501);
  EXPECT_EQ(r.r_top, (std::array<std::int32_t, 2>{100, 200}));
  // 70000 stops at 65535; plain 16-bit wrapping would have given 4464.
  EXPECT_EQ(r.r_bottom, 65535);  // held at its range
  EXPECT_EQ(r.partition1_left, 500);
  EXPECT_EQ(r.partition1_height, -400);
  EXPECT_EQ(r.partition2_left, 1500);
  EXPECT_EQ(r.partition2_height, 600);
  EXPECT_EQ(r.base1_width, 300);
  EXPECT_EQ(r.base1_distance_from_left, 100);
  EXPECT_EQ(r.base2_width, 400);
  EXPECT_EQ(r.base2_distance_from_right, 50);
  EXPECT_EQ(r.base1_height, 150);
  EXPECT_EQ(r.basement_width, 1400);
  EXPECT_EQ(r.basement_length, 2400);
  EXPECT_EQ(r.basement_height, 200);
  EXPECT_EQ(r.catalogue_code, 101);
  // A key the section lacks reads as 0, while the ring count of -1 is kept, so that field must
  // stay signed.
  EXPECT_EQ(r.wlazy[0], (mat_osadnik_wlaz{600, 0, 200, 250, 100, 400, 0, -1}));
  EXPECT_EQ(r.wlazy[1], mat_osadnik_wlaz{});
  // 300 rings stop at 127, the top of a signed byte; wrapping would have given 44.
  EXPECT_EQ(r.wlazy[2], (mat_osadnik_wlaz{800, 500, 0, 0, 0, 0, 0, 127}));
  EXPECT_EQ(r.main.nazwa, "mój");
  EXPECT_EQ(r.adds.id_wezla, 7);
  EXPECT_EQ(r.file_next, "nastepny.zeo");

  // For an unknown name the result is false and the width set beforehand survives, so a caller may
  // go on using its record.
  mat_osadnik nic;
  nic.width = 5;
  EXPECT_FALSE(k.osadnik_dane(nic, "septic 2"));
  EXPECT_EQ(nic.width, 5);
}

}  // namespace
}  // namespace zen::model_tank_catalogue_test
