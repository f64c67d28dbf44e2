// Fuzz target: any text through Parse, both read modes and a write-read round trip.
#include "engine/core/Log.h"
#include "engine/data/Json.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Kind : int { A = 0, B = 1 };

struct Leaf {
    int id = 0;
    float weight = 0.0f;
    std::optional<std::string> tag;
    template <class V> void Visit(V& v) {
        v("id", id);
        v("weight", weight);
        v("tag", tag);
    }
};

// Visit is the one field list: FromJson and ToJsonText both go through it, so a field left out
// here is neither read nor written.
struct Root {
    bool flag = false;
    int count = 0;
    std::int64_t ticks = 0;
    std::uint8_t small = 0;
    double ratio = 0.0;
    std::string name;
    Kind kind = Kind::A;
    std::vector<int> numbers;
    std::vector<Leaf> leaves;
    std::vector<std::vector<bool>> grid;
    std::optional<Leaf> extra;
    eng::json::Json raw;
    template <class V> void Visit(V& v) {
        v("flag", flag);
        v("count", count);
        v("ticks", ticks);
        v("small", small);
        v("ratio", ratio);
        v("name", name);
        v("kind", kind);
        v("numbers", numbers);
        v("leaves", leaves);
        v("grid", grid);
        v("extra", extra);
        v("raw", raw);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer calls this function many times in one process; the static initialiser turns
    // console logging off on the first call only.
    static bool quiet = [] {
        eng::Log::SetConsole(false);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = eng::json::Parse(text);
    if (!parsed.ok()) {
        return 0;
    }
    // The strict result is dropped because a refusal is a normal outcome. It gets its own Root, so
    // fields it filled before failing cannot reach the lenient read.
    Root strict;
    (void)eng::json::FromJson(parsed.value(), strict, eng::json::Mode::Strict);
    Root lenient;
    if (!eng::json::FromJson(parsed.value(), lenient, eng::json::Mode::Lenient).ok()) {
        return 0;
    }
    // What was read must survive its own text unchanged.
    const std::string once = eng::json::ToJsonText(lenient);
    // Starts from defaults, so a non-default value lost on the way changes the second text: a
    // count of 5 that is dropped comes back as 0. Strict mode is used because the writer's own
    // text has to pass the tighter reader too.
    Root again;
    if (!eng::json::FromJsonText(once, again, eng::json::Mode::Strict).ok() || eng::json::ToJsonText(again) != once) {
        std::abort();
    }
    return 0;
}
