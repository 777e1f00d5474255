/* Our stand-in for the host SDK's AE_EffectUI.h: custom interfaces and the events the host
   sends to them. */
#pragma once

#include "AE_Effect.h"
#include "DrawbotSuiteTypes.h"

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

/* The constant fits the A_u_long magic field of PF_Context. */
#define PF_CONTEXT_MAGIC 0x05EA771E

/* These are plain integers, not enum types, so a field can hold any value and the compiler does
   not check that it comes from the matching enum. PF_KeyCode alone is unsigned. */
typedef A_long PF_CustomEventFlags;
typedef A_long PF_UIAlignment;
typedef A_long PF_WindowType;
typedef A_long PF_EventType;
typedef A_long PF_CursorType;
typedef A_long PF_Modifiers;
typedef A_u_long PF_KeyCode;
typedef A_long PF_EffectArea;
typedef A_long PF_EventOutFlags;
typedef A_long PF_EventInFlags;

/* These are single bits, so several can be OR'ed into PF_CustomUIInfo::events; COMP | EFFECT gives
   0x5. */
enum {
  PF_CustomEFlag_NONE = 0x00000000,
  PF_CustomEFlag_COMP = 0x00000001,
  PF_CustomEFlag_LAYER = 0x00000002,
  PF_CustomEFlag_EFFECT = 0x00000004,
  PF_CustomEFlag_PREVIEW = 0x00000008
};

/* Alignments are single bits too, and NONE is 0, so a value with no bits set means no alignment. */
enum {
  PF_UIAlignment_NONE = 0,
  PF_UIAlignment_TOP = 1,
  PF_UIAlignment_LEFT = 2,
  PF_UIAlignment_BOTTOM = 4,
  PF_UIAlignment_RIGHT = 8
};

/* Events run from 0 to 11 without gaps and PF_Event_NUM_EVENTS counts them, so a table indexed by
   event type needs 12 entries. PF_Event_NONE (-1) lies outside that range and must be checked
   before indexing. KEYDOWN_OBSOLETE still holds 8, so later values keep their numbers. */
enum {
  PF_Event_NONE = -1,
  PF_Event_NEW_CONTEXT = 0,
  PF_Event_ACTIVATE = 1,
  PF_Event_DO_CLICK = 2,
  PF_Event_DRAG = 3,
  PF_Event_DRAW = 4,
  PF_Event_DEACTIVATE = 5,
  PF_Event_CLOSE_CONTEXT = 6,
  PF_Event_IDLE = 7,
  PF_Event_KEYDOWN_OBSOLETE = 8,
  PF_Event_ADJUST_CURSOR = 9,
  PF_Event_KEYDOWN = 10,
  PF_Event_MOUSE_EXITED = 11,
  PF_Event_NUM_EVENTS = 12
};

/* NONE is -1, outside the range 0 to 3 of the real window types. */
enum {
  PF_Window_NONE = -1,
  PF_Window_COMP = 0,
  PF_Window_LAYER = 1,
  PF_Window_EFFECT = 2,
  PF_Window_PREVIEW = 3
};

enum { PF_EA_NONE = 0, PF_EA_PARAM_TITLE = 1, PF_EA_CONTROL = 2 };

/* Out flags are separate bits and may be combined; HANDLED_EVENT | UPDATE_NOW is 0x9. */
enum {
  PF_EO_NONE = 0x00000000,
  PF_EO_HANDLED_EVENT = 0x00000001,
  PF_EO_ALWAYS_UPDATE = 0x00000002,
  PF_EO_NEVER_UPDATE = 0x00000004,
  PF_EO_UPDATE_NOW = 0x00000008
};

enum { PF_EI_NONE = 0x00000000, PF_EI_DONT_DRAW = 0x00000001 };

/* Modifier bits start at 0x100 and leave the low byte clear; CMD_CTRL_KEY | SHIFT_KEY is 0x300. */
enum {
  PF_Mod_NONE = 0x00000000,
  PF_Mod_CMD_CTRL_KEY = 0x00000100,
  PF_Mod_SHIFT_KEY = 0x00000200,
  PF_Mod_CAPS_LOCK_KEY = 0x00000400,
  PF_Mod_OPT_ALT_KEY = 0x00000800,
  PF_Mod_MAC_CONTROL_KEY = 0x00001000
};

/* Cursor values are consecutive from 0. PF_MAX_CURSOR_PLUS_ONE is one past PIN_ADVANCED (117), so
   it is both the count and the upper bound for a range check. */
enum {
  PF_Cursor_NONE = 0,
  PF_Cursor_CUSTOM = 1,
  PF_Cursor_ARROW = 2,
  PF_Cursor_HOLLOW_ARROW = 3,
  PF_Cursor_WATCH_N_WAIT = 4,
  PF_Cursor_MAGNIFY = 5,
  PF_Cursor_MAGNIFY_PLUS = 6,
  PF_Cursor_MAGNIFY_MINUS = 7,
  PF_Cursor_CROSSHAIRS = 8,
  PF_Cursor_CROSS_RECT = 9,
  PF_Cursor_CROSS_OVAL = 10,
  PF_Cursor_CROSS_ROTATE = 11,
  PF_Cursor_PAN = 12,
  PF_Cursor_EYEDROPPER = 13,
  PF_Cursor_HAND = 14,
  PF_Cursor_PEN = 15,
  PF_Cursor_PEN_ADD = 16,
  PF_Cursor_PEN_DELETE = 17,
  PF_Cursor_PEN_CLOSE = 18,
  PF_Cursor_PEN_DRAG = 19,
  PF_Cursor_PEN_CORNER = 20,
  PF_Cursor_RESIZE_VERTICAL = 21,
  PF_Cursor_RESIZE_HORIZONTAL = 22,
  PF_Cursor_FINGER_POINTER = 23,
  PF_Cursor_SCALE_HORIZ = 24,
  PF_Cursor_SCALE_DIAG_LR = 25,
  PF_Cursor_SCALE_VERT = 26,
  PF_Cursor_SCALE_DIAG_UR = 27,
  PF_Cursor_ROT_TOP = 28,
  PF_Cursor_ROT_TOP_RIGHT = 29,
  PF_Cursor_ROT_RIGHT = 30,
  PF_Cursor_ROT_BOT_RIGHT = 31,
  PF_Cursor_ROT_BOTTOM = 32,
  PF_Cursor_ROT_BOT_LEFT = 33,
  PF_Cursor_ROT_LEFT = 34,
  PF_Cursor_ROT_TOP_LEFT = 35,
  PF_Cursor_DRAG_CENTER = 36,
  PF_Cursor_COPY = 37,
  PF_Cursor_ALIAS = 38,
  PF_Cursor_CONTEXT = 39,
  PF_Cursor_SLIP_EDIT = 40,
  PF_Cursor_CAMERA_ORBIT = 41,
  PF_Cursor_CAMERA_PAN = 42,
  PF_Cursor_CAMERA_DOLLY = 43,
  PF_Cursor_ROTATE_X = 44,
  PF_Cursor_ROTATE_Y = 45,
  PF_Cursor_ROTATE_Z = 46,
  PF_Cursor_ARROW_X = 47,
  PF_Cursor_ARROW_Y = 48,
  PF_Cursor_ARROW_Z = 49,
  PF_Cursor_SCISSORS = 50,
  PF_Cursor_FAT_EYEDROPPER = 51,
  PF_Cursor_FINGER_POINTER_SCRUB = 52,
  PF_Cursor_HORZ_I_BEAM = 53,
  PF_Cursor_VERT_I_BEAM = 54,
  PF_Cursor_HORZ_BOX_I_BEAM = 55,
  PF_Cursor_VERT_BOX_I_BEAM = 56,
  PF_Cursor_I_BEAM_0 = 57,
  PF_Cursor_I_BEAM_11_25 = 58,
  PF_Cursor_I_BEAM_22_5 = 59,
  PF_Cursor_I_BEAM_33_75 = 60,
  PF_Cursor_I_BEAM_45 = 61,
  PF_Cursor_I_BEAM_56_25 = 62,
  PF_Cursor_I_BEAM_67_5 = 63,
  PF_Cursor_I_BEAM_78_75 = 64,
  PF_Cursor_I_BEAM_90 = 65,
  PF_Cursor_I_BEAM_101_25 = 66,
  PF_Cursor_I_BEAM_112_5 = 67,
  PF_Cursor_I_BEAM_123_75 = 68,
  PF_Cursor_I_BEAM_135 = 69,
  PF_Cursor_I_BEAM_146_25 = 70,
  PF_Cursor_I_BEAM_157_5 = 71,
  PF_Cursor_I_BEAM_168_75 = 72,
  PF_Cursor_CROSSHAIRS_PICKUP = 73,
  PF_Cursor_ARROW_SELECTOR = 74,
  PF_Cursor_LAYER_MOVE = 75,
  PF_Cursor_MOVE_START_MARGIN = 76,
  PF_Cursor_MOVE_END_MARGIN = 77,
  PF_Cursor_SOLID_ARROW = 78,
  PF_Cursor_HOLLOW_ARROW_PLUS = 79,
  PF_Cursor_BRUSH_CENTER = 80,
  PF_Cursor_CLONE_SOURCE = 81,
  PF_Cursor_CLONE_SOURCE_OFFSET = 82,
  PF_Cursor_HOLLOW_LAYER_MOVE = 83,
  PF_Cursor_MOVE_TRACK_SEARCH_REGION = 84,
  PF_Cursor_MOVE_TRACK_ATTACH_POINT = 85,
  PF_Cursor_COLOR_CUBE_CROSS_SECTION = 86,
  PF_Cursor_PEN_CORNER_ROTOBEZ_TENSION = 87,
  PF_Cursor_PIN = 88,
  PF_Cursor_PIN_ADD = 89,
  PF_Cursor_MESH_ADD = 90,
  PF_Cursor_MARQUEE = 91,
  PF_Cursor_CROSS_ROUNDED_RECT = 92,
  PF_Cursor_CROSS_POLYGON = 93,
  PF_Cursor_CROSS_STAR = 94,
  PF_Cursor_PIN_STARCH = 95,
  PF_Cursor_PIN_OVERLAP = 96,
  PF_Cursor_STOPWATCH = 97,
  PF_Cursor_DRAG_DOT = 98,
  PF_Cursor_DRAG_CIRCLE = 99,
  PF_Cursor_DIRECT_SELECT = 100,
  PF_Cursor_DRAG_COPY_MOVE = 101,
  PF_Cursor_DRAG_COPY_ROTATE = 102,
  PF_Cursor_CAMERA_MAYA = 103,
  PF_Cursor_RESIZE_HORIZONTAL_LEFT = 104,
  PF_Cursor_RESIZE_HORIZONTAL_RIGHT = 105,
  PF_Cursor_FEATHER = 106,
  PF_Cursor_FEATHER_ADD = 107,
  PF_Cursor_FEATHER_DELETE = 108,
  PF_Cursor_FEATHER_MOVE = 109,
  PF_Cursor_FEATHER_TENSION = 110,
  PF_Cursor_FEATHER_MARQUEE = 111,
  PF_Cursor_LASSO_ARROW = 112,
  PF_Cursor_DRAG_NO_DROP = 113,
  PF_Cursor_DRAG_COPY = 114,
  PF_Cursor_DRAG_LINK = 115,
  PF_Cursor_PIN_BEND = 116,
  PF_Cursor_PIN_ADVANCED = 117,
  PF_MAX_CURSOR_PLUS_ONE = 118
};

/* The custom interface an effect registers at Params Setup. */
typedef struct _PF_CustomUIInfo {
  A_long reserved;
  /* This holds a mask of PF_CustomEFlag bits. */
  PF_CustomEventFlags events;
  /* Comp, layer and preview each get their own width, height and PF_UIAlignment triple; the effect
     window has none here. */
  A_long comp_ui_width;
  A_long comp_ui_height;
  PF_UIAlignment comp_ui_alignment;
  A_long layer_ui_width;
  A_long layer_ui_height;
  PF_UIAlignment layer_ui_alignment;
  A_long preview_ui_width;
  A_long preview_ui_height;
  PF_UIAlignment preview_ui_alignment;
} PF_CustomUIInfo;

/* The window an event comes from. */
typedef struct _PF_ContextRefcon* PF_ContextRefcon;
typedef struct PF_Context {
  A_u_long magic;
  /* This holds a PF_Window_ value. */
  PF_WindowType w_type;
  PF_ContextRefcon reserved_flt;
  /* These are four pointer-sized integers, wide enough to hold a pointer in both 32- and 64-bit
     builds. */
  A_intptr_t plugin_state[4];
  DRAWBOT_DrawRef reserved_drawref;
  void* reserved_paneP;
  void* reserved_job_manageP;
} PF_Context;

/* This is a handle, so the context is reached through two dereferences, as in (*contextH)->w_type. */
typedef struct PF_Context** PF_ContextH;

typedef struct {
  A_u_long when;
  PF_Point screen_point;
  A_long num_clicks;
  PF_Modifiers modifiers;
  /* These four pointer-sized slots have the same width as PF_Context::plugin_state. */
  A_intptr_t continue_refcon[4];
  PF_Boolean send_drag;
  PF_Boolean last_time;
} PF_DoClickEventInfo;

typedef struct {
  PF_UnionableRect update_rect;
  A_long depth;
} PF_DrawEventInfo;

typedef struct {
  A_u_long when;
  PF_Point screen_point;
  PF_KeyCode keycode;
  PF_Modifiers modifiers;
} PF_KeyDownEvent;

typedef struct {
  PF_Point screen_point;
  PF_Modifiers modifiers;
  PF_CursorType set_cursor;
} PF_AdjustCursorEventInfo;

/* All members share storage. The one to read is the one matching e_type in PF_EventExtra, for
   example draw for PF_Event_DRAW; the others then hold unrelated bytes. */
typedef union {
  PF_DoClickEventInfo do_click;
  PF_DrawEventInfo draw;
  PF_KeyDownEvent key_down;
  PF_AdjustCursorEventInfo adjust_cursor;
} PF_EventUnion;

typedef struct {
  PF_ParamIndex index;
  PF_EffectArea area;
  PF_UnionableRect current_frame;
  PF_UnionableRect param_title_frame;
  A_long horiz_offset;
} PF_EffectWindowInfo;

typedef struct {
  PF_UnionableRect port_rect;
} PF_ItemWindowInfo;

typedef union {
  PF_EffectWindowInfo effect_win;
  PF_ItemWindowInfo item_win;
} PF_WindowUnion;

typedef struct {
  void* refcon;
  /* Every function takes an untyped pointer first, the same type as refcon. */
  PF_Err (*layer_to_comp)(void*, PF_ContextH, A_long, A_long, PF_FixedPoint*);
  PF_Err (*comp_to_layer)(void*, PF_ContextH, A_long, A_long, PF_FixedPoint*);
  PF_Err (*get_comp2layer_xform)(void*, PF_ContextH, A_long, A_long, A_long*, PF_FloatMatrix*);
  PF_Err (*get_layer2comp_xform)(void*, PF_ContextH, A_long, A_long, PF_FloatMatrix*);
  PF_Err (*source_to_frame)(void*, PF_ContextH, PF_FixedPoint*);
  PF_Err (*frame_to_source)(void*, PF_ContextH, PF_FixedPoint*);
  /* This takes a PF_Pixel by value, not by pointer. */
  PF_Err (*info_draw_color)(void*, PF_Pixel);
  PF_Err (*info_draw_text)(void*, const A_char*, const A_char*);
} PF_EventCallbacks;

/* The extra record of an event. */
typedef struct {
  PF_ContextH contextH;
  PF_EventType e_type;
  PF_EventUnion u;
  PF_EffectWindowInfo effect_win;
  PF_EventCallbacks cbs;
  /* evt_in_flags holds PF_EI_ bits and evt_out_flags holds PF_EO_ bits, as their typedefs name. */
  PF_EventInFlags evt_in_flags;
  PF_EventOutFlags evt_out_flags;
} PF_EventExtra;

#ifdef __cplusplus
}
#endif

#pragma pack(pop)
