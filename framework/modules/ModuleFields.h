// Reading a framework component's fields from its scene JSON: the engine's one field reader.
#pragma once

#include "engine/data/ComponentFields.h"
#include "engine/data/Json.h"

namespace BrineFramework {

/// eng::fields::ReadField: reads j[key] into out when present; a member of the wrong kind fails the
/// load naming the field. False when the load failed.
using eng::fields::ReadField;

} // namespace BrineFramework
