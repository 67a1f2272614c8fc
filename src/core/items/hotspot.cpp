/*
 * Runs the prompt that floats above a usable place. Enabling puts the object on the hotspot layer,
 * finds or creates the prompt and hides it; from then on ShowIndicator toggles it and OnLateUpdate
 * keeps it in position. Interact is the base step that can retire the hotspot, and derived kinds
 * build on it.
 */
#include "core/items/hotspot.h"

#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/render/world_text.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<Hotspot> registration("Hotspot");
}

void Hotspot::Describe(eng::Fields& f) {
    f("disableAfterInteraction", disableAfterInteraction);
    f("interactUIPrefab", interactUIPrefab);
    f("interactUIOffset", interactUIOffset, {.unit = "m"});
    f("interactUI", interactUI);
}

void Hotspot::OnCreate() {
    // Has to be settled before OnEnabling instantiates the template.
    if (interactUIPrefab.empty()) interactUIPrefab = kDefaultPromptPath;
}

void Hotspot::OnEnabling() {
    const int hotspotLayer = world().layers().Index("Hotspot");
    // A negative index means the world has no such layer, and the object then keeps its own.
    if (hotspotLayer >= 0) object().SetLayer(hotspotLayer);
    if (!interactUI) {
        // Reuses a prompt child that already bears the name, so a second one is not created beside
        // it.
        for (eng::Object* child : object().children())
            if (child->name() == kPromptName && !child->IsDestroyed()) interactUI.Reset(child);
    }
    if (!interactUI) {
        eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
        const eng::Vec3 at = transform().position() + eng::kUp * interactUIOffset;
        if (eng::Object* prompt = content ? content->Instantiate(interactUIPrefab, at, eng::Identity()) : nullptr) {
            // Read before parenting, while the prompt still has the template's own scale, and
            // restored afterwards so that a scaled hotspot does not stretch its prompt.
            const eng::Vec3 scale = prompt->transform().lossyScale();
            prompt->SetParent(&object(), true);
            SetGlobalScale(prompt->transform(), scale);
            prompt->SetName(kPromptName);
            interactUI.Reset(prompt);
        }
    }
    if (eng::Object* prompt = interactUI.Get()) {
        interactText.Reset(prompt->GetInChildren<eng::WorldText>(true));
        prompt->SetActive(false);
    }
}

void Hotspot::SetGlobalScale(eng::Transform& target, eng::Vec3 desiredGlobalScale) {
    const eng::Vec3 current = target.lossyScale();
    // Compares the squared length, so a scale vector shorter than 0.00001 counts as zero; this
    // avoids dividing by it below.
    if (eng::Dot(current, current) < 1e-10f) {
        eng::log::Warning("Cannot set global scale when current global scale is zero.");
        return;
    }
    const eng::Vec3 local = target.localScale();
    // Works per axis. With local scale 1 under a parent of scale 2, the world scale is 2; asking
    // for 1 gives 1 * 1 / 2 = 0.5.
    target.SetLocalScale(local * desiredGlobalScale / current);
}

// Sets the world position again each frame, because as a child the prompt would otherwise swing
// around when the hotspot tilts.
void Hotspot::OnLateUpdate() {
    if (eng::Object* prompt = interactUI.Get())
        prompt->transform().SetPosition(transform().position() + eng::kUp * interactUIOffset);
}

void Hotspot::ShowIndicator(bool state) {
    if (eng::Object* prompt = interactUI.Get()) prompt->SetActive(state);
}

void Hotspot::Interact(HotspotDetector&) {
    // Deactivates the whole object, its prompt child included, so an override should do its own
    // work before calling this.
    if (disableAfterInteraction) object().SetActive(false);
}

// Does nothing when the prompt has no text component.
void Hotspot::SetPromptText(std::string text) {
    if (eng::WorldText* label = interactText.Get()) label->text = std::move(text);
}

}  // namespace QM_Core
