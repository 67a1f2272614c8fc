/*
 * Plays the consent flow as a small state machine: an update decides the status, a load hands out
 * the form, Show keeps the caller's callback, and Accept or Refuse settles it. One update without
 * an error must come before LoadForm can succeed. The choice is stored in the prefs, where the
 * next update finds it. Results are posted through ServiceEvents instead of being called directly.
 */
#include "services/local/consent_service.h"

#include "engine/data/fields.h"
#include "engine/platform/prefs.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/local/service_events.h"

namespace services::local {
namespace {
eng::ComponentRegistration<ConsentService> registration("ConsentService");
}

void ConsentService::Describe(eng::Fields& f) {
    f("inConsentArea", inConsentArea);
    f("deviceHashedId", deviceHashedId);
    f("formAvailable", formAvailable);
    f("updateError", updateError);
    f("loadError", loadError);
    f("showError", showError);
    f("formPanel", formPanel);
    f.Method("Accept", &ConsentService::Accept);
    f.Method("Refuse", &ConsentService::Refuse);
}

void ConsentService::OnCreate() {
    if (formPanel) formPanel->SetActive(false);
}

ConsentService* ConsentService::Of(eng::World& world) {
    return world.FindComponent<ConsentService>(true);
}

void ConsentService::RequestInfoUpdate(const ConsentRequest& request, std::function<void(std::string)> answered,
                                       const eng::Referable* owner) {
    request_ = request;
    std::string error = updateError;
    if (error.empty()) {
        updated_ = true;
        // -1 means no stored answer. Answer writes 1 or 0, so a refusal counts as remembered too.
        int remembered = world().prefs().GetInt(kAnswerKey, -1);
        // The emptiness check keeps a request without a test device from matching an unset
        // deviceHashedId.
        bool testDevice = !deviceHashedId.empty() && request.testDeviceId == deviceHashedId;
        bool area = inConsentArea || (testDevice && request.debugGeography == "EEA");
        // The area is judged first, so outside it a stored answer plays no part. Inside it, a
        // stored 0 gives Obtained and -1 gives Required.
        status_ = !area             ? ConsentStatus::NotRequired
                  : remembered >= 0 ? ConsentStatus::Obtained
                                    : ConsentStatus::Required;
    }
    ServiceEvents::Of(world()).Post([answered = std::move(answered), error] { answered(error); }, owner);
}

void ConsentService::LoadForm(std::function<void(ConsentForm*, std::string)> loaded, const eng::Referable* owner) {
    std::string error = loadError;
    if (error.empty() && !IsConsentFormAvailable()) error = "no form is available";
    // The pointer leads to this component's own member: callers do not own it, and successive
    // loads hand out the same object with a higher serial.
    ConsentForm* form = error.empty() ? &form_ : nullptr;
    if (form) ++form_.serial;
    ServiceEvents::Of(world()).Post([loaded = std::move(loaded), form, error] { loaded(form, error); }, owner);
}

void ConsentService::Show(ConsentForm* form, std::function<void(std::string)> dismissed, const eng::Referable* owner) {
    std::string error = showError;
    if (error.empty() && !form) error = "no form was loaded";
    if (error.empty() && showing_) error = "a form is already shown";
    if (!error.empty()) {
        ServiceEvents::Of(world()).Post([dismissed = std::move(dismissed), error] { dismissed(error); }, owner);
        return;
    }
    showing_ = true;
    dismissed_ = std::move(dismissed);
    // The life token is kept, not the owner pointer, because the form can stay open longer than
    // its owner lives.
    dismissedOwner_ = owner ? owner->Life() : nullptr;
    if (formPanel) formPanel->SetActive(true);
}

void ConsentService::Accept() {
    Answer(true);
}

void ConsentService::Refuse() {
    Answer(false);
}

void ConsentService::Answer(bool consented) {
    // A press after the form has closed changes neither the stored answer nor the status.
    if (!showing_) return;
    world().prefs().SetInt(kAnswerKey, consented ? 1 : 0);
    status_ = ConsentStatus::Obtained;
    Close();
}

void ConsentService::Close() {
    showing_ = false;
    if (formPanel) formPanel->SetActive(false);
    auto dismissed = std::move(dismissed_);
    auto owner = std::move(dismissedOwner_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    dismissed_ = nullptr;
    if (!dismissed) return;
    ServiceEvents::Of(world()).Post([dismissed = std::move(dismissed), owner] {
        if (!owner || owner->alive) dismissed("");
    });
}

}  // namespace services::local
