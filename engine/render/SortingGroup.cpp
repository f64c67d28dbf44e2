#include "engine/render/SortingGroup.h"

#include "engine/render/RenderJson.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {
namespace {

void LoadFields(SortingGroup& g, const renderjson::Json& json, LoadContext& ctx) {
    int layer = g.sortingLayer();
    int order = g.sortingOrder();
    renderjson::ReadInt(json, "sortingLayer", ctx, layer);
    renderjson::ReadInt(json, "sortingOrder", ctx, order);
    g.SetSortingLayer(layer);
    g.SetSortingOrder(order);
}

void SaveFields(const SortingGroup& g, renderjson::Json& json, SaveContext&) {
    json["sortingLayer"] = g.sortingLayer();
    json["sortingOrder"] = g.sortingOrder();
}

} // namespace

bool SortingGroup::Register() { return RegisterComponent<SortingGroup>(TYPE_NAME, &LoadFields, &SaveFields); }

} // namespace eng
