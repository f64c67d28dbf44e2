// The UI component registrations, in groups compiled apart (each instantiates its field tables).
#pragma once

namespace eng::detail {

void RegisterUiGraphicComponents();  ///< rect transforms, canvases, images and text
void RegisterUiControlComponents();  ///< buttons, toggles, sliders, scroll views, input fields
void RegisterUiLayoutComponents();   ///< layout groups, fitters and masks

} // namespace eng::detail
