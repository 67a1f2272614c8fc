/*
 * Shows one page of the active list at a time and hides the rest. The buttons move currentUIIndex
 * with wrap-around, and SwitchUI then brings the pages, heading, event and sound in line with it.
 * Init chooses the active pages and runs from the first OnEnable unless it was called before.
 */
#include "core/ui/ui_switcher.h"

#include "core/util/qm_audio_util.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"

namespace QM_Util {
namespace {
eng::ComponentRegistration<UISwitcher> registration("UISwitcher");

void SetShown(const UIObject& page, bool shown) {
    if (page.gameObject) page.gameObject->SetActive(shown);
}

}  // namespace

void UIObject::Describe(eng::Fields& f) {
    f("name", name);
    f("gameObject", gameObject);
}

void UISwitcher::Describe(eng::Fields& f) {
    f("uiObjects", uiObjects);
    f("leftButton", leftButton);
    f("rightButton", rightButton);
    f("headingText", headingText);
    f("uiChangeClip", uiChangeClip);
    f("currentUIIndex", currentUIIndex, {.min = 0});
}

void UISwitcher::OnEnable() {
    if (activeUIObjects.empty()) activeUIObjects = uiObjects;
    currentUIIndex = 0;
    if (!initialized) Init(nullptr, nullptr);
}

void UISwitcher::OnStart() {
    if (eng::UiButton* left = leftButton.Get()) left->OnClick.Add([this] { StepBack(); }, this);
    if (eng::UiButton* right = rightButton.Get()) right->OnClick.Add([this] { StepForward(); }, this);
}

void UISwitcher::StepBack() {
    if (activeUIObjects.empty()) return;
    // Wraps at the front: with three pages, a step back from 0 gives 2.
    currentUIIndex = currentUIIndex - 1 < 0 ? int(activeUIObjects.size()) - 1 : currentUIIndex - 1;
    SwitchUI();
}

void UISwitcher::StepForward() {
    if (activeUIObjects.empty()) return;
    currentUIIndex = (currentUIIndex + 1) % int(activeUIObjects.size());
    SwitchUI();
}

void UISwitcher::Init(const std::vector<std::string>* activeUINames, const std::string* defaultUIName) {
    initialized = true;
    if (activeUINames && !activeUINames->empty()) {
        activeUIObjects.clear();
        // The outer loop runs over the wanted names, so their order sets the page order; a name
        // that matches no page is skipped.
        for (const std::string& wanted : *activeUINames)
            for (const UIObject& page : uiObjects)
                if (page.name == wanted) {
                    activeUIObjects.push_back(page);
                    break;
                }
    } else {
        activeUIObjects = uiObjects;
    }
    // A default that matches no active page leaves currentUIIndex as it was.
    if (defaultUIName)
        for (size_t i = 0; i < activeUIObjects.size(); ++i)
            if (activeUIObjects[i].name == *defaultUIName) {
                currentUIIndex = int(i);
                break;
            }
    const bool several = activeUIObjects.size() > 1;
    if (leftButton) leftButton->object().SetActive(several);
    if (rightButton) rightButton->object().SetActive(several);
    // Hides the inactive pages too, because SwitchUI only touches those in activeUIObjects.
    for (const UIObject& page : uiObjects)
        SetShown(page, false);
    SwitchUI();
}

void UISwitcher::SwitchUI() {
    // Without a page there is nothing to show; callers name at least one existing page.
    if (currentUIIndex < 0 || currentUIIndex >= int(activeUIObjects.size())) return;
    const UIObject& current = activeUIObjects[currentUIIndex];
    if (headingText) headingText->SetText(current.name);
    for (size_t i = 0; i < activeUIObjects.size(); ++i)
        SetShown(activeUIObjects[i], int(i) == currentUIIndex);
    // Raised after the pages have been switched, so listeners find the new one already showing.
    // With pages A, B, C and active pages C, A, showing C raises (0, 2).
    OnUIChanged.Raise(currentUIIndex, OverallIndex());
    if (uiChangeClip) QMAudioUtil::PlaySfx(world(), uiChangeClip, false);
}

int UISwitcher::OverallIndex() const {
    if (currentUIIndex < 0 || currentUIIndex >= int(activeUIObjects.size())) return -1;
    const UIObject& current = activeUIObjects[currentUIIndex];
    // Object and name must both match, so pages that share only one of them stay distinct; of full
    // duplicates the first is reported.
    for (size_t i = 0; i < uiObjects.size(); ++i)
        if (uiObjects[i].gameObject == current.gameObject && uiObjects[i].name == current.name) return int(i);
    return -1;
}

}  // namespace QM_Util
