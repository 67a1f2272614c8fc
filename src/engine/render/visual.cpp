#include "engine/render/visual.h"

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
    // The callbacks go to the whole object, like its other hooks; a receiver may disable or destroy things.
    std::vector<Component*> receivers;
    for (auto& c : object().components())
        receivers.push_back(c.get());
    for (Component* c : receivers)
        visible ? c->OnVisible() : c->OnInvisible();
}

}  // namespace eng
