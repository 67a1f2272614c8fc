#pragma once
// The parkour and climbing buttons, sampled once a frame: jump (held and pressed), drop, and the leap away from a
// hang. Each answers to its key and, when its button name is set, to that named button of the touch controls.
// While the game is paused (frame time 0) the flags keep their last values.

#include <string>

#include "engine/input/keys.h"
#include "engine/scene/component.h"

namespace QM_ParkourSystem {

class ParkourInputManager : public eng::Component {
public:
    eng::Key jumpKey = eng::Key::Space;
    eng::Key dropKey = eng::Key::E;
    eng::Key jumpFromHangKey = eng::Key::Q;
    std::string jumpButton;
    std::string dropButton;
    std::string jumpFromHangButton;

    /// Samples before the player hub, so that the systems read this frame's buttons.
    ParkourInputManager() { SetOrder(-21); }

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

    bool Jump() const { return jump_; }  ///< Held.
    void SetJump(bool value) { jump_ = value; }
    bool JumpKeyDown() const { return jumpKeyDown_; }
    void SetJumpKeyDown(bool value) { jumpKeyDown_ = value; }
    bool Drop() const { return drop_; }  ///< Held.
    void SetDrop(bool value) { drop_ = value; }
    bool JumpFromHang() const { return jumpFromHang_; }  ///< Held.
    void SetJumpFromHang(bool value) { jumpFromHang_ = value; }

private:
    bool Held(eng::Key key, const std::string& button) const;

    bool jump_ = false;
    bool jumpKeyDown_ = false;
    bool drop_ = false;
    bool jumpFromHang_ = false;
};

}  // namespace QM_ParkourSystem
