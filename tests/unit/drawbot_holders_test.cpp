// Each holder creates its object through the Supplier suite and gives it back exactly once;
// a refused creation raises its code, a copy retains, and a failed release never leaves the
// destructor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DrawbotSuite.h"

namespace {

// Holds the fake suite's observations and settings. Each parameterised test resets it to zero
// values in SetUp, and the shared test resets it itself, so the counts start fresh every time.
struct FakeSupplier {
  SPErr createResult = 0;
  SPErr releaseResult = 0;
  bool releaseThrows = false;
  int made = 0;
  int retained = 0;
  int released = 0;
  DRAWBOT_SupplierRef seenSupplier = nullptr;
  float seenSize = 0;
};
FakeSupplier fake;
// Every successful creation hands out this variable's address as the ref, and RetainObject and
// ReleaseObject expect to get that same address back.
int object = 0;

template <typename Ref>
SPErr make(DRAWBOT_SupplierRef supplier, Ref* out) {
  fake.seenSupplier = supplier;
  // A nonzero createResult returns before counting or writing *out, so the holder never receives a
  // ref that it could later release.
  if (fake.createResult != 0) return fake.createResult;
  ++fake.made;
  *out = reinterpret_cast<Ref>(&object);
  return 0;
}

DRAWBOT_SupplierSuite1 supplierSuite() {
  DRAWBOT_SupplierSuite1 suite{};
  // The lambdas capture nothing and reach the fake only through globals.
  suite.NewBrush = [](DRAWBOT_SupplierRef s, const DRAWBOT_ColorRGBA*, DRAWBOT_BrushRef* b) {
    return make(s, b);
  };
  suite.NewDefaultFont = [](DRAWBOT_SupplierRef s, float size, DRAWBOT_FontRef* f) {
    fake.seenSize = size;
    return make(s, f);
  };
  suite.NewPath = [](DRAWBOT_SupplierRef s, DRAWBOT_PathRef* p) { return make(s, p); };
  suite.RetainObject = [](DRAWBOT_ObjectRef o) -> SPErr {
    EXPECT_EQ(o, reinterpret_cast<DRAWBOT_ObjectRef>(&object));
    ++fake.retained;
    return 0;
  };
  suite.ReleaseObject = [](DRAWBOT_ObjectRef o) -> SPErr {
    EXPECT_EQ(o, reinterpret_cast<DRAWBOT_ObjectRef>(&object));
    ++fake.released;
    // Throwing a std::string rather than returning a code checks that the destructor contains any
    // exception, not only error codes.
    if (fake.releaseThrows) throw std::string("host fault");
    return fake.releaseResult;
  };
  return suite;
}
DRAWBOT_SupplierSuite1 kSuite = supplierSuite();

const DRAWBOT_SupplierRef kSupplier = reinterpret_cast<DRAWBOT_SupplierRef>(&fake);
constexpr DRAWBOT_ColorRGBA kColor{0.1f, 0.2f, 0.3f, 1.0f};

struct HolderCase {
  const char* name;
  std::function<void()> hold;  // makes the holder and lets it go
};

class Holder : public ::testing::TestWithParam<HolderCase> {
 protected:
  void SetUp() override { fake = {}; }
};

TEST_P(Holder, ReleasesWhatItCreatedExactlyOnce) {
  GetParam().hold();
  EXPECT_EQ(fake.seenSupplier, kSupplier);
  EXPECT_EQ(fake.made, 1);
  // A holder takes ownership of the new object without an extra retain.
  EXPECT_EQ(fake.retained, 0);
  EXPECT_EQ(fake.released, 1);
}

TEST_P(Holder, RefusedCreationRaisesTheCodeAndReleasesNothing) {
  // 42 is an arbitrary nonzero code; it must reappear unchanged in the exception's mErr.
  fake.createResult = 42;
  try {
    GetParam().hold();
    FAIL() << "no exception";
  } catch (const DRAWBOT_Exception& e) {
    EXPECT_EQ(e.mErr, 42);
  }
  EXPECT_EQ(fake.released, 0);
}

TEST_P(Holder, AFailedReleaseStaysInsideTheDestructor) {
#ifdef OSTRA_HOST_SDK_HEADERS
  GTEST_SKIP() << "the host's own holders throw from their destructor, which ends the process";
#endif
  fake.releaseResult = 7;
  EXPECT_NO_THROW(GetParam().hold());
  fake.releaseThrows = true;
  EXPECT_NO_THROW(GetParam().hold());
  EXPECT_EQ(fake.released, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Holder,
    ::testing::Values(HolderCase{"path", [] { DRAWBOT_PathP path(&kSuite, kSupplier); }},
                      HolderCase{"brush",
                                 [] { DRAWBOT_BrushP brush(&kSuite, kSupplier, &kColor); }},
                      HolderCase{"font",
                                 [] {
                                   DRAWBOT_FontP font(&kSuite, kSupplier, 12.0f);
                                   // Checks that the font size reaches NewDefaultFont unchanged.
                                   EXPECT_EQ(fake.seenSize, 12.0f);
                                 }}),
    [](const auto& kind) { return std::string(kind.param.name); });

// A copy shares the object: retained once for the copy, released once by each holder.
TEST(SharedHolder, CopiesRetainAndEachReleasesOnce) {
  // A plain TEST has no SetUp, so the fake is reset here.
  fake = {};
  {
    DRAWBOT_PathP path(&kSuite, kSupplier);
    // Copying the holder retains the shared object once rather than creating another.
    SharedRefImpl<DRAWBOT_PathRef> copy(path);
    EXPECT_EQ(copy.Get(), path.Get());
    EXPECT_EQ(fake.retained, 1);
    // Reset gives back the copy's reference and leaves the copy null, while the path still holds
    // its own.
    copy.Reset();
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(fake.released, 1);
  }
  EXPECT_EQ(fake.made, 1);
  // Two releases, one from the copy and one from the path, balance one creation plus one retain.
  EXPECT_EQ(fake.released, 2);
}

}  // namespace
