// A thread that ends with one of our contexts current. Windows' WGL lets the context go with the
// thread (the Linux platform does as it does), but Wine's keeps it bound to the ended thread, where
// no other thread may make it current or delete it, and Global Setdown could release neither its
// objects nor the context. So on Windows the module lets it go itself as the thread ends.
#pragma once

#include "platform/win32.h"

namespace Kestrix::Bevel {

// Notes `context` as the last context of ours made current on the calling thread: if it is still
// current there when the thread ends, it is released then.
void releaseAtThreadEnd(HGLRC context);

// Forgets every thread's note; called when no context of ours is left (Global Setdown).
void forgetThreadEndReleases();

}  // namespace Kestrix::Bevel
