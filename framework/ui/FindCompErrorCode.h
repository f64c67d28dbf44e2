// FindCompErrorCode: the results of looking a view's control up by its field name.
#pragma once

namespace BrineFramework {

struct FindCompErrorCode {
    static constexpr int OK = 0;
    static constexpr int ERROR_CAST_TYPE = 1001; ///< the field's value is not of the asked kind, or is empty
    static constexpr int COMP_DEFINE_IS_NULL_OR_EMPTY = 1002; ///< no field name given
    static constexpr int NOT_EXIST_THIS_COMPONENT = 1003;     ///< the view has no such field
    static constexpr int NOT_EXIST_ANY_CHILD_WIDGET = 1004;   ///< a view on the way has no child widgets
    static constexpr int WIDGETS_ID_IS_NULL_OR_EMPTY = 1005;  ///< no widget ids given
    static constexpr int NOT_EXIST_THIS_CHILD_WIDGET = 1006;  ///< a widget id is not a child of the view before it
};

} // namespace BrineFramework
