// IUIOpen: how a panel receives typed opening arguments in its OnOpen.
#pragma once

namespace BrineFramework {

/// IUIOpen<> is the empty marker; IUIOpen<P1> to IUIOpen<P1, ..., P5> add one OnOpen taking those
/// values. A panel opened with arguments of exactly these types implements the matching form: the
/// confirm dialog is IUIOpen<std::string, std::string, std::function<void(bool)>>.
template <class... P> class IUIOpen;

template <> class IUIOpen<> {
public:
    IUIOpen() = default;
    IUIOpen(const IUIOpen&) = default;
    IUIOpen& operator=(const IUIOpen&) = default;
    virtual ~IUIOpen() = default;
};

template <class... P> class IUIOpen : public IUIOpen<> {
public:
    static_assert(sizeof...(P) <= 5, "IUIOpen takes one to five arguments");
    virtual void OnOpen(P... args) = 0;
};

} // namespace BrineFramework
