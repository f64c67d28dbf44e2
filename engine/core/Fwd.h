// Forward declarations of the core module's types, for headers that only point or refer to them.
#pragma once

#include <cstdint>

namespace eng {

template <class T> class Result;
using Status = Result<void>;

template <class K, class V> class OrderedMap;

template <typename Sig> class Delegate;
namespace detail {
struct NoLock;
}
template <typename Policy, typename... A> class BasicEvent;
template <typename... A> using Event = BasicEvent<detail::NoLock, A...>;
class Connection;

class Log;
class LogCapture;
enum class LogLevel : int;

class MainThread;
struct Vec2;
struct Vec3;
struct Vec4;
struct Color;

class Random;
struct RandomState;
class DotNetRandom;

class DateTime;
class TimeSpan;
class ScopedTimeZone;
enum class DateTimeKind : int;
enum class DayOfWeek : int;

namespace text {
class Arg; // NOLINT(bugprone-forward-declaration-namespace): defined in Text.h
enum class SplitOptions : int;
} // namespace text

} // namespace eng
