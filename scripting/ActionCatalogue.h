// ActionCatalogue: the behaviour action names content files may use, and their registration
// in the class factory.
//
// The action classes live in namespace zl::actions: several share their names with the
// engine's node actions (Sequence, ScaleTo, RotateBy, FadeTo, TintTo), and content knows them
// by the bare class name, which is the name each is registered under.
#pragma once

#include <array>
#include <string_view>

namespace zl {

/// Every action name the catalogue defines (88), in catalogue order.
extern const std::array<std::string_view, 88> kActionCatalogue;

/// Registers every action class of the catalogue, and the player's class "ZL2Player" that the
/// object factory creates by name, once per process (ProgramLoad's "behaviourActions").
void registerBehaviourActions();

}  // namespace zl
