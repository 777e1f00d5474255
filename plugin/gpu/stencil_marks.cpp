/*
 * drawStencilMark writes bits into the bound stencil with colour writes off, then restores the
 * masks and turns the test off. drawWhereMarked then passes only fragments whose stencil holds
 * those bits.
 */
#include "plugin/gpu/stencil_marks.h"

#include <glbinding/gl33core/gl.h>

using namespace gl33core;

namespace Kestrix::Bevel {

void drawStencilMark(int32_t vertexCount, uint32_t bits) {
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  // ALWAYS passes every fragment, and REPLACE writes bits only through the mask, keeping the other
  // stencil bits.
  glStencilFunc(GL_ALWAYS, static_cast<GLint>(bits), bits);
  glStencilMask(bits);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glDrawArrays(GL_TRIANGLES, 0, vertexCount);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  // This restores the low eight bits of the write mask, so a later stencil clear reaches them all.
  glStencilMask(0xFF);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void drawWhereMarked(uint32_t bits) {
  if (bits == 0) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  // Only the masked bits are compared. With bits 2, a pixel passes wherever bit 1 is set, whatever
  // bit 0 holds.
  glStencilFunc(GL_EQUAL, static_cast<GLint>(bits), bits);
}

}  // namespace Kestrix::Bevel
