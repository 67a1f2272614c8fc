#pragma once
// A named group of touch controls (on foot, driving, flying...). Disabling the panel hides its controls and
// releases whatever they held; enabling it shows them again. A panel may also belong to one way of playing: one
// shown with `Touch` stays hidden until the touch layout is on (the first touch, or a touch start), one shown with
// `Keys` (key hints, say) hides from then on.

#include <string>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {

class Object;

class TouchPanel final : public Component {
public:
    enum class ShowWith { Any, Touch, Keys };

    std::string panelName;
    ShowWith showWith = ShowWith::Any;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool LayoutWants() const;
    void Show(bool show);

    bool shown_ = true;
    std::vector<Ref<Object>> hidden_;
};

constexpr auto EnumNames(TouchPanel::ShowWith) {
    return NameList("Any", "Touch", "Keys");
}

}  // namespace eng
