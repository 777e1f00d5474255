// The AEGP PF Interface, Effect, Stream and Dynamic Stream suites, served by the current
// Host's EffectStreams; once no Host lives every call fails.
#include "hostsim/current_host.h"
#include "hostsim/effect_streams.h"
#include "hostsim/host.h"
#include "hostsim/unserved.h"

namespace ostra::hostsim {
namespace {

// Every suite function below goes through here. With no current Host each one returns
// PF_Err_INVALID_CALLBACK and never touches streams. Otherwise it returns whatever the
// EffectStreams call returns.
template <class Use>
A_Err withStreams(Use&& use) {
  return detail::withCurrentHost(PF_Err_INVALID_CALLBACK,
                                 [&](Host& host) { return use(host.effectStreams()); });
}

// The plugin ID is ignored, and the effect reference written out is the one EffectStreams makes
// for `effectRef`.
A_Err getNewEffectForEffect(AEGP_PluginID, PF_ProgPtr effectRef, AEGP_EffectRefH* effect) {
  return withStreams([&](EffectStreams& s) { return s.newEffect(effectRef, effect); });
}

A_Err disposeEffect(AEGP_EffectRefH effect) {
  return withStreams([&](EffectStreams& s) { return s.disposeEffect(effect); });
}

// The plugin ID is ignored; `index` and the out-pointer go unchanged to EffectStreams, which
// decides what an out-of-range index does.
A_Err getNewEffectStreamByIndex(AEGP_PluginID, AEGP_EffectRefH effect, PF_ParamIndex index,
                                AEGP_StreamRefH* stream) {
  return withStreams([&](EffectStreams& s) { return s.newStream(effect, index, stream); });
}

A_Err disposeStream(AEGP_StreamRefH stream) {
  return withStreams([&](EffectStreams& s) { return s.disposeStream(stream); });
}

A_Err getDynamicStreamFlags(AEGP_StreamRefH stream, AEGP_DynStreamFlags* flags) {
  return withStreams([&](EffectStreams& s) { return s.flags(stream, flags); });
}

// `undoable` is passed through to EffectStreams like the other arguments.
A_Err setDynamicStreamFlag(AEGP_StreamRefH stream, AEGP_DynStreamFlags flag, A_Boolean undoable,
                           A_Boolean set) {
  return withStreams([&](EffectStreams& s) { return s.setFlag(stream, flag, undoable, set); });
}

}  // namespace

// Built once, on first use, in a function-local static. The struct is value-initialised, so only
// the one entry set here is non-null before it passes through withTraps.
const AEGP_PFInterfaceSuite1& pfInterfaceSuite() {
  static const AEGP_PFInterfaceSuite1 suite = [] {
    AEGP_PFInterfaceSuite1 served{};
    served.AEGP_GetNewEffectForEffect = getNewEffectForEffect;
    return withTraps(served);
  }();
  return suite;
}

// Same pattern as above, with only AEGP_DisposeEffect served.
const AEGP_EffectSuite2& effectSuite() {
  static const AEGP_EffectSuite2 suite = [] {
    AEGP_EffectSuite2 served{};
    served.AEGP_DisposeEffect = disposeEffect;
    return withTraps(served);
  }();
  return suite;
}

// Serves only stream creation by index and disposal; every other entry stays as withTraps leaves
// it.
const AEGP_StreamSuite2& streamSuite() {
  static const AEGP_StreamSuite2 suite = [] {
    AEGP_StreamSuite2 served{};
    served.AEGP_GetNewEffectStreamByIndex = getNewEffectStreamByIndex;
    served.AEGP_DisposeStream = disposeStream;
    return withTraps(served);
  }();
  return suite;
}

// Serves only reading and setting a dynamic stream's flags.
const AEGP_DynamicStreamSuite2& dynamicStreamSuite() {
  static const AEGP_DynamicStreamSuite2 suite = [] {
    AEGP_DynamicStreamSuite2 served{};
    served.AEGP_GetDynamicStreamFlags = getDynamicStreamFlags;
    served.AEGP_SetDynamicStreamFlag = setDynamicStreamFlag;
    return withTraps(served);
  }();
  return suite;
}

}  // namespace ostra::hostsim
