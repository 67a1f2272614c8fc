#pragma once
// A panel that opens and closes with a short animation in real time: it grows from 90 % and fades in, and
// shrinks and fades out before its object is deactivated. Showing the object by other means plays the opening
// too. While a panel is open the host frees the pointer.

#include "engine/scene/event.h"
#include "engine/ui/ui_part.h"

namespace eng {

class UiGroup;

class UiPanel final : public UiPart {
public:
    UiPanel() : UiPart(Kind::Panel) {}
    float openSeconds = 0.22f;   ///< Real seconds.
    float closeSeconds = 0.16f;  ///< Real seconds.
    bool freesPointer = true;    ///< False for panels without buttons (a HUD strip).
    Event<> OnOpened;
    Event<> OnClosed;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Activates the object and plays the opening; nothing when already open or opening.
    void Open();
    /// Plays the closing, then deactivates the object; nothing when closed or closing.
    void Close();
    /// Open or opening, and shown.
    bool isOpen() const;

private:
    enum class State { Closed, Opening, Open, Closing };
    void PlayOpening();
    void Opened();
    void Closed();
    UiGroup& Group();
    void StopAnimation();

    State state_ = State::Closed;
};

}  // namespace eng
