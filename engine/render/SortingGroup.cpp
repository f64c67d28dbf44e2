/*
 * Registers the sorting group component under its type name with its JSON fields.
 */
#include "engine/render/SortingGroup.h"

#include "engine/data/ComponentFields.h"

namespace eng {

bool SortingGroup::Register() {
    return RegisterWithFields<SortingGroup>(TYPE_NAME);
}

} // namespace eng
