#pragma once
// A panel that opens and closes with a short animation in real time: it grows from 90 % and fades in, and
// shrinks and fades out before its object is deactivated. While a panel is open the host frees the pointer.

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace eng {

class UiPanel final : public Component {
public:
    float openSeconds = 0.22f;   ///< Real seconds.
    float closeSeconds = 0.16f;  ///< Real seconds.
    bool freesPointer = true;    ///< False for panels without buttons (a HUD strip).
    Event<> OnOpened;
    Event<> OnClosed;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnUpdate() override;

    /// Activates the object and plays the opening; nothing when already open or opening.
    void Open();
    /// Plays the closing, then deactivates the object; nothing when closed or closing.
    void Close();
    /// Open, or opening; not closing.
    bool isOpen() const;
    /// 0 closed .. 1 open, as drawn.
    float openness() const { return openness_; }

private:
    enum class State { Closed, Opening, Open, Closing };
    void Apply();

    State state_ = State::Closed;
    float openness_ = 0;
    bool openedByCall_ = false;
};

}  // namespace eng
