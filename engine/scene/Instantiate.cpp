/*
 * Copies a node tree in two stages. CloneNode first walks the source, making nodes and components
 * and recording original and copy in the job's map. References are settled once the whole tree
 * stands: by path through ResolveFixups for components that were saved and loaded, and by
 * RemapReferences for those made by copy constructor. Attach then renames the copy and hands its
 * ownership to a parent or the active scene, while CloneDetached skips that step and gives the
 * tree to the caller.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace eng {

Object* CloneMap::Find(ObjectId original) const {
    for (const auto& [id, copy] : m_pairs) {
        if (id == original) {
            return copy;
        }
    }
    return nullptr;
}

/// Friend of Component: copies hook-free state and runs RemapReferences.
class Instantiator {
public:
    // State that one CloneTree call shares through the whole recursion.
    struct Job {
        const Node* sourceRoot = nullptr;
        CloneMap map;
        detail::BuildState state;
        std::vector<Component*> copied; ///< made by copy constructor: remap afterwards
    };

    static std::unique_ptr<Node> CloneNode(const Node& source, Job& job) {
        std::unique_ptr<Node> copy = Node::CreateDetached(source.name());
        copy->SetActive(source.activeSelf());
        copy->SetTag(source.tag());
        copy->SetLayer(source.layer());
        copy->transform().CopyLocalFrom(source.transform());
        job.map.Add(source, *copy);
        for (int i = 0; i < source.componentCount(); ++i) {
            CloneComponent(*source.GetComponentAt(i), *copy, job);
        }
        for (int i = 0; i < source.childCount(); ++i) {
            copy->AddChild(CloneNode(*source.GetChild(i), job));
        }
        return copy;
    }

    static void Remap(Job& job) {
        for (Component* c : job.copied) {
            c->RemapReferences(job.map);
        }
    }

private:
    static void CloneComponent(const Component& source, Node& into, Job& job) {
        const ComponentType* type = source.type();
        std::unique_ptr<Component> copy;
        bool byCopy = false;
        // All three are needed: save reads the source, create makes an empty target and load fills
        // it. With one missing, the copy constructor is tried next.
        if (type != nullptr && type->load && type->save && type->create) {
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            // Paths are written relative to the source's root, so a reference inside the tree
            // resolves to the matching node of the copy, while one to a node elsewhere in a loaded
            // scene comes out absolute and still names that node.
            SaveContext save(job.sourceRoot, false);
            type->save(source, fields, save);
            copy = type->create();
            // create uses the default constructor, which leaves the type null and the component
            // enabled, so both must be taken from the source.
            copy->m_type = type;
            copy->m_enabled = source.m_enabled;
            Component* raw = into.AddComponent(std::move(copy));
            LoadContext load(job.state, into, type->name);
            type->load(*raw, fields, load);
            job.map.Add(source, *raw);
            return;
        }
        if (type != nullptr && type->copy) {
            copy = type->copy(source);
            byCopy = true;
        } else if (type != nullptr && type->create) {
            Log::Warning("Instantiate: " + source.TypeName() + " on '" + source.node()->Path() +
                         "' has no copy constructor nor load and save; the copy has default fields");
            copy = type->create();
        } else {
            Log::Error("Instantiate: " + source.TypeName() + " on '" + source.node()->Path() +
                       "' cannot be copied or created; the copy lacks it");
            return;
        }
        copy->m_type = type;
        copy->m_enabled = source.m_enabled;
        Component* raw = into.AddComponent(std::move(copy));
        job.map.Add(source, *raw);
        if (byCopy) {
            // A copy constructor takes over references into the original tree, so this component
            // needs remapping; one made fresh has no copied references to correct.
            job.copied.push_back(raw);
        }
    }
};

namespace {

std::unique_ptr<Node> CloneTree(const Node& original) {
    Instantiator::Job job;
    job.sourceRoot = &original;
    job.state.file = "Instantiate(" + original.name() + ")";
    std::unique_ptr<Node> copy = Instantiator::CloneNode(original, job);
    Node* root = copy.get();
    // An empty path means the copy's own root and is answered without asking Find.
    SceneLoader::ResolveFixups(job.state,
                               [root](std::string_view path) { return path.empty() ? root : root->Find(path); });
    Instantiator::Remap(job);
    // A failure is only logged; the copy is returned all the same.
    if (job.state.failed()) {
        Log::Error(job.state.error);
    }
    return copy;
}

Node* Attach(std::unique_ptr<Node> copy, Node* parent) {
    // Renamed while still detached, so the final name is in place when the node joins its new
    // owner.
    copy->SetName(copy->name() + "(Clone)");
    if (parent != nullptr) {
        return parent->AddChild(std::move(copy));
    }
    return SceneManager::GetActiveScene().AddRoot(std::move(copy));
}

} // namespace

Node* Instantiate(const Node& original, Node* parent) {
    return Attach(CloneTree(original), parent);
}

std::unique_ptr<Node> CloneDetached(const Node& original) {
    return CloneTree(original);
}

Node* InstantiateFromJson(const nlohmann::ordered_json& node, Node* parent, std::string_view file) {
    std::string error;
    std::unique_ptr<Node> tree = SceneLoader::BuildTree(node, file, error);
    if (!tree) {
        Log::Error("InstantiateFromJson: " + error);
        return nullptr;
    }
    return Attach(std::move(tree), parent);
}

} // namespace eng
