#pragma once
// A notice: its prompt shows a message, and using it changes nothing.

#include <string>

#include "core/items/hotspot.h"

namespace QM_Core {

class MessageHotspot : public Hotspot {
public:
    std::string message;

    MessageHotspot() { disableAfterInteraction = false; }
    void Describe(eng::Fields& f) override;
    void ShowIndicator(bool state) override;
    void Interact(HotspotDetector&) override {}
};

}  // namespace QM_Core
