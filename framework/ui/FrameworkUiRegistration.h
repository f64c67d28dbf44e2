// The framework's UI component registrations, in groups compiled apart (each instantiates its field tables).
#pragma once

namespace BrineFramework::detail {

void RegisterFrameworkControlComponents(); ///< buttons, toggles, touch pass, event triggers
void RegisterFrameworkScreenComponents();  ///< scalers, safe area, borders, sprite animation
void RegisterFrameworkEffectComponents();  ///< particles, name checks and the stand-in views

} // namespace BrineFramework::detail
