/* Our stand-in for the host SDK's AE_Effect.h: the effect protocol's commands, flags and
   constants, and the records of one command (in data, out data, parameters, layer worlds,
   pixels, extras). Written from the host's published layout, every member up to the end of
   each record, so that sizes and offsets are the host's on 64-bit Windows and Linux x86_64. */
#pragma once

#include "A.h"

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

/* Major and minor numbers of the effect protocol, kept as two separate integers rather than one
   packed value. */
#define PF_AE_PLUG_IN_VERSION 13
#define PF_AE_PLUG_IN_SUBVERS 20

/* Name limits leave room for the terminator: the 32-byte name fields of PF_OutData and PF_ParamDef
   hold at most 31 characters plus a null byte. */
#define PF_MAX_EFFECT_NAME_LEN 31
#define PF_MAX_EFFECT_PARAM_NAME_LEN 31
/* Likewise 255 message characters plus a null fill the 256-byte return_msg of PF_OutData. */
#define PF_MAX_EFFECT_MSG_LEN 255

/* An 8-bit channel runs 0 to 255, with 128 named as its half. */
#define PF_MAX_CHAN8 255
#define PF_HALF_CHAN8 128
/* A 16-bit channel tops out at 32768 rather than 65535, so its half is 16384; scaling to 8 bits is
   v × 255 / 32768, so 16384 gives 127.5. */
#define PF_MAX_CHAN16 32768
#define PF_HALF_CHAN16 16384

/* Scalars. */
typedef A_long PF_Err;
/* A signed 16.16 fixed-point number: the high 16 bits hold the integer part, so 1.0 is 65536 and
   0.5 is 32768. */
typedef A_long PF_Fixed;
typedef A_u_long PF_UFixed;
/* One char, not the unsigned byte A_Boolean uses; records that mix it with wider members carry
   explicit reserved bytes to keep their offsets. */
typedef A_char PF_Boolean;
/* A pointer to a pointer: the bytes are reached through host_lock_handle and released with
   host_unlock_handle in PF_UtilCallbacks. */
typedef void** PF_Handle;
/* An opaque pointer whose struct is never defined here; it travels as the first argument of many
   host callbacks. */
typedef struct PF_ProgressInfo* PF_ProgPtr;
typedef A_long PF_ParamIndex;
typedef A_long PF_ParamValue;
typedef A_long PF_ParamType;
typedef A_long PF_ParamFlags;
typedef A_long PF_ParamUIFlags;
typedef A_long PF_ChangeFlags;
typedef A_short PF_ValueDisplayFlags;
typedef A_u_long PF_FSliderFlags;
typedef A_long PF_WorldFlags;
typedef A_long PF_Cmd;
typedef A_long PF_OutFlags;
typedef A_long PF_OutFlags2;
typedef A_long PF_InFlags;
typedef A_long PF_Quality;
typedef A_long PF_Field;
typedef A_long PF_ChannelMask;
/* A short, so it fills bytes 34 and 35 of PF_PreRenderOutput, right after its two one-byte
   PF_Boolean members. */
typedef short PF_RenderOutputFlags;
typedef A_long PF_GPU_Framework;
typedef A_FpLong PF_FpLong;
typedef A_FpShort PF_FpShort;
typedef A_short PF_SoundFormat;
typedef A_short PF_SoundSampleSize;
typedef A_short PF_SoundChannels;
/* Takes the pre_render_data pointer that PF_PreRenderOutput stores right beside it. */
typedef void (*PF_DeletePreRenderDataFunc)(void* pre_render_data);

/* Handles of the audio interface, which this interface only passes along. */
typedef struct _PF_LayerAudio* PF_LayerAudio;
typedef void* PF_SndSamplePtr;

/* A transformation matrix the host's callbacks take; only passed along here. */
typedef struct _PF_FloatMatrix PF_FloatMatrix;

/* Command selectors. */
enum {
  /* Commands run 0 to 33 without gaps, so PF_Cmd_NUM_CMDS (34) can size a table indexed by
     command. */
  PF_Cmd_ABOUT = 0,
  PF_Cmd_GLOBAL_SETUP = 1,
  PF_Cmd_UNUSED_0 = 2,
  PF_Cmd_GLOBAL_SETDOWN = 3,
  PF_Cmd_PARAMS_SETUP = 4,
  PF_Cmd_SEQUENCE_SETUP = 5,
  PF_Cmd_SEQUENCE_RESETUP = 6,
  PF_Cmd_SEQUENCE_FLATTEN = 7,
  PF_Cmd_SEQUENCE_SETDOWN = 8,
  PF_Cmd_DO_DIALOG = 9,
  PF_Cmd_FRAME_SETUP = 10,
  PF_Cmd_RENDER = 11,
  PF_Cmd_FRAME_SETDOWN = 12,
  PF_Cmd_USER_CHANGED_PARAM = 13,
  PF_Cmd_UPDATE_PARAMS_UI = 14,
  PF_Cmd_EVENT = 15,
  PF_Cmd_GET_EXTERNAL_DEPENDENCIES = 16,
  PF_Cmd_COMPLETELY_GENERAL = 17,
  PF_Cmd_QUERY_DYNAMIC_FLAGS = 18,
  PF_Cmd_AUDIO_RENDER = 19,
  PF_Cmd_AUDIO_SETUP = 20,
  PF_Cmd_AUDIO_SETDOWN = 21,
  PF_Cmd_ARBITRARY_CALLBACK = 22,
  PF_Cmd_SMART_PRE_RENDER = 23,
  PF_Cmd_SMART_RENDER = 24,
  PF_Cmd_RESERVED1 = 25,
  PF_Cmd_RESERVED2 = 26,
  PF_Cmd_RESERVED3 = 27,
  PF_Cmd_GET_FLATTENED_SEQUENCE_DATA = 28,
  PF_Cmd_TRANSLATE_PARAMS_TO_PREFS = 29,
  PF_Cmd_RESERVED4 = 30,
  PF_Cmd_SMART_RENDER_GPU = 31,
  PF_Cmd_GPU_DEVICE_SETUP = 32,
  PF_Cmd_GPU_DEVICE_SETDOWN = 33,
  PF_Cmd_NUM_CMDS = 34
};

/* Error codes. */
enum {
  /* Value 4 equals A_Err_ALLOC, so an allocation failure reads the same number in both error
     spaces; the other codes start at 512, above every A_Err code in A.h. */
  PF_Err_NONE = 0,
  PF_Err_OUT_OF_MEMORY = 4,
  PF_Err_INTERNAL_STRUCT_DAMAGED = 512,
  PF_Err_INVALID_INDEX = 513,
  PF_Err_UNRECOGNIZED_PARAM_TYPE = 514,
  PF_Err_INVALID_CALLBACK = 515,
  PF_Err_BAD_CALLBACK_PARAM = 516,
  /* A cancel travels through the error channel as a non-zero code, so a caller that only tests for
     non-zero treats it like any failure. */
  PF_Interrupt_CANCEL = 517,
  PF_Err_CANNOT_PARSE_KEYFRAME_TEXT = 518
};

/* Out flags, declared at Global Setup (and in the registration resource). */
enum {
  /* Each out flag is a single bit ORed into PF_OutData.out_flags; CUSTOM_UI | DEEP_COLOR_AWARE,
     for example, is 0x02008000. */
  PF_OutFlag_NONE = 0x00000000,
  PF_OutFlag_KEEP_RESOURCE_OPEN = 0x00000001,
  PF_OutFlag_WIDE_TIME_INPUT = 0x00000002,
  PF_OutFlag_NON_PARAM_VARY = 0x00000004,
  PF_OutFlag_RESERVED6 = 0x00000008,
  PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING = 0x00000010,
  PF_OutFlag_I_DO_DIALOG = 0x00000020,
  PF_OutFlag_USE_OUTPUT_EXTENT = 0x00000040,
  PF_OutFlag_SEND_DO_DIALOG = 0x00000080,
  PF_OutFlag_DISPLAY_ERROR_MESSAGE = 0x00000100,
  PF_OutFlag_I_EXPAND_BUFFER = 0x00000200,
  PF_OutFlag_PIX_INDEPENDENT = 0x00000400,
  PF_OutFlag_I_WRITE_INPUT_BUFFER = 0x00000800,
  PF_OutFlag_I_SHRINK_BUFFER = 0x00001000,
  PF_OutFlag_WORKS_IN_PLACE = 0x00002000,
  PF_OutFlag_RESERVED8 = 0x00004000,
  PF_OutFlag_CUSTOM_UI = 0x00008000,
  PF_OutFlag_RESERVED7 = 0x00010000,
  PF_OutFlag_REFRESH_UI = 0x00020000,
  PF_OutFlag_NOP_RENDER = 0x00040000,
  PF_OutFlag_I_USE_SHUTTER_ANGLE = 0x00080000,
  PF_OutFlag_I_USE_AUDIO = 0x00100000,
  PF_OutFlag_I_AM_OBSOLETE = 0x00200000,
  PF_OutFlag_FORCE_RERENDER = 0x00400000,
  PF_OutFlag_PiPL_OVERRIDES_OUTDATA_OUTFLAGS = 0x00800000,
  PF_OutFlag_I_HAVE_EXTERNAL_DEPENDENCIES = 0x01000000,
  PF_OutFlag_DEEP_COLOR_AWARE = 0x02000000,
  PF_OutFlag_SEND_UPDATE_PARAMS_UI = 0x04000000,
  PF_OutFlag_AUDIO_FLOAT_ONLY = 0x08000000,
  PF_OutFlag_AUDIO_IIR = 0x10000000,
  PF_OutFlag_I_SYNTHESIZE_AUDIO = 0x20000000,
  PF_OutFlag_AUDIO_EFFECT_TOO = 0x40000000,
  /* The top bit does not fit in a signed int, so in C++ this enumeration's underlying type is
     unsigned; stored in the signed PF_OutFlags it reads as a negative number. */
  PF_OutFlag_AUDIO_EFFECT_ONLY = 0x80000000
};

/* A second bit set, kept in PF_OutData.out_flags2; its bits are unrelated to the first set, so 0x1
   is KEEP_RESOURCE_OPEN in one word and SUPPORTS_QUERY_DYNAMIC_FLAGS in the other. */
enum {
  PF_OutFlag2_NONE = 0x00000000,
  PF_OutFlag2_SUPPORTS_QUERY_DYNAMIC_FLAGS = 0x00000001,
  PF_OutFlag2_I_USE_3D_CAMERA = 0x00000002,
  PF_OutFlag2_I_USE_3D_LIGHTS = 0x00000004,
  PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG = 0x00000008,
  PF_OutFlag2_I_AM_THREADSAFE = 0x00000010,
  PF_OutFlag2_CAN_COMBINE_WITH_DESTINATION = 0x00000020,
  PF_OutFlag2_DOESNT_NEED_EMPTY_PIXELS = 0x00000040,
  PF_OutFlag2_REVEALS_ZERO_ALPHA = 0x00000080,
  PF_OutFlag2_PRESERVES_FULLY_OPAQUE_PIXELS = 0x00000100,
  PF_OutFlag2_SUPPORTS_SMART_RENDER = 0x00000400,
  PF_OutFlag2_RESERVED9 = 0x00000800,
  PF_OutFlag2_FLOAT_COLOR_AWARE = 0x00001000,
  PF_OutFlag2_I_USE_COLORSPACE_ENUMERATION = 0x00002000,
  PF_OutFlag2_I_AM_DEPRECATED = 0x00004000,
  PF_OutFlag2_PPRO_DO_NOT_CLONE_SEQUENCE_DATA_FOR_RENDER = 0x00008000,
  PF_OutFlag2_RESERVED10 = 0x00010000,
  PF_OutFlag2_AUTOMATIC_WIDE_TIME_INPUT = 0x00020000,
  PF_OutFlag2_I_USE_TIMECODE = 0x00040000,
  PF_OutFlag2_DEPENDS_ON_UNREFERENCED_MASKS = 0x00080000,
  PF_OutFlag2_OUTPUT_IS_WATERMARKED = 0x00100000,
  PF_OutFlag2_I_MIX_GUID_DEPENDENCIES = 0x00200000,
  PF_OutFlag2_AE13_5_THREADSAFE = 0x00400000,
  PF_OutFlag2_SUPPORTS_GET_FLATTENED_SEQUENCE_DATA = 0x00800000,
  PF_OutFlag2_CUSTOM_UI_ASYNC_MANAGER = 0x01000000,
  PF_OutFlag2_SUPPORTS_GPU_RENDER_F32 = 0x02000000,
  PF_OutFlag2_RESERVED12 = 0x04000000,
  PF_OutFlag2_SUPPORTS_THREADED_RENDERING = 0x08000000
};

/* In flags. */
enum { PF_InFlag_NONE = 0x00000000, PF_InFlag_PROJECT_IS_RENDER_ONLY = 0x00000001 };

/* Parameter types. */
enum {
  /* The type selects the live member of PF_ParamDefUnion: LAYER uses ld, SLIDER sd, FIX_SLIDER fd,
     ANGLE ad, CHECKBOX bd, COLOR cd, POINT td, POPUP pd, FLOAT_SLIDER fs_d. */
  PF_Param_RESERVED = -1,
  PF_Param_LAYER = 0,
  PF_Param_SLIDER = 1,
  PF_Param_FIX_SLIDER = 2,
  PF_Param_ANGLE = 3,
  PF_Param_CHECKBOX = 4,
  PF_Param_COLOR = 5,
  PF_Param_POINT = 6,
  PF_Param_POPUP = 7,
  PF_Param_CUSTOM = 8,
  PF_Param_NO_DATA = 9,
  PF_Param_FLOAT_SLIDER = 10,
  PF_Param_ARBITRARY_DATA = 11,
  PF_Param_PATH = 12,
  PF_Param_GROUP_START = 13,
  PF_Param_GROUP_END = 14,
  PF_Param_BUTTON = 15,
  PF_Param_RESERVED2 = 16,
  PF_Param_RESERVED3 = 17,
  PF_Param_POINT_3D = 18
};

/* Parameter flags. */
enum {
  PF_ParamFlag_RESERVED1 = 0x00000001,
  PF_ParamFlag_CANNOT_TIME_VARY = 0x00000002,
  PF_ParamFlag_CANNOT_INTERP = 0x00000004,
  PF_ParamFlag_RESERVED2 = 0x00000008,
  PF_ParamFlag_RESERVED3 = 0x00000010,
  /* COLLAPSE_TWIRLY and START_COLLAPSED share bit 0x20, as do USE_VALUE_FOR_OLD_PROJECTS and
     LAYER_PARAM_IS_TRACKMATTE at 0x80, so a flags value cannot tell either pair apart. */
  PF_ParamFlag_COLLAPSE_TWIRLY = 0x00000020,
  PF_ParamFlag_SUPERVISE = 0x00000040,
  PF_ParamFlag_START_COLLAPSED = 0x00000020,
  PF_ParamFlag_USE_VALUE_FOR_OLD_PROJECTS = 0x00000080,
  PF_ParamFlag_LAYER_PARAM_IS_TRACKMATTE = 0x00000080,
  PF_ParamFlag_EXCLUDE_FROM_HAVE_INPUTS_CHANGED = 0x00000100,
  PF_ParamFlag_SKIP_REVEAL_WHEN_UNHIDDEN = 0x00000200
};

/* Parameter interface flags. */
enum {
  /* Bits for PF_ParamDef.ui_flags, combined with OR; TOPIC and CONTROL together are 0x3. */
  PF_PUI_NONE = 0x00000000,
  PF_PUI_TOPIC = 0x00000001,
  PF_PUI_CONTROL = 0x00000002,
  PF_PUI_STD_CONTROL_ONLY = 0x00000004,
  PF_PUI_NO_ECW_UI = 0x00000008,
  PF_PUI_ECW_SEPARATOR = 0x00000010,
  PF_PUI_DISABLED = 0x00000020,
  PF_PUI_DONT_ERASE_TOPIC = 0x00000040,
  PF_PUI_DONT_ERASE_CONTROL = 0x00000080,
  PF_PUI_RADIO_BUTTON = 0x00000100,
  PF_PUI_INVISIBLE = 0x00000200
};

/* How a slider's value is shown. */
enum {
  /* Bits for display_flags of the fixed and float slider records; PERCENT | REVERSE is 0x9. */
  PF_ValueDisplayFlag_NONE = 0x00000000,
  PF_ValueDisplayFlag_PERCENT = 0x00000001,
  PF_ValueDisplayFlag_PIXEL = 0x00000002,
  PF_ValueDisplayFlag_RESERVED1 = 0x00000004,
  PF_ValueDisplayFlag_REVERSE = 0x00000008
};

enum { PF_FSliderFlag_NONE = 0x00000000, PF_FSliderFlag_WANT_PHASE = 0x00000001 };

/* What changed in a parameter. */
enum {
  /* Bits for PF_ParamDef.uu.change_flags, which shares its four bytes with uu.id. */
  PF_ChangeFlag_NONE = 0x00000000,
  PF_ChangeFlag_CHANGED_VALUE = 0x00000001,
  PF_ChangeFlag_RESERVED = 0x00000002,
  PF_ChangeFlag_SET_TO_VARY = 0x00000004,
  PF_ChangeFlag_SET_TO_CONSTANT = 0x00000008
};

/* The default of a layer parameter. */
enum { PF_LayerDefault_MYSELF = -1, PF_LayerDefault_NONE = 0 };

/* Layer world flags. */
enum {
  /* DEEP is the bit PF_WORLD_IS_DEEP tests; the reserved bits fill the top byte, and 0x80000000,
     like the top out flag, reads as negative once stored in the signed PF_WorldFlags. */
  PF_WorldFlag_DEEP = 0x00000001,
  PF_WorldFlag_WRITEABLE = 0x00000002,
  PF_WorldFlag_RESERVED0 = 0x01000000,
  PF_WorldFlag_RESERVED1 = 0x02000000,
  PF_WorldFlag_RESERVED2 = 0x04000000,
  PF_WorldFlag_RESERVED3 = 0x08000000,
  PF_WorldFlag_RESERVED4 = 0x10000000,
  PF_WorldFlag_RESERVED5 = 0x20000000,
  PF_WorldFlag_RESERVED6 = 0x40000000,
  PF_WorldFlag_RESERVED = 0x80000000
};

/* A world of more than 8 bits a channel; which depth exactly, the World Suite's
   PF_GetPixelFormat tells. */
#define PF_WORLD_IS_DEEP(W) (((W)->world_flags & PF_WorldFlag_DEEP) != 0)

/* Render quality. */
enum { PF_Quality_DRAWING_AUDIO = -1, PF_Quality_LO = 0, PF_Quality_HI = 1 };

/* Interlaced field. */
enum { PF_Field_FRAME = 0, PF_Field_UPPER = 1, PF_Field_LOWER = 2 };

/* Channels a render request asks for. */
enum {
  /* ARGB is the OR of the four channel bits: 1 | 2 | 4 | 8 = 0xF. */
  PF_ChannelMask_ALPHA = 0x00000001,
  PF_ChannelMask_RED = 0x00000002,
  PF_ChannelMask_GREEN = 0x00000004,
  PF_ChannelMask_BLUE = 0x00000008,
  PF_ChannelMask_ARGB = 0x0000000F
};

/* Flags of a pre-render's output. */
enum {
  /* Bits for the two-byte flags member of PF_PreRenderOutput. */
  PF_RenderOutputFlag_RETURNS_EXTRA_PIXELS = 0x00000001,
  PF_RenderOutputFlag_GPU_RENDER_POSSIBLE = 0x00000002
};

/* GPU frameworks. */
enum {
  PF_GPU_Framework_NONE = 0,
  PF_GPU_Framework_OPENCL = 1,
  PF_GPU_Framework_METAL = 2,
  PF_GPU_Framework_CUDA = 3
};

/* Small records held by value. */
typedef struct {
  /* Two shorts, so the record is four bytes and sits in PF_InData after quality without padding. */
  A_short major;
  A_short minor;
} PF_SpecVersion;

typedef struct {
  /* A fraction num / den with an unsigned denominator; num 1 over den 2 stands for one half. */
  A_long num;
  A_u_long den;
} PF_RationalScale;

/* Edges in the order left, top, right, bottom; width is right − left and height bottom − top, as
   DrawHeaderText computes them. */
typedef struct {
  A_long left;
  A_long top;
  A_long right;
  A_long bottom;
} PF_LRect;

/* PF_Rect and PF_UnionableRect are the same type as PF_LRect, so they convert freely. */
typedef PF_LRect PF_Rect;
typedef PF_Rect PF_UnionableRect;

/* h is the horizontal and v the vertical coordinate, both integers. */
typedef struct {
  A_long h;
  A_long v;
} PF_Point;

/* The same pair in 16.16 fixed point, so a coordinate of 2.5 stores 163840. */
typedef struct {
  PF_Fixed x;
  PF_Fixed y;
} PF_FixedPoint;

/* A double followed by three shorts; with 8-byte alignment the record is 16 bytes. */
typedef struct {
  PF_FpLong rateF;
  PF_SoundChannels num_channels;
  PF_SoundFormat format;
  PF_SoundSampleSize sample_size;
} PF_SoundFormatInfo;

/* Embedding PF_SoundFormatInfo puts num_samples at 16 and dataP at 24, 32 bytes in all. */
typedef struct {
  PF_SoundFormatInfo fi;
  A_long num_samples;
  void* dataP;
} PF_SoundWorld;

/* Pixels of the three depths, channels in the order alpha, red, green, blue. */
typedef struct {
  /* Alpha comes first in memory, one byte a channel, four bytes a pixel, each channel 0 to
     PF_MAX_CHAN8. */
  A_u_char alpha;
  A_u_char red;
  A_u_char green;
  A_u_char blue;
} PF_Pixel;

typedef PF_Pixel PF_Pixel8;
typedef PF_Pixel PF_UnionablePixel;

typedef struct {
  /* Eight bytes a pixel; channels run 0 to PF_MAX_CHAN16. */
  A_u_short alpha;
  A_u_short red;
  A_u_short green;
  A_u_short blue;
} PF_Pixel16;

typedef struct {
  /* Sixteen bytes a pixel of single-precision floats. */
  PF_FpShort alpha;
  PF_FpShort red;
  PF_FpShort green;
  PF_FpShort blue;
} PF_PixelFloat;

typedef PF_PixelFloat PF_Pixel32;

/* Typed as the 8-bit pixel even for deep worlds; get_pixel_data16 in PF_UtilCallbacks turns it
   into a PF_Pixel16 pointer. */
typedef PF_Pixel* PF_PixelPtr;

/* A layer world: the pixels of one layer, rows `rowbytes` apart, row 0 at the top. */
typedef struct PF_LayerDef {
  void* reserved0;
  void* reserved1;
  PF_WorldFlags world_flags;
  /* data points at row 0 and rowbytes is the step between rows in bytes; in an 8-bit world pixel
     (3, 2) with rowbytes 4096 lies at byte 2 × 4096 + 3 × 4 = 8204. */
  PF_PixelPtr data;
  A_long rowbytes;
  /* Rows are stepped by rowbytes, not by width × pixel size; stepping by width would land wrong
     wherever rowbytes is larger. */
  A_long width;
  A_long height;
  PF_UnionableRect extent_hint;
  void* platform_ref;
  A_long reserved_long1;
  void* reserved_long4;
  PF_RationalScale pix_aspect_ratio;
  void* reserved_long2;
  A_long origin_x;
  A_long origin_y;
  A_long reserved_long3;
  /* Spelled dephault because default is a C and C++ keyword; the same spelling recurs in the
     parameter records. */
  A_long dephault;
} PF_LayerDef;

typedef PF_LayerDef PF_EffectWorld;

/* Parameter records. */
typedef struct {
  PF_ParamValue value;
  /* Fixed 32-byte text fields, at most 31 characters and a terminator. */
  A_char value_str[32];
  A_char value_desc[32];
  PF_ParamValue valid_min;
  PF_ParamValue valid_max;
  PF_ParamValue slider_min;
  PF_ParamValue slider_max;
  PF_ParamValue dephault;
} PF_SliderDef;

typedef struct {
  /* Value and limits are PF_Fixed, so a slider at 1.5 stores 98304. */
  PF_Fixed value;
  A_char value_str[32];
  A_char value_desc[32];
  PF_Fixed valid_min;
  PF_Fixed valid_max;
  PF_Fixed slider_min;
  PF_Fixed slider_max;
  PF_Fixed dephault;
  A_short precision;
  PF_ValueDisplayFlags display_flags;
} PF_FixedSliderDef;

typedef struct {
  PF_Fixed value;
  PF_Fixed dephault;
  PF_Fixed valid_min;
  PF_Fixed valid_max;
} PF_AngleDef;

typedef struct {
  /* value is a four-byte long while dephault is the one-byte PF_Boolean; reserved and reserved1
     fill bytes 5 to 7, putting the pointer union at offset 8 and the record at 16 bytes. */
  PF_ParamValue value;
  PF_Boolean dephault;
  A_char reserved;
  A_short reserved1;
  union {
    const A_char* nameptr;
  } u;
} PF_CheckBoxDef;

typedef struct {
  /* Both colours are 8-bit PF_Pixel records, alpha first. */
  PF_UnionablePixel value;
  PF_UnionablePixel dephault;
} PF_ColorDef;

typedef struct {
  PF_Fixed x_value;
  PF_Fixed y_value;
  /* The three reserved bytes and restrict_bounds fill bytes 8 to 11, so x_dephault starts at 12
     and the record ends at 20 bytes. */
  A_char reserved[3];
  PF_Boolean restrict_bounds;
  PF_Fixed x_dephault;
  PF_Fixed y_dephault;
} PF_PointDef;

typedef struct {
  PF_ParamValue value;
  /* Two shorts after the four-byte value make eight bytes, so namesptr lands at offset 8 with no
     padding. */
  A_short num_choices;
  A_short dephault;
  union {
    const A_char* namesptr;
  } u;
} PF_PopupDef;

/* With value and phase as doubles the record aligns to 8: useExponent sits at byte 80, three
   padding bytes follow, exponent takes 84, and the record is 88 bytes. */
typedef struct {
  PF_FpLong value;
  PF_FpLong phase;
  A_char value_desc[32];
  PF_FpShort valid_min;
  PF_FpShort valid_max;
  PF_FpShort slider_min;
  PF_FpShort slider_max;
  PF_FpShort dephault;
  A_short precision;
  PF_ValueDisplayFlags display_flags;
  PF_FSliderFlags fs_flags;
  PF_FpShort curve_tolerance;
  PF_Boolean useExponent;
  PF_FpShort exponent;
} PF_FloatSliderDef;

/* Parameter kinds this interface only carries: their size and alignment are the host's, their
   members are not used here. */
typedef struct {
  /* Only a size and alignment: four pointer-sized slots, 32 bytes on 64-bit. */
  A_intptr_t reserved[4];
} PF_ArbitraryDef;

typedef struct {
  A_long reserved[3];
} PF_PathDef;

typedef struct {
  A_intptr_t reserved[2];
} PF_ButtonDef;

/* Eight doubles, 64 bytes. */
typedef struct {
  A_FpLong reserved[8];
} PF_Point3DDef;

/* Sized by its largest member, the layer world, whose members add up to 120 bytes on 64-bit;
   param_type tells which member holds data. */
typedef union {
  PF_LayerDef ld;
  PF_SliderDef sd;
  PF_FixedSliderDef fd;
  PF_AngleDef ad;
  PF_CheckBoxDef bd;
  PF_ColorDef cd;
  PF_PointDef td;
  PF_PopupDef pd;
  PF_FloatSliderDef fs_d;
  PF_ArbitraryDef arb_d;
  PF_PathDef path_d;
  PF_ButtonDef button_d;
  PF_Point3DDef point3d_d;
} PF_ParamDefUnion;

typedef struct PF_ParamDef {
  /* id and change_flags occupy the same four bytes, so writing one replaces the other. */
  union {
    A_long id;
    PF_ChangeFlags change_flags;
  } uu;
  PF_ParamUIFlags ui_flags;
  A_short ui_width;
  A_short ui_height;
  /* Chooses the live member of u, as the parameter type enumeration lists. */
  PF_ParamType param_type;
  A_char name[32];
  PF_ParamFlags flags;
  A_long unused;
  PF_ParamDefUnion u;
} PF_ParamDef;

typedef struct PF_ParamDef* PF_ParamDefPtr;
/* An array of parameter pointers, the same type as the PF_ParamDef* params[] that HandleEvent
   takes. */
typedef PF_ParamDef** PF_ParamList;

/* The custom interface an effect registers; declared in AE_EffectUI.h. */
typedef struct _PF_CustomUIInfo PF_CustomUIInfo;

/* The host's callbacks for parameters, progress and audio. */
typedef struct {
  /* Every callback in this record takes a PF_ProgPtr first, the type of PF_InData.effect_ref. */
  PF_Err (*checkout_param)(PF_ProgPtr, PF_ParamIndex, A_long, A_long, A_u_long, PF_ParamDef*);
  PF_Err (*checkin_param)(PF_ProgPtr, PF_ParamDef*);
  PF_Err (*add_param)(PF_ProgPtr, PF_ParamIndex, PF_ParamDefPtr);
  PF_Err (*abort)(PF_ProgPtr);
  PF_Err (*progress)(PF_ProgPtr, A_long, A_long);
  PF_Err (*register_ui)(PF_ProgPtr, PF_CustomUIInfo*);
  PF_Err (*checkout_layer_audio)(PF_ProgPtr, PF_ParamIndex, A_long, A_long, A_u_long, PF_UFixed,
                                 A_long, A_long, A_long, PF_LayerAudio*);
  PF_Err (*checkin_layer_audio)(PF_ProgPtr, PF_LayerAudio);
  PF_Err (*get_audio_data)(PF_ProgPtr, PF_LayerAudio, PF_SndSamplePtr*, A_long*, PF_UFixed*,
                           A_long*, A_long*, A_long*);
  /* Reserved slots bring the record to 22 pointers, 176 bytes on 64-bit. */
  void* reserved_str[3];
  void* reserved[10];
} PF_InteractCallbacks;

/* The records of one command. */
typedef struct {
  /* The interaction callbacks are embedded by value, while utils points at the PF_UtilCallbacks of
     AE_EffectCB.h. */
  PF_InteractCallbacks inter;
  struct _PF_UtilCallbacks* utils;
  PF_ProgPtr effect_ref;
  PF_Quality quality;
  PF_SpecVersion version;
  A_long serial_num;
  A_long appl_id;
  A_long num_params;
  A_long reserved;
  A_long what_cpu;
  A_long what_fpu;
  /* Times are counts of time_scale units, so current_time 60 with time_scale 30 is 2 seconds. */
  A_long current_time;
  A_long time_step;
  A_long total_time;
  A_long local_time_step;
  A_u_long time_scale;
  PF_Field field;
  PF_Fixed shutter_angle;
  A_long width;
  A_long height;
  PF_Rect extent_hint;
  A_long output_origin_x;
  A_long output_origin_y;
  PF_RationalScale downsample_x;
  PF_RationalScale downsample_y;
  PF_RationalScale pixel_aspect_ratio;
  PF_InFlags in_flags;
  PF_Handle global_data;
  PF_Handle sequence_data;
  PF_Handle frame_data;
  A_long start_sampL;
  A_long dur_sampL;
  A_long total_sampL;
  PF_SoundWorld src_snd;
  /* An incomplete struct type here: the pointer can be passed along but not dereferenced without a
     header that defines it. */
  struct SPBasicSuite* pica_basicP;
  A_long pre_effect_source_origin_x;
  A_long pre_effect_source_origin_y;
  PF_Fixed shutter_phase;
} PF_InData;

typedef struct {
  A_u_long my_version;
  A_char name[32];
  PF_Handle global_data;
  A_long num_params;
  PF_Handle sequence_data;
  A_long flat_sdata_size;
  PF_Handle frame_data;
  A_long width;
  A_long height;
  PF_Point origin;
  /* ORed bits of the first out flag set; out_flags2 at the end of the record takes the second set. */
  PF_OutFlags out_flags;
  A_char return_msg[256];
  A_long start_sampL;
  A_long dur_sampL;
  PF_SoundWorld dest_snd;
  PF_OutFlags2 out_flags2;
} PF_OutData;

/* The extra record of User Changed Param. */
typedef struct {
  PF_ParamIndex param_index;
} PF_UserChangedParamExtra;

/* Smart render: the extra records of the pre-render and render commands. */
typedef struct {
  /* Rectangle, field and channel mask of one request; the three unused bytes after the one-byte
     flag align reserved to a four-byte boundary, 44 bytes in all. */
  PF_LRect rect;
  PF_Field field;
  PF_ChannelMask channel_mask;
  PF_Boolean preserve_rgb_of_zero_alpha;
  char unused[3];
  A_long reserved[4];
} PF_RenderRequest;

typedef struct {
  PF_LRect result_rect;
  PF_LRect max_result_rect;
  PF_RationalScale par;
  /* solid and reservedB fill bytes 40 to 43, so ref_width starts at 44. */
  PF_Boolean solid;
  PF_Boolean reservedB[3];
  A_long ref_width;
  A_long ref_height;
  A_long reserved[6];
} PF_CheckoutResult;

typedef struct {
  PF_Err (*checkout_layer)(PF_ProgPtr, PF_ParamIndex, A_long, const PF_RenderRequest*, A_long,
                           A_long, A_u_long, PF_CheckoutResult*);
  PF_Err (*GuidMixInPtr)(PF_ProgPtr, A_u_long, const void*);
} PF_PreRenderCallbacks;

typedef struct {
  PF_RenderRequest output_request;
  short bitdepth;
  const void* gpu_data;
  PF_GPU_Framework what_gpu;
  A_u_long device_index;
} PF_PreRenderInput;

typedef struct {
  PF_LRect result_rect;
  PF_LRect max_result_rect;
  PF_Boolean solid;
  PF_Boolean reserved;
  PF_RenderOutputFlags flags;
  /* Pairs a pointer with the function that takes it; the smart render input carries a
     pre_render_data member of the same name. */
  void* pre_render_data;
  PF_DeletePreRenderDataFunc delete_pre_render_data_func;
} PF_PreRenderOutput;

typedef struct {
  /* Three pointers, to input, output and callbacks; the records themselves are not held here. */
  PF_PreRenderInput* input;
  PF_PreRenderOutput* output;
  PF_PreRenderCallbacks* cb;
} PF_PreRenderExtra;

typedef struct {
  /* Layer pixels are checked out and back in by an A_long index; the output world comes back
     through a pointer to a pointer. */
  PF_Err (*checkout_layer_pixels)(PF_ProgPtr, A_long, PF_EffectWorld**);
  PF_Err (*checkin_layer_pixels)(PF_ProgPtr, A_long);
  PF_Err (*checkout_output)(PF_ProgPtr, PF_EffectWorld**);
} PF_SmartRenderCallbacks;

typedef struct {
  PF_RenderRequest output_request;
  short bitdepth;
  void* pre_render_data;
  const void* gpu_data;
  PF_GPU_Framework what_gpu;
  A_u_long device_index;
} PF_SmartRenderInput;

typedef struct {
  PF_SmartRenderInput* input;
  PF_SmartRenderCallbacks* cb;
} PF_SmartRenderExtra;

/* The one function an effect exports. */
typedef PF_Err (*PF_FilterProc)(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                PF_ParamList params, PF_LayerDef* output, void* extra);

#ifdef __cplusplus
}
#endif

#pragma pack(pop)
