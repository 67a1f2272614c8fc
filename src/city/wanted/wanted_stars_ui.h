#pragma once
// The wanted level's row of stars on the HUD: one for every fifth of the progression, begun. A star gained blinks
// twice before it stays; a star lost blinks twice before it goes.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace OpenWorldZorv {

class WantedSystemControllerZorv;

class WantedStarsUI : public eng::Component {
public:
    static constexpr float kBlinkSeconds = 0.25f;

    eng::Ref<WantedSystemControllerZorv> wantedSystem;
    std::vector<eng::Ref<eng::Object>> stars;  ///< Lowest first; five by default.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

    /// Stars for a progression: none at 0, otherwise ceil(progression x the number of stars).
    int StarsFor(float progression) const;
    int shown() const { return shown_; }

private:
    void Show(int count);
    void SetStar(int index, bool visible);
    eng::Routine Blink(int from, int to);

    int shown_ = 0;
    eng::RoutineHandle blink_;
};

}  // namespace OpenWorldZorv
