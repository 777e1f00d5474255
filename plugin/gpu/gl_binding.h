// The GL binding's side of a context switch. Kept apart from the window-system code, whose
// headers clash with glbinding's.
#pragma once

namespace Kestrix::Bevel {

// Starts the binding for the context current on this thread, with every entry point resolved,
// and writes the six-line OpenGL report to standard output.
void startGlBindingAndReport();
// Points this thread's binding at our contexts' table (the same for all of them).
void useCurrentGlBinding();

}  // namespace Kestrix::Bevel
