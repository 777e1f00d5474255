// A renderer is made without any OpenGL, and goes without any when it never drew.
#include <gtest/gtest.h>

#include "platform/win32.h"
#include "plugin/bevel/bevel_renderer.h"
#include "plugin/bevel/relief/height_map_builder.h"

using namespace Kestrix::Bevel;

namespace {

// No context is ever made in these tests: an OpenGL call through the binding before any
// context aborts the process, so passing proves construction and destruction make none.
TEST(BevelRendererTest, StartsWithItsDefaultsAndNoOpenGlObject) {
  ASSERT_EQ(wglGetCurrentContext(), nullptr);
  auto renderer = std::make_unique<BevelRenderer>();
  EXPECT_EQ(renderer->bevelArea.vertexCount(), 0);
  EXPECT_EQ(renderer->surfacePrograms.surface, nullptr);
  ASSERT_NE(renderer->heightMapBuilder, nullptr);
  EXPECT_EQ(renderer->heightMapBuilder->heightTexture(), 0u);
  EXPECT_EQ(renderer->heightMapBuilder->sideTexture(), 0u);

  EXPECT_EQ(renderer->extrudeCenter[0], 960);
  EXPECT_EQ(renderer->extrudeCenter[1], 540);
  EXPECT_EQ(renderer->extrude, 10);
  EXPECT_EQ(renderer->mapType, MapType::Color);
  for (const double* colour :
       {renderer->solidColor, renderer->light1Color, renderer->light2Color}) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colour[i], 1.0);
  }
  for (const double* point : {renderer->light1Position, renderer->light1Target,
                              renderer->light2Position, renderer->light2Target}) {
    EXPECT_EQ(point[0], 0.0);
    EXPECT_EQ(point[1], 0.0);
  }
  renderer.reset();
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

}  // namespace
