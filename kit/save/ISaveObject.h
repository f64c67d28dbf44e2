// What the save store keeps under a name: a JSON record with a hook run before each save.
#pragma once

namespace kit {

/// A save object is a JSON record (a Visit member, see engine/data/Json.h) deriving from this.
/// The store builds it from its stored text on first request and writes it back at each save.
class ISaveObject {
public:
    ISaveObject() = default;
    ISaveObject(const ISaveObject&) = default;
    ISaveObject& operator=(const ISaveObject&) = default;
    ISaveObject(ISaveObject&&) = default;
    ISaveObject& operator=(ISaveObject&&) = default;
    virtual ~ISaveObject() = default;

    /// Runs on the main thread just before the object is written.
    virtual void Flush() = 0;
};

} // namespace kit
