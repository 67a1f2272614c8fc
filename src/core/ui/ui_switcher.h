#pragma once
// Pages shown one at a time, stepped through with a left and a right button, the page's name as the heading.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {
class Object;
class SoundClip;
class UiButton;
class UiText;
}  // namespace eng

namespace QM_Util {

struct UIObject {
    std::string name;  ///< The page's name and heading.
    eng::Ref<eng::Object> gameObject;

    void Describe(eng::Fields& f);
};

class UISwitcher : public eng::Component {
public:
    std::vector<UIObject> uiObjects;  ///< All pages.
    eng::Ref<eng::UiButton> leftButton, rightButton;
    eng::Ref<eng::UiText> headingText;
    eng::SoundClip* uiChangeClip = nullptr;
    eng::Event<int, int> OnUIChanged;       ///< Index among the active pages, index among all pages.
    std::vector<UIObject> activeUIObjects;  ///< The pages that can be shown, in showing order.
    int currentUIIndex = 0;
    bool initialized = false;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnStart() override;

    /// With names, the active pages are the first page of each name, in that order; otherwise all pages.
    void Init(const std::vector<std::string>* activeUINames, const std::string* defaultUIName);
    void SwitchUI();
    int OverallIndex() const;

private:
    void StepBack();
    void StepForward();
};

}  // namespace QM_Util
