#include "host_errors.h"

namespace ostra::cli {
namespace {

struct Meaning {
  const char* name;
  const char* words;
};

Meaning meaning(PF_Err err) {
  switch (err) {
    case PF_Err_OUT_OF_MEMORY:
      return {"PF_Err_OUT_OF_MEMORY", "the host's or the GPU's memory ran out"};
    case A_Err_MISSING_SUITE:
      return {"A_Err_MISSING_SUITE", "a host service the effect needs is missing"};
    case PF_Err_INTERNAL_STRUCT_DAMAGED:
      // The effect also gives it when its OpenGL context cannot be made or its GPU driver will
      // not build its shaders.
      return {"PF_Err_INTERNAL_STRUCT_DAMAGED",
              "the effect found the host's records damaged, or could not use the GPU (its "
              "OpenGL context or its shaders)"};
    case PF_Err_INVALID_INDEX:
      return {"PF_Err_INVALID_INDEX", "a parameter index out of range"};
    case PF_Err_UNRECOGNIZED_PARAM_TYPE:
      return {"PF_Err_UNRECOGNIZED_PARAM_TYPE", "a parameter type the host does not know"};
    case PF_Err_INVALID_CALLBACK:
      return {"PF_Err_INVALID_CALLBACK", "the effect called a host function that is missing"};
    case PF_Err_BAD_CALLBACK_PARAM:
      // The effect's entry point turns most failures inside it into this one code.
      return {"PF_Err_BAD_CALLBACK_PARAM",
              "the effect gave up the command: a host service failed it, or it was handed "
              "something it cannot use"};
    case PF_Interrupt_CANCEL:
      return {"PF_Interrupt_CANCEL", "the work was cancelled"};
    default:
      return {"unknown", "a code the host does not know"};
  }
}

}  // namespace

std::string describeError(PF_Err err) {
  const Meaning m = meaning(err);
  return "error " + std::to_string(err) + " (" + m.name + "): " + m.words;
}

}  // namespace ostra::cli
