/*
 * Formats a printf-style message into the host's return_msg and flags the output so the host shows
 * it to the user.
 */
#include "plugin/common/user_message.h"

#include <cstdarg>
#include <cstdio>

namespace Kestrix::Bevel {

void reportToUser(PF_OutData* out_data, const char* format, ...) {
  if (out_data == nullptr) return;
  va_list args;
  va_start(args, format);
  // vsnprintf cuts an over-long message to the buffer's size and still ends it with a null.
  std::vsnprintf(out_data->return_msg, sizeof out_data->return_msg, format, args);
  va_end(args);
  out_data->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
}

}  // namespace Kestrix::Bevel
