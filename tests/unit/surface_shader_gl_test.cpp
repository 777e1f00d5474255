// The surface program builds for every colour map, and is built once per map type.
#include <gtest/gtest.h>

#include "plugin/bevel/bevel_renderer.h"
#include "plugin/bevel/surface/surface_text.h"
#include "plugin/gpu/opengl_shader.h"
#include "tests/support/gl_test_context.h"

namespace {

using namespace Kestrix::Bevel;

class SurfaceShaderGLTest : public ostra::test::GLTestBase {};

// Every program the surface may build: each colour map, each way of reading the maps, the bevel's
// own over the side and the plain one.
TEST_F(SurfaceShaderGLTest, EveryMapTypeLinksWithEveryWayOfReadingTheMaps) {
  for (const MapRead read : {MapRead::Filtered, MapRead::AtTexels, MapRead::FromNineTexels}) {
    for (int32_t type = 0; type < kMapTypeCount; ++type) {
      const MapType mapType = mapTypeAt(type);
      for (const bool overTarget : {false, true}) {
        OpenglShader program(surfaceVertexText(), surfaceFragmentText(mapType, read, overTarget),
                             {"heightMap", "viewSize"});
        testing::internal::CaptureStderr();
        program.compileAndLink();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(program.program(), 0u)
            << "map type " << type << ", read " << static_cast<int>(read) << ", over the target "
            << overTarget << ": " << log;
      }
    }
  }
}

// The nine texels hold every sample only for a map of at most half the frame a side: a map of
// ceil(W / 2) pixels for an odd W is a little more, and a sample may need a fourth texel.
TEST(MapReadTest, NineTexelsOnlyForMapsOfAtMostHalfTheFrame) {
  const struct {
    int32_t scale, map[2], frame[2];
    MapRead read;
  } cases[] = {
      {1, {331, 217}, {331, 217}, MapRead::AtTexels},
      {2, {32, 32}, {64, 64}, MapRead::FromNineTexels},
      {2, {166, 109}, {331, 217}, MapRead::Filtered},
      {2, {32, 33}, {64, 65}, MapRead::Filtered},
      {3, {111, 73}, {331, 217}, MapRead::FromNineTexels},
      {3, {1, 1}, {1, 1}, MapRead::Filtered},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mapReadFor(c.scale, c.map, c.frame), c.read)
        << "scale " << c.scale << ", map " << c.map[0] << " x " << c.map[1];
  }
}

TEST_F(SurfaceShaderGLTest, BuildKeepsAnExistingProgram) {
  BevelRenderer renderer;
  renderer.mapType = MapType::CyberPunk;
  renderer.buildSurfaceShader();
  const OpenglShader* first = renderer.surfacePrograms.surface.get();
  ASSERT_NE(first, nullptr);
  renderer.buildSurfaceShader();
  EXPECT_EQ(renderer.surfacePrograms.surface.get(), first);
}

}  // namespace
