// The tables the host lends, slot by slot: the functions the effect calls sit at the host's
// offsets, and every other function slot holds a trap that names its table and offset, so a
// call through a slot the host does not serve (or one slot off) cannot pass.
#include "hostsim/unserved.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_module.h"
#include "hostsim/effect_event.h"
#include "hostsim/host.h"

namespace ostra::hostsim::test {
namespace {

struct UnservedCall {
  std::string table;
  std::size_t offset;
};

[[noreturn]] void throwUnservedCall(const char* table, std::size_t offset) {
  throw UnservedCall{table, offset};
}

// A table as the module receives it, with the offsets of the functions the host serves in it
// (the host's offsets, written out here) and the bytes that are data.
struct LentTable {
  std::string name;
  const void* table;
  std::size_t size;
  std::vector<std::size_t> served;
  std::vector<DataBytes> data;
};

class UnservedSlots : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = setUnservedSlotHandler(throwUnservedCall); }
  void TearDown() override {
    setUnservedSlotHandler(previous_);
    for (const auto& [name, version] : acquired_) basic().ReleaseSuite(name, version);
  }

  const SPBasicSuite& basic() { return *host.inData().pica_basicP; }
  template <typename Suite>
  LentTable suite(const char* name, int version, std::vector<std::size_t> served) {
    const void* table = nullptr;
    EXPECT_EQ(basic().AcquireSuite(name, version, &table), 0) << name;
    acquired_.emplace_back(name, version);
    return {kTableName<Suite>, table, sizeof(Suite), std::move(served), {}};
  }

  FakeModule fake;
  Host host{fake.path()};

 private:
  UnservedSlotHandler previous_ = nullptr;
  std::vector<std::pair<const char*, int>> acquired_;
};

TEST_F(UnservedSlots, EveryFunctionSlotIsServedOrATrapThatNamesItself) {
  EffectEvent click = EffectEvent::click({}, {10, 10});
  const std::vector<LentTable> tables = {
      {"PF_InteractCallbacks",
       &host.inData().inter,
       sizeof(PF_InteractCallbacks),
       {0, 8, 16, 24, 40},
       {{72, 176}}},
      {"PF_UtilCallbacks",
       host.inData().utils,
       sizeof(PF_UtilCallbacks),
       {328, 336, 528, 536},
       {{360, 368}, {544, 552}}},
      {"PF_EventCallbacks", &click.extra().cbs, sizeof(PF_EventCallbacks), {}, {{0, 8}}},
      suite<PF_ANSICallbacksSuite1>(kPFANSISuite, 1, {120}),
      suite<PF_ParamUtilsSuite3>(kPFParamUtilsSuite, 3, {0}),
      suite<AEGP_PFInterfaceSuite1>(kAEGPPFInterfaceSuite, 1, {8}),
      suite<AEGP_EffectSuite2>(kAEGPEffectSuite, 2, {64}),
      suite<AEGP_StreamSuite2>(kAEGPStreamSuite, 7, {40, 56}),
      suite<AEGP_DynamicStreamSuite2>(kAEGPDynamicStreamSuite, 2, {32, 40}),
      suite<PF_HandleSuite1>(kPFHandleSuite, 2, {0, 8, 16, 24}),
      suite<PFAppSuite4>(kPFAppSuite, 6, {0}),
      suite<PF_EffectCustomUISuite1>(kPFEffectCustomUISuite, 1, {0}),
      suite<DRAWBOT_DrawbotSuite1>(kDRAWBOT_DrawSuite, 1, {0, 8}),
      suite<DRAWBOT_SupplierSuite1>(kDRAWBOT_SupplierSuite, 1, {8, 24, 32, 48, 96}),
      suite<DRAWBOT_SurfaceSuite2>(kDRAWBOT_SurfaceSuite, 2, {24, 72}),
      suite<DRAWBOT_PathSuite1>(kDRAWBOT_PathSuite, 1, {0, 8, 16, 24, 40}),
      suite<PF_WorldSuite2>(kPFWorldSuite, 2, {16}),
      suite<PF_PixelDataSuite1>(kPFPixelDataSuite, 1, {0, 8, 16}),
      {"PF_PreRenderCallbacks", preRenderCallbacks(), sizeof(PF_PreRenderCallbacks), {0}, {}},
      {"PF_SmartRenderCallbacks",
       smartRenderCallbacks(),
       sizeof(PF_SmartRenderCallbacks),
       {0, 8, 16},
       {}},
  };

  int traps = 0;
  for (const LentTable& lent : tables) {
    ASSERT_NE(lent.table, nullptr) << lent.name;
    const auto* bytes = static_cast<const unsigned char*>(lent.table);
    for (std::size_t offset = 0; offset < lent.size; offset += sizeof(void*)) {
      bool data = false;
      for (const DataBytes& range : lent.data)
        data = data || (offset >= range.begin && offset < range.end);
      if (data) continue;
      void (*slot)() = nullptr;
      std::memcpy(&slot, bytes + offset, sizeof slot);
      ASSERT_NE(slot, nullptr) << lent.name << " at " << offset;
      bool served = false;
      for (const std::size_t s : lent.served) served = served || s == offset;
      if (served) continue;
      // The trap's own type: no call through a mismatched signature.
      try {
        slot();
        ADD_FAILURE() << lent.name << " at " << offset << " returned";
      } catch (const UnservedCall& call) {
        EXPECT_EQ(call.table, lent.name);
        EXPECT_EQ(call.offset, offset) << lent.name;
        ++traps;
      }
    }
  }
  std::printf("%d unserved slots in %zu tables, each a trap that names itself\n", traps,
              tables.size());
}

#if GTEST_HAS_DEATH_TEST
// Without a test's handler, a module that calls a slot the host does not serve ends the run
// with the slot's name.
TEST(UnservedSlot, EndsTheProcessSayingWhichSlot) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto table = withTraps(PF_HandleSuite1{});
  void (*slot)() = nullptr;
  std::memcpy(&slot, &table.host_get_handle_size, sizeof slot);
  EXPECT_DEATH(slot(), "PF_HandleSuite1 at offset 32, a slot this host does not serve");
}
#endif

}  // namespace
}  // namespace ostra::hostsim::test
