// A Render the module refuses reaches the user as the code it returned and what that means.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frame_renderer.h"
#include "tests/integration/artwork.h"

namespace {

TEST(RenderErrorMessageTest, NamesTheCodeTheModuleReturnedAndWhatItMeans) {
  testing::internal::CaptureStdout();  // the module's OpenGL report
  ostra::cli::FrameRenderer renderer(OSTRA_MODULE_PATH);
  // The host's pixel service fails the upload; the module gives up the frame.
  renderer.host().failPixelData(PF_Err_INTERNAL_STRUCT_DAMAGED);
  std::string message;
  try {
    renderer.render(ostra::test::artwork(4));
  } catch (const std::runtime_error& failure) {
    message = failure.what();
  }
  testing::internal::GetCapturedStdout();
  for (const char* word :
       {"Render failed", "error 516", "PF_Err_BAD_CALLBACK_PARAM", "gave up", "host service"}) {
    EXPECT_NE(message.find(word), std::string::npos) << word << " not in: " << message;
  }
}

}  // namespace
