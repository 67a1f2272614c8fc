#pragma once
// One mannequin of a try-a-skin prop: the figure wearing a skin, and that skin's place in the hero's skin list.

#include "engine/scene/ref.h"

namespace eng {
class Fields;
class Object;
}  // namespace eng

namespace OpenWorldZorv {

struct EnvSkinPropsData {
    eng::Ref<eng::Object> Skin;
    int Index = 0;  ///< In the hero's CharacterSkinChanger.

    void Describe(eng::Fields& f);
};

}  // namespace OpenWorldZorv
