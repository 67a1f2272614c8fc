#pragma once
// The HUD's side of the try-a-skin props: it remembers the prop the hero stands at and offers the watch-video
// button there; after the video the hero wears the mannequin's skin until he leaves the city, and the prop goes.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiButton;
}

namespace OpenWorldZorv {

class EnvPlayerSkinProp;

class EnvSkinPropManagerZorv : public eng::Component {
public:
    eng::Ref<eng::UiButton> TrySkinBtn;
    eng::Ref<EnvPlayerSkinProp> CurrentskinProp;  ///< The prop the hero stands at; the last one entered.
    eng::Ref<eng::Object> CurrentPlayer;          ///< The hero standing at it.

    static EnvSkinPropManagerZorv* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnPlayerEnter(eng::Object& player, EnvPlayerSkinProp& prop);
    /// Forgets the prop whichever one is left.
    void OnPlayerExit(eng::Object& player, EnvPlayerSkinProp& prop);
    void WatchVideoToTrySkin();
    void OnVideoWatched();

private:
    void ShowButton(bool shown);

    static inline eng::Ref<EnvSkinPropManagerZorv> instance_;
};

}  // namespace OpenWorldZorv
