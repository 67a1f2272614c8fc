#pragma once
// A ring checkpoint: its waiting and its collected effects, and the marker that points the way to it.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class NavMarker;
}

namespace OpenWorldZorv {

class CheckPointEffect final : public eng::Component {
public:
    eng::Ref<eng::Object> idle;
    eng::Ref<eng::Object> done;
    eng::Ref<eng::NavMarker> inidcator;

    void Describe(eng::Fields& f) override;
    void Done() {}
    /// Waiting to be collected (marker and idle effect), or collected (done effect).
    void SetCollected(bool collected);
};

}  // namespace OpenWorldZorv
