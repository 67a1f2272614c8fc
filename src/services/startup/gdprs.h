#pragma once
// The consent flow of the primary ad network: ask for the consent information, load the form when one is
// available, and show it for as long as consent is required. Nothing waits for it.

#include <string>

#include "engine/scene/component.h"

namespace services::local {
struct ConsentForm;
}

class GDPRS final : public eng::Component {
public:
    /// The hashed test device of the consent debug settings: 32 upper-case hexadecimal characters.
    std::string testDeviceHashedId;

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    void OnConsentInfoUpdated(std::string error);
    void LoadConsentForm();
    void OnLoadConsentForm(services::local::ConsentForm* consentForm, std::string error);
    void OnShowForm(std::string error);

    services::local::ConsentForm* consentForm() const { return _consentForm; }

private:
    services::local::ConsentForm* _consentForm = nullptr;
};
