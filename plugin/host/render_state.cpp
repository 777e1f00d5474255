#include "plugin/host/render_state.h"

#include <memory>

namespace Kestrix::Bevel {

RenderState& renderStateIn(HiddenGLContext& context) {
  // Only Render keeps objects in a context, and it keeps this kind.
  if (context.objects() == nullptr) context.keepObjects(std::make_unique<RenderState>());
  return static_cast<RenderState&>(*context.objects());
}

}  // namespace Kestrix::Bevel
