#pragma once
// One row of the phone's code list: a vehicle's picture, its name and the code to dial for it.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiImage;
class UiText;
}  // namespace eng

namespace OpenWorldZorv {

struct VehicleData;

class CheatCodeBarUi : public eng::Component {
public:
    eng::Ref<eng::UiText> CheatItemNameText;
    eng::Ref<eng::UiImage> CheatItemRenderImg;
    eng::Ref<eng::UiText> CheatItemCodeText;

    void Describe(eng::Fields& f) override;
    void InitializeUI(const VehicleData& data);
};

}  // namespace OpenWorldZorv
