// The host's binary interface, checked at compile time: the size and alignment of every record
// and function table the effect and the host simulator use, the offset and size of every member
// and slot, and the values of the constants the effect passes. The figures are the host's own
// for 64-bit Windows (the same on Linux x86_64), so this file compiles only when the headers it
// is built against, our stand-ins or the host's, lay everything out as the host does.
#include <cstddef>
#include <string_view>

#include "AE_Effect.h"
#include "AE_EffectCB.h"
#include "AE_EffectCBSuites.h"
#include "AE_EffectPixelFormat.h"
#include "AE_EffectSuites.h"
#include "AE_EffectUI.h"
#include "AE_GeneralPlug.h"
#include "DrawbotSuite.h"
#include "SPBasic.h"

// Size and alignment are checked in one assertion, so a failure names the type but not which
// figure differs. The message is the stringized type name followed by the literal text. Alignment
// matters as much as size, because a member type's alignment decides where it lands inside an
// enclosing record: PF_ParamDefUnion's 8-byte alignment is what puts PF_ParamDef's u at 56.
#define OSTRA_RECORD(T, size, align) \
  static_assert(sizeof(T) == (size) && alignof(T) == (align), #T " size or alignment")
// Each use expands to two static_asserts, one for the offset and one for the member's size; the
// use site's semicolon ends the second. The sizeof operand is unevaluated, so reaching the member
// through a null pointer reads nothing. offsetof is fully specified only for standard-layout
// types.
#define OSTRA_MEMBER(T, member, offset, size)                               \
  static_assert(offsetof(T, member) == (offset), #T "." #member " offset"); \
  static_assert(sizeof(static_cast<T*>(nullptr)->member) == (size), #T "." #member " size")

namespace {

// PF_InData
OSTRA_RECORD(PF_InData, 408, 8);
// inter is the whole PF_InteractCallbacks table embedded by value, so its 176 here must equal the
// size asserted for that record further down.
OSTRA_MEMBER(PF_InData, inter, 0, 176);
// utils takes only 8 bytes, a pointer to the callbacks rather than the 552-byte PF_UtilCallbacks
// table itself.
OSTRA_MEMBER(PF_InData, utils, 176, 8);
OSTRA_MEMBER(PF_InData, effect_ref, 184, 8);
// From quality at 192 to time_scale at 240, each member is 4 bytes and directly follows the
// previous one: 192 + 13 × 4 = 244, where field starts.
OSTRA_MEMBER(PF_InData, quality, 192, 4);
OSTRA_MEMBER(PF_InData, version, 196, 4);
OSTRA_MEMBER(PF_InData, serial_num, 200, 4);
OSTRA_MEMBER(PF_InData, appl_id, 204, 4);
OSTRA_MEMBER(PF_InData, num_params, 208, 4);
OSTRA_MEMBER(PF_InData, reserved, 212, 4);
OSTRA_MEMBER(PF_InData, what_cpu, 216, 4);
OSTRA_MEMBER(PF_InData, what_fpu, 220, 4);
OSTRA_MEMBER(PF_InData, current_time, 224, 4);
OSTRA_MEMBER(PF_InData, time_step, 228, 4);
OSTRA_MEMBER(PF_InData, total_time, 232, 4);
OSTRA_MEMBER(PF_InData, local_time_step, 236, 4);
OSTRA_MEMBER(PF_InData, time_scale, 240, 4);
OSTRA_MEMBER(PF_InData, field, 244, 4);
OSTRA_MEMBER(PF_InData, shutter_angle, 248, 4);
OSTRA_MEMBER(PF_InData, width, 252, 4);
OSTRA_MEMBER(PF_InData, height, 256, 4);
// extent_hint is a 16-byte rectangle, and 260 + 16 = 276, where output_origin_x starts.
OSTRA_MEMBER(PF_InData, extent_hint, 260, 16);
OSTRA_MEMBER(PF_InData, output_origin_x, 276, 4);
OSTRA_MEMBER(PF_InData, output_origin_y, 280, 4);
// downsample_x is an 8-byte PF_RationalScale whose alignment is only 4, so it can start at 284,
// which is not a multiple of 8. downsample_y follows at 292.
OSTRA_MEMBER(PF_InData, downsample_x, 284, 8);
OSTRA_MEMBER(PF_InData, downsample_y, 292, 8);
OSTRA_MEMBER(PF_InData, pixel_aspect_ratio, 300, 8);
OSTRA_MEMBER(PF_InData, in_flags, 308, 4);
// Pointer-sized members need 8-byte alignment. in_flags ends at 308 + 4 = 312, already a multiple
// of 8, so global_data needs no padding.
OSTRA_MEMBER(PF_InData, global_data, 312, 8);
OSTRA_MEMBER(PF_InData, sequence_data, 320, 8);
OSTRA_MEMBER(PF_InData, frame_data, 328, 8);
// The three sample counts sit at 336, 340 and 344 and end at 348.
OSTRA_MEMBER(PF_InData, start_sampL, 336, 4);
OSTRA_MEMBER(PF_InData, dur_sampL, 340, 4);
OSTRA_MEMBER(PF_InData, total_sampL, 344, 4);
// src_snd starts at 352, not 348, because PF_SoundWorld has 8-byte alignment; four bytes of
// padding follow total_sampL.
OSTRA_MEMBER(PF_InData, src_snd, 352, 32);
// src_snd's 32 bytes end at 352 + 32 = 384, so pica_basicP follows with no gap.
OSTRA_MEMBER(PF_InData, pica_basicP, 384, 8);
OSTRA_MEMBER(PF_InData, pre_effect_source_origin_x, 392, 4);
OSTRA_MEMBER(PF_InData, pre_effect_source_origin_y, 396, 4);
// shutter_phase ends at 404, and the record's 8-byte alignment rounds its size up to the 408
// asserted above.
OSTRA_MEMBER(PF_InData, shutter_phase, 400, 4);

// PF_OutData
OSTRA_RECORD(PF_OutData, 408, 8);
// my_version is 4 bytes, and name then fills bytes 4 through 35.
OSTRA_MEMBER(PF_OutData, my_version, 0, 4);
OSTRA_MEMBER(PF_OutData, name, 4, 32);
// name ends at 36, and global_data needs 8-byte alignment, so four bytes of padding push it to 40.
OSTRA_MEMBER(PF_OutData, global_data, 40, 8);
OSTRA_MEMBER(PF_OutData, num_params, 48, 4);
// The same pattern repeats: num_params ends at 52, so sequence_data goes to 56; flat_sdata_size
// ends at 68, so frame_data goes to 72.
OSTRA_MEMBER(PF_OutData, sequence_data, 56, 8);
OSTRA_MEMBER(PF_OutData, flat_sdata_size, 64, 4);
OSTRA_MEMBER(PF_OutData, frame_data, 72, 8);
OSTRA_MEMBER(PF_OutData, width, 80, 4);
OSTRA_MEMBER(PF_OutData, height, 84, 4);
// origin is an 8-byte point at 88, and out_flags follows at 96.
OSTRA_MEMBER(PF_OutData, origin, 88, 8);
OSTRA_MEMBER(PF_OutData, out_flags, 96, 4);
// return_msg is a 256-byte buffer from 100 to 356, and start_sampL begins right after it.
OSTRA_MEMBER(PF_OutData, return_msg, 100, 256);
OSTRA_MEMBER(PF_OutData, start_sampL, 356, 4);
OSTRA_MEMBER(PF_OutData, dur_sampL, 360, 4);
// dur_sampL ends at 364, and dest_snd's 8-byte alignment moves it to 368; it ends at 400.
OSTRA_MEMBER(PF_OutData, dest_snd, 368, 32);
// out_flags2 ends at 404 and the record pads to 408. PF_OutData thus has the same size as
// PF_InData, although the two layouts differ.
OSTRA_MEMBER(PF_OutData, out_flags2, 400, 4);

// PF_InteractCallbacks
OSTRA_RECORD(PF_InteractCallbacks, 176, 8);
// The first nine slots are 8 bytes each, at 0 through 64, and end at 72.
OSTRA_MEMBER(PF_InteractCallbacks, checkout_param, 0, 8);
OSTRA_MEMBER(PF_InteractCallbacks, checkin_param, 8, 8);
OSTRA_MEMBER(PF_InteractCallbacks, add_param, 16, 8);
OSTRA_MEMBER(PF_InteractCallbacks, abort, 24, 8);
OSTRA_MEMBER(PF_InteractCallbacks, progress, 32, 8);
OSTRA_MEMBER(PF_InteractCallbacks, register_ui, 40, 8);
OSTRA_MEMBER(PF_InteractCallbacks, checkout_layer_audio, 48, 8);
OSTRA_MEMBER(PF_InteractCallbacks, checkin_layer_audio, 56, 8);
OSTRA_MEMBER(PF_InteractCallbacks, get_audio_data, 64, 8);
// reserved_str (24 bytes) and reserved (80 bytes) fill the rest, so 72 + 24 + 80 gives the
// record's 176.
OSTRA_MEMBER(PF_InteractCallbacks, reserved_str, 72, 24);
OSTRA_MEMBER(PF_InteractCallbacks, reserved, 96, 80);

// PF_UtilCallbacks
OSTRA_RECORD(PF_UtilCallbacks, 552, 8);
// The slots from begin_sampling to app are 26 pointer slots 8 bytes apart, at offsets 0 through
// 200.
OSTRA_MEMBER(PF_UtilCallbacks, begin_sampling, 0, 8);
OSTRA_MEMBER(PF_UtilCallbacks, subpixel_sample, 8, 8);
OSTRA_MEMBER(PF_UtilCallbacks, area_sample, 16, 8);
OSTRA_MEMBER(PF_UtilCallbacks, get_batch_func_is_deprecated, 24, 8);
OSTRA_MEMBER(PF_UtilCallbacks, end_sampling, 32, 8);
OSTRA_MEMBER(PF_UtilCallbacks, composite_rect, 40, 8);
OSTRA_MEMBER(PF_UtilCallbacks, blend, 48, 8);
OSTRA_MEMBER(PF_UtilCallbacks, convolve, 56, 8);
OSTRA_MEMBER(PF_UtilCallbacks, copy, 64, 8);
OSTRA_MEMBER(PF_UtilCallbacks, fill, 72, 8);
OSTRA_MEMBER(PF_UtilCallbacks, gaussian_kernel, 80, 8);
OSTRA_MEMBER(PF_UtilCallbacks, iterate, 88, 8);
OSTRA_MEMBER(PF_UtilCallbacks, premultiply, 96, 8);
OSTRA_MEMBER(PF_UtilCallbacks, premultiply_color, 104, 8);
OSTRA_MEMBER(PF_UtilCallbacks, new_world, 112, 8);
OSTRA_MEMBER(PF_UtilCallbacks, dispose_world, 120, 8);
OSTRA_MEMBER(PF_UtilCallbacks, iterate_origin, 128, 8);
OSTRA_MEMBER(PF_UtilCallbacks, iterate_lut, 136, 8);
OSTRA_MEMBER(PF_UtilCallbacks, transfer_rect, 144, 8);
OSTRA_MEMBER(PF_UtilCallbacks, transform_world, 152, 8);
OSTRA_MEMBER(PF_UtilCallbacks, host_new_handle, 160, 8);
OSTRA_MEMBER(PF_UtilCallbacks, host_lock_handle, 168, 8);
OSTRA_MEMBER(PF_UtilCallbacks, host_unlock_handle, 176, 8);
OSTRA_MEMBER(PF_UtilCallbacks, host_dispose_handle, 184, 8);
OSTRA_MEMBER(PF_UtilCallbacks, get_callback_addr, 192, 8);
OSTRA_MEMBER(PF_UtilCallbacks, app, 200, 8);
// ansi is PF_ANSICallbacks embedded by value. Its 160 bytes, matching the record asserted below,
// run from 208 to 368.
OSTRA_MEMBER(PF_UtilCallbacks, ansi, 208, 160);
// colorCB embeds the 64-byte PF_ColorCallbacks, from 368 to 432.
OSTRA_MEMBER(PF_UtilCallbacks, colorCB, 368, 64);
OSTRA_MEMBER(PF_UtilCallbacks, get_platform_data, 432, 8);
// host_get_handle_size here and host_resize_handle at 464 lie far from the other four handle slots
// at 160 through 184. PF_HandleSuite1 below places all six together.
OSTRA_MEMBER(PF_UtilCallbacks, host_get_handle_size, 440, 8);
OSTRA_MEMBER(PF_UtilCallbacks, iterate_origin_non_clip_src, 448, 8);
OSTRA_MEMBER(PF_UtilCallbacks, iterate_generic, 456, 8);
OSTRA_MEMBER(PF_UtilCallbacks, host_resize_handle, 464, 8);
// The 16-bit variants run from 472 to 520, followed by get_pixel_data8 and get_pixel_data16 at 528
// and 536.
OSTRA_MEMBER(PF_UtilCallbacks, subpixel_sample16, 472, 8);
OSTRA_MEMBER(PF_UtilCallbacks, area_sample16, 480, 8);
OSTRA_MEMBER(PF_UtilCallbacks, fill16, 488, 8);
OSTRA_MEMBER(PF_UtilCallbacks, premultiply_color16, 496, 8);
OSTRA_MEMBER(PF_UtilCallbacks, iterate16, 504, 8);
OSTRA_MEMBER(PF_UtilCallbacks, iterate_origin16, 512, 8);
OSTRA_MEMBER(PF_UtilCallbacks, iterate_origin_non_clip_src16, 520, 8);
OSTRA_MEMBER(PF_UtilCallbacks, get_pixel_data8, 528, 8);
OSTRA_MEMBER(PF_UtilCallbacks, get_pixel_data16, 536, 8);
// reserved is 4 bytes at 544, and the 8-byte alignment pads the table to 552.
OSTRA_MEMBER(PF_UtilCallbacks, reserved, 544, 4);

// PF_ANSICallbacks
OSTRA_RECORD(PF_ANSICallbacks, 160, 8);
// Nineteen 8-byte slots, from atan to acos, cover offsets 0 through 144 and end at 152.
OSTRA_MEMBER(PF_ANSICallbacks, atan, 0, 8);
OSTRA_MEMBER(PF_ANSICallbacks, atan2, 8, 8);
OSTRA_MEMBER(PF_ANSICallbacks, ceil, 16, 8);
OSTRA_MEMBER(PF_ANSICallbacks, cos, 24, 8);
OSTRA_MEMBER(PF_ANSICallbacks, exp, 32, 8);
OSTRA_MEMBER(PF_ANSICallbacks, fabs, 40, 8);
OSTRA_MEMBER(PF_ANSICallbacks, floor, 48, 8);
OSTRA_MEMBER(PF_ANSICallbacks, fmod, 56, 8);
OSTRA_MEMBER(PF_ANSICallbacks, hypot, 64, 8);
OSTRA_MEMBER(PF_ANSICallbacks, log, 72, 8);
OSTRA_MEMBER(PF_ANSICallbacks, log10, 80, 8);
OSTRA_MEMBER(PF_ANSICallbacks, pow, 88, 8);
OSTRA_MEMBER(PF_ANSICallbacks, sin, 96, 8);
OSTRA_MEMBER(PF_ANSICallbacks, sqrt, 104, 8);
OSTRA_MEMBER(PF_ANSICallbacks, tan, 112, 8);
OSTRA_MEMBER(PF_ANSICallbacks, sprintf, 120, 8);
OSTRA_MEMBER(PF_ANSICallbacks, strcpy, 128, 8);
OSTRA_MEMBER(PF_ANSICallbacks, asin, 136, 8);
OSTRA_MEMBER(PF_ANSICallbacks, acos, 144, 8);
// ansi_procs adds 4 bytes at 152, and alignment rounds the table to 160. The suite form below has
// the same nineteen slots without this field and is 152.
OSTRA_MEMBER(PF_ANSICallbacks, ansi_procs, 152, 4);

// PF_ColorCallbacks
OSTRA_RECORD(PF_ColorCallbacks, 64, 8);
// Eight 8-byte slots, at 0 through 56, give 64.
OSTRA_MEMBER(PF_ColorCallbacks, RGBtoHLS, 0, 8);
OSTRA_MEMBER(PF_ColorCallbacks, HLStoRGB, 8, 8);
OSTRA_MEMBER(PF_ColorCallbacks, RGBtoYIQ, 16, 8);
OSTRA_MEMBER(PF_ColorCallbacks, YIQtoRGB, 24, 8);
OSTRA_MEMBER(PF_ColorCallbacks, Luminance, 32, 8);
OSTRA_MEMBER(PF_ColorCallbacks, Hue, 40, 8);
OSTRA_MEMBER(PF_ColorCallbacks, Lightness, 48, 8);
OSTRA_MEMBER(PF_ColorCallbacks, Saturation, 56, 8);

// PF_SpecVersion
OSTRA_RECORD(PF_SpecVersion, 4, 2);
// The record is two 2-byte halves, so its alignment is 2 rather than 4.
OSTRA_MEMBER(PF_SpecVersion, major, 0, 2);
OSTRA_MEMBER(PF_SpecVersion, minor, 2, 2);

// PF_RationalScale
OSTRA_RECORD(PF_RationalScale, 8, 4);
// num and den are 4 bytes each. The 4-byte alignment is what lets PF_RationalScale sit at offsets
// that are not multiples of 8, such as 284 in PF_InData.
OSTRA_MEMBER(PF_RationalScale, num, 0, 4);
OSTRA_MEMBER(PF_RationalScale, den, 4, 4);

// PF_LRect
OSTRA_RECORD(PF_LRect, 16, 4);
// Edges are stored as left, top, right, bottom. The tile test's rectangle {30, 10, 220, 120} is
// therefore 190 wide and 110 tall, as cropOf computes it.
OSTRA_MEMBER(PF_LRect, left, 0, 4);
OSTRA_MEMBER(PF_LRect, top, 4, 4);
OSTRA_MEMBER(PF_LRect, right, 8, 4);
OSTRA_MEMBER(PF_LRect, bottom, 12, 4);

// PF_Point
OSTRA_RECORD(PF_Point, 8, 4);
// The horizontal coordinate comes first.
OSTRA_MEMBER(PF_Point, h, 0, 4);
OSTRA_MEMBER(PF_Point, v, 4, 4);

// PF_SoundWorld
OSTRA_RECORD(PF_SoundWorld, 32, 8);
// fi is the 16-byte PF_SoundFormatInfo embedded by value.
OSTRA_MEMBER(PF_SoundWorld, fi, 0, 16);
OSTRA_MEMBER(PF_SoundWorld, num_samples, 16, 4);
// num_samples ends at 20, and dataP's 8-byte alignment leaves four bytes of padding before it.
OSTRA_MEMBER(PF_SoundWorld, dataP, 24, 8);

// PF_SoundFormatInfo
OSTRA_RECORD(PF_SoundFormatInfo, 16, 8);
// rateF is 8 bytes and sets the record's 8-byte alignment. The three 2-byte fields end at 14, and
// two bytes of padding make 16.
OSTRA_MEMBER(PF_SoundFormatInfo, rateF, 0, 8);
OSTRA_MEMBER(PF_SoundFormatInfo, num_channels, 8, 2);
OSTRA_MEMBER(PF_SoundFormatInfo, format, 10, 2);
OSTRA_MEMBER(PF_SoundFormatInfo, sample_size, 12, 2);

// PF_ParamDef
OSTRA_RECORD(PF_ParamDef, 176, 8);
// uu and ui_flags are 4 bytes each. ui_width and ui_height then share the next 4 bytes as two
// 2-byte fields.
OSTRA_MEMBER(PF_ParamDef, uu, 0, 4);
OSTRA_MEMBER(PF_ParamDef, ui_flags, 4, 4);
OSTRA_MEMBER(PF_ParamDef, ui_width, 8, 2);
OSTRA_MEMBER(PF_ParamDef, ui_height, 10, 2);
OSTRA_MEMBER(PF_ParamDef, param_type, 12, 4);
// name is 32 bytes, covering 16 through 47.
OSTRA_MEMBER(PF_ParamDef, name, 16, 32);
OSTRA_MEMBER(PF_ParamDef, flags, 48, 4);
OSTRA_MEMBER(PF_ParamDef, unused, 52, 4);
// u is the 120-byte PF_ParamDefUnion. It starts at 56, a multiple of its 8-byte alignment, and 56
// + 120 = 176.
OSTRA_MEMBER(PF_ParamDef, u, 56, 120);

// PF_ParamDefUnion
OSTRA_RECORD(PF_ParamDefUnion, 120, 8);
// Every member of the union starts at 0, and the union's size is that of its largest member, ld at
// 120. Each variant's size must also match the record asserted for it: sd's 88 is PF_SliderDef's
// and fd's 92 is PF_FixedSliderDef's.
OSTRA_MEMBER(PF_ParamDefUnion, ld, 0, 120);
OSTRA_MEMBER(PF_ParamDefUnion, sd, 0, 88);
OSTRA_MEMBER(PF_ParamDefUnion, fd, 0, 92);
OSTRA_MEMBER(PF_ParamDefUnion, ad, 0, 16);
OSTRA_MEMBER(PF_ParamDefUnion, bd, 0, 16);
OSTRA_MEMBER(PF_ParamDefUnion, cd, 0, 8);
OSTRA_MEMBER(PF_ParamDefUnion, td, 0, 20);
OSTRA_MEMBER(PF_ParamDefUnion, pd, 0, 16);
OSTRA_MEMBER(PF_ParamDefUnion, fs_d, 0, 88);
// arb_d, path_d, button_d and point3d_d have no record of their own in this file, so only their
// sizes are pinned.
OSTRA_MEMBER(PF_ParamDefUnion, arb_d, 0, 32);
OSTRA_MEMBER(PF_ParamDefUnion, path_d, 0, 12);
OSTRA_MEMBER(PF_ParamDefUnion, button_d, 0, 16);
OSTRA_MEMBER(PF_ParamDefUnion, point3d_d, 0, 64);

// PF_LayerDef
OSTRA_RECORD(PF_LayerDef, 120, 8);
// The two reserved slots at 0 and 8 are 8 bytes each, which puts world_flags at 16.
OSTRA_MEMBER(PF_LayerDef, reserved0, 0, 8);
OSTRA_MEMBER(PF_LayerDef, reserved1, 8, 8);
OSTRA_MEMBER(PF_LayerDef, world_flags, 16, 4);
// world_flags ends at 20, and data's 8-byte alignment leaves 4 bytes before it.
OSTRA_MEMBER(PF_LayerDef, data, 24, 8);
// rowbytes, width and height follow at 32, 36 and 40, and extent_hint's 16 bytes then end at 60.
OSTRA_MEMBER(PF_LayerDef, rowbytes, 32, 4);
OSTRA_MEMBER(PF_LayerDef, width, 36, 4);
OSTRA_MEMBER(PF_LayerDef, height, 40, 4);
OSTRA_MEMBER(PF_LayerDef, extent_hint, 44, 16);
// platform_ref needs 8-byte alignment, so it starts at 64 rather than 60.
OSTRA_MEMBER(PF_LayerDef, platform_ref, 64, 8);
OSTRA_MEMBER(PF_LayerDef, reserved_long1, 72, 4);
// reserved_long1 ends at 76, so reserved_long4 moves to 80. From there pix_aspect_ratio and
// reserved_long2 take 8 bytes each, up to 104.
OSTRA_MEMBER(PF_LayerDef, reserved_long4, 80, 8);
OSTRA_MEMBER(PF_LayerDef, pix_aspect_ratio, 88, 8);
OSTRA_MEMBER(PF_LayerDef, reserved_long2, 96, 8);
OSTRA_MEMBER(PF_LayerDef, origin_x, 104, 4);
OSTRA_MEMBER(PF_LayerDef, origin_y, 108, 4);
OSTRA_MEMBER(PF_LayerDef, reserved_long3, 112, 4);
// dephault ends at exactly 120, so the record needs no tail padding.
OSTRA_MEMBER(PF_LayerDef, dephault, 116, 4);

// PF_SliderDef
OSTRA_RECORD(PF_SliderDef, 88, 4);
// value_str and value_desc are 32-byte text buffers running from 4 to 68. The four limits and the
// default follow as 4-byte fields.
OSTRA_MEMBER(PF_SliderDef, value, 0, 4);
OSTRA_MEMBER(PF_SliderDef, value_str, 4, 32);
OSTRA_MEMBER(PF_SliderDef, value_desc, 36, 32);
OSTRA_MEMBER(PF_SliderDef, valid_min, 68, 4);
OSTRA_MEMBER(PF_SliderDef, valid_max, 72, 4);
OSTRA_MEMBER(PF_SliderDef, slider_min, 76, 4);
OSTRA_MEMBER(PF_SliderDef, slider_max, 80, 4);
OSTRA_MEMBER(PF_SliderDef, dephault, 84, 4);

// PF_FixedSliderDef
OSTRA_RECORD(PF_FixedSliderDef, 92, 4);
// The first 88 bytes match PF_SliderDef. precision and display_flags add two 2-byte fields, for
// 92.
OSTRA_MEMBER(PF_FixedSliderDef, value, 0, 4);
OSTRA_MEMBER(PF_FixedSliderDef, value_str, 4, 32);
OSTRA_MEMBER(PF_FixedSliderDef, value_desc, 36, 32);
OSTRA_MEMBER(PF_FixedSliderDef, valid_min, 68, 4);
OSTRA_MEMBER(PF_FixedSliderDef, valid_max, 72, 4);
OSTRA_MEMBER(PF_FixedSliderDef, slider_min, 76, 4);
OSTRA_MEMBER(PF_FixedSliderDef, slider_max, 80, 4);
OSTRA_MEMBER(PF_FixedSliderDef, dephault, 84, 4);
OSTRA_MEMBER(PF_FixedSliderDef, precision, 88, 2);
OSTRA_MEMBER(PF_FixedSliderDef, display_flags, 90, 2);

// PF_AngleDef
OSTRA_RECORD(PF_AngleDef, 16, 4);
// dephault is the second field here, before the limits, whereas in the slider records it comes
// last.
OSTRA_MEMBER(PF_AngleDef, value, 0, 4);
OSTRA_MEMBER(PF_AngleDef, dephault, 4, 4);
OSTRA_MEMBER(PF_AngleDef, valid_min, 8, 4);
OSTRA_MEMBER(PF_AngleDef, valid_max, 12, 4);

// PF_CheckBoxDef
OSTRA_RECORD(PF_CheckBoxDef, 16, 8);
// dephault, reserved and reserved1 pack into bytes 4 to 7 as 1, 1 and 2 bytes. u at 8 is 8 bytes
// and gives the record its 8-byte alignment.
OSTRA_MEMBER(PF_CheckBoxDef, value, 0, 4);
OSTRA_MEMBER(PF_CheckBoxDef, dephault, 4, 1);
OSTRA_MEMBER(PF_CheckBoxDef, reserved, 5, 1);
OSTRA_MEMBER(PF_CheckBoxDef, reserved1, 6, 2);
OSTRA_MEMBER(PF_CheckBoxDef, u, 8, 8);

// PF_ColorDef
OSTRA_RECORD(PF_ColorDef, 8, 1);
// With alignment 1, the two 4-byte members are byte-wise records, like PF_Pixel below, with no
// padding anywhere.
OSTRA_MEMBER(PF_ColorDef, value, 0, 4);
OSTRA_MEMBER(PF_ColorDef, dephault, 4, 4);

// PF_PointDef
OSTRA_RECORD(PF_PointDef, 20, 4);
OSTRA_MEMBER(PF_PointDef, x_value, 0, 4);
OSTRA_MEMBER(PF_PointDef, y_value, 4, 4);
// reserved takes 3 bytes and restrict_bounds the fourth, filling 8 to 12 so the defaults start on
// a 4-byte boundary.
OSTRA_MEMBER(PF_PointDef, reserved, 8, 3);
OSTRA_MEMBER(PF_PointDef, restrict_bounds, 11, 1);
OSTRA_MEMBER(PF_PointDef, x_dephault, 12, 4);
OSTRA_MEMBER(PF_PointDef, y_dephault, 16, 4);

// PF_PopupDef
OSTRA_RECORD(PF_PopupDef, 16, 8);
// num_choices and dephault are 2 bytes each, packed into 4 through 7. u fills 8 to 16 and sets the
// 8-byte alignment.
OSTRA_MEMBER(PF_PopupDef, value, 0, 4);
OSTRA_MEMBER(PF_PopupDef, num_choices, 4, 2);
OSTRA_MEMBER(PF_PopupDef, dephault, 6, 2);
OSTRA_MEMBER(PF_PopupDef, u, 8, 8);

// PF_FloatSliderDef
OSTRA_RECORD(PF_FloatSliderDef, 88, 8);
// value and phase are 8 bytes each and set the record's 8-byte alignment.
OSTRA_MEMBER(PF_FloatSliderDef, value, 0, 8);
OSTRA_MEMBER(PF_FloatSliderDef, phase, 8, 8);
OSTRA_MEMBER(PF_FloatSliderDef, value_desc, 16, 32);
// The limits and the default are 4-byte fields, while value is 8 bytes.
OSTRA_MEMBER(PF_FloatSliderDef, valid_min, 48, 4);
OSTRA_MEMBER(PF_FloatSliderDef, valid_max, 52, 4);
OSTRA_MEMBER(PF_FloatSliderDef, slider_min, 56, 4);
OSTRA_MEMBER(PF_FloatSliderDef, slider_max, 60, 4);
OSTRA_MEMBER(PF_FloatSliderDef, dephault, 64, 4);
OSTRA_MEMBER(PF_FloatSliderDef, precision, 68, 2);
OSTRA_MEMBER(PF_FloatSliderDef, display_flags, 70, 2);
OSTRA_MEMBER(PF_FloatSliderDef, fs_flags, 72, 4);
OSTRA_MEMBER(PF_FloatSliderDef, curve_tolerance, 76, 4);
// useExponent is a single byte at 80. Three bytes of padding put exponent at 84, and the record
// ends at 88.
OSTRA_MEMBER(PF_FloatSliderDef, useExponent, 80, 1);
OSTRA_MEMBER(PF_FloatSliderDef, exponent, 84, 4);

// PF_Pixel
OSTRA_RECORD(PF_Pixel, 4, 1);
// Alpha comes first in memory, then red, green and blue, so a pixel's bytes are in A, R, G, B
// order.
OSTRA_MEMBER(PF_Pixel, alpha, 0, 1);
OSTRA_MEMBER(PF_Pixel, red, 1, 1);
OSTRA_MEMBER(PF_Pixel, green, 2, 1);
OSTRA_MEMBER(PF_Pixel, blue, 3, 1);

// PF_Pixel16
OSTRA_RECORD(PF_Pixel16, 8, 2);
// The same ARGB order with 2-byte channels.
OSTRA_MEMBER(PF_Pixel16, alpha, 0, 2);
OSTRA_MEMBER(PF_Pixel16, red, 2, 2);
OSTRA_MEMBER(PF_Pixel16, green, 4, 2);
OSTRA_MEMBER(PF_Pixel16, blue, 6, 2);

// PF_PixelFloat
OSTRA_RECORD(PF_PixelFloat, 16, 4);
// The same ARGB order with 4-byte channels, 16 bytes per pixel.
OSTRA_MEMBER(PF_PixelFloat, alpha, 0, 4);
OSTRA_MEMBER(PF_PixelFloat, red, 4, 4);
OSTRA_MEMBER(PF_PixelFloat, green, 8, 4);
OSTRA_MEMBER(PF_PixelFloat, blue, 12, 4);

// PF_CustomUIInfo
OSTRA_RECORD(PF_CustomUIInfo, 44, 4);
// Eleven 4-byte fields, at 0 through 40, make 44.
OSTRA_MEMBER(PF_CustomUIInfo, reserved, 0, 4);
OSTRA_MEMBER(PF_CustomUIInfo, events, 4, 4);
OSTRA_MEMBER(PF_CustomUIInfo, comp_ui_width, 8, 4);
OSTRA_MEMBER(PF_CustomUIInfo, comp_ui_height, 12, 4);
OSTRA_MEMBER(PF_CustomUIInfo, comp_ui_alignment, 16, 4);
OSTRA_MEMBER(PF_CustomUIInfo, layer_ui_width, 20, 4);
OSTRA_MEMBER(PF_CustomUIInfo, layer_ui_height, 24, 4);
OSTRA_MEMBER(PF_CustomUIInfo, layer_ui_alignment, 28, 4);
OSTRA_MEMBER(PF_CustomUIInfo, preview_ui_width, 32, 4);
OSTRA_MEMBER(PF_CustomUIInfo, preview_ui_height, 36, 4);
OSTRA_MEMBER(PF_CustomUIInfo, preview_ui_alignment, 40, 4);

// PF_UserChangedParamExtra
OSTRA_RECORD(PF_UserChangedParamExtra, 4, 4);
OSTRA_MEMBER(PF_UserChangedParamExtra, param_index, 0, 4);

// PF_EventExtra
OSTRA_RECORD(PF_EventExtra, 208, 8);
// contextH is 8 bytes. e_type ends at 12, so u's 8-byte alignment pushes it to 16.
OSTRA_MEMBER(PF_EventExtra, contextH, 0, 8);
OSTRA_MEMBER(PF_EventExtra, e_type, 8, 4);
// u is the 64-byte PF_EventUnion, running from 16 to 80.
OSTRA_MEMBER(PF_EventExtra, u, 16, 64);
// effect_win is the 44-byte PF_WindowUnion with 4-byte alignment, so it can start at 80; it ends
// at 124.
OSTRA_MEMBER(PF_EventExtra, effect_win, 80, 44);
// cbs is the 72-byte PF_EventCallbacks. Its 8-byte alignment moves it from 124 to 128, and it ends
// at 200.
OSTRA_MEMBER(PF_EventExtra, cbs, 128, 72);
OSTRA_MEMBER(PF_EventExtra, evt_in_flags, 200, 4);
OSTRA_MEMBER(PF_EventExtra, evt_out_flags, 204, 4);

// PF_Context
OSTRA_RECORD(PF_Context, 72, 8);
// magic and w_type are 4 bytes each, and reserved_flt is 8 bytes at 8.
OSTRA_MEMBER(PF_Context, magic, 0, 4);
OSTRA_MEMBER(PF_Context, w_type, 4, 4);
OSTRA_MEMBER(PF_Context, reserved_flt, 8, 8);
// plugin_state is 32 bytes, from 16 to 48. Three 8-byte slots follow, up to 72.
OSTRA_MEMBER(PF_Context, plugin_state, 16, 32);
OSTRA_MEMBER(PF_Context, reserved_drawref, 48, 8);
OSTRA_MEMBER(PF_Context, reserved_paneP, 56, 8);
OSTRA_MEMBER(PF_Context, reserved_job_manageP, 64, 8);

// PF_EventUnion
OSTRA_RECORD(PF_EventUnion, 64, 8);
// The union's members all start at 0, and its size is do_click's 64. Each member's size equals the
// record asserted for it: draw 20, key_down 20, adjust_cursor 16.
OSTRA_MEMBER(PF_EventUnion, do_click, 0, 64);
OSTRA_MEMBER(PF_EventUnion, draw, 0, 20);
OSTRA_MEMBER(PF_EventUnion, key_down, 0, 20);
OSTRA_MEMBER(PF_EventUnion, adjust_cursor, 0, 16);

// PF_DoClickEventInfo
OSTRA_RECORD(PF_DoClickEventInfo, 64, 8);
// when is 4 bytes and screen_point is an 8-byte PF_Point at 4. num_clicks and modifiers then end
// at 20.
OSTRA_MEMBER(PF_DoClickEventInfo, when, 0, 4);
OSTRA_MEMBER(PF_DoClickEventInfo, screen_point, 4, 8);
OSTRA_MEMBER(PF_DoClickEventInfo, num_clicks, 12, 4);
OSTRA_MEMBER(PF_DoClickEventInfo, modifiers, 16, 4);
// continue_refcon's 8-byte alignment moves it from 20 to 24, and it holds 32 bytes up to 56.
OSTRA_MEMBER(PF_DoClickEventInfo, continue_refcon, 24, 32);
// send_drag and last_time are single bytes at 56 and 57. The rest, up to 64, is padding.
OSTRA_MEMBER(PF_DoClickEventInfo, send_drag, 56, 1);
OSTRA_MEMBER(PF_DoClickEventInfo, last_time, 57, 1);

// PF_DrawEventInfo
OSTRA_RECORD(PF_DrawEventInfo, 20, 4);
// update_rect is a 16-byte rectangle, and depth follows at 16.
OSTRA_MEMBER(PF_DrawEventInfo, update_rect, 0, 16);
OSTRA_MEMBER(PF_DrawEventInfo, depth, 16, 4);

// PF_AdjustCursorEventInfo
OSTRA_RECORD(PF_AdjustCursorEventInfo, 16, 4);
// screen_point is the 8-byte PF_Point. modifiers and set_cursor are 4 bytes each.
OSTRA_MEMBER(PF_AdjustCursorEventInfo, screen_point, 0, 8);
OSTRA_MEMBER(PF_AdjustCursorEventInfo, modifiers, 8, 4);
OSTRA_MEMBER(PF_AdjustCursorEventInfo, set_cursor, 12, 4);

// PF_KeyDownEvent
OSTRA_RECORD(PF_KeyDownEvent, 20, 4);
// The first two fields, when and screen_point, sit where they do in PF_DoClickEventInfo, but
// keycode takes the place of num_clicks at 12.
OSTRA_MEMBER(PF_KeyDownEvent, when, 0, 4);
OSTRA_MEMBER(PF_KeyDownEvent, screen_point, 4, 8);
OSTRA_MEMBER(PF_KeyDownEvent, keycode, 12, 4);
OSTRA_MEMBER(PF_KeyDownEvent, modifiers, 16, 4);

// PF_EffectWindowInfo
OSTRA_RECORD(PF_EffectWindowInfo, 44, 4);
// index and area are 4 bytes each. The two 16-byte rectangles run from 8 to 40, and horiz_offset
// ends at 44.
OSTRA_MEMBER(PF_EffectWindowInfo, index, 0, 4);
OSTRA_MEMBER(PF_EffectWindowInfo, area, 4, 4);
OSTRA_MEMBER(PF_EffectWindowInfo, current_frame, 8, 16);
OSTRA_MEMBER(PF_EffectWindowInfo, param_title_frame, 24, 16);
OSTRA_MEMBER(PF_EffectWindowInfo, horiz_offset, 40, 4);

// PF_EventCallbacks
OSTRA_RECORD(PF_EventCallbacks, 72, 8);
// Nine 8-byte slots, refcon first, at 0 through 64.
OSTRA_MEMBER(PF_EventCallbacks, refcon, 0, 8);
OSTRA_MEMBER(PF_EventCallbacks, layer_to_comp, 8, 8);
OSTRA_MEMBER(PF_EventCallbacks, comp_to_layer, 16, 8);
OSTRA_MEMBER(PF_EventCallbacks, get_comp2layer_xform, 24, 8);
OSTRA_MEMBER(PF_EventCallbacks, get_layer2comp_xform, 32, 8);
OSTRA_MEMBER(PF_EventCallbacks, source_to_frame, 40, 8);
OSTRA_MEMBER(PF_EventCallbacks, frame_to_source, 48, 8);
OSTRA_MEMBER(PF_EventCallbacks, info_draw_color, 56, 8);
OSTRA_MEMBER(PF_EventCallbacks, info_draw_text, 64, 8);

// PF_WindowUnion
OSTRA_RECORD(PF_WindowUnion, 44, 4);
// effect_win's 44 bytes set the union's size. item_win's 16 bytes match PF_ItemWindowInfo.
OSTRA_MEMBER(PF_WindowUnion, effect_win, 0, 44);
OSTRA_MEMBER(PF_WindowUnion, item_win, 0, 16);

// PF_ItemWindowInfo
OSTRA_RECORD(PF_ItemWindowInfo, 16, 4);
OSTRA_MEMBER(PF_ItemWindowInfo, port_rect, 0, 16);

// PF_App_Color
OSTRA_RECORD(PF_App_Color, 6, 2);
// Three 2-byte channels with no alpha, 6 bytes in all.
OSTRA_MEMBER(PF_App_Color, red, 0, 2);
OSTRA_MEMBER(PF_App_Color, green, 2, 2);
OSTRA_MEMBER(PF_App_Color, blue, 4, 2);

// DRAWBOT_ColorRGBA
OSTRA_RECORD(DRAWBOT_ColorRGBA, 16, 4);
// Unlike PF_PixelFloat, the order here is red, green, blue, alpha.
OSTRA_MEMBER(DRAWBOT_ColorRGBA, red, 0, 4);
OSTRA_MEMBER(DRAWBOT_ColorRGBA, green, 4, 4);
OSTRA_MEMBER(DRAWBOT_ColorRGBA, blue, 8, 4);
OSTRA_MEMBER(DRAWBOT_ColorRGBA, alpha, 12, 4);

// DRAWBOT_PointF32
OSTRA_RECORD(DRAWBOT_PointF32, 8, 4);
OSTRA_MEMBER(DRAWBOT_PointF32, x, 0, 4);
OSTRA_MEMBER(DRAWBOT_PointF32, y, 4, 4);

// DRAWBOT_RectF32
OSTRA_RECORD(DRAWBOT_RectF32, 16, 4);
// The third and fourth fields are width and height, not right and bottom as in PF_LRect.
OSTRA_MEMBER(DRAWBOT_RectF32, left, 0, 4);
OSTRA_MEMBER(DRAWBOT_RectF32, top, 4, 4);
OSTRA_MEMBER(DRAWBOT_RectF32, width, 8, 4);
OSTRA_MEMBER(DRAWBOT_RectF32, height, 12, 4);

// PF_FixedPoint
OSTRA_RECORD(PF_FixedPoint, 8, 4);
OSTRA_MEMBER(PF_FixedPoint, x, 0, 4);
OSTRA_MEMBER(PF_FixedPoint, y, 4, 4);

// A_Time
OSTRA_RECORD(A_Time, 8, 4);
OSTRA_MEMBER(A_Time, value, 0, 4);
OSTRA_MEMBER(A_Time, scale, 4, 4);

// DRAWBOT_Suites
OSTRA_RECORD(DRAWBOT_Suites, 48, 8);
// Six 8-byte suite slots, at 0 through 40.
OSTRA_MEMBER(DRAWBOT_Suites, drawbot_suiteP, 0, 8);
OSTRA_MEMBER(DRAWBOT_Suites, supplier_suiteP, 8, 8);
OSTRA_MEMBER(DRAWBOT_Suites, surface_suiteP, 16, 8);
OSTRA_MEMBER(DRAWBOT_Suites, path_suiteP, 24, 8);
OSTRA_MEMBER(DRAWBOT_Suites, pen_suiteP, 32, 8);
OSTRA_MEMBER(DRAWBOT_Suites, image_suiteP, 40, 8);

// PF_PreRenderExtra
OSTRA_RECORD(PF_PreRenderExtra, 24, 8);
// Three 8-byte slots: input, output, then cb.
OSTRA_MEMBER(PF_PreRenderExtra, input, 0, 8);
OSTRA_MEMBER(PF_PreRenderExtra, output, 8, 8);
OSTRA_MEMBER(PF_PreRenderExtra, cb, 16, 8);

// PF_PreRenderInput
OSTRA_RECORD(PF_PreRenderInput, 64, 8);
// output_request is the 44-byte PF_RenderRequest embedded by value, so bitdepth starts right after
// it at 44.
OSTRA_MEMBER(PF_PreRenderInput, output_request, 0, 44);
OSTRA_MEMBER(PF_PreRenderInput, bitdepth, 44, 2);
// bitdepth ends at 46, and gpu_data's 8-byte alignment moves it to 48.
OSTRA_MEMBER(PF_PreRenderInput, gpu_data, 48, 8);
OSTRA_MEMBER(PF_PreRenderInput, what_gpu, 56, 4);
OSTRA_MEMBER(PF_PreRenderInput, device_index, 60, 4);

// PF_PreRenderOutput
OSTRA_RECORD(PF_PreRenderOutput, 56, 8);
// Two 16-byte rectangles take 0 to 32. solid, reserved and the 2-byte flags then pack into 32 to
// 36.
OSTRA_MEMBER(PF_PreRenderOutput, result_rect, 0, 16);
OSTRA_MEMBER(PF_PreRenderOutput, max_result_rect, 16, 16);
OSTRA_MEMBER(PF_PreRenderOutput, solid, 32, 1);
OSTRA_MEMBER(PF_PreRenderOutput, reserved, 33, 1);
OSTRA_MEMBER(PF_PreRenderOutput, flags, 34, 2);
// pre_render_data's 8-byte alignment moves it from 36 to 40. The delete function follows at 48,
// and the record ends at 56.
OSTRA_MEMBER(PF_PreRenderOutput, pre_render_data, 40, 8);
OSTRA_MEMBER(PF_PreRenderOutput, delete_pre_render_data_func, 48, 8);

// PF_PreRenderCallbacks
OSTRA_RECORD(PF_PreRenderCallbacks, 16, 8);
OSTRA_MEMBER(PF_PreRenderCallbacks, checkout_layer, 0, 8);
OSTRA_MEMBER(PF_PreRenderCallbacks, GuidMixInPtr, 8, 8);

// PF_SmartRenderExtra
OSTRA_RECORD(PF_SmartRenderExtra, 16, 8);
OSTRA_MEMBER(PF_SmartRenderExtra, input, 0, 8);
OSTRA_MEMBER(PF_SmartRenderExtra, cb, 8, 8);

// PF_SmartRenderInput
OSTRA_RECORD(PF_SmartRenderInput, 72, 8);
OSTRA_MEMBER(PF_SmartRenderInput, output_request, 0, 44);
OSTRA_MEMBER(PF_SmartRenderInput, bitdepth, 44, 2);
// The first 48 bytes match PF_PreRenderInput. pre_render_data is inserted at 48, which moves
// gpu_data from 48 to 56 and grows the record from 64 to 72.
OSTRA_MEMBER(PF_SmartRenderInput, pre_render_data, 48, 8);
OSTRA_MEMBER(PF_SmartRenderInput, gpu_data, 56, 8);
OSTRA_MEMBER(PF_SmartRenderInput, what_gpu, 64, 4);
OSTRA_MEMBER(PF_SmartRenderInput, device_index, 68, 4);

// PF_SmartRenderCallbacks
OSTRA_RECORD(PF_SmartRenderCallbacks, 24, 8);
// Three 8-byte callback slots: checkout, checkin, then output.
OSTRA_MEMBER(PF_SmartRenderCallbacks, checkout_layer_pixels, 0, 8);
OSTRA_MEMBER(PF_SmartRenderCallbacks, checkin_layer_pixels, 8, 8);
OSTRA_MEMBER(PF_SmartRenderCallbacks, checkout_output, 16, 8);

// PF_RenderRequest
OSTRA_RECORD(PF_RenderRequest, 44, 4);
// rect is a 16-byte PF_LRect, and field and channel_mask are 4 bytes each after it.
OSTRA_MEMBER(PF_RenderRequest, rect, 0, 16);
OSTRA_MEMBER(PF_RenderRequest, field, 16, 4);
OSTRA_MEMBER(PF_RenderRequest, channel_mask, 20, 4);
// preserve_rgb_of_zero_alpha is one byte at 24. unused fills 25 to 28, so reserved starts on a
// 4-byte boundary and its 16 bytes end at 44.
OSTRA_MEMBER(PF_RenderRequest, preserve_rgb_of_zero_alpha, 24, 1);
OSTRA_MEMBER(PF_RenderRequest, unused, 25, 3);
OSTRA_MEMBER(PF_RenderRequest, reserved, 28, 16);

// PF_CheckoutResult
OSTRA_RECORD(PF_CheckoutResult, 76, 4);
// Two 16-byte rectangles, at 0 through 32.
OSTRA_MEMBER(PF_CheckoutResult, result_rect, 0, 16);
OSTRA_MEMBER(PF_CheckoutResult, max_result_rect, 16, 16);
// par is the 8-byte PF_RationalScale. Its 4-byte alignment lets it sit at 32 with no padding, and
// the whole record keeps 4-byte alignment.
OSTRA_MEMBER(PF_CheckoutResult, par, 32, 8);
// solid and the 3 reservedB bytes fill 40 to 44.
OSTRA_MEMBER(PF_CheckoutResult, solid, 40, 1);
OSTRA_MEMBER(PF_CheckoutResult, reservedB, 41, 3);
OSTRA_MEMBER(PF_CheckoutResult, ref_width, 44, 4);
OSTRA_MEMBER(PF_CheckoutResult, ref_height, 48, 4);
// reserved is 24 bytes, from 52 to 76, the record's full size.
OSTRA_MEMBER(PF_CheckoutResult, reserved, 52, 24);

// SPBasicSuite: the basic suite
OSTRA_RECORD(SPBasicSuite, 56, 8);
// Seven 8-byte slots, at 0 through 48.
OSTRA_MEMBER(SPBasicSuite, AcquireSuite, 0, 8);
OSTRA_MEMBER(SPBasicSuite, ReleaseSuite, 8, 8);
OSTRA_MEMBER(SPBasicSuite, IsEqual, 16, 8);
OSTRA_MEMBER(SPBasicSuite, AllocateBlock, 24, 8);
OSTRA_MEMBER(SPBasicSuite, FreeBlock, 32, 8);
OSTRA_MEMBER(SPBasicSuite, ReallocateBlock, 40, 8);
OSTRA_MEMBER(SPBasicSuite, Undefined, 48, 8);

// PF_ANSICallbacksSuite1: "PF ANSI Suite" version 1
OSTRA_RECORD(PF_ANSICallbacksSuite1, 152, 8);
// The same nineteen slots at the same offsets as PF_ANSICallbacks above, but without ansi_procs,
// so 152 rather than 160.
OSTRA_MEMBER(PF_ANSICallbacksSuite1, atan, 0, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, atan2, 8, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, ceil, 16, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, cos, 24, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, exp, 32, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, fabs, 40, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, floor, 48, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, fmod, 56, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, hypot, 64, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, log, 72, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, log10, 80, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, pow, 88, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, sin, 96, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, sqrt, 104, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, tan, 112, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, sprintf, 120, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, strcpy, 128, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, asin, 136, 8);
OSTRA_MEMBER(PF_ANSICallbacksSuite1, acos, 144, 8);

// PF_ParamUtilsSuite3: "PF Param Utils Suite" version 3
OSTRA_RECORD(PF_ParamUtilsSuite3, 72, 8);
// Nine 8-byte slots, at 0 through 64, give 72.
OSTRA_MEMBER(PF_ParamUtilsSuite3, PF_UpdateParamUI, 0, 8);
OSTRA_MEMBER(PF_ParamUtilsSuite3, PF_GetCurrentState, 8, 8);
OSTRA_MEMBER(PF_ParamUtilsSuite3, PF_AreStatesIdentical, 16, 8);
OSTRA_MEMBER(PF_ParamUtilsSuite3, PF_IsIdenticalCheckout, 24, 8);
OSTRA_MEMBER(PF_ParamUtilsSuite3, PF_FindKeyframeTime, 32, 8);
OSTRA_MEMBER(PF_ParamUtilsSuite3, PF_GetKeyframeCount, 40, 8);
OSTRA_MEMBER(PF_ParamUtilsSuite3, PF_CheckoutKeyframe, 48, 8);
OSTRA_MEMBER(PF_ParamUtilsSuite3, PF_CheckinKeyframe, 56, 8);
OSTRA_MEMBER(PF_ParamUtilsSuite3, PF_KeyIndexToTime, 64, 8);

// AEGP_PFInterfaceSuite1: "AEGP PF Interface Suite" version 1
OSTRA_RECORD(AEGP_PFInterfaceSuite1, 40, 8);
// Five 8-byte slots, at 0 through 32, give 40.
OSTRA_MEMBER(AEGP_PFInterfaceSuite1, AEGP_GetEffectLayer, 0, 8);
OSTRA_MEMBER(AEGP_PFInterfaceSuite1, AEGP_GetNewEffectForEffect, 8, 8);
OSTRA_MEMBER(AEGP_PFInterfaceSuite1, AEGP_ConvertEffectToCompTime, 16, 8);
OSTRA_MEMBER(AEGP_PFInterfaceSuite1, AEGP_GetEffectCamera, 24, 8);
OSTRA_MEMBER(AEGP_PFInterfaceSuite1, AEGP_GetEffectCameraMatrix, 32, 8);

// AEGP_EffectSuite2: "AEGP Effect Suite" version 2
OSTRA_RECORD(AEGP_EffectSuite2, 136, 8);
// Seventeen 8-byte slots, at 0 through 128, give 136.
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_GetLayerNumEffects, 0, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_GetLayerEffectByIndex, 8, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_GetInstalledKeyFromLayerEffect, 16, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_GetEffectParamUnionByIndex, 24, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_GetEffectFlags, 32, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_SetEffectFlags, 40, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_ReorderEffect, 48, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_EffectCallGeneric, 56, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_DisposeEffect, 64, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_ApplyEffect, 72, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_DeleteLayerEffect, 80, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_GetNumInstalledEffects, 88, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_GetNextInstalledEffect, 96, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_GetEffectName, 104, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_GetEffectMatchName, 112, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_GetEffectCategory, 120, 8);
OSTRA_MEMBER(AEGP_EffectSuite2, AEGP_DuplicateEffect, 128, 8);

// AEGP_StreamSuite2: "AEGP Stream Suite" version 7
OSTRA_RECORD(AEGP_StreamSuite2, 176, 8);
// Twenty-two 8-byte slots, at 0 through 168, give 176.
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_IsStreamLegal, 0, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_CanVaryOverTime, 8, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetValidInterpolations, 16, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetNewLayerStream, 24, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetEffectNumParamStreams, 32, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetNewEffectStreamByIndex, 40, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetNewMaskStream, 48, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_DisposeStream, 56, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetStreamName, 64, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetStreamUnitsText, 72, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetStreamProperties, 80, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_IsStreamTimevarying, 88, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetStreamType, 96, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetNewStreamValue, 104, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_DisposeStreamValue, 112, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_SetStreamValue, 120, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetLayerStreamValue, 128, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetExpressionState, 136, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_SetExpressionState, 144, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_GetExpression, 152, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_SetExpression, 160, 8);
OSTRA_MEMBER(AEGP_StreamSuite2, AEGP_DuplicateStreamRef, 168, 8);

// AEGP_DynamicStreamSuite2: "AEGP Dynamic Stream Suite" version 2
OSTRA_RECORD(AEGP_DynamicStreamSuite2, 136, 8);
// Seventeen 8-byte slots, at 0 through 128, give 136.
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_GetNewStreamRefForLayer, 0, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_GetStreamDepth, 8, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_GetStreamGroupingType, 16, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_GetNumStreamsInGroup, 24, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_GetDynamicStreamFlags, 32, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_SetDynamicStreamFlag, 40, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_GetNewStreamRefByIndex, 48, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_GetNewStreamRefByMatchname, 56, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_DeleteStream, 64, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_ReorderStream, 72, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_DuplicateStream, 80, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_SetStreamName, 88, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_CanAddStream, 96, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_AddStream, 104, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_GetMatchName, 112, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_GetNewParentStreamRef, 120, 8);
OSTRA_MEMBER(AEGP_DynamicStreamSuite2, AEGP_GetStreamIsModified, 128, 8);

// PF_HandleSuite1: "PF Handle Suite" version 2
OSTRA_RECORD(PF_HandleSuite1, 48, 8);
// The six handle calls sit together here, at 0 through 40. PF_UtilCallbacks splits them between
// 160 to 184, 440 and 464.
OSTRA_MEMBER(PF_HandleSuite1, host_new_handle, 0, 8);
OSTRA_MEMBER(PF_HandleSuite1, host_lock_handle, 8, 8);
OSTRA_MEMBER(PF_HandleSuite1, host_unlock_handle, 16, 8);
OSTRA_MEMBER(PF_HandleSuite1, host_dispose_handle, 24, 8);
OSTRA_MEMBER(PF_HandleSuite1, host_get_handle_size, 32, 8);
OSTRA_MEMBER(PF_HandleSuite1, host_resize_handle, 40, 8);

// PFAppSuite4: "PF AE App Suite" version 6
OSTRA_RECORD(PFAppSuite4, 88, 8);
// Eleven 8-byte slots, at 0 through 80, give 88.
OSTRA_MEMBER(PFAppSuite4, PF_AppGetBgColor, 0, 8);
OSTRA_MEMBER(PFAppSuite4, PF_AppGetColor, 8, 8);
OSTRA_MEMBER(PFAppSuite4, PF_GetPersonalInfo, 16, 8);
OSTRA_MEMBER(PFAppSuite4, PF_GetFontStyleSheet, 24, 8);
OSTRA_MEMBER(PFAppSuite4, PF_SetCursor, 32, 8);
OSTRA_MEMBER(PFAppSuite4, PF_IsRenderEngine, 40, 8);
OSTRA_MEMBER(PFAppSuite4, PF_AppColorPickerDialog, 48, 8);
OSTRA_MEMBER(PFAppSuite4, PF_GetMouse, 56, 8);
OSTRA_MEMBER(PFAppSuite4, PF_InvalidateRect, 64, 8);
OSTRA_MEMBER(PFAppSuite4, PF_ConvertLocalToGlobal, 72, 8);
OSTRA_MEMBER(PFAppSuite4, PF_GetColorAtGlobalPoint, 80, 8);

// PF_EffectCustomUISuite1: "PF Effect Custom UI Suite" version 1
OSTRA_RECORD(PF_EffectCustomUISuite1, 8, 8);
// A single 8-byte slot.
OSTRA_MEMBER(PF_EffectCustomUISuite1, PF_GetDrawingReference, 0, 8);

// DRAWBOT_DrawbotSuite1: "DRAWBOT Draw Suite" version 1
OSTRA_RECORD(DRAWBOT_DrawbotSuite1, 16, 8);
// Two slots: GetSupplier, then GetSurface.
OSTRA_MEMBER(DRAWBOT_DrawbotSuite1, GetSupplier, 0, 8);
OSTRA_MEMBER(DRAWBOT_DrawbotSuite1, GetSurface, 8, 8);

// DRAWBOT_SupplierSuite1: "DRAWBOT Supplier Suite" version 1
OSTRA_RECORD(DRAWBOT_SupplierSuite1, 104, 8);
// Thirteen 8-byte slots, at 0 through 96, give 104.
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, NewPen, 0, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, NewBrush, 8, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, SupportsText, 16, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, GetDefaultFontSize, 24, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, NewDefaultFont, 32, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, NewImageFromBuffer, 40, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, NewPath, 48, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, SupportsPixelLayoutBGRA, 56, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, PrefersPixelLayoutBGRA, 64, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, SupportsPixelLayoutARGB, 72, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, PrefersPixelLayoutARGB, 80, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, RetainObject, 88, 8);
OSTRA_MEMBER(DRAWBOT_SupplierSuite1, ReleaseObject, 96, 8);

// DRAWBOT_SurfaceSuite2: "DRAWBOT Surface Suite" version 2
OSTRA_RECORD(DRAWBOT_SurfaceSuite2, 136, 8);
// Seventeen 8-byte slots, at 0 through 128, give 136.
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, PushStateStack, 0, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, PopStateStack, 8, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, PaintRect, 16, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, FillPath, 24, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, StrokePath, 32, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, Clip, 40, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, GetClipBounds, 48, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, IsWithinClipBounds, 56, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, Transform, 64, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, DrawString, 72, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, DrawImage, 80, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, SetInterpolationPolicy, 88, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, GetInterpolationPolicy, 96, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, SetAntiAliasPolicy, 104, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, GetAntiAliasPolicy, 112, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, Flush, 120, 8);
OSTRA_MEMBER(DRAWBOT_SurfaceSuite2, GetTransformToScreenScale, 128, 8);

// DRAWBOT_PathSuite1: "DRAWBOT Path Suite" version 1
OSTRA_RECORD(DRAWBOT_PathSuite1, 48, 8);
// Six 8-byte slots, at 0 through 40.
OSTRA_MEMBER(DRAWBOT_PathSuite1, MoveTo, 0, 8);
OSTRA_MEMBER(DRAWBOT_PathSuite1, LineTo, 8, 8);
OSTRA_MEMBER(DRAWBOT_PathSuite1, BezierTo, 16, 8);
OSTRA_MEMBER(DRAWBOT_PathSuite1, AddRect, 24, 8);
OSTRA_MEMBER(DRAWBOT_PathSuite1, AddArc, 32, 8);
OSTRA_MEMBER(DRAWBOT_PathSuite1, Close, 40, 8);

// PF_WorldSuite2: "PF World Suite" version 2
OSTRA_RECORD(PF_WorldSuite2, 24, 8);
// Version 2 has three slots: the two world calls plus PF_GetPixelFormat at 16.
OSTRA_MEMBER(PF_WorldSuite2, PF_NewWorld, 0, 8);
OSTRA_MEMBER(PF_WorldSuite2, PF_DisposeWorld, 8, 8);
OSTRA_MEMBER(PF_WorldSuite2, PF_GetPixelFormat, 16, 8);

// PF_WorldSuite1: "PF World Suite" version 1
OSTRA_RECORD(PF_WorldSuite1, 16, 8);
// Version 1 has only the two world calls, 16 bytes. Its slot names differ from version 2's, but
// the first two offsets are the same.
OSTRA_MEMBER(PF_WorldSuite1, new_world, 0, 8);
OSTRA_MEMBER(PF_WorldSuite1, dispose_world, 8, 8);

// PF_PixelFormatSuite2: "PF Pixel Format Suite" version 2
OSTRA_RECORD(PF_PixelFormatSuite2, 16, 8);
// Two slots: add, then clear.
OSTRA_MEMBER(PF_PixelFormatSuite2, PF_AddSupportedPixelFormat, 0, 8);
OSTRA_MEMBER(PF_PixelFormatSuite2, PF_ClearSupportedPixelFormats, 8, 8);

// PF_PixelDataSuite1: "PF Pixel Data Suite" version 1
OSTRA_RECORD(PF_PixelDataSuite1, 24, 8);
// Three slots: 8-bit, 16-bit, then float.
OSTRA_MEMBER(PF_PixelDataSuite1, get_pixel_data8, 0, 8);
OSTRA_MEMBER(PF_PixelDataSuite1, get_pixel_data16, 8, 8);
OSTRA_MEMBER(PF_PixelDataSuite1, get_pixel_data_float, 16, 8);

// PF_PixelDataSuite2: "PF Pixel Data Suite" version 2
OSTRA_RECORD(PF_PixelDataSuite2, 32, 8);
// Version 2 keeps version 1's three slots at the same offsets and appends get_pixel_data_float_gpu
// at 24, growing the table from 24 to 32 bytes.
OSTRA_MEMBER(PF_PixelDataSuite2, get_pixel_data8, 0, 8);
OSTRA_MEMBER(PF_PixelDataSuite2, get_pixel_data16, 8, 8);
OSTRA_MEMBER(PF_PixelDataSuite2, get_pixel_data_float, 16, 8);
OSTRA_MEMBER(PF_PixelDataSuite2, get_pixel_data_float_gpu, 24, 8);

// The constants the effect and the host simulator pass, by the host's values.
static_assert(PF_Cmd_ABOUT == 0 && PF_Cmd_GLOBAL_SETUP == 1 && PF_Cmd_GLOBAL_SETDOWN == 3 &&
              PF_Cmd_PARAMS_SETUP == 4 && PF_Cmd_RENDER == 11 && PF_Cmd_USER_CHANGED_PARAM == 13 &&
              PF_Cmd_UPDATE_PARAMS_UI == 14 && PF_Cmd_EVENT == 15 &&
              PF_Cmd_SMART_PRE_RENDER == 23 && PF_Cmd_SMART_RENDER == 24);
// A_Err_MISSING_SUITE sits at 13 among the PF_Err values, and the struct and callback errors run
// consecutively from 512 to 516.
static_assert(PF_Err_NONE == 0 && PF_Err_OUT_OF_MEMORY == 4 && A_Err_MISSING_SUITE == 13 &&
              PF_Err_INTERNAL_STRUCT_DAMAGED == 512 && PF_Err_INVALID_INDEX == 513 &&
              PF_Err_UNRECOGNIZED_PARAM_TYPE == 514 && PF_Err_INVALID_CALLBACK == 515 &&
              PF_Err_BAD_CALLBACK_PARAM == 516);
// Each output flag is a single bit: DISPLAY_ERROR_MESSAGE is bit 8, CUSTOM_UI bit 15 and
// DEEP_COLOR_AWARE bit 25.
static_assert(PF_OutFlag_DISPLAY_ERROR_MESSAGE == 0x100 && PF_OutFlag_CUSTOM_UI == 0x8000 &&
              PF_OutFlag_DEEP_COLOR_AWARE == 0x02000000);
// These flags belong to out_flags2, a separate 4-byte word at offset 400 of PF_OutData, so their
// values can coincide with out_flags bits without conflict.
static_assert(PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG == 8 &&
              PF_OutFlag2_SUPPORTS_SMART_RENDER == 0x400 &&
              PF_OutFlag2_FLOAT_COLOR_AWARE == 0x1000 &&
              PF_OutFlag2_SUPPORTS_THREADED_RENDERING == 0x08000000);
// Only the parameter types named here are pinned; the codes 8, 11 and 12 are not asserted.
static_assert(PF_Param_LAYER == 0 && PF_Param_SLIDER == 1 && PF_Param_FIX_SLIDER == 2 &&
              PF_Param_ANGLE == 3 && PF_Param_CHECKBOX == 4 && PF_Param_COLOR == 5 &&
              PF_Param_POINT == 6 && PF_Param_POPUP == 7 && PF_Param_NO_DATA == 9 &&
              PF_Param_FLOAT_SLIDER == 10 && PF_Param_GROUP_START == 13 &&
              PF_Param_GROUP_END == 14);
// All four parameter flags are single bits (2, 4, 0x20 and 0x40) for the 4-byte flags field at
// offset 48 of PF_ParamDef.
static_assert(PF_ParamFlag_CANNOT_TIME_VARY == 2 && PF_ParamFlag_CANNOT_INTERP == 4 &&
              PF_ParamFlag_SUPERVISE == 0x40 && PF_ParamFlag_START_COLLAPSED == 0x20);
// PF_PUI_INVISIBLE is bit 9, a flag for ui_flags, the 4-byte field at offset 4 of PF_ParamDef.
static_assert(PF_PUI_NONE == 0 && PF_PUI_CONTROL == 2 && PF_PUI_INVISIBLE == 0x200);
static_assert(PF_ValueDisplayFlag_NONE == 0 && PF_ValueDisplayFlag_PERCENT == 1);
// The three custom-UI targets are distinct bits, 1, 2 and 4, so they can be combined.
static_assert(PF_CustomEFlag_COMP == 1 && PF_CustomEFlag_LAYER == 2 && PF_CustomEFlag_EFFECT == 4);
// Event codes are plain enumerators, not bits: 2, 4 and 9.
static_assert(PF_Event_DO_CLICK == 2 && PF_Event_DRAW == 4 && PF_Event_ADJUST_CURSOR == 9);
// Each CustomEFlag above is 1 shifted left by the matching window type: comp 0 gives 1, layer 1
// gives 2, effect 2 gives 4.
static_assert(PF_Window_COMP == 0 && PF_Window_LAYER == 1 && PF_Window_EFFECT == 2);
// The event out flags are 0 for nothing and 1 for a handled event.
static_assert(PF_EA_CONTROL == 2 && PF_EO_NONE == 0 && PF_EO_HANDLED_EVENT == 1);
static_assert(PF_Cursor_NONE == 0 && PF_Cursor_FINGER_POINTER == 23);
// The context magic is pinned as a single whole value. It fits the 4-byte magic member at offset 0
// of PF_Context.
static_assert(PF_CONTEXT_MAGIC == 0x05EA771E);
// The three dynamic stream flags are single bits; the values 4 and 8 between them are not
// asserted.
static_assert(AEGP_DynStreamFlag_ACTIVE_EYEBALL == 1 && AEGP_DynStreamFlag_HIDDEN == 2 &&
              AEGP_DynStreamFlag_DISABLED == 0x10);
// Casting each enumerator to A_u_long compares it as an unsigned value, whatever the enum's
// underlying type. The three formats are distinct codes.
static_assert(static_cast<A_u_long>(PF_PixelFormat_ARGB32) == 0x62677261u &&
              static_cast<A_u_long>(PF_PixelFormat_ARGB64) == 0x36316561u &&
              static_cast<A_u_long>(PF_PixelFormat_ARGB128) == 0x32336561u);
// DEEP is 1 and WRITEABLE 2, separate bits that world_flags can hold together.
static_assert(PF_WorldFlag_DEEP == 1 && PF_WorldFlag_WRITEABLE == 2);
// A zero-initialised PF_LayerDef with only world_flags set lets PF_WORLD_IS_DEEP run at compile
// time, which also requires the macro to be usable in a constant expression.
constexpr bool deep(PF_WorldFlags flags) {
  PF_LayerDef world{};
  world.world_flags = flags;
  return PF_WORLD_IS_DEEP(&world);
}
// Flags 3 (DEEP | WRITEABLE) must read as deep and flags 2 (WRITEABLE alone) must not, so the
// macro tests the DEEP bit rather than any nonzero flags.
static_assert(deep(PF_WorldFlag_DEEP | PF_WorldFlag_WRITEABLE) && !deep(PF_WorldFlag_WRITEABLE));
// The 16-bit channel maximum is 32768, not 65535, and the half value is 32768 / 2 = 16384.
static_assert(PF_MAX_CHAN8 == 255 && PF_MAX_CHAN16 == 32768 && PF_HALF_CHAN16 == 16384);
// ARGB's 15 has the low four bits set, including ALPHA's 1.
static_assert(PF_ChannelMask_ALPHA == 1 && PF_ChannelMask_ARGB == 15 && PF_Field_FRAME == 0);
// EvenOdd is 0 and Winding 1.
static_assert(kDRAWBOT_FillType_EvenOdd == 0 && kDRAWBOT_FillType_Winding == 1);
// Text alignment runs left, center, right as 0, 1, 2.
static_assert(kDRAWBOT_TextAlignment_Left == 0 && kDRAWBOT_TextAlignment_Center == 1 &&
              kDRAWBOT_TextAlignment_Right == 2);
// The truncation modes run 0 to 3, with none first.
static_assert(kDRAWBOT_TextTruncation_None == 0 && kDRAWBOT_TextTruncation_End == 1 &&
              kDRAWBOT_TextTruncation_EndEllipsis == 2 &&
              kDRAWBOT_TextTruncation_PathEllipsis == 3);

// Every suite is borrowed by the number the host lends it under, whatever its macro is called.
static_assert(kPFANSISuiteVersion1 == 1 && kPFParamUtilsSuiteVersion3 == 3 &&
              kAEGPPFInterfaceSuiteVersion1 == 1 && kAEGPEffectSuiteVersion2 == 2 &&
              kAEGPStreamSuiteVersion2 == 7 && kAEGPDynamicStreamSuiteVersion2 == 2 &&
              kPFHandleSuiteVersion1 == 2 && kPFAppSuiteVersion4 == 6 &&
              kPFEffectCustomUISuiteVersion1 == 1 && kDRAWBOT_DrawSuite_Version1 == 1 &&
              kDRAWBOT_SupplierSuite_Version1 == 1 && kDRAWBOT_SurfaceSuite_Version2 == 2 &&
              kDRAWBOT_PathSuite_Version1 == 1 && kPFWorldSuiteVersion2 == 2 &&
              kPFPixelDataSuiteVersion1 == 1);

// ... and by its name.
constexpr bool named(const char* name, std::string_view expected) { return name == expected; }
// named compares characters, not pointers. The const char* converts to std::string_view, whose ==
// compares length and contents and is constexpr, so a macro defined as a separate literal with the
// same text still passes. Comparing two const char* directly would compare addresses instead.
static_assert(named(kPFANSISuite, "PF ANSI Suite") &&
              named(kPFParamUtilsSuite, "PF Param Utils Suite") &&
              named(kAEGPPFInterfaceSuite, "AEGP PF Interface Suite") &&
              named(kAEGPEffectSuite, "AEGP Effect Suite") &&
              named(kAEGPStreamSuite, "AEGP Stream Suite") &&
              named(kAEGPDynamicStreamSuite, "AEGP Dynamic Stream Suite") &&
              named(kPFHandleSuite, "PF Handle Suite") && named(kPFAppSuite, "PF AE App Suite") &&
              named(kPFEffectCustomUISuite, "PF Effect Custom UI Suite") &&
              named(kDRAWBOT_DrawSuite, "DRAWBOT Draw Suite") &&
              named(kDRAWBOT_SupplierSuite, "DRAWBOT Supplier Suite") &&
              named(kDRAWBOT_SurfaceSuite, "DRAWBOT Surface Suite") &&
              named(kDRAWBOT_PathSuite, "DRAWBOT Path Suite") &&
              named(kPFWorldSuite, "PF World Suite") &&
              named(kPFPixelDataSuite, "PF Pixel Data Suite"));

}  // namespace
