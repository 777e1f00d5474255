/* Our stand-in for the host SDK's SPConfig.h. The host's headers describe the Windows
   interface only when _WINDOWS is defined, and refuse to build otherwise; so does this one, so
   that a build against either set sees the same definitions. */
#pragma once

#ifndef _WINDOWS
#error "the host's SDK headers need _WINDOWS defined"
#endif
