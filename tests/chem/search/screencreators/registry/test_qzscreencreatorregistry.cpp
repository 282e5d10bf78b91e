// The screen-type registry: the creators it holds, the lookups by type id, version, table version
// and name with their exact warnings, and its first use from several threads at once.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string
#include <thread>   // for std::thread
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreentype.h"                          // for QZChem::QZScreenType
#include "chem/search/screencreators/qzscreenbitlayout.h"                 // for QZChem::QZScreenBitLayout
#include "chem/search/screencreators/qzscreencreatorbase.h"               // for QZSubSearchScreenCreatorBase
#include "chem/search/screencreators/registry/qzscreencreatorregistry.h"  // for QZChem::QZGetSubSearchScreenType
#include "tests/foundation/qzerrortesting.h"                              // for QZErrorTesting::RecordingHandler

namespace qzscreencreatorregistry_test {

namespace {

using namespace QZChem;

const char* const UnknownType = "QZGetSubSearchScreenType() : cannot find screen type!";
const char* const VersionMismatch = "QZGetSubSearchScreenType() : screen type version mismatch!";

struct TypeRow {
  int32_t type;
  int32_t bitCount;
  const char* name;
  uint32_t registeredNames;
};

// The types the registry builds, with the number of feature names each table registers.
const TypeRow Types[] = {
    {1, 768, "Molecule SubSearch Screen", 768},
    {2, 896, "MDL SubSearch Screen", 893},
    {3, 896, "SMARTS SubSearch Screen", 876},
};

// The warnings a call gives, in order.
template <class Call>
std::vector<std::string> WarningsOf(Call call) {
  QZErrorTesting::RecordingHandler handler;
  const QZErrorTesting::ScopedHandler scope(handler);
  call();
  std::vector<std::string> texts;
  for (const auto& message : handler.Messages()) texts.push_back(message.text);
  return texts;
}

TEST(QZScreenRegistry, HoldsEachCreatorUnderItsTypeIdAndName) {
  const QZSubSearchScreenCreatorRegistry& registry = QZGetSubSearchScreenCreatorRegistry();
  EXPECT_EQ(&registry, &QZGetSubSearchScreenCreatorRegistry());
  for (const TypeRow& row : Types) {
    SCOPED_TRACE(row.name);
    const QZSubSearchScreenCreatorBase* creator = registry.FindCreator(row.type);
    ASSERT_NE(creator, nullptr);
    const QZScreenType& type = creator->GetScreenType();
    EXPECT_EQ(type.GetType(), row.type);
    EXPECT_EQ(type.GetBitCount(), row.bitCount);
    EXPECT_EQ(type.GetName(), row.name);
    EXPECT_EQ(type.GetVersion(), 144);
    EXPECT_EQ(creator->GetLayout().GetRegisteredCount(), row.registeredNames);
    EXPECT_EQ(registry.FindScreenType(row.type), &type);
    EXPECT_EQ(registry.FindCreator(type), creator);
    EXPECT_EQ(registry.FindCreatorByName(row.name), creator);
  }
  EXPECT_EQ(registry.FindScreenType(4), nullptr);
  EXPECT_EQ(registry.FindCreator(0), nullptr);
  EXPECT_EQ(registry.FindCreatorByName("Molecule SubSearch Screen "), nullptr);
}

struct LookupRow {
  uint32_t type;
  int32_t version;
  int32_t expectedType;  // 0: no handle
  const char* warning;   // null: none
};

class QZScreenRegistryLookup : public testing::TestWithParam<LookupRow> {};

TEST_P(QZScreenRegistryLookup, FindsTheTypeOrWarns) {
  const LookupRow& row = GetParam();
  const QZScreenType* handle = nullptr;
  const auto warnings = WarningsOf([&] { handle = QZGetSubSearchScreenType(row.type, row.version); });
  if (row.expectedType == 0) {
    EXPECT_EQ(handle, nullptr);
  } else {
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle, QZGetSubSearchScreenCreatorRegistry().FindScreenType(row.expectedType));
  }
  EXPECT_EQ(warnings, row.warning ? std::vector<std::string>{row.warning} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QZScreenRegistryLookup,
    testing::Values(LookupRow{1, 144, 1, nullptr}, LookupRow{2, 144, 2, nullptr},
                    LookupRow{3, 144, 3, nullptr},
                    // only the low 16 bits of the version are compared
                    LookupRow{1, 144 + 65536, 1, nullptr}, LookupRow{2, 144 - 65536, 2, nullptr},
                    LookupRow{4, 144, 0, UnknownType}, LookupRow{0, 144, 0, UnknownType},
                    LookupRow{0x80000001u, 144, 0, UnknownType},
                    LookupRow{2, 145, 0, VersionMismatch}, LookupRow{1, 0, 0, VersionMismatch}));

TEST(QZScreenRegistry, TypesOfDifferentIdsAreDifferentHandles) {
  const QZScreenType* molecule = QZGetSubSearchScreenType(1, 144);
  const QZScreenType* mdl = QZGetSubSearchScreenType(2, 144);
  const QZScreenType* smarts = QZGetSubSearchScreenType(3, 144);
  ASSERT_NE(molecule, nullptr);
  ASSERT_NE(mdl, nullptr);
  ASSERT_NE(smarts, nullptr);
  EXPECT_NE(molecule, mdl);
  EXPECT_NE(mdl, smarts);
  EXPECT_NE(molecule, smarts);
}

// A stored screen carries the table version of the build that filled it; the code 144,
// which screens of other tables carry, is never one.
TEST(QZScreenRegistry, StoredScreensAreFoundOnlyByThisBuildsTableVersion) {
  const QZSubSearchScreenCreatorRegistry& registry = QZGetSubSearchScreenCreatorRegistry();
  std::vector<uint16_t> versions;
  for (const TypeRow& row : Types) {
    SCOPED_TRACE(row.name);
    const auto version = registry.FindTableVersion(row.type);
    ASSERT_TRUE(version.has_value());
    EXPECT_NE(*version, 144);
    versions.push_back(*version);
    const QZScreenType* handle = nullptr;
    EXPECT_TRUE(WarningsOf([&] { handle = QZGetStoredSubSearchScreenType(row.type, *version); }).empty());
    EXPECT_EQ(handle, registry.FindScreenType(row.type));
    for (const uint16_t other : {uint16_t{144}, static_cast<uint16_t>(*version + 1)}) {
      EXPECT_EQ(WarningsOf([&] { handle = QZGetStoredSubSearchScreenType(row.type, other); }),
                std::vector<std::string>{VersionMismatch});
      EXPECT_EQ(handle, nullptr);
    }
  }
  EXPECT_NE(versions[0], versions[1]);
  EXPECT_NE(versions[1], versions[2]);
  EXPECT_FALSE(registry.FindTableVersion(4).has_value());
  EXPECT_EQ(WarningsOf([] { EXPECT_EQ(QZGetStoredSubSearchScreenType(4, 144), nullptr); }),
            std::vector<std::string>{UnknownType});
}

// The table version follows the layout: one more name, or one name on another bit, changes it.
TEST(QZScreenRegistry, LayoutDigestChangesWithEveryNameAndBit) {
  const int32_t identity[] = {0, 1, 2, 3};
  const int32_t swapped[] = {1, 0, 2, 3};
  QZScreenBitLayout first(4, 0, 0, identity);
  QZScreenBitLayout same(4, 0, 0, identity);
  QZScreenBitLayout otherBits(4, 0, 0, swapped);
  for (QZScreenBitLayout* layout : {&first, &same, &otherBits}) {
    layout->GetBit("carbon fragment 8");
    layout->GetBit("carbon fragment 10");
  }
  EXPECT_EQ(first.GetDigest(), same.GetDigest());
  EXPECT_NE(first.GetDigest(), otherBits.GetDigest());
  same.GetBit("carbon fragment 12");
  EXPECT_NE(first.GetDigest(), same.GetDigest());
}

// Run as a process of its own, so that the threads are the first users of the registry: all of
// them get the same creators, built once.
TEST(QZScreenRegistry, EightThreadsOfFirstUseShareOneRegistry) {
  constexpr unsigned Threads = 8;
  std::vector<const QZSubSearchScreenCreatorRegistry*> registries(Threads);
  std::vector<const QZScreenType*> molecule(Threads), smarts(Threads);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < Threads; ++i) {
    threads.emplace_back([&, i] {
      molecule[i] = QZGetSubSearchScreenType(1, 144);
      registries[i] = &QZGetSubSearchScreenCreatorRegistry();
      smarts[i] = registries[i]->FindScreenType(3);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (unsigned i = 0; i < Threads; ++i) {
    EXPECT_EQ(registries[i], registries[0]);
    ASSERT_NE(molecule[i], nullptr);
    EXPECT_EQ(molecule[i], molecule[0]);
    ASSERT_NE(smarts[i], nullptr);
    EXPECT_EQ(smarts[i], registries[0]->FindScreenType(3));
  }
  EXPECT_EQ(registries[0]->FindCreator(1)->GetLayout().GetRegisteredCount(), 768u);
  EXPECT_EQ(registries[0]->FindCreator(3)->GetLayout().GetRegisteredCount(), 876u);
}

}  // namespace

}  // namespace qzscreencreatorregistry_test
