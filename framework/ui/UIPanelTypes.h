// The enumerations of panels: show and animation states, panel kinds, background looks and clicks, open types.
#pragma once

namespace BrineFramework {

/// The framework sets only Idle and Hidden.
enum class UIPanelShowState : int { Initing = 0, Refreshing = 1, Idle = 2, Hidden = 3 };

/// The framework sets only Idle and Closed.
enum class UIPanelAnimState : int { Opening = 0, Idle = 1, Closing = 2, Closed = 3 };

/// Popup and Tips panels play the open animation; on the Panel layer every kind but Popup hides the
/// panels below it.
enum class UIPanelType : int { FullScreen = 0, Popup = 1, Tips = 2, Float = 3, System = 4, Custom = 5 };
constexpr int EnumCount(UIPanelType) {
    return 6;
}

/// The tint of the shared background; a value outside these reads as opaque white.
enum class UIPanelBgShowType : int { Alpha = 0, HalfAlphaBlack = 1, CustomColor = 2 };

/// What a tap on the shared background does (names as the game spells them).
enum class UIPanelBgClickEventType : int {
    PassThrough = 0,
    DontRespone = 1,
    CloseSelf = 2,
    DestorySelf = 3,
    Custom = 4
};

/// Stored with the panel asset; nothing reads them.
enum class UIPanelOpenAnimPlayMode : int { AutoPlay = 0, ControlBySelf = 1 };
enum class UIPanelCloseAnimPlayMode : int { AutoPlay = 0, ControlBySelf = 1 };
constexpr int EnumCount(UIPanelOpenAnimPlayMode) {
    return 2;
}
constexpr int EnumCount(UIPanelCloseAnimPlayMode) {
    return 2;
}

/// Single: one panel per class, opening it again returns the open one. Multiple: a new panel each
/// time, its id the class name followed by a counter.
enum class PanelOpenType : int { Single = 0, Multiple = 1 };

} // namespace BrineFramework
