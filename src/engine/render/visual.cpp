#include "engine/render/visual.h"

#include <array>
#include <span>
#include <vector>

#include "engine/data/fields.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace eng {

void Visual::Describe(Fields& f) {
    f("castShadows", castShadows);
    f("blobShadow", blobShadow);
    f("cullDistance", cullDistance, {.unit = "m", .min = 0});
}

void Visual::OnEnable() {
    renderer_ = world().module<Renderer>();
    if (renderer_) renderer_->Register(*this);
}

void Visual::OnDisable() {
    if (renderer_) renderer_->Unregister(*this);
    renderer_ = nullptr;
    SetVisible(false);
}

void Visual::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // The callbacks go to the whole object, like its other hooks, to the components there now: a receiver may
    // disable or destroy things, or add components. The list of a usual object is kept off the heap, since
    // visibility changes every frame somewhere in a crowd.
    constexpr size_t kOnStack = 16;
    const auto& components = object().components();
    std::array<Component*, kOnStack> few;
    std::vector<Component*> many;
    std::span<Component*> receivers;
    if (components.size() <= kOnStack) {
        for (size_t i = 0; i < components.size(); ++i)
            few[i] = components[i].get();
        receivers = std::span<Component*>(few.data(), components.size());
    } else {
        for (auto& c : components)
            many.push_back(c.get());
        receivers = many;
    }
    for (Component* c : receivers)
        visible ? c->OnVisible() : c->OnInvisible();
}

}  // namespace eng
