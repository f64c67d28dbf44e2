// WeightedRandomBag<T>: items drawn at random in proportion to their weights, singly or several distinct.
#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/DotNetRandom.h"
#include "engine/core/Log.h"

namespace BrineFramework {

/// Each entry keeps the running total of the weights up to and including it. An entry whose weight adds
/// nothing to the highest total before it (0, negative, or too small to change it) is never drawn.
template <typename T> class WeightedRandomBag {
public:
    struct Entry {
        double accumulatedWeight = 0.0;
        T item{};
        bool operator==(const Entry&) const = default;
    };

    /// A clock-seeded generator.
    WeightedRandomBag() = default;
    /// A seeded generator, for repeatable draws.
    explicit WeightedRandomBag(int seed) : rand(seed) {}

    void AddEntry(const T& item, double weight) {
        accumulatedWeight += weight;
        entries.push_back(Entry{accumulatedWeight, item});
    }

    /// One weighted draw; the default T when the bag is empty.
    [[nodiscard]] T GetRandom() {
        const double r = rand.NextDouble() * accumulatedWeight;
        for (const Entry& entry : entries) {
            if (entry.accumulatedWeight >= r) {
                return entry.item;
            }
        }
        return T{};
    }

    /// randomCnt distinct items in the order drawn; every item in insertion order when randomCnt reaches
    /// the number of entries. Each draw is weighted among the entries not drawn yet, which gives the
    /// same odds as drawing again on a repeat but always ends: when fewer entries than asked can be
    /// drawn at all, those are returned and the shortfall is logged.
    [[nodiscard]] std::vector<T> GetRandom(int randomCnt) {
        std::vector<T> result;
        if (randomCnt >= static_cast<int>(entries.size())) {
            for (const Entry& entry : entries) {
                result.push_back(entry.item);
            }
            return result;
        }
        // Each entry's share of [0, total): the part of the range in which a single draw picks it.
        std::vector<std::size_t> open;
        std::vector<double> weights;
        double reached = 0.0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const double top = std::min(entries[i].accumulatedWeight, accumulatedWeight);
            if (top - reached > 0.0) {
                open.push_back(i);
                weights.push_back(top - reached);
            }
            reached = std::max(reached, top);
        }
        if (randomCnt > static_cast<int>(open.size())) {
            eng::Log::Warning("WeightedRandomBag.GetRandom: " + std::to_string(randomCnt) +
                              " distinct items asked, only " + std::to_string(open.size()) +
                              " can be drawn; returning those");
        }
        while (static_cast<int>(result.size()) < randomCnt && !open.empty()) {
            const double remaining = std::accumulate(weights.begin(), weights.end(), 0.0);
            const std::size_t pick = Pick(weights, rand.NextDouble() * remaining);
            result.push_back(entries[open[pick]].item);
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
            weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        return result;
    }

    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries; }
    [[nodiscard]] double AccumulatedWeight() const { return accumulatedWeight; }

private:
    /// The first index whose running total reaches r; the last one when rounding leaves r beyond them all.
    static std::size_t Pick(const std::vector<double>& weights, double r) {
        double total = 0.0;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            total += weights[i];
            if (total >= r) {
                return i;
            }
        }
        return weights.size() - 1;
    }

    std::vector<Entry> entries;
    double accumulatedWeight = 0.0;
    eng::DotNetRandom rand;
};

} // namespace BrineFramework
