// What the module host needs of the UI module, so the host does not depend on the UI folder.
#pragma once

namespace BrineFramework {

class IUIRoot {
public:
    virtual ~IUIRoot() = default;
    /// Builds the UI root; false when it could not.
    virtual bool InitRoot() = 0;
};

} // namespace BrineFramework
