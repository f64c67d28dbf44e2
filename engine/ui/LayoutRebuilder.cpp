#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {
namespace {

struct Job {
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    int depth = 0;
    int index = 0; ///< keeps registration order among equals
};

int Depth(const Node* n) {
    int depth = 0;
    for (const Node* p = n->parent(); p != nullptr; p = p->parent()) {
        ++depth;
    }
    return depth;
}

bool Within(const Node* n, const Node* root) {
    return root == nullptr || n == root || n->IsChildOf(root);
}

/// Parents before children; on one node the fitter sizes it before its group fills it.
void Run(const Node* root) {
    // Kept between frames so a frame allocates nothing.
    static std::vector<Job> jobs;
    static std::vector<ContentSizeFitter*> fitters;
    static std::vector<LayoutGroup*> groups;
    jobs.clear();
    fitters.clear();
    groups.clear();
    ContentSizeFitter::CollectEnabled(fitters);
    LayoutGroup::CollectEnabled(groups);
    for (ContentSizeFitter* f : fitters) {
        if (Within(f->node(), root)) {
            jobs.push_back({f, nullptr, Depth(f->node()) * 2, static_cast<int>(jobs.size())});
        }
    }
    for (LayoutGroup* g : groups) {
        if (Within(g->node(), root)) {
            jobs.push_back({nullptr, g, Depth(g->node()) * 2 + 1, static_cast<int>(jobs.size())});
        }
    }
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return a.depth != b.depth ? a.depth < b.depth : a.index < b.index; });
    // Widths first: heights of wrapped text depend on them.
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        for (const Job& job : jobs) {
            if (job.fitter != nullptr) {
                job.fitter->Fit(axis);
            } else {
                job.group->SetLayout(axis);
            }
        }
    }
}

} // namespace

void LayoutRebuilder::RebuildAll() {
    Run(nullptr);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rt) {
    if (rt.node() != nullptr) {
        Run(rt.node());
    }
}

} // namespace eng
