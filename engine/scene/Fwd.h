// Forward declarations of the scene module.
#pragma once

namespace eng {

// Lets a header name these types in pointers, references and signatures without including their
// definitions; reading members or creating objects still needs the full header.
class Object;
struct ObjectId;
template <typename T>
class Ref;
class Node;
class Transform;
class Component;
struct ComponentType;
class ComponentRegistry;
class LoadContext;
class SaveContext;
class CloneMap;
class Scene;
class SceneManager;
struct SceneDocument;
class SceneLoader;
class Lifecycle;
struct Vec2;
struct Vec3;
struct Vec4;
struct Color;
struct Quaternion;
struct Matrix4;

} // namespace eng
