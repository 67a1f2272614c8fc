/*
 * Drives the consent flow as a chain of callbacks, each starting the next step: information
 * update, form load, show, then load again. An error at any step is logged and ends the chain. It
 * also ends when no form is available or consent is no longer required.
 */
#include "services/startup/gdprs.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/local/consent_service.h"

using services::local::ConsentService;

namespace {
eng::ComponentRegistration<GDPRS> registration("GDPRS");
}

void GDPRS::Describe(eng::Fields& f) {
    f("testDeviceHashedId", testDeviceHashedId);
}

void GDPRS::OnStart() {
    ConsentService* consent = ConsentService::Of(world());
    // Without a consent service the flow does not begin.
    if (!consent) return;
    services::local::ConsentRequest request;
    request.tagForUnderAgeOfConsent = false;
    request.debugGeography = "EEA";
    request.testDeviceId = testDeviceHashedId;
    // The component is passed as the owner alongside a lambda that captures this, as in the later
    // steps.
    consent->RequestInfoUpdate(
        request, [this](std::string error) { OnConsentInfoUpdated(std::move(error)); }, this);
}

void GDPRS::OnConsentInfoUpdated(std::string error) {
    if (!error.empty()) {
        eng::log::Error("[GDPRS] consent information update failed: {}", error);
        return;
    }
    ConsentService* consent = ConsentService::Of(world());
    if (consent && consent->IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRS::LoadConsentForm() {
    ConsentService* consent = ConsentService::Of(world());
    if (!consent) return;
    consent->LoadForm(
        [this](services::local::ConsentForm* form, std::string error) { OnLoadConsentForm(form, std::move(error)); },
        this);
}

void GDPRS::OnLoadConsentForm(services::local::ConsentForm* consentForm, std::string error) {
    if (!error.empty()) {
        eng::log::Error("[GDPRS] consent form failed to load: {}", error);
        return;
    }
    // Kept even when consent is not required, so consentForm() gives the last form loaded without
    // error.
    _consentForm = consentForm;
    ConsentService* consent = ConsentService::Of(world());
    if (consent && consent->status() == services::local::ConsentStatus::Required)
        consent->Show(
            _consentForm, [this](std::string e) { OnShowForm(std::move(e)); }, this);
}

void GDPRS::OnShowForm(std::string error) {
    if (!error.empty()) {
        eng::log::Error("[GDPRS] consent form failed to show: {}", error);
        return;
    }
    // Loading again checks the status afresh: if it is still Required the new form is shown,
    // otherwise the loop stops there.
    LoadConsentForm();
}
