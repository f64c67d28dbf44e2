// UIPanelData: an empty panel data record behind the empty marker IUIData; nothing creates or reads it.
#pragma once

namespace BrineFramework {

class IUIData {
public:
    IUIData() = default;
    IUIData(const IUIData&) = default;
    IUIData& operator=(const IUIData&) = default;
    virtual ~IUIData() = default;
};

class UIPanelData : public IUIData {};

} // namespace BrineFramework
