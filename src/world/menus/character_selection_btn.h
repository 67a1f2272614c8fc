#pragma once
// One skin's button on the hero screen: its picture and the frame shown while that skin is previewed.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiImage;
}

class CharacterSelectionBtn final : public eng::Component {
public:
    eng::Ref<eng::UiImage> img;
    eng::Ref<eng::Object> Selector;

    void Describe(eng::Fields& f) override;
};
