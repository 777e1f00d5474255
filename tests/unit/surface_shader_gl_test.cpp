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
                             {"heightMap", "layerSize"});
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
