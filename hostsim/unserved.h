// The host's tables lent with every slot filled: the functions the effect calls at their
// slots, and in every other slot a trap. A call through a trap reports the table and the
// slot's offset and ends the process, so a module that calls a slot the host does not serve,
// or a slot one off from the right one, cannot pass silently.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "AE_EffectCB.h"
#include "AE_EffectCBSuites.h"
#include "AE_EffectSuites.h"
#include "AE_EffectUI.h"
#include "AE_GeneralPlug.h"
#include "DrawbotSuite.h"
#include "SPBasic.h"

namespace ostra::hostsim {

// Told of every call through a trap: the table's type name and the slot's byte offset in it.
// The default handler prints both to standard error and aborts.
using UnservedSlotHandler = void (*)(const char* table, std::size_t offset);
// Replaces the handler (a test may throw from its own); returns the one before.
UnservedSlotHandler setUnservedSlotHandler(UnservedSlotHandler handler);

template <typename Table>
inline constexpr const char* kTableName = nullptr;
template <>
inline constexpr const char* kTableName<PF_InteractCallbacks> = "PF_InteractCallbacks";
template <>
inline constexpr const char* kTableName<PF_UtilCallbacks> = "PF_UtilCallbacks";
template <>
inline constexpr const char* kTableName<PF_EventCallbacks> = "PF_EventCallbacks";
template <>
inline constexpr const char* kTableName<PF_ANSICallbacksSuite1> = "PF_ANSICallbacksSuite1";
template <>
inline constexpr const char* kTableName<PF_ParamUtilsSuite3> = "PF_ParamUtilsSuite3";
template <>
inline constexpr const char* kTableName<AEGP_PFInterfaceSuite1> = "AEGP_PFInterfaceSuite1";
template <>
inline constexpr const char* kTableName<AEGP_EffectSuite2> = "AEGP_EffectSuite2";
template <>
inline constexpr const char* kTableName<AEGP_StreamSuite2> = "AEGP_StreamSuite2";
template <>
inline constexpr const char* kTableName<AEGP_DynamicStreamSuite2> = "AEGP_DynamicStreamSuite2";
template <>
inline constexpr const char* kTableName<PF_HandleSuite1> = "PF_HandleSuite1";
template <>
inline constexpr const char* kTableName<PFAppSuite4> = "PFAppSuite4";
template <>
inline constexpr const char* kTableName<PF_EffectCustomUISuite1> = "PF_EffectCustomUISuite1";
template <>
inline constexpr const char* kTableName<DRAWBOT_DrawbotSuite1> = "DRAWBOT_DrawbotSuite1";
template <>
inline constexpr const char* kTableName<DRAWBOT_SupplierSuite1> = "DRAWBOT_SupplierSuite1";
template <>
inline constexpr const char* kTableName<DRAWBOT_SurfaceSuite2> = "DRAWBOT_SurfaceSuite2";
template <>
inline constexpr const char* kTableName<DRAWBOT_PathSuite1> = "DRAWBOT_PathSuite1";
template <>
inline constexpr const char* kTableName<PF_WorldSuite2> = "PF_WorldSuite2";
template <>
inline constexpr const char* kTableName<PF_PixelDataSuite1> = "PF_PixelDataSuite1";
template <>
inline constexpr const char* kTableName<PF_PreRenderCallbacks> = "PF_PreRenderCallbacks";
template <>
inline constexpr const char* kTableName<PF_SmartRenderCallbacks> = "PF_SmartRenderCallbacks";

namespace detail {

[[noreturn]] void reportUnservedSlot(const char* table, std::size_t offset);

// One trap per slot, so that the report can name the slot.
template <typename Table, std::size_t Slot>
[[noreturn]] void unservedSlot() {
  reportUnservedSlot(kTableName<Table>, Slot * sizeof(void*));
}

template <typename Table, std::size_t... Slot>
constexpr std::array<void (*)(), sizeof...(Slot)> unservedSlots(std::index_sequence<Slot...>) {
  return {&unservedSlot<Table, Slot>...};
}

}  // namespace detail

// Bytes [begin, end) of a table that hold data rather than functions.
struct DataBytes {
  std::size_t begin;
  std::size_t end;
};

// `table` with a trap in every pointer-sized slot it leaves null, outside `data`. A trap has its
// own type, not the slot's: it never returns to the module, and a test reaches it through its
// own type.
template <typename Table>
Table withTraps(Table table, std::initializer_list<DataBytes> data = {}) {
  static_assert(kTableName<Table> != nullptr, "name the table in unserved.h");
  static_assert(sizeof(Table) % sizeof(void*) == 0);
  constexpr std::size_t kSlots = sizeof(Table) / sizeof(void*);
  static constexpr auto kTraps = detail::unservedSlots<Table>(std::make_index_sequence<kSlots>());
  auto* bytes = reinterpret_cast<unsigned char*>(&table);
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    const std::size_t offset = slot * sizeof(void*);
    bool isData = false;
    for (const DataBytes& range : data)
      isData = isData || (offset >= range.begin && offset < range.end);
    void* held = nullptr;
    std::memcpy(&held, bytes + offset, sizeof held);
    if (isData || held != nullptr) continue;
    const auto trap = kTraps[slot];
    std::memcpy(bytes + offset, &trap, sizeof trap);
  }
  return table;
}

}  // namespace ostra::hostsim
