/*
 * Each of the six engine callbacks raises its own event directly, and nothing is stored between
 * calls.
 */
#pragma once
// Passes a collider's trigger and contact callbacks on as events, for a parent to listen to.

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace eng {
class Collider;
struct Contact;
}  // namespace eng

class ColliderTriggerEvents final : public eng::Component {
public:
    // Listeners get the address of the callback's reference, so the pointer is not null when
    // raised from here.
    eng::Event<eng::Collider*> OnTriggerEntered;
    eng::Event<eng::Collider*> OnTriggerExited;
    eng::Event<eng::Collider*> OnTriggerStayed;
    // The contact is lent for the call: nothing here copies it or extends its life, so listeners
    // should take what they need while handling the event.
    eng::Event<const eng::Contact*> OnCollisionEntered;
    eng::Event<const eng::Contact*> OnCollisionExited;
    eng::Event<const eng::Contact*> OnCollisionStayed;

    void OnTriggerEnter(eng::Collider& other) override { OnTriggerEntered.Raise(&other); }
    void OnTriggerExit(eng::Collider& other) override { OnTriggerExited.Raise(&other); }
    void OnTriggerStay(eng::Collider& other) override { OnTriggerStayed.Raise(&other); }
    void OnContactEnter(const eng::Contact& contact) override { OnCollisionEntered.Raise(&contact); }
    void OnContactExit(const eng::Contact& contact) override { OnCollisionExited.Raise(&contact); }
    void OnContactStay(const eng::Contact& contact) override { OnCollisionStayed.Raise(&contact); }
};
