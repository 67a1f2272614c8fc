#pragma once
// A slide show: random pictures cross-fade on a front image over a back image it makes for itself.
// A picture is the texture and tint of one of the listed images.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiImage;
}

class ImageChanger final : public eng::Component {
public:
    std::vector<eng::Ref<eng::UiImage>> images;
    float minDelay = 2;      ///< Real s.
    float maxDelay = 5;      ///< Real s.
    float fadeDuration = 1;  ///< Game s.

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    void SwapImages();
    int currentIndex() const { return currentIndex_; }
    eng::UiImage* frontImage() const { return frontImage_.Get(); }
    eng::UiImage* backImage() const { return backImage_.Get(); }

private:
    eng::Routine ChangeAfterDelay();
    void ShowOn(eng::UiImage& target, int index);
    float RandomDelay();

    eng::Ref<eng::UiImage> frontImage_;
    eng::Ref<eng::UiImage> backImage_;
    int currentIndex_ = -1;
    bool fadeDone_ = false;
};
